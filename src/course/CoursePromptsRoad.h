#pragma once
// Where the course answers of a login lead: each reminder not dealt with
// today, the holiday lesson and the zero-basis course offer wait in the
// prompt queue for their windows. Installed into the request catalogue when
// the course's types are registered.

#include "net/messages/CatalogueRoads.h"

namespace Client {

class CoursePromptsRoad final : public CourseRoad {
 public:
  static constexpr const char* kCommonRemindPanel = "Kelmarks/UI/Main/UICommonRemindPanel";
  static constexpr const char* kCommonHolidayPanel = "Kelmarks/UI/Main/UICommonHolidayPanel";
  static constexpr const char* kZoreCoursePanel = "Kelmarks/UI/Main/Course/UIZoreCoursePanel";

  void ReminderWaiting(const std::shared_ptr<RemindListData>& remind) override;
  // The holiday window shows the lesson stored when it opens.
  void HolidayLessonWaiting() override;
  void ZeroCourseWaiting() override;
};

}  // namespace Client
