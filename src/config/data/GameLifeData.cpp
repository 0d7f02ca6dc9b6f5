#include "config/data/GameLifeData.h"

#include "config/data/GameData.h"
#include "core/TimeTaskManager.h"
#include "core/messaging/MessageBusManager.h"

namespace Client {

template <class K>
void GameLifeData::AddMessage(const std::string& messageKey, const K& message) {
  Messaging::Bus::MessageBusManager::AddMessage<K>(messageKey, message);
}

std::shared_ptr<LifeRsp> GameLifeData::MylifeResData() {
  if (!m_lifeRes) m_lifeRes = std::make_shared<LifeRsp>();
  return m_lifeRes;
}

void GameLifeData::set_MylifeResData(std::shared_ptr<LifeRsp> value) {
  m_lifeRes = std::move(value);
  auto life = MylifeResData();
  GameData::growthNumData().set_LifeCount(life->lifeCount);
  GameData::growthNumData().set_LearningCard(life->learningCard);
}

void GameLifeData::StartLifeCountDown() {
  if (MylifeResData()->lifeCountDown <= 0) return;
  TimeTaskManager::DelTimer(m_currenTimeId);
  // The id is known only after AddTimer: the task reads it back from a shared cell.
  auto id = std::make_shared<uint32_t>(0);
  m_currenTimeId = TimeTaskManager::AddTimer(0, 1000, [this, id] { CountDownStep(*id); });
  *id = m_currenTimeId;
}

void GameLifeData::CountDownStep(uint32_t taskId) {
  auto life = MylifeResData();
  int32_t old = life->lifeCountDown;
  life->lifeCountDown = old - 1;
  if (old <= 0 || old % 3600 == 0) {
    // Stop this task before asking: the answer may start the next countdown at once.
    TimeTaskManager::DelTimer(taskId);
    if (m_currenTimeId == taskId) m_currenTimeId = 0;
    if (s_LifeInfoRequest) s_LifeInfoRequest();
  }
  AddMessage<int>("update_lifeCountDown", 1);
}

}  // namespace Client
