#pragma once
// The share picture composer of life and invitation shares. It loads the
// server's background of the kind, draws the child's head (the photo, or the
// template's head picture without one) in its frame at (21, 28), the invite
// code at (276, 57) and, for invitations, the greeting with the user name at
// (104, 246); writes the picture as JPEG under the player's share picture
// name in the temp folder, closes and opens the platform chooser. The loads
// and renders are a chain over later frames: a failed load or render stops
// it and the window stays open. Other kinds show the window and compose
// nothing.

#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ShareDesParam.h"
#include "ui/WWindow.h"

namespace engine {
class Texture2D;
}

namespace Client {

class PlayerData;

class UIShareWindow : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Share/UIShareWindow";
  static constexpr const char* kCodeText = "<color=#F86F7DFF>{0}</color>";
  static constexpr const char* kInviteText =
      "<color=#40B3E1FF>我是<color=#FF8D39FF>{0}</color>,我在Mirvex学编程,\n快来和我一起边学边玩吧～</color>";
  static constexpr int kCodeFontSize = 26;
  static constexpr int kInviteFontSize = 30;
  static constexpr engine::Vec2 kHeadAt{21, 28};
  static constexpr engine::Vec2 kCodeAt{276, 57};
  static constexpr engine::Vec2 kInviteAt{104, 246};

  using WWindow::Show;
  void Show() override;
  void OnCloseClick() { ToBack(); }

  engine::Ref<engine::Image> tempImage;
  engine::Ref<engine::Image> headCircleImage;
  engine::Ref<engine::Image> headIconImage;
  engine::Ref<engine::Image> headIconBGImage;
  engine::Ref<engine::Image> mainBgImage;
  engine::Ref<engine::Text> m_name;
  engine::Ref<engine::Text> m_text;
  ShareDesParam m_ShareDesParam;

 private:
  // Each step checks that it still belongs to the latest show.
  using Step = std::function<void()>;
  Step Guarded(Step step);

  void OnBackgroundLoaded();
  void DrawHeadWithoutPhoto();
  void OnHeadPhotoLoaded();
  // Draws the head picture (resized to width x height) in its frame onto the background.
  void DrawHead(engine::Image& shown, const engine::Texture2D& picture, int width, int height);
  // Renders the text, loads it into tempImage and draws it onto the background at `at`; then `next`.
  void DrawText(int fontSize, const std::string& text, engine::Vec2 at, Step next);
  void DrawTexts();
  void Save();
  engine::Texture2D* Background() const;

  std::shared_ptr<PlayerData> m_Player;
  int m_Run = 0;
};

}  // namespace Client
