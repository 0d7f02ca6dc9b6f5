#pragma once
// The media bridge on Android: the pick and the upload go to the instance of
// "com.tavrel.mirvex.PhotoPickerManager" (got once, from its static
// "getInstance", when the component is made). Every call on it fails soft:
// logged, and a pick then ends FAILED, an upload false.
//
// A pick answer is read as a JSON object: an empty or missing "image-path"
// gives FAILED whatever the reason says; else the path is the text before the
// first ";" and the reason the "finish-reason" text's. A text that is not an
// object, or a reason that is missing or not one of the three, gives FAILED.

#include <map>
#include <string>

#include "engine/device/IJavaBridge.h"
#include "platform/JavaClassStaticAgent.h"
#include "platform/MediaLibrary.h"

namespace Client::NativePlugin {

class MediaLibraryAndroid : public MediaLibrary {
 public:
  static constexpr const char* kTypeName = "Client.NativePlugin.MediaLibraryAndroid";

  class AndroidGlobal : public JavaClassStaticAgent<AndroidGlobal> {
   public:
    std::string m_JavaClassName() const override { return kPickerClass; }
  };

  static const std::map<std::string, ePickImageFinishReason>& kPickImageParseMap();

  MediaLibraryAndroid();

  bool IsCameraSupported() override;
  void SetAllowsImageEditing(bool allowed) override;
  void SetPopoverPoint(engine::Vec2 position) override;
  void PickImage(eImageSource source, float scaleFactor, PickImageCompletion completion) override;
  void UploadImage(const std::vector<uint8_t>* data, const std::string& key, const std::string& token,
                   UpLoadImageCompletion completion) override;

  const engine::JavaObject& Plugin() const { return m_plugin; }

  // The reading of a pick answer (see above).
  static PickResult ParsePickAnswer(const std::string& text);

 protected:
  PickResult ParsePickImageFinishedData(const std::string& text) override;

 private:
  engine::JavaObject m_plugin;
};

}  // namespace Client::NativePlugin
