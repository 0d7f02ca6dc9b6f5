#pragma once
// The level list of one section: the section's page of level buttons in a
// horizontal scroll view, the player's model drawn into a picture on the level
// the player stands at, the lives and their countdown. It answers the start
// panel's "map_level_btn_click" by entering the coding scene with
// [section, level] when lives remain.

#include <memory>

#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/UITitleBarPanel.h"
#include "ui/WWindow.h"

namespace Client {

class LevelPanel;

class UILevelListPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UILevelListWindow";
  static constexpr const char* kBookerPlayer = "Kelmarks/CommonModel/BookerPlayer";
  static constexpr const char* kLifeInfoPanel = "Kelmarks/UI/Main/LifeInfoPanel";
  static constexpr int kModelLayer = 8;

  void Init() override;
  using WWindow::Show;
  // With the section number (an int) as parameter.
  void Show() override;
  void OnDestroyed() override;

  void Refresh(int section);
  void ShwoBooker(int levelf);
  void ScrollTOItemPostion();
  void OnLifeClick();
  void OnLevelButtonClick(int level);

  int curSection() const { return m_CurSection; }
  LevelPanel* levelPanel() const { return m_LevelPanel.get(); }
  engine::RenderTexture* renderTexture() const { return m_RenderTexture.get(); }
  engine::SceneObject* bookObject() const { return m_BookObject.get(); }
  // The horizontal scroll position (0 to 1) that puts x, in the content's
  // space, in the middle of the view: 0 when the content is no wider than the view.
  static float CenteredScrollPosition(float x, float viewportWidth, float contentWidth);

  engine::Ref<engine::RectTransform> panelParent;
  engine::Ref<engine::Text> lifeCount;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Text> lifeCountDown;
  engine::Ref<engine::SceneObject> childObj;
  engine::Ref<engine::Camera> mbookerCamera;
  engine::Ref<engine::RawImage> bookerImage;
  engine::Ref<UITitleBarPanel> UITitleBar;

 private:
  void OnMessage(const std::string& key, const int& value);
  void SetCountDownBox(bool shown);
  void BuildModelView();
  engine::Routine SyncScrollTOItemPostion();

  std::unique_ptr<engine::RenderTexture> m_RenderTexture;
  engine::Ref<engine::SceneObject> m_BookObject;
  int m_CurSection = -1;
  engine::Ref<LevelPanel> m_LevelPanel;
};

}  // namespace Client
