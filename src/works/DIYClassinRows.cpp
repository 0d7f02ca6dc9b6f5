/*
 * Draws the course and lesson rows of the homework panel and reports taps back to it. SetItemData
 * stores the panel, a plain pointer to the list and an index, then redraws; the list must
 * therefore outlive the row's use of it. A tap passes only the index to the panel and leaves the
 * row's own look unchanged, since selection is read from the record's isSelect or set through
 * SetSelect.
 */
#include "works/DIYClassinRows.h"

#include "ui/UITools.h"
#include "works/DIYClassinWorksPanel.h"
#include "works/HomeworkGrid.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().SetActive(shown);
}

// Null for a missing list or an index outside it: with three records, -1 and 3 both give null. The
// entry itself may be null as well, so callers test the result.
template <class T>
const T* At(const RecordList<T>* list, int index) {
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)].get();
}

void ColourTitle(engine::Text* title, bool on) {
  if (title) title->set_color(on ? ClassinSelectColor() : ClassinUnSelectColor());
}

}  // namespace

// Channels run from 0 to 1, so 59 becomes about 0.23. The float divisor matters: whole-number
// division would give 0.
engine::Color ClassinSelectColor() { return {59 / 255.0f, 185 / 255.0f, 248 / 255.0f, 1}; }
engine::Color ClassinUnSelectColor() { return {83 / 255.0f, 113 / 255.0f, 140 / 255.0f, 1}; }

// ---- course rows ----

void DIYCourseTitleItem::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  uibuttonextension_Title = FindUnder<UIButtonExtension>(root, "Toggle/Label");
  text_TitleText = FindUnder<engine::Text>(root, "Toggle/Label");
  image_arrow = FindUnder<engine::Image>(root, "Toggle/Checkmark");
  if (m_bound) return;  // a recycled row keeps its one click handler
  m_bound = true;
  engine::Ref<DIYCourseTitleItem> self(this);
  UITools::AddListenerAndVoice(uibuttonextension_Title.get(), [self] {
    if (self) self->OnButtonClicked();
  });
}

// Redraws at once; with an index outside the list the row keeps its earlier look.
void DIYCourseTitleItem::SetItemData(DIYClassinWorksPanel* parent, const RecordList<CourseStruct>* list, int index) {
  mParent = engine::Ref<DIYClassinWorksPanel>(parent);
  m_listData = list;
  m_index = index;
  UpdateUI();
}

void DIYCourseTitleItem::UpdateUI() {
  const CourseStruct* course = At(m_listData, m_index);
  if (!course) return;
  // Stage "A" and course "Robots" read "A Robots".
  if (text_TitleText) text_TitleText->set_text(course->stage + " " + course->courseName);
  SetSelect(course->isSelect);
}

// Arrow and title colour change together here, without needing the record, so a selection can
// change without a full redraw.
void DIYCourseTitleItem::SetSelect(bool on) {
  SetShown(image_arrow.get(), on);
  ColourTitle(text_TitleText.get(), on);
}

void DIYCourseTitleItem::OnButtonClicked() {
  if (mParent) mParent->OnCourseClick(m_index);
}

// ---- lesson rows ----

void DIYLessonTitleItem::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  uibuttonextension_Title = FindUnder<UIButtonExtension>(root, "Toggle/ButtonEx");
  text_TitleText = FindUnder<engine::Text>(root, "Toggle/Label");
  image_bg = FindUnder<engine::Image>(root, "Toggle/Checkmark");
  // A second Init looks the controls up again but must not add a second handler, or one tap would
  // report twice.
  if (m_bound) return;
  m_bound = true;
  engine::Ref<DIYLessonTitleItem> self(this);
  UITools::AddListenerAndVoice(uibuttonextension_Title.get(), [self] {
    if (self) self->OnButtonClicked();
  });
}

void DIYLessonTitleItem::SetItemData(DIYClassinWorksPanel* parent, const RecordList<LessonStruct>* list, int index) {
  mParent = engine::Ref<DIYClassinWorksPanel>(parent);
  m_listData = list;
  m_index = index;
  UpdateUI();
}

void DIYLessonTitleItem::UpdateUI() {
  const LessonStruct* lesson = At(m_listData, m_index);
  if (!lesson) return;
  // A recycled row may still show another lesson's stars. The loops below only switch stars on, so
  // both lists are cleared first.
  for (auto* stars : {&StarBGList, &FinishStarList})
    for (auto& star : *stars)
      if (star) star->SetActive(false);
  // Slots are worked out separately for the two lists because their lengths may differ; the result
  // must cover as many slots as the size passed in, since the loop indexes it that far.
  const LessonStarSlots slots = LessonStars(*lesson, StarBGList.size());
  for (size_t i = 0; i < StarBGList.size(); ++i)
    if (slots.empty[i] && StarBGList[i]) StarBGList[i]->SetActive(true);
  const LessonStarSlots finished = LessonStars(*lesson, FinishStarList.size());
  for (size_t i = 0; i < FinishStarList.size(); ++i)
    if (finished.finished[i] && FinishStarList[i]) FinishStarList[i]->SetActive(true);
  if (text_TitleText) text_TitleText->set_text(lesson->lessonName);
  SetSelect(lesson->isSelect);
}

void DIYLessonTitleItem::SetSelect(bool on) {
  SetShown(image_bg.get(), on);
  ColourTitle(text_TitleText.get(), on);
}

void DIYLessonTitleItem::OnButtonClicked() {
  // The reference is tested because the panel may be gone by the time of the tap.
  if (mParent) mParent->OnLessonClick(m_index);
}

}  // namespace Client::Works
