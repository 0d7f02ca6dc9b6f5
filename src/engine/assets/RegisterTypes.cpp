/*
 * Connects the engine to its data: component types go into the type registry, and the scene
 * manager gets one callback that builds a scene from its file and one that tells whether the file
 * exists. Both callbacks must form the path alike, or a scene reported as present could fail to
 * load.
 */
#include "engine/assets/RegisterTypes.h"

#include <filesystem>

#include "engine/assets/Blueprint.h"
#include "engine/assets/BlueprintText.h"
#include "engine/assets/Resources.h"
#include "engine/base/FileRead.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine::assets {

void RegisterTypes() {
  // Set before the early return below, so a repeated call installs it again. The argument is
  // wrapped as a JSON string, not parsed: "5" arrives as text.
  SceneObject::SetMessageInvoker([](Component& c, const std::string& method, const std::string& arg) {
    return TypeRegistry::Get().InvokeMethod(c, method, Json(arg));
  });
  if (!TypeGroups::FirstRegistration(reinterpret_cast<const void*>(&RegisterTypes))) return;  // the host has registered them
  auto& r = TypeRegistry::Get();
  r.Add<Component>("Component");
  r.Add<SceneBehaviour, Component>("SceneBehaviour");
  r.Add<Transform, Component>("Transform")
      .Property("pos", &Transform::localPosition, &Transform::set_localPosition)
      .Property("rot", &Transform::localRotation, &Transform::set_localRotation)
      .Property("scale", &Transform::localScale, &Transform::set_localScale);
}

void InstallSceneFiles() {
  Engine::Get().scenes().SetFileLoader([](const std::string& name) {
    if (!Resources::IsSafePath(name)) {
      Log::Error("SceneManager: refused the scene name \"" + name + "\"");
      return false;
    }
    std::string file = Folders::dataPath() + "/Scenes/" + name + ".json";
    std::error_code ec;
    // A missing file gives false without a log line, unlike a refused name or an unreadable file.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const auto text = ReadFileText(file);
    if (!text) {
      Log::Error("SceneManager: cannot open " + file);
      return false;
    }
    // A text the scan leaves (escapes, odd numbers, bad JSON) is parsed, which reads it or says what is wrong.
    ScannedJson scanned;
    if (scanned.Read(*text)) return BuildScene(scanned, file);
    std::string err;
    auto doc = ParseJson(*text, &err);
    if (!doc) {
      Log::Error("SceneManager: " + file + ": " + err);
      return false;
    }
    return BuildScene(*doc, file);
  }, [](const std::string& name) {
    // The error code overload keeps a file system error from throwing; it simply reads as no
    // scene.
    std::error_code ec;
    return Resources::IsSafePath(name) &&
           std::filesystem::is_regular_file(Folders::dataPath() + "/Scenes/" + name + ".json", ec);
  });
}

}  // namespace engine::assets
