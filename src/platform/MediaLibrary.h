#pragma once
// The media bridge: a picture picked from the album and a picture handed to
// the app's Android uploader ("com.tavrel.mirvex.PhotoPickerManager", an
// instance from its static "getInstance"). Both answer later through host
// messages to the scene object "NativePlugins": "PickImageFinished" (a JSON
// object with "image-path" and "finish-reason") and "UpLoadImageFinished"
// ("True" or "False", letter case free). One operation of each kind is
// tracked: a new one replaces the completion of the one before. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/device/IJavaBridge.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client {

enum class eImageSource : int { ALBUM = 0, CAMERA = 1, BOTH = 2 };
enum class ePickImageFinishReason : int { SELECTED = 0, CANCELLED = 1, FAILED = 2 };
const char* PickImageFinishReasonName(ePickImageFinishReason reason);

class MediaLibrary : public engine::SceneBehaviour {
 public:
  using PickImageCompletion = std::function<void(ePickImageFinishReason, std::shared_ptr<engine::Texture2D>)>;
  using UpLoadImageCompletion = std::function<void(bool uploaded)>;

  static constexpr const char* kObjectName = "NativePlugins";
  static constexpr const char* kTypeName = "Client.MediaLibrary";
  static constexpr const char* kPickerClass = "com.tavrel.mirvex.PhotoPickerManager";

  // The component on "NativePlugins" (made, and kept across scene loads, on first use).
  static MediaLibrary& Instance();

  void PickImageFromALBUM(PickImageCompletion completion);
  void PickImage(eImageSource source, float scaleFactor, PickImageCompletion completion);
  // Null data hands nothing over, and no completion follows.
  void PickUploadImage(const std::vector<uint8_t>* data, const std::string& key, const std::string& token,
                       UpLoadImageCompletion completion);

  // The host's answers.
  void PickImageFinished(const std::string& text);
  void UpLoadImageFinished(const std::string& text);

  float m_scaleFactor = 1.0f;
  std::string m_key;
  std::string m_token;

 private:
  void FinishPick(const std::string& path, ePickImageFinishReason reason);
  static engine::JavaObject Picker();

  PickImageCompletion OnPickImageFinished;
  UpLoadImageCompletion OnUpLoadImageFinished;
};

}  // namespace Client
