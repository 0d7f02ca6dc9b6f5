#include "platform/MediaLibraryAndroid.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "base/LogManager.h"

namespace Client::NativePlugin {

const std::map<std::string, ePickImageFinishReason>& MediaLibraryAndroid::kPickImageParseMap() {
  static const std::map<std::string, ePickImageFinishReason> map = {
      {"pick-image-selected", ePickImageFinishReason::SELECTED},
      {"pick-image-cancelled", ePickImageFinishReason::CANCELLED},
      {"pick-image-failed", ePickImageFinishReason::FAILED},
  };
  return map;
}

MediaLibraryAndroid::MediaLibraryAndroid()
    : m_plugin(AndroidGlobal::Singleton().CallStatic<engine::JavaObject>("getInstance")) {}

bool MediaLibraryAndroid::IsCameraSupported() {
  bool supported = false;
  try {
    supported = engine::JavaResult<bool>(engine::JavaBridge::Get().Call(m_plugin, "isCameraSupported", {}));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  LogManager::Log(std::string("[MediaLibrary] IsCameraSupported=") + (supported ? "True" : "False"));
  return supported;
}

void MediaLibraryAndroid::SetAllowsImageEditing(bool) { LogManager::Log("iOS only!"); }
void MediaLibraryAndroid::SetPopoverPoint(engine::Vec2) { LogManager::Log("iOS only!"); }

void MediaLibraryAndroid::PickImage(eImageSource source, float scaleFactor, PickImageCompletion completion) {
  MediaLibrary::PickImage(source, scaleFactor, std::move(completion));
  // In both cases the base has taken over: it has already reported FAILED, or it has queued the
  // desktop chooser. Asking Java too could bring a second answer.
  if (!(scaleFactor > 0) || PicksOnDesktop(source)) return;
  try {
    engine::JavaBridge::Get().Call(m_plugin, "PickImage", {static_cast<int32_t>(source), scaleFactor});
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    FinishPick("", ePickImageFinishReason::FAILED);
  }
}

void MediaLibraryAndroid::UploadImage(const std::vector<uint8_t>* data, const std::string& key,
                                      const std::string& token, UpLoadImageCompletion completion) {
  MediaLibrary::UploadImage(data, key, token, std::move(completion));
  // Null data ends here with the completion stored but not called; an empty, non-null vector is
  // still sent.
  if (!data) return;
  try {
    engine::JavaBridge::Get().Call(m_plugin, "UpLoadImage", {engine::JavaBytes(*data), key, token});
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    UpLoadImageCompletion done = OnUpLoadImageFinished;
    if (done) done(false);
  }
}

MediaLibrary::PickResult MediaLibraryAndroid::ParsePickImageFinishedData(const std::string& text) {
  return ParsePickAnswer(text);
}

MediaLibrary::PickResult MediaLibraryAndroid::ParsePickAnswer(const std::string& text) {
  PickResult result;
  // The false argument makes a syntax error give a discarded value instead of an exception; that
  // value is no object, so broken text ends below as FAILED.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    LogManager::LogWarning("[MediaLibrary] pick answer is not a JSON object");
    return result;
  }
  auto path = json.find("image-path");
  // The path is read before the reason: a missing, non-string or empty one gives FAILED whatever
  // finish-reason says.
  if (path == json.end() || !path->is_string() || path->get_ref<const std::string&>().empty()) return result;
  auto reasonText = json.find("finish-reason");
  if (reasonText == json.end() || !reasonText->is_string()) {
    LogManager::LogWarning("[MediaLibrary] pick answer without a finish-reason");
    return result;
  }
  auto reason = kPickImageParseMap().find(reasonText->get_ref<const std::string&>());
  if (reason == kPickImageParseMap().end()) {
    LogManager::LogWarning("[MediaLibrary] unknown finish-reason in a pick answer");
    return result;
  }
  const std::string& whole = path->get_ref<const std::string&>();
  // Cut at the first semicolon: /a/1.jpg;/a/2.jpg gives /a/1.jpg. Without one, find returns npos
  // and the whole text is kept.
  result.path = whole.substr(0, whole.find(';'));
  result.reason = reason->second;
  return result;
}

}  // namespace Client::NativePlugin
