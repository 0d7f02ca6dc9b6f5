/*
 * Stores each counter before posting it, so a listener that calls the getter sees the new value.
 * Lives and learning cards also go into the life answer before the post, which keeps both copies
 * equal.
 */
#include "config/data/GameGrowthNumData.h"

#include "config/data/GameData.h"
#include "core/messaging/MessageBusManager.h"

namespace Client {

template <class K>
void GameGrowthNumData::AddMessage(const std::string& messageKey, const K& message) {
  Messaging::Bus::MessageBusManager::AddMessage<K>(messageKey, message);
}

void GameGrowthNumData::set_Ability(int32_t v) {
  m_Ability = v;
  AddMessage<int>("update_Ability", v);
}

void GameGrowthNumData::set_AbilityNext(int32_t v) {
  m_AbilityNext = v;
  AddMessage<int>("update_AbilityNext", v);
}

void GameGrowthNumData::set_GoldCoins(int32_t v) {
  m_GoldCoins = v;
  AddMessage<int>("update_goldCoin", v);
}

void GameGrowthNumData::set_LifeCount(int32_t v) {
  m_LifeCount = v;
  auto life = GameData::lifeData().MylifeResData();
  // A countdown still running finds 0 on its next step, stops and asks for the life information
  // again.
  if (v >= 10) life->lifeCountDown = 0;
  life->lifeCount = v;
  AddMessage<int>("update_lifeCount", v);
}

void GameGrowthNumData::set_LearningCard(int32_t v) {
  m_LearningCard = v;
  GameData::lifeData().MylifeResData()->learningCard = v;
  AddMessage<int>("update_learningCard", v);
}

}  // namespace Client
