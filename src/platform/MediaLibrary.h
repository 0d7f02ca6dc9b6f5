#pragma once
// The media bridge: a picture picked from the album or the camera, a picture
// handed to the app's uploader, a picture saved to the gallery. The base class
// works without the platform (a pick never reaches a host; a saved picture
// waits for the host's answer); MediaLibraryAndroid hands the pick and the
// upload to the app's "com.tavrel.mirvex.PhotoPickerManager".
//
// The host answers by messages to the scene object "NativePlugins":
// "PickImageFinished" (a JSON object with "image-path" and "finish-reason"),
// "UpLoadImageFinished" and "SaveImageToGalleryFinished" ("True" or "False",
// letter case free; any other text counts as false). One operation of each
// kind is tracked: a new one replaces the completion of the one before.
// A picked picture is loaded from its file in a later frame. Where the desktop's
// file chooser stands for the album (DesktopFileDialog::PicksPictures), the base
// class picks from it in the next frame: a cancelled chooser answers CANCELLED,
// a chosen file is loaded as a picked one (a file that is no picture: FAILED).
// Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client::NativePlugin {

enum class eImageSource : int { ALBUM = 0, CAMERA = 1, BOTH = 2 };
enum class ePickImageFinishReason : int { SELECTED = 0, CANCELLED = 1, FAILED = 2 };
const char* PickImageFinishReasonName(ePickImageFinishReason reason);

class MediaLibrary : public engine::SceneBehaviour {
 public:
  using PickImageCompletion = std::function<void(ePickImageFinishReason, std::shared_ptr<engine::Texture2D>)>;
  using SaveImageToGalleryCompletion = std::function<void(bool success)>;
  using UpLoadImageCompletion = std::function<void(bool uploaded)>;

  static constexpr const char* kObjectName = "NativePlugins";
  static constexpr const char* kTypeName = "Client.NativePlugin.MediaLibrary";
  static constexpr const char* kPickerClass = "com.tavrel.mirvex.PhotoPickerManager";
  static constexpr const char* kPickTitle = "选择图片";
  static constexpr const char* kPictureFilter = "图片";

  // The media component of "NativePlugins" (made with its holder on first use); null
  // only once the holder was destroyed for good.
  static MediaLibrary* Instance();

  void OnCreate() override { OnCreated(); }
  virtual void OnCreated() {}
  virtual bool IsCameraSupported();
  virtual void SetAllowsImageEditing(bool allowed);
  virtual void SetPopoverPoint(engine::Vec2 position);
  virtual void PickImage(eImageSource source, float scaleFactor, PickImageCompletion completion);
  virtual void UploadImage(const std::vector<uint8_t>* data, const std::string& key, const std::string& token,
                           UpLoadImageCompletion completion);
  virtual void SaveImageToGallery(const std::vector<uint8_t>* bytes, SaveImageToGalleryCompletion completion);

  void PickImageFromALBUM(PickImageCompletion completion);
  void PickImageFromCamera(PickImageCompletion completion);
  void PickImageFromCameraOrALBUM(PickImageCompletion completion);
  // Null data hands nothing over, and no completion follows.
  void PickUploadImage(const std::vector<uint8_t>* data, const std::string& key, const std::string& token,
                       UpLoadImageCompletion completion);
  void SaveImageToGalleryFromUrl(const std::string& url, SaveImageToGalleryCompletion completion);
  void SaveImageToGallery(const engine::Texture2D* picture, SaveImageToGalleryCompletion completion);

  // The host's answers.
  void PickImageFinished(const std::string& text);
  void UpLoadImageFinished(const std::string& text);
  void SaveImageToGalleryFinished(const std::string& text);

  // "true"/"false" in any letter case; anything else is false.
  static bool ReadBoolean(const std::string& text);

  float m_scaleFactor = 1.0f;
  std::string m_key;
  std::string m_token;

  struct PickResult {
    std::string path;
    ePickImageFinishReason reason = ePickImageFinishReason::FAILED;
  };

 protected:
  // Whether the desktop's file chooser answers a pick of that source (then the
  // platform's picker is not asked).
  static bool PicksOnDesktop(eImageSource source);
  // The pick answer read: the base gives no path and FAILED.
  virtual PickResult ParsePickImageFinishedData(const std::string& text);
  void FinishPick(const std::string& path, ePickImageFinishReason reason);
  void FinishSave(bool success);

  PickImageCompletion OnPickImageFinished;
  SaveImageToGalleryCompletion OnSaveImageToGalleryFinished;
  UpLoadImageCompletion OnUpLoadImageFinished;
};

}  // namespace Client::NativePlugin
