/*
 * Queues an action for each waiting course popup, so that its window opens when PromptManager
 * reaches it and not when the answer arrives.
 */
#include "course/CoursePromptsRoad.h"

#include "config/data/GameData.h"
#include "net/messages/CourseMessages.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"

namespace Client {

void CoursePromptsRoad::ReminderWaiting(const std::shared_ptr<RemindListData>& remind) {
  // Captured by value: the shared pointer keeps this reminder alive until its turn.
  PromptManager::Singleton().AddGameAction([remind] { UIManager::ShowWindow(kCommonRemindPanel, remind); });
}

void CoursePromptsRoad::HolidayLessonWaiting() {
  PromptManager::Singleton().AddGameAction(
      [] { UIManager::ShowWindow(kCommonHolidayPanel, GameData::GetConfData()); });
}

void CoursePromptsRoad::ZeroCourseWaiting() {
  PromptManager::Singleton().AddGameAction([] { UIManager::ShowWindow(kZoreCoursePanel); });
}

}  // namespace Client
