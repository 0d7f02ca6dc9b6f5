#include "platform/MediaLibrary.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "config/LogManager.h"
#include "engine/device/IJavaBridge.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Client {

const char* PickImageFinishReasonName(ePickImageFinishReason reason) {
  switch (reason) {
    case ePickImageFinishReason::SELECTED: return "SELECTED";
    case ePickImageFinishReason::CANCELLED: return "CANCELLED";
    case ePickImageFinishReason::FAILED: return "FAILED";
  }
  return "FAILED";
}

namespace {

ePickImageFinishReason ReasonOf(const std::string& text) {
  if (text == "pick-image-selected") return ePickImageFinishReason::SELECTED;
  if (text == "pick-image-cancelled") return ePickImageFinishReason::CANCELLED;
  return ePickImageFinishReason::FAILED;
}

// The picture file of a path or file address; null when it cannot be read.
std::shared_ptr<engine::Texture2D> LoadPicture(const std::string& address, std::string& error) {
  std::string path = address;
  if (path.rfind("file://", 0) == 0) path = path.substr(7);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = std::make_shared<engine::Texture2D>();
  if (!texture->LoadImage(bytes, &error)) return nullptr;
  return texture;
}

}  // namespace

MediaLibrary& MediaLibrary::Instance() {
  engine::SceneObject* obj = engine::SceneObject::Find(kObjectName);
  if (!obj) {
    obj = &engine::SceneObject::Create(kObjectName);
    engine::DontDestroyOnLoad(*obj);
  }
  MediaLibrary* library = obj->GetComponent<MediaLibrary>();
  if (!library) library = &obj->AddComponent<MediaLibrary>();
  return *library;
}

engine::JavaObject MediaLibrary::Picker() {
  return engine::JavaResult<engine::JavaObject>(engine::JavaBridge::Get().CallStatic(kPickerClass, "getInstance", {}));
}

void MediaLibrary::PickImageFromALBUM(PickImageCompletion completion) {
  PickImage(eImageSource::ALBUM, 1.0f, std::move(completion));
}

void MediaLibrary::PickImage(eImageSource source, float scaleFactor, PickImageCompletion completion) {
  OnPickImageFinished = std::move(completion);
  m_scaleFactor = scaleFactor;
  if (!(scaleFactor > 0)) {
    FinishPick("", ePickImageFinishReason::FAILED);
    return;
  }
  try {
    engine::JavaBridge::Get().Call(Picker(), "PickImage", {static_cast<int32_t>(source), scaleFactor});
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    FinishPick("", ePickImageFinishReason::FAILED);
  }
}

void MediaLibrary::PickImageFinished(const std::string& text) {
  std::string path;
  ePickImageFinishReason reason = ePickImageFinishReason::FAILED;
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_object()) {
    auto p = json.find("image-path");
    if (p != json.end() && p->is_string() && !p->get<std::string>().empty()) {
      path = p->get<std::string>();
      path = path.substr(0, path.find(';'));
      auto r = json.find("finish-reason");
      reason = r != json.end() && r->is_string() ? ReasonOf(r->get<std::string>()) : ePickImageFinishReason::FAILED;
    }
  }
  FinishPick(path, reason);
}

void MediaLibrary::FinishPick(const std::string& pathIn, ePickImageFinishReason reasonIn) {
  std::string path = pathIn;
  ePickImageFinishReason reason = reasonIn;
  if (reason != ePickImageFinishReason::CANCELLED && path.empty()) reason = ePickImageFinishReason::FAILED;
  if (reason == ePickImageFinishReason::FAILED) path.clear();
  LogManager::Log("[MediaLibrary] Finishing pick image, Path=" + path + " Reason=" + PickImageFinishReasonName(reason));
  PickImageCompletion done = OnPickImageFinished;
  if (!done) return;
  if (reason != ePickImageFinishReason::SELECTED) {
    done(reason, nullptr);
    return;
  }
  const std::string address = path.find("://") != std::string::npos ? path : "file://" + path;
  std::string error;
  std::shared_ptr<engine::Texture2D> picture = LoadPicture(address, error);
  if (!picture) {
    LogManager::Log("[MediaLibrary] Texture download failed, URL=" + address);
    done(ePickImageFinishReason::FAILED, nullptr);
    return;
  }
  done(ePickImageFinishReason::SELECTED, std::move(picture));
}

void MediaLibrary::PickUploadImage(const std::vector<uint8_t>* data, const std::string& key, const std::string& token,
                                   UpLoadImageCompletion completion) {
  m_key = key;
  m_token = token;
  OnUpLoadImageFinished = std::move(completion);
  if (!data) return;
  try {
    engine::JavaBridge::Get().Call(Picker(), "UpLoadImage", {engine::JavaBytes(*data), key, token});
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void MediaLibrary::UpLoadImageFinished(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (OnUpLoadImageFinished) OnUpLoadImageFinished(lower == "true");
}

}  // namespace Client
