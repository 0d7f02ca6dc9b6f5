/*
 * Loads courses, lessons and homework as a chain in which each answer starts the next request:
 * Show asks for the courses, their answer selects course 0, which asks for its lessons, and that
 * answer selects lesson 0, which asks for its homework. A call to OnCourseClick or OnLessonClick
 * enters the chain at its own step. The list views pull their rows from the cached lists through
 * callbacks, so an answer is stored in its cache before the view is given the new count.
 */
#include "works/DIYClassinWorksPanel.h"

#include "net/messages/CatalogueSupport.h"
#include "works/DIYClassinItem.h"
#include "works/DIYClassinRows.h"
#include "works/HomeworkGrid.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// A list's rows from the cached entries: the count, from the start, and the shown rows asked again.
template <class List, class Provider>
void FillList(List* list, int count, Provider provider) {
  if (!list) return;
  // The provider is handed over on the first filling alone; later calls drop theirs. It must
  // therefore read the panel's current lists and not a copy captured when it was made.
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
    list->RefreshAllShownItem();
  } else {
    list->InitListView(count, std::move(provider));
  }
}

}  // namespace

void DIYClassinWorksPanel::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  sectionListView_ = FindUnder<engine::StaggeredGridView>(root, "parents/BottomPanel/ContentScrollView");
  courseListView_ = FindUnder<engine::LoopListView>(root, "parents/LevelScrollView");
  lessonListView_ = FindUnder<engine::LoopListView>(root, "parents/BottomPanel/UnitScrollView");
  emptyView = engine::Ref<engine::SceneObject>(FindObjectUnder(root, "parents/EmptyBlueprint"));
  // The lists' scene objects are kept so that ShowEmptyView can switch off whole views. A list
  // that was not found gives null here, which SetShown skips.
  levelView = engine::Ref<engine::SceneObject>(courseListView_ ? &courseListView_->sceneObject() : nullptr);
  unitView = engine::Ref<engine::SceneObject>(lessonListView_ ? &lessonListView_->sceneObject() : nullptr);
  contenView = engine::Ref<engine::SceneObject>(sectionListView_ ? &sectionListView_->sceneObject() : nullptr);
}

void DIYClassinWorksPanel::Show() {
  WObject::Show();
  // The callbacks hold this reference and test it before use, in case the panel is gone when a
  // list or an answer calls back.
  engine::Ref<DIYClassinWorksPanel> self(this);
  // Both lists are set up before the request goes out, because the answers call SetListItemCount
  // without asking whether the list was initialised. On the first showing the caches are empty and
  // the count is 0.
  FillList(courseListView_.get(), static_cast<int>(_courseList.size()),
           [self](engine::LoopListView& list, int index) -> engine::LoopListViewItem* {
             return self ? self->OnGetCourseItemByIndex(list, index) : nullptr;
           });
  FillList(lessonListView_.get(), static_cast<int>(_lessonList.size()),
           [self](engine::LoopListView& list, int index) -> engine::LoopListViewItem* {
             return self ? self->OnGetLessonItemByIndex(list, index) : nullptr;
           });
  ReqCourseList();
}

void DIYClassinWorksPanel::Hide() { WObject::Hide(); }

// The empty view in place of the three lists. A later answer with courses
// fills the lists without showing them again.
void DIYClassinWorksPanel::ShowEmptyView() {
  SetShown(emptyView.get(), true);
  SetShown(levelView.get(), false);
  SetShown(unitView.get(), false);
  SetShown(contenView.get(), false);
}

void DIYClassinWorksPanel::ReqCourseList() {
  engine::Ref<DIYClassinWorksPanel> self(this);
  catalogue::Send<GetCourseListReq>(
      [self](GetCourseListRsp& rsp) {
        if (!self) return;
        if (!rsp.data) {
          self->ShowEmptyView();
          return;
        }
        self->_courseList = Items(rsp.data->courseList);
        if (auto* list = self->courseListView_.get()) {
          list->SetListItemCount(static_cast<int>(self->_courseList.size()), true);
          list->RefreshAllShownItem();
        }
        self->OnCourseClick(0);
      },
      2);
}

template <class Row>
void DIYClassinWorksPanel::MarkSelected(engine::LoopListView* list, int index) {
  if (!list) return;
  // Walks the rows on screen, where i is a place among them and ItemIndex the place in the data.
  // With rows 3 to 6 shown and index 5 selected, the row at i = 2 is switched on and the others
  // off. Rows outside the screen are not touched; the entry's isSelect flag holds the choice for
  // them.
  for (int i = 0; i < list->ShownItemCount(); ++i) {
    engine::LoopListViewItem* item = list->GetShownItemByIndex(i);
    Row* row = item ? item->sceneObject().GetComponent<Row>() : nullptr;
    if (row) row->SetSelect(item->ItemIndex() == index);
  }
}

void DIYClassinWorksPanel::OnCourseClick(int index) {
  if (index < 0 || index >= static_cast<int>(_courseList.size())) return;
  // Every mark is cleared before the new one is set, so at most one course stays marked. If the
  // chosen entry is null none is marked, and no lessons are requested.
  for (auto& course : _courseList)
    if (course) course->isSelect = false;
  if (!_courseList[static_cast<size_t>(index)]) return;
  _courseList[static_cast<size_t>(index)]->isSelect = true;
  MarkSelected<DIYCourseTitleItem>(courseListView_.get(), index);
  // Holding the entry itself keeps it alive when a later answer replaces _courseList; the homework
  // answer still needs its isBuy.
  mCurrenCourseStructData = _courseList[static_cast<size_t>(index)];
  ReqLessonList(mCurrenCourseStructData->courseId);
}

void DIYClassinWorksPanel::ReqLessonList(int32_t courseId) {
  engine::Ref<DIYClassinWorksPanel> self(this);
  catalogue::Send<GetLessonListReq>(
      [self](GetLessonListRsp& rsp) {
        // An answer without data leaves the lessons and their selection as they are.
        if (!self || !rsp.data) return;
        self->_lessonList = Items(rsp.data->lessons);
        if (auto* list = self->lessonListView_.get()) {
          list->SetListItemCount(static_cast<int>(self->_lessonList.size()), true);
          list->RefreshAllShownItem();
        }
        self->OnLessonClick(0);
      },
      std::to_string(courseId), 2, 1, 1);
}

void DIYClassinWorksPanel::OnLessonClick(int index) {
  if (index < 0 || index >= static_cast<int>(_lessonList.size())) return;
  for (auto& lesson : _lessonList)
    if (lesson) lesson->isSelect = false;
  if (!_lessonList[static_cast<size_t>(index)]) return;
  _lessonList[static_cast<size_t>(index)]->isSelect = true;
  MarkSelected<DIYLessonTitleItem>(lessonListView_.get(), index);
  ReqHomeworkList(_lessonList[static_cast<size_t>(index)]->lessonId);
}

void DIYClassinWorksPanel::ReqHomeworkList(int32_t lessonId) {
  engine::Ref<DIYClassinWorksPanel> self(this);
  catalogue::Send<GetHomeworkListReq>(
      [self](GetHomeworkListRsp& rsp) {
        if (!self || !rsp.data) return;
        // The purchase state is read when the answer arrives, from the course that is current
        // then. No current course counts as not bought.
        const bool bought = self->mCurrenCourseStructData && self->mCurrenCourseStructData->isBuy == 1;
        self->_WorkListDataList = BuildHomeworkEntries(*rsp.data, bought);
        self->ShowEntries();
      },
      lessonId);
}

void DIYClassinWorksPanel::ShowEntries() {
  engine::StaggeredGridView* grid = sectionListView_.get();
  if (!grid) return;
  const int count = static_cast<int>(_WorkListDataList.size());
  // The grid is initialised by the first homework answer and not in Show, so both cases are
  // handled here; the layout is passed once, with the provider.
  if (grid->ListViewInited()) {
    grid->SetListItemCount(count, true);
    grid->RefreshAllShownItem();
    return;
  }
  engine::GridViewLayoutParam layout;
  // Three cells of 276 with two gaps of 5 between them span 838.
  layout.mColumnCount = kColumns;
  layout.mItemWidth = kCellWidth;
  layout.mColumnSpacing = kSpacing;
  layout.mRowSpacing = kSpacing;
  engine::Ref<DIYClassinWorksPanel> self(this);
  grid->InitListView(count, layout, [self](engine::StaggeredGridView& g, int index) -> engine::StaggeredGridViewItem* {
    return self ? self->OnGetGridViewItemByIndex(g, index) : nullptr;
  });
}

engine::LoopListViewItem* DIYClassinWorksPanel::OnGetCourseItemByIndex(engine::LoopListView& list, int index) {
  if (index < 0 || index >= static_cast<int>(_courseList.size())) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem("ItemBlueprint0");
  if (!item) return nullptr;
  auto* row = WObject::Create<DIYCourseTitleItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  // The row receives the address of the member list, not a copy. Assigning a new answer to
  // _courseList keeps that address valid, but the index then refers to the new entries, which is
  // why the shown rows are refreshed after each answer.
  if (row) row->SetItemData(this, &_courseList, index);
  return item;
}

engine::LoopListViewItem* DIYClassinWorksPanel::OnGetLessonItemByIndex(engine::LoopListView& list, int index) {
  if (index < 0 || index >= static_cast<int>(_lessonList.size())) return nullptr;
  engine::LoopListViewItem* item = list.NewListViewItem("ItemBlueprint0");
  if (!item) return nullptr;
  auto* row = WObject::Create<DIYLessonTitleItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  if (row) row->SetItemData(this, &_lessonList, index);
  return item;
}

engine::StaggeredGridViewItem* DIYClassinWorksPanel::OnGetGridViewItemByIndex(engine::StaggeredGridView& grid,
                                                                             int index) {
  if (index < 0 || index >= static_cast<int>(_WorkListDataList.size())) return nullptr;
  const std::shared_ptr<WorkListData>& entry = _WorkListDataList[static_cast<size_t>(index)];
  if (!entry) return nullptr;
  engine::StaggeredGridViewItem* item = grid.NewListViewItem(HomeworkCellTemplate(entry->workId));
  // A filler cell is returned bare: it takes up a place in the grid but gets no DIYClassinItem, so
  // it has no data and no tap. The template was already chosen by workId, since markers and works
  // may look different.
  if (!item || entry->workId == kFiller) return item;
  auto* cell = WObject::Create<DIYClassinItem>(&item->sceneObject());
  item->set_IsInitHandlerCalled(true);
  if (cell) cell->SetItemData(entry, index);
  return item;
}

}  // namespace Client::Works
