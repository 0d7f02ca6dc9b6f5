#pragma once
// The player's counters shown in the title bars. Getters give 0 for a stored
// value of 0 or less; setters store the value as given and post it under their
// "update_" key (int payload). Lives and learning cards are copied into the
// life answer too.

#include <cstdint>
#include <string>

namespace Client {

class GameGrowthNumData {
 public:
  int32_t Ability() const { return m_Ability > 0 ? m_Ability : 0; }
  void set_Ability(int32_t v);
  int32_t AbilityNext() const { return m_AbilityNext > 0 ? m_AbilityNext : 0; }
  void set_AbilityNext(int32_t v);
  int32_t GoldCoins() const { return m_GoldCoins > 0 ? m_GoldCoins : 0; }
  void set_GoldCoins(int32_t v);
  // 10 or more lives stop the countdown of the next life.
  int32_t LifeCount() const { return m_LifeCount > 0 ? m_LifeCount : 0; }
  void set_LifeCount(int32_t v);
  int32_t LearningCard() const { return m_LearningCard > 0 ? m_LearningCard : 0; }
  void set_LearningCard(int32_t v);

 protected:
  template <class K>
  static void AddMessage(const std::string& messageKey, const K& message);

 private:
  int32_t m_Ability = 0;
  int32_t m_AbilityNext = 0;
  int32_t m_GoldCoins = 0;
  int32_t m_LifeCount = 0;
  int32_t m_LearningCard = 0;
};

}  // namespace Client
