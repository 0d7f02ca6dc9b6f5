#pragma once
// The class homework tab: the child's courses, the selected course's
// lessons and the selected lesson's homework in a grid of three columns, one
// row block per section. Each showing asks for the courses again and selects
// the first course and its first lesson. An answer without courses shows the
// empty view in place of the lists; a later answer with courses fills the
// lists but does not show them again.

#include <memory>
#include <vector>

#include "engine/ui/LoopListView.h"
#include "engine/ui/StaggeredGridView.h"
#include "net/messages/CourseMessages.h"
#include "net/messages/WorksMessages.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYClassinWorksPanel : public WObject {
 public:
  // Three columns of cells 276 wide, 5 apart both ways.
  static constexpr int kColumns = 3;
  static constexpr float kCellWidth = 276;
  static constexpr float kSpacing = 5;

  void Init() override;
  void Show() override;
  void Hide() override;

  void ReqCourseList();
  void ReqLessonList(int32_t courseId);
  void ReqHomeworkList(int32_t lessonId);
  void OnCourseClick(int index);
  void OnLessonClick(int index);

  engine::LoopListViewItem* OnGetCourseItemByIndex(engine::LoopListView& list, int index);
  engine::LoopListViewItem* OnGetLessonItemByIndex(engine::LoopListView& list, int index);
  engine::StaggeredGridViewItem* OnGetGridViewItemByIndex(engine::StaggeredGridView& grid, int index);

  const RecordList<CourseStruct>& courses() const { return _courseList; }
  const RecordList<LessonStruct>& lessons() const { return _lessonList; }
  const RecordList<WorkListData>& entries() const { return _WorkListDataList; }
  engine::LoopListView* courseListView() const { return courseListView_.get(); }
  engine::LoopListView* lessonListView() const { return lessonListView_.get(); }
  engine::StaggeredGridView* sectionListView() const { return sectionListView_.get(); }

 private:
  void ShowEmptyView();
  void ShowEntries();
  template <class Row>
  void MarkSelected(engine::LoopListView* list, int index);

  engine::Ref<engine::StaggeredGridView> sectionListView_;
  engine::Ref<engine::LoopListView> courseListView_, lessonListView_;
  engine::Ref<engine::SceneObject> emptyView, levelView, unitView, contenView;
  RecordList<CourseStruct> _courseList;
  RecordList<LessonStruct> _lessonList;
  RecordList<WorkListData> _WorkListDataList;
  std::shared_ptr<CourseStruct> mCurrenCourseStructData;
};

}  // namespace Client::Works
