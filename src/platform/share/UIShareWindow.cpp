/*
 * Composes a share picture by drawing a head and one or two texts into the texture shown by
 * mainBgImage, which serves as the canvas from the first load to the final JPEG. Control runs
 * through callbacks: Show loads the background, OnBackgroundLoaded chooses the head, DrawHead
 * leads to DrawTexts, and Save ends the chain. Each show gets a new number in m_Run, and a
 * callback carrying an older number does nothing. The order is fixed, because every step draws
 * over what the earlier ones left on the canvas.
 */
#include "platform/share/UIShareWindow.h"

#include <cmath>

#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PlayerData.h"
#include "core/utils/FileUtils.h"
#include "core/utils/TextureScale.h"
#include "core/utils/TextureUtils.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "platform/share/ShareText.h"
#include "resource/PictureBytes.h"
#include "resource/RTexture.h"
#include "ui/SharePicture.h"
#include "ui/TextToTexture.h"
#include "ui/UITools.h"

namespace Client {

namespace {

// Gives null for a missing image, for an image without a sprite and for one whose sprite is of
// another class.
engine::Sprite* SpriteOf(const engine::Image* image) {
  return image ? dynamic_cast<engine::Sprite*>(image->sprite()) : nullptr;
}

// A copy of the part of the texture that the image's sprite shows (the
// template's pictures are shared assets and are never changed).
std::unique_ptr<engine::Texture2D> PictureOf(const engine::Image* image) {
  engine::Sprite* sprite = SpriteOf(image);
  const engine::Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
  if (!texture) return nullptr;
  // The rect holds floats, so its values are rounded rather than cut: a width of 63.9999 gives 64
  // pixels, not 63.
  const int x0 = static_cast<int>(std::lround(sprite->rect.x)), y0 = static_cast<int>(std::lround(sprite->rect.y));
  const int width = static_cast<int>(std::lround(sprite->rect.width));
  const int height = static_cast<int>(std::lround(sprite->rect.height));
  if (width <= 0 || height <= 0) return nullptr;
  auto copy = std::make_unique<engine::Texture2D>(width, height);
  // The sprite may cover only a part of its texture. With x0 = 100, pixel (0, y) of the copy comes
  // from (100, y0 + y).
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) copy->SetPixel(x, y, texture->GetPixel(x0 + x, y0 + y));
  return copy;
}

// The image shows the picture from now on (whole picture, pivot at the lower left).
engine::Texture2D* ShowPicture(engine::Image& image, std::unique_ptr<engine::Texture2D> picture) {
  // The raw pointer is taken before the move empties the unique_ptr. It stays valid only while the
  // sprite that now owns the picture lives.
  engine::Texture2D* raw = picture.get();
  RTexture::GiveSprite(image, engine::Sprite::CreateOwning(std::move(picture), {0, 0}));
  return raw;
}

}  // namespace

engine::Texture2D* UIShareWindow::Background() const {
  engine::Sprite* sprite = SpriteOf(mainBgImage.get());
  return sprite ? sprite->texture.get() : nullptr;
}

// Binds a step to the show that is current now. If a step is wrapped while m_Run is 1 and the
// window is shown again, m_Run is 2 when the callback arrives and the step is dropped. The Ref
// covers a window that is gone by then.
UIShareWindow::Step UIShareWindow::Guarded(Step step) {
  return [self = engine::Ref<UIShareWindow>(this), run = m_Run, step = std::move(step)] {
    if (self && self->m_Run == run) step();
  };
}

void UIShareWindow::Show() {
  // Raised before anything else, so callbacks still under way from an earlier show can no longer
  // draw into this one.
  ++m_Run;
  // The pointer form of any_cast gives null on another type instead of throwing; the parameter of
  // the last show then stays in use.
  if (const auto* given = std::any_cast<ShareDesParam>(&param())) m_ShareDesParam = *given;
  WWindow::Show();
  const SHARETYPE kind = m_ShareDesParam.shareType;
  if (kind != SHARETYPE::LIFE && kind != SHARETYPE::INVITE) return;
  const auto entry = GameData::playerInfoData().GetShareImageDataByType(kind == SHARETYPE::LIFE ? "life" : "invite");
  if (!entry || entry->url.empty()) {
    LogManager::LogWarning(std::string("UIShareWindow: no share picture of the kind ") + SharePicture::KindName(kind));
    return;
  }
  RTexture::LoadFromUrl(entry->url, mainBgImage.get(), this, nullptr, Guarded([this] { OnBackgroundLoaded(); }));
}

void UIShareWindow::OnBackgroundLoaded() {
  // The player is kept in m_Player for the rest of the chain: DrawTexts and Save read it without a
  // check of their own, so the chain must not go on without one.
  m_Player = DataManager::Singleton().playerData();
  if (!m_Player || !Background()) return;
  mainBgImage->SetNativeSize();
  if (m_Player->HeadPhoto.empty()) {
    DrawHeadWithoutPhoto();
    return;
  }
  // A failed photo load stops here.
  RTexture::LoadFromUrl(m_Player->HeadPhoto, headIconImage.get(), this, nullptr,
                        Guarded([this] { OnHeadPhotoLoaded(); }));
}

void UIShareWindow::DrawHeadWithoutPhoto() {
  if (headIconImage) headIconImage->sceneObject().SetActive(true);
  if (headCircleImage) headCircleImage->sceneObject().SetActive(false);
  std::unique_ptr<engine::Texture2D> picture = PictureOf(headIconImage.get());
  if (!picture) {
    LogManager::LogError("UIShareWindow: the head icon has no picture");
    return;
  }
  // A picture was found, so headIconImage is set: PictureOf gives null for a missing image.
  DrawHead(*headIconImage, *picture, 128, 130);
}

// The photo was loaded into headIconImage, but the finished head is shown in headCircleImage. The
// pixels are therefore copied out first, and then the two objects swap visibility.
void UIShareWindow::OnHeadPhotoLoaded() {
  std::unique_ptr<engine::Texture2D> picture = PictureOf(headIconImage.get());
  if (!picture || !headCircleImage) return;
  headIconImage->sceneObject().SetActive(false);
  headCircleImage->sceneObject().SetActive(true);
  DrawHead(*headCircleImage, *picture, 128, m_ShareDesParam.shareType == SHARETYPE::LIFE ? 128 : 130);
}

void UIShareWindow::DrawHead(engine::Image& shown, const engine::Texture2D& picture, int width, int height) {
  // The resize works in place and the picture given is const, so a copy of the same size is made
  // first.
  auto head = std::make_unique<engine::Texture2D>(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) head->SetPixel(x, y, picture.GetPixel(x, y));
  // A picture too small to sample bilinearly is drawn as it is (the resize logs why).
  TextureScale::Bilinear(*head, width, height);
  // The frame is laid over the head after the resize, at its lower left corner; without a frame
  // picture the head is used bare.
  if (std::unique_ptr<engine::Texture2D> frame = PictureOf(headIconBGImage.get()))
    TextureUtils::Combine(*head, *frame, 0, 0);
  engine::Texture2D* drawn = ShowPicture(shown, std::move(head));
  TextureUtils::Combine(*Background(), *drawn, static_cast<int>(kHeadAt.x), static_cast<int>(kHeadAt.y));
  DrawTexts();
}

void UIShareWindow::DrawTexts() {
  const std::string code = FillShareText(kCodeText, {m_Player->InviteCode.value_or("")});
  // The texts are drawn one after the other, since both pass through tempImage. Save is the last
  // step of either path: after the code for a life share, after the greeting for an invitation.
  DrawText(kCodeFontSize, code, kCodeAt, [this] {
    if (m_ShareDesParam.shareType != SHARETYPE::INVITE) {
      Save();
      return;
    }
    DrawText(kInviteFontSize, FillShareText(kInviteText, {m_Player->UserName}), kInviteAt, [this] { Save(); });
  });
}

void UIShareWindow::DrawText(int fontSize, const std::string& text, engine::Vec2 at, Step next) {
  TextToTexture::Create(fontSize, text, [this, at, done = Guarded(std::move(next)),
                                         self = engine::Ref<UIShareWindow>(this), run = m_Run](const std::string& path) {
    // Guarded wraps only steps without arguments. This callback receives a path, so it makes the
    // same check itself before touching any member.
    if (!self || self->m_Run != run) return;
    if (path.empty()) return;  // nothing was rendered (logged): the composition stops
    auto bytes = FileUtils::ReadFileByBytesFromLocal(path);
    std::string why;
    std::unique_ptr<engine::Texture2D> picture = bytes ? PictureBytes::Decode(*bytes, &why) : nullptr;
    // The reason in the log is empty when the file could not be read or when tempImage is missing,
    // because only Decode fills it.
    if (!picture || !tempImage) {
      LogManager::LogError("UIShareWindow: the rendered text cannot be read: " + why);
      return;
    }
    engine::Texture2D* drawn = ShowPicture(*tempImage, std::move(picture));
    tempImage->SetNativeSize();
    TextureUtils::Combine(*Background(), *drawn, static_cast<int>(at.x), static_cast<int>(at.y));
    done();
  });
}

void UIShareWindow::Save() {
  engine::Texture2D* background = Background();
  if (!background) return;
  const SHARETYPE kind = m_ShareDesParam.shareType;
  // The file is written before the chooser opens, so the finished picture is already on disk when
  // a platform is picked.
  FileUtils::WriteAllBytes(SharePicture::Path(*m_Player, kind), background->EncodeToJPG(75));
  ToBack();
  UITools::ShareByType(kind, m_ShareDesParam.Rate, m_ShareDesParam.Level, "");
}

}  // namespace Client
