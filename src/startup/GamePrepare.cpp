#include "startup/GamePrepare.h"

#include <nlohmann/json.hpp>

#include "base/LogUtils.h"
#include "core/utils/LaunchPathUtils.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "platform/ClientMessageDisPatcher.h"
#include "platform/NativeInterface.h"
#include "startup/Lancher.h"
#include "startup/MethodManager.h"
#include "startup/MethodVersionFile.h"
#include "startup/PackageFiles.h"
#include "startup/SingleManager.h"

namespace {
// The module start's listener of host messages; inert once its component is gone.
struct PrepareListener {
  engine::Ref<GamePrepare> self;
  void operator()(const std::string& param) const {
    if (GamePrepare* g = self.get()) g->ClientCallBack(param);
  }
};
}  // namespace

// The log adapter goes in first so that the later steps can log. Clearing the callback list drops
// listeners registered earlier, so this component's listener is then the sole entry.
void GamePrepare::OnCreate() {
  LogUtils::Init(std::make_shared<DefaultLogAdapter>());
  SingleManager::Singleton().Init("");
  if (ClientMessageDisPatcher* dispatcher = ClientMessageDisPatcher::Singleton()) {
    dispatcher->ClientCallBackAction().clear();
    dispatcher->ClientCallBackAction().push_back(PrepareListener{engine::Ref<GamePrepare>(this)});
  } else {
    LogUtils::LogError("GamePrepare: the scene has no host-message dispatcher");
  }
  PathUtils::DirectoryCreate(PathUtils::TempPath(), true);
}

void GamePrepare::OnDestroyed() {
  ClientMessageDisPatcher* dispatcher = ClientMessageDisPatcher::Singleton();
  if (!dispatcher) return;
  auto& listeners = dispatcher->ClientCallBackAction();
  // Removes this component's own listener and any PrepareListener whose component is already gone;
  // listeners of other types give a null target and stay.
  std::erase_if(listeners, [this](const ClientMessageDisPatcher::Listener& l) {
    const auto* mine = l.target<PrepareListener>();
    return mine && (mine->self.get() == this || !mine->self);
  });
}

std::string GamePrepare::ClientVersion() const {
  LaunchConfig* config = SingleManager::Singleton().GetGameConfig();
  return config ? config->MethodVersion() : std::string();
}

void GamePrepare::ClientCallBack(const std::string& param) {
  // With exceptions switched off, malformed JSON yields a discarded value, which the next check
  // turns into a log line instead of a throw into the dispatcher.
  const nlohmann::json j = nlohmann::json::parse(param, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("funName")) {
    LogUtils::Log("ClientCallBack Failed:" + param);
    return;
  }
  if (!j["funName"].is_string() || j["funName"].get<std::string>() != "ForceInit") return;
  if (mIsUpdateing) {
    LogUtils::LogError("ForceInit Error! Updateing!");
    return;
  }
  const auto name = j.find("methodName");
  // The name becomes part of device file paths, so it is checked before any state changes; a
  // refused message leaves mIsUpdateing false.
  if (name == j.end() || !name->is_string() || !ScriptPackageFormat::IsSafeName(name->get<std::string>())) {
    LogUtils::LogError("ForceInit Error! the method name is missing or not 1 to 64 of A-Z a-z 0-9 _ -: " + param);
    return;
  }
  mIsUpdateing = true;
  mStrMethodName = name->get<std::string>();
  PathUtils::DirectoryDelete(PathUtils::CombinePath(PathUtils::PersistentDataPath(), "HTTPCache"), true);
  if (LaunchConfig* config = SingleManager::Singleton().GetGameConfig()) config->Init(mStrMethodName);
  UpdateMethod();
}

void GamePrepare::UpdateMethod() {
  MethodUpdateRequest request;
  request.base = NativeInterface::CallClientFunc("GetResourceUrl", mStrMethodName);
  request.method = mStrMethodName;
  request.clientVersion = ClientVersion();
  // The module goes on with the package even when the version file asks for a new application.
  request.stopAtForceUrl = false;
  request.needUpdate = [this](const std::string& v) { return NeedUpdate(v); };
  // The routine can finish after this component is gone, so the callback holds a Ref and does
  // nothing once that is empty.
  engine::Ref<GamePrepare> self(this);
  StartRoutine(RunMethodUpdate(std::move(request), [self](const MethodUpdateResult& r) {
    GamePrepare* me = self.get();
    if (!me) return;
    if (r.kind == MethodUpdateResult::Kind::Ready) me->OnUpdateSuccessed(r.version);
    else me->OnUpdateFailed(r.type, r.param);
  }));
}

// Compares versions first, as that is cheaper than verifying a package. With "7" on the device and
// "8" on the server the answer is true at once; with "8" on both it is true only if the device
// package fails verification. An empty server version asks for no update.
bool GamePrepare::NeedUpdate(const std::string& strServerVersion) {
  if (strServerVersion.empty()) return false;
  const auto file = MethodVersionFile::ReadFile(PackageFiles::DeviceVersionFile(ClientVersion(), mStrMethodName));
  if (!file || file->methodVersion != strServerVersion) return true;
  return !PackageFiles::DeviceHasVerified(
      PackageFiles::DevicePackage(ClientVersion(), mStrMethodName, strServerVersion), mStrMethodName,
      strServerVersion);
}

// Type 0 asks just for a readable version file; another type also needs a verified package of that
// version. The version can be filled in even when the result is false, so callers must go by the
// result.
bool GamePrepare::localHasFile(int type, std::string& version) {
  const auto file = MethodVersionFile::ReadFile(PackageFiles::DeviceVersionFile(ClientVersion(), mStrMethodName));
  if (!file) {
    version.clear();
    return false;
  }
  version = file->methodVersion;
  if (type == 0) return true;
  if (!ScriptPackageFormat::IsSafeName(version)) return false;
  return PackageFiles::DeviceHasVerified(PackageFiles::DevicePackage(ClientVersion(), mStrMethodName, version),
                                         mStrMethodName, version);
}

void GamePrepare::OnUpdateSuccessed(const std::string& serverVersion) {
  mIsUpdateing = false;
  try {
    MethodManager* methods = MethodManager::Singleton();
    if (!methods) throw std::runtime_error("there is no script host");
    // The order matters: the package is loaded before the script host is switched on, because the
    // host's component builds its application object from it, and the scene comes last.
    methods->Init(mStrMethodName, serverVersion);
    StartScriptHost(m_ScriptHost);
    engine::Engine::Get().scenes().LoadScene("Start");
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string("OnUpdateSuccessed: ") + e.what());
    // This type has no fallback in OnUpdateFailed, so a device copy that fails to load ends in
    // ReportFailure and can't loop back here.
    OnUpdateFailed(UpdateFaildType::exception_error, "");
  }
}

void GamePrepare::OnUpdateFailed(UpdateFaildType type, const std::string& param) {
  std::string version;
  // The failed step decides what the device must hold: a version file is enough when the server's
  // couldn't be fetched, while a failed package download needs a verified local package.
  // localHasFile fills in the version that is then started.
  const bool fallBack = (type == UpdateFaildType::versionfile_error && localHasFile(0, version)) ||
                        (type == UpdateFaildType::methodfile_error && localHasFile(1, version));
  if (fallBack) {
    LogUtils::LogWarning(std::string(UpdateFaildTypeName(type)) + " " + param);
    OnUpdateSuccessed(version);
    return;
  }
  ReportFailure(type, param);
}

void GamePrepare::ReportFailure(UpdateFaildType type, const std::string& param) {
  mIsUpdateing = false;
  NativeInterface::CallClientFunc(
      "OnGameInitFailed", mStrMethodName,
      NativeInterface::KeyValues{{"reason", std::string(UpdateFaildTypeName(type)) + " " + param}});
  LogUtils::LogError(std::string("OnGameInitFailed") + mStrMethodName + "reason " + UpdateFaildTypeName(type) + " " +
                     param);
}
