#pragma once
// The rows of the class homework panel's course and lesson lists: a title
// that selects its row, a selection mark and the title's colour; a lesson row
// also shows a star per section (none for a challenge section), finished or
// not.

#include <memory>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/CourseMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class DIYClassinWorksPanel;

// RGB (59, 185, 248) and (83, 113, 140).
engine::Color ClassinSelectColor();
engine::Color ClassinUnSelectColor();

class DIYCourseTitleItem : public WObject {
 public:
  void Init() override;
  void SetItemData(DIYClassinWorksPanel* parent, const RecordList<CourseStruct>* list, int index);
  void UpdateUI();
  void SetSelect(bool on);
  void OnButtonClicked();
  int index() const { return m_index; }
  engine::Text* titleText() const { return text_TitleText.get(); }

 private:
  engine::Ref<UIButtonExtension> uibuttonextension_Title;
  engine::Ref<engine::Text> text_TitleText;
  engine::Ref<engine::Image> image_arrow;
  const RecordList<CourseStruct>* m_listData = nullptr;
  int m_index = -1;
  engine::Ref<DIYClassinWorksPanel> mParent;
  bool m_bound = false;
};

class DIYLessonTitleItem : public WObject {
 public:
  void Init() override;
  void SetItemData(DIYClassinWorksPanel* parent, const RecordList<LessonStruct>* list, int index);
  void UpdateUI();
  void SetSelect(bool on);
  void OnButtonClicked();
  int index() const { return m_index; }
  engine::Text* titleText() const { return text_TitleText.get(); }

  // Set on the row template: slot i stands for section i of the lesson.
  std::vector<engine::Ref<engine::SceneObject>> StarBGList;
  std::vector<engine::Ref<engine::SceneObject>> FinishStarList;

 private:
  engine::Ref<UIButtonExtension> uibuttonextension_Title;
  engine::Ref<engine::Text> text_TitleText;
  engine::Ref<engine::Image> image_bg;
  const RecordList<LessonStruct>* m_listData = nullptr;
  int m_index = -1;
  engine::Ref<DIYClassinWorksPanel> mParent;
  bool m_bound = false;
};

}  // namespace Client::Works
