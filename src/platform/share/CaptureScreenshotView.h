#pragma once
// A card with the child's name, invite code and head photo that photographs
// itself: the part of the screen under the card's picture is read back
// (clipped to the screen) into "ScreenShot.jpg" in the persistent data folder,
// which the platform buttons then share. The dimming image is white while the
// screen is read.

#include <string>

#include "engine/base/Object.h"
#include "engine/kits/ShareKit.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

class CaptureScreenshotView : public WWindow {
 public:
  static constexpr const char* kFileName = "ScreenShot.jpg";
  static constexpr int kNameLength = 10;

  // The persistent data folder + "/ScreenShot.jpg".
  static std::string ScreenshotPath();

  // The screen rectangle a capture reads: from the picture's pixel size, the
  // window's height in canvas units, the screen's height and the picture's
  // centre on the screen. Not clipped.
  static engine::Rect CaptureRect(engine::Vec2 pictureSize, float windowHeight, float screenHeight,
                                  engine::Vec2 centre);

  using WWindow::Show;
  void Show() override;
  void OnShareClick(int index);
  void OnShareResultHandler(int reqID, engine::ShareResponseState state, engine::SharePlatformType type,
                            const engine::ShareResultTable& result);
  // Captures the card (after the frame has been drawn).
  void Capture();
  // Captures written so far (tests wait on it).
  int captureCount() const { return m_Captures; }

  engine::Ref<engine::Text> m_name;
  engine::Ref<engine::Text> m_text;
  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::Image> cirlcleImage;
  engine::Ref<engine::Image> maskImage;
  engine::Ref<engine::Image> bgImage;
  engine::Ref<UIButtonExtension> wxbtn, wxfbtn, qqbtn, zonebtn;
  engine::Ref<engine::SceneObject> shareTitle;

 private:
  engine::Routine CaptureRoutine();
  void OnHeadLoaded();

  int m_Captures = 0;
};

}  // namespace Client
