/*
 * Fills a share card, photographs it off the screen and shares the saved picture. Show sets the
 * texts and either captures at once or first loads the head photo, whose callback moves it into
 * the round image and then captures. The capture is a routine that waits for the frame to be
 * drawn, reads the screen and writes a JPG to a fixed path. OnShareClick sends that same path, so
 * it relies on a capture having written the file.
 */
#include "platform/share/CaptureScreenshotView.h"

#include <algorithm>
#include <cmath>

#include "base/LogManager.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/PlayerData.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "platform/ShareManeger.h"
#include "platform/share/ShareResults.h"
#include "resource/RTexture.h"

namespace Client {

std::string CaptureScreenshotView::ScreenshotPath() { return PathUtils::PersistentDataPath() + "/" + kFileName; }

// Scales the picture from canvas units to screen pixels and centres it. A 600x800 picture in a
// window 1600 high on a screen 800 high has a ratio of 2, so it becomes 300x400; around centre
// (200, 400) the rectangle starts at (50, 200). Sizes of zero or less would break the divisions
// and give an empty rectangle, which the capture then reports as nothing to read.
engine::Rect CaptureScreenshotView::CaptureRect(engine::Vec2 pictureSize, float windowHeight, float screenHeight,
                                                engine::Vec2 centre) {
  if (pictureSize.y <= 0 || windowHeight <= 0 || screenHeight <= 0) return {};
  const float height = std::floor(pictureSize.y / (windowHeight / screenHeight));
  const float width = std::floor(pictureSize.x / pictureSize.y * height);
  return {std::ceil(centre.x - width * 0.5f), std::ceil(centre.y - height * 0.5f), width, height};
}

void CaptureScreenshotView::Show() {
  // The installed checks matter only in this configuration; elsewhere the buttons stay as they
  // are.
  if (Global::IsDeliverIOS()) {
    const bool wx = ShareManeger::HasInstalled_WX(), qq = ShareManeger::HasInstalled_QQ();
    auto hide = [](const engine::Ref<UIButtonExtension>& b) {
      if (b) b->sceneObject().SetActive(false);
    };
    if (!wx) {
      hide(wxbtn);
      hide(wxfbtn);
    }
    if (!qq) {
      hide(qqbtn);
      hide(zonebtn);
    }
    // The title goes only when both apps are missing, since one app still leaves its pair of
    // buttons below it.
    if (!wx && !qq && shareTitle) shareTitle->SetActive(false);
  }
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_SHARE_LOAD);
  ShareResults::TakeHandler(*this);
  // Set before the player is looked up, so this text remains on the card when there is no player.
  if (m_name) m_name->set_text(TextConfig::GetString(TEXT_TYPE::TAVREL_CODE));
  WWindow::Show();
  std::shared_ptr<PlayerData> player = DataManager::Singleton().playerData();
  if (!player) return;
  ToolsFunctions::SetUserName(player->UserName, m_name.get(), kNameLength);
  if (m_text) m_text->set_text(player->InviteCode.value_or(""));
  // With no photo to wait for, the card is already complete and is captured at once.
  if (player->HeadPhoto.empty() || !rawImage) {
    Capture();
    return;
  }
  const engine::Vec2 size = rawImage->rectTransform() ? rawImage->rectTransform()->size() : engine::Vec2();
  // The load may finish after the window is gone; the reference then tests as empty and the
  // callback does nothing.
  engine::Ref<CaptureScreenshotView> self(this);
  RTexture::LoadFromUrl(player->HeadPhoto, rawImage.get(), size.x, size.y, this, nullptr, [self] {
    if (self) self->OnHeadLoaded();
  });
}

void CaptureScreenshotView::OnHeadLoaded() {
  const auto* texture = rawImage ? dynamic_cast<engine::Texture2D*>(rawImage->texture()) : nullptr;
  if (texture && cirlcleImage) {
    // The sprite owns its texture, so it gets a pixel copy and rawImage keeps its own.
    auto copy = std::make_unique<engine::Texture2D>(texture->width(), texture->height());
    for (int y = 0; y < texture->height(); ++y)
      for (int x = 0; x < texture->width(); ++x) copy->SetPixel(x, y, texture->GetPixel(x, y));
    RTexture::GiveSprite(*cirlcleImage, engine::Sprite::CreateOwning(std::move(copy)));
  }
  // Runs even when no texture arrived, so a card without a head photo is still captured.
  if (rawImage) rawImage->sceneObject().SetActive(false);
  Capture();
}

void CaptureScreenshotView::Capture() { StartRoutine(CaptureRoutine(), "CaptureScreenshot"); }

engine::Routine CaptureScreenshotView::CaptureRoutine() {
  auto* own = sceneObject().GetComponent<engine::RectTransform>();
  const float windowHeight = own ? own->rect().height : 0;
  const engine::Vec2 pictureSize = bgImage ? bgImage->spriteSize() : engine::Vec2();
  const engine::Color kept = maskImage ? maskImage->color() : engine::Color();
  if (maskImage) maskImage->set_color(engine::Color::white());
  // The read must wait for this point: earlier, the screen would not yet show the mask turned
  // white above.
  co_await engine::EndOfFrame();

  const float screenHeight = static_cast<float>(engine::Screen::height());
  engine::Vec2 centre;
  if (bgImage) centre = engine::RectUtil::WorldToScreenPointOf(bgImage->sceneObject(), bgImage->transform().position());
  const engine::Rect wanted = CaptureRect(pictureSize, windowHeight, screenHeight, centre);

  engine::Texture2D screen;
  const bool drawn = engine::ScreenCapture::ReadScreen(screen);
  // Only what lies on the screen is read.
  const int x0 = std::max(0, static_cast<int>(wanted.x)), y0 = std::max(0, static_cast<int>(wanted.y));
  // Clips the far edges. A rectangle at x = -20 with width 300 reads columns 0 to 279. When the
  // screen could not be read the limits are 0, so the test below takes the error branch.
  const int x1 = std::min(drawn ? screen.width() : 0, static_cast<int>(wanted.x + wanted.width));
  const int y1 = std::min(drawn ? screen.height() : 0, static_cast<int>(wanted.y + wanted.height));
  if (x1 <= x0 || y1 <= y0) {
    LogManager::LogError("CaptureScreenshotView: nothing on the screen to read at (" + std::to_string(wanted.x) + ", " +
                         std::to_string(wanted.y) + ") " + std::to_string(wanted.width) + "x" +
                         std::to_string(wanted.height));
  } else {
    engine::Texture2D shot(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        engine::Color c = screen.GetPixel(x, y);
        c.a = 1;  // an RGB picture
        // Shifts the screen position to the picture's own origin, so the pixel at (x0, y0) lands
        // at (0, 0).
        shot.SetPixel(x - x0, y - y0, c);
      }
    FileUtils::WriteAllBytes(ScreenshotPath(), shot.EncodeToJPG(75));
    ++m_Captures;
  }
  // Placed after both branches, so the mask gets its colour back even when nothing was read.
  if (maskImage) maskImage->set_color(kept);
}

// The index is recorded as the click and also passed on as the kit's platform number, so the
// buttons must be wired with those numbers.
void CaptureScreenshotView::OnShareClick(int index) {
  ShareResults::RecordClick(index);
  ShareManeger::ShareImageByPlatform(index, TextConfig::GetString(TEXT_TYPE::TAVREL_CODE),
                                     GameConfig::Singleton().Share().link, ScreenshotPath());
}

// The request id and platform are ignored; the state and the result table alone go on to
// ShareResults.
void CaptureScreenshotView::OnShareResultHandler(int /*reqID*/, engine::ShareResponseState state,
                                                 engine::SharePlatformType /*type*/,
                                                 const engine::ShareResultTable& result) {
  ShareResults::Handle(*this, state, result);
}

}  // namespace Client
