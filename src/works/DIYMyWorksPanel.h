#pragma once
// The creation courses of the works factory: a grid of course cards, each
// with a create and a preview button. A special course is open only once the
// child has joined the paid programming course; until then its create button
// opens the course introduction window.

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/StaggeredGridView.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIWindowType.h"
#include "ui/WObject.h"

namespace Client::Works {

// One course card. The create and preview buttons' clicks are bound on the
// card template to OnCreateClick and OnPreviewClick.
class DIYMyWorksItem : public WObject {
 public:
  static constexpr const char* kWebUrlPanel = "Kelmarks/UI/Main/WebUrlPanel";

  void Init() override;
  void SetContent(std::shared_ptr<CourseListData> course, bool isPay);
  void OnCreateClick();
  void OnPreviewClick();

  const std::shared_ptr<CourseListData>& course() const { return courseInfoData; }

  engine::Ref<engine::SceneObject> campImg, redBtnImg;
  engine::Ref<engine::Text> courseNameText, createBtnText;
  engine::Ref<UIButtonExtension> previewBtn, createBtn;

 protected:
  // The preview page opens in portrait.
  virtual bool PreviewInPortrait() const { return false; }

 private:
  bool Special() const { return courseInfoData && courseInfoData->isSpecial == 1; }

  engine::Ref<engine::Image> courseBg;
  bool isPay = false;
  std::shared_ptr<CourseListData> courseInfoData;
};

// The same card with its preview in portrait.
class DIYCourseItem : public DIYMyWorksItem {
 protected:
  bool PreviewInPortrait() const override { return true; }
};

class DIYMyWorksPanel : public WObject {
 public:
  static constexpr const char* kPath = UIWindowType::UI_DIYMYWORKSPANEL;
  // Three columns of cards 333 wide, 50 apart both ways.
  static constexpr float kCardWidth = 333;
  static constexpr float kSpacing = 50;

  void Init() override;
  void Show() override;
  void InitScrollView();
  engine::StaggeredGridViewItem* OnGetItemByIndex(engine::StaggeredGridView& grid, int index);

  const RecordList<CourseListData>& courses() const { return courseInfoList; }
  bool paid() const { return isPay; }
  engine::StaggeredGridView* grid() const { return mLoopListView.get(); }

 private:
  engine::Ref<engine::StaggeredGridView> mLoopListView;
  engine::Ref<engine::SceneObject> emptyArea;
  RecordList<CourseListData> courseInfoList;
  bool isPay = false;
};

}  // namespace Client::Works
