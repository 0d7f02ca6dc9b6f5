#pragma once
// The profile editor: nickname, gender, the parent's mobile number and the
// head picture. A picked picture is shrunk to half its size and encoded as
// JPEG; on confirm it is uploaded first (with an upload token from the
// server, through the media bridge) and its address sent with the other
// changes in one modify request. A failed upload sends nothing.
//
// The values to send stay in the window object: a later confirm without new
// input sends the last ones again. A modify request that could not be
// completed (code -1) opens a dialog whose confirm sends it again.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/WWindow.h"

namespace Client {

class UIInfoEditorPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/PlayerInfo/UIInfoEditorPanel";
  static constexpr float kPhotoScale = 0.5f;

  // Each source pixel's bilinear sample at (x / w, y / h), plus filterColor,
  // written to (floor(x * scale), floor(y * scale)); later writes win. Null
  // when the result would have no pixels.
  static std::unique_ptr<engine::Texture2D> PsTexture(const engine::Texture2D& source, float scale,
                                                       engine::Color filterColor);
  // Whole seconds from 2001-01-01 00:00:00 UTC to the time.
  static double ConvertToAppleTimeStamp(std::time_t date);
  // "{seconds since 2001}_{user id}_{n}.jpg".
  static std::string UploadKey(std::time_t now, const std::string& userId, int n);

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  void Hide() override;
  void OnDestroyed() override;
  void InitPlayerUI();
  void OnChangeToggle1(bool on);
  void OnChangeToggle2(bool on);
  void OnSureClick();
  void OnSwithPhotoClick();
  void REQGetQiniuUpToken(const std::vector<uint8_t>& imgData);
  void REQModify(const std::string& useName, int sexP, const std::string& photoUrl, const std::string& parentMobile);

  engine::Ref<engine::ToggleGroup> toggleGroup;
  engine::Ref<engine::Toggle> toggle1;
  engine::Ref<engine::Toggle> toggle2;
  engine::Ref<engine::InputField> nameInput;
  engine::Ref<engine::InputField> mobileInput;
  engine::Ref<engine::Text> mobileText;
  engine::Ref<engine::Text> desc;
  engine::Ref<engine::Image> rawImage;
  engine::Ref<engine::Text> placeholderText;
  engine::Ref<engine::SceneObject> mManHideGo;
  engine::Ref<engine::SceneObject> mManShowGo;
  engine::Ref<engine::SceneObject> mWomenHideGo;
  engine::Ref<engine::SceneObject> mWomenShowGo;
  std::vector<uint8_t> m_imageData;
  int sex = 0;
  std::string userName;
  std::string url;
  std::string m_local_filename;
  std::string m_url;
  std::string m_mobile;

 private:
  void OnPicked(std::shared_ptr<engine::Texture2D> picture);
  void ClearInputs();
};

}  // namespace Client
