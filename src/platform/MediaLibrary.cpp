#include "platform/MediaLibrary.h"

#include <algorithm>
#include <cctype>

#include "base/LogManager.h"
#include "engine/kits/DesktopFileDialog.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "platform/DownloadTexture.h"
#include "platform/NativePlugins.h"

namespace Client::NativePlugin {

const char* PickImageFinishReasonName(ePickImageFinishReason reason) {
  switch (reason) {
    case ePickImageFinishReason::SELECTED: return "SELECTED";
    case ePickImageFinishReason::CANCELLED: return "CANCELLED";
    case ePickImageFinishReason::FAILED: return "FAILED";
  }
  return "FAILED";
}

MediaLibrary* MediaLibrary::Instance() {
  if (!NativePlugins::Singleton()) return nullptr;
  return NativePlugins::mediaLibrary();
}

bool MediaLibrary::ReadBoolean(const std::string& text) {
  std::string lower = text;
  // tolower is undefined for negative values other than EOF, so bytes of non-ASCII text come in as
  // unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower != "true" && lower != "false")
    LogManager::LogWarning("[MediaLibrary] not a boolean answer, taken as false: " + text.substr(0, 64));
  return lower == "true";
}

bool MediaLibrary::IsCameraSupported() {
  LogManager::Log("[MediaLibrary] IsCameraSupported=False");
  return false;
}

void MediaLibrary::SetAllowsImageEditing(bool) {}
void MediaLibrary::SetPopoverPoint(engine::Vec2) {}

void MediaLibrary::PickImageFromALBUM(PickImageCompletion completion) {
  PickImage(eImageSource::ALBUM, 1.0f, std::move(completion));
}
void MediaLibrary::PickImageFromCamera(PickImageCompletion completion) {
  PickImage(eImageSource::CAMERA, 1.0f, std::move(completion));
}
void MediaLibrary::PickImageFromCameraOrALBUM(PickImageCompletion completion) {
  PickImage(eImageSource::BOTH, 1.0f, std::move(completion));
}

void MediaLibrary::PickImage(eImageSource source, float scaleFactor, PickImageCompletion completion) {
  // Stored first, since the refusal below already answers through it, before PickImage returns.
  OnPickImageFinished = std::move(completion);
  m_scaleFactor = scaleFactor;
  // Written as a negation so that NaN is refused along with 0 and negative factors.
  if (!(scaleFactor > 0)) {
    FinishPick("", ePickImageFinishReason::FAILED);
    return;
  }
  if (!PicksOnDesktop(source)) return;
  // The desktop's file chooser is the album; it opens in the next frame.
  engine::Ref<MediaLibrary> self(this);
  engine::Engine::Get().Post([self] {
    if (!self) return;
    const std::vector<std::string> paths =
        engine::DesktopFileDialog::OpenFilePanel(kPickTitle, "", {{kPictureFilter, {"png", "jpg", "jpeg"}}}, false);
    // Checked again: the component may have been destroyed while the chooser was open.
    if (!self) return;
    if (paths.empty()) self->FinishPick("", ePickImageFinishReason::CANCELLED);
    else self->FinishPick(paths.front(), ePickImageFinishReason::SELECTED);
  });
}

bool MediaLibrary::PicksOnDesktop(eImageSource source) {
  // A desktop has no camera: a pick of the camera alone stays the platform's.
  return source != eImageSource::CAMERA && engine::DesktopFileDialog::PicksPictures();
}

MediaLibrary::PickResult MediaLibrary::ParsePickImageFinishedData(const std::string&) { return {}; }

// Reading the text is left to the virtual parser, so a platform can change the format without
// touching how a pick ends.
void MediaLibrary::PickImageFinished(const std::string& text) {
  PickResult result = ParsePickImageFinishedData(text);
  FinishPick(result.path, result.reason);
}

void MediaLibrary::FinishPick(const std::string& pathIn, ePickImageFinishReason reasonIn) {
  std::string path = pathIn;
  ePickImageFinishReason reason = reasonIn;
  // Only a cancelled pick may lack a path: SELECTED with an empty path turns into FAILED,
  // CANCELLED with an empty path stays CANCELLED.
  if (reason != ePickImageFinishReason::CANCELLED && path.empty()) reason = ePickImageFinishReason::FAILED;
  if (reason == ePickImageFinishReason::FAILED) path.clear();
  LogManager::Log("[MediaLibrary] Finishing pick image, Path=" + path + " Reason=" + PickImageFinishReasonName(reason));
  if (!OnPickImageFinished) return;
  if (reason != ePickImageFinishReason::SELECTED) {
    // A copy is called because the completion may start another pick, which would replace the
    // member while it runs.
    PickImageCompletion done = OnPickImageFinished;
    done(reason, nullptr);
    return;
  }
  const std::string address = path.find("://") != std::string::npos ? path : "file://" + path;
  engine::Ref<MediaLibrary> self(this);
  DownloadTexture(*this, address, [self, address](std::shared_ptr<engine::Texture2D> picture, const std::string&) {
    if (!self) return;
    // The completion kept when the load ends: a later pick replaced an earlier one's.
    PickImageCompletion done = self->OnPickImageFinished;
    if (!picture) {
      LogManager::Log("[MediaLibrary] Texture download failed, URL=" + address);
      if (done) done(ePickImageFinishReason::FAILED, nullptr);
      return;
    }
    if (done) done(ePickImageFinishReason::SELECTED, std::move(picture));
  });
}

void MediaLibrary::PickUploadImage(const std::vector<uint8_t>* data, const std::string& key, const std::string& token,
                                   UpLoadImageCompletion completion) {
  UploadImage(data, key, token, std::move(completion));
}

// Remembers the request but sends nothing and calls no completion; an override does the sending.
void MediaLibrary::UploadImage(const std::vector<uint8_t>*, const std::string& key, const std::string& token,
                               UpLoadImageCompletion completion) {
  m_key = key;
  m_token = token;
  OnUpLoadImageFinished = std::move(completion);
}

void MediaLibrary::UpLoadImageFinished(const std::string& text) {
  const bool uploaded = ReadBoolean(text);
  UpLoadImageCompletion done = OnUpLoadImageFinished;
  if (done) done(uploaded);
}

void MediaLibrary::SaveImageToGalleryFromUrl(const std::string& url, SaveImageToGalleryCompletion completion) {
  engine::Ref<MediaLibrary> self(this);
  // The completion travels with the load and is stored only when the load ends; until then an
  // earlier save's completion stays in place.
  DownloadTexture(*this, url, [self, url, completion](std::shared_ptr<engine::Texture2D> picture, const std::string&) {
    if (!self) return;
    if (!picture) LogManager::LogError("[MediaLibrary] Texture download failed, URL=" + url);
    self->SaveImageToGallery(picture.get(), completion);
  });
}

void MediaLibrary::SaveImageToGallery(const engine::Texture2D* picture, SaveImageToGalleryCompletion completion) {
  if (!picture) {
    // The cast picks the byte overload; a bare nullptr would fit both pointer types.
    SaveImageToGallery(static_cast<const std::vector<uint8_t>*>(nullptr), std::move(completion));
    return;
  }
  const std::vector<uint8_t> png = picture->EncodeToPNG();
  // png lives only until this call returns, so an override must not keep the pointer. An empty
  // encoding is passed as null and reported as a failed save.
  SaveImageToGallery(png.empty() ? nullptr : &png, std::move(completion));
}

void MediaLibrary::SaveImageToGallery(const std::vector<uint8_t>* bytes, SaveImageToGalleryCompletion completion) {
  OnSaveImageToGalleryFinished = std::move(completion);
  if (!bytes || bytes->empty()) {
    LogManager::Log("[MediaLibrary] Saving image to album failed, texture data is null");
    FinishSave(false);
  }
}

void MediaLibrary::SaveImageToGalleryFinished(const std::string& text) { FinishSave(ReadBoolean(text)); }

void MediaLibrary::FinishSave(bool success) {
  LogManager::Log(std::string("[MediaLibrary] Saving image to gallery finished, Success=") + (success ? "True" : "False"));
  SaveImageToGalleryCompletion done = OnSaveImageToGalleryFinished;
  if (done) done(success);
}

}  // namespace Client::NativePlugin
