#include "startup/Lancher.h"

#include <filesystem>

#include "base/LogUtils.h"
#include "core/utils/LaunchPathUtils.h"
#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "platform/ClientMessageDisPatcher.h"
#include "startup/LaunchShowLog.h"
#include "startup/MethodManager.h"
#include "startup/MethodVersionFile.h"
#include "startup/PackageFiles.h"
#include "startup/SingleManager.h"
#include "ui/PlainButtonExtension.h"

namespace {

// A missing panel, path or label is passed over silently, so a changed scene layout costs a text
// but doesn't stop the start-up.
void SetText(engine::SceneObject* panel, const char* path, const std::string& text) {
  if (!panel) return;
  engine::Transform* t = panel->transform().Find(path);
  if (!t) return;
  if (auto* label = t->sceneObject().GetComponent<engine::Text>()) label->set_text(text);
}

Client::PlainButtonExtension* Button(engine::SceneObject* panel, const char* path) {
  if (!panel) return nullptr;
  engine::Transform* t = panel->transform().Find(path);
  return t ? t->sceneObject().GetComponent<Client::PlainButtonExtension>() : nullptr;
}

}  // namespace

void StartScriptHost(const engine::Ref<engine::SceneObject>& host) {
  if (engine::SceneObject* o = host.get()) {
    // Marked before LoadScene("Start") runs in the callers, since the host object would otherwise
    // go with the old scene.
    o->MarkSurvivesSceneLoad();
    o->SetActive(true);
  }
}

void Lancher::OnCreate() {
  SingleManager::Singleton().Init(mMethodName);
  if (ClientMessageDisPatcher* dispatcher = ClientMessageDisPatcher::Singleton()) {
    // Drops listeners left from before; this start path adds none of its own.
    dispatcher->ClientCallBackAction().clear();
    // The debug console travels with the dispatcher, on an object of its own:
    // hiding the console must not switch the dispatcher off.
    if (engine::Application::isDebugBuild() && !dispatcher->sceneObject().GetComponentInChildren<LaunchShowLog>(true))
      engine::SceneObject::Create("LaunchShowLog", &dispatcher->transform()).AddComponent<LaunchShowLog>();
  } else {
    LogUtils::LogError("Lancher: the scene has no host-message dispatcher");
  }
  LogUtils::Init(std::make_shared<MirvexLogAdapter>());
  PathUtils::DirectoryCreate(PathUtils::TempPath(), true);
  // The cached HTTP answers are deleted before the first attempt, which OnFrame starts later.
  PathUtils::DirectoryDelete(PathUtils::CombinePath(PathUtils::PersistentDataPath(), "HTTPCache"), true);
  if (LaunchConfig* config = SingleManager::Singleton().GetGameConfig()) config->Init(mMethodName);
  engine::SceneObject* canvas = engine::SceneObject::Find("LancherCanvas");
  if (!canvas) {
    LogUtils::LogError("find canvas root error!");
    // The update still runs without a canvas: mUpdateStatus is Notyet, so OnFrame starts it, and
    // Panel returns null from then on.
    return;
  }
  mCanvas = engine::Ref<engine::SceneObject>(canvas);
  if (engine::SceneObject* loading = Panel("LoadingPanel")) {
    loading->SetActive(true);
    SetText(loading, "background/Text", "正在检查更新...");
  }
  if (engine::SceneObject* force = Panel("ForceUpdatePanel")) force->SetActive(false);
  if (engine::SceneObject* retry = Panel("HotUpdatePanel")) retry->SetActive(false);
  canvas->MarkSurvivesSceneLoad();
  mReryCount = 0;
}

// Searches by path at each call and goes through the canvas Ref, so a destroyed canvas gives null
// and not a dangling pointer.
engine::SceneObject* Lancher::Panel(const char* name) const {
  engine::SceneObject* canvas = mCanvas.get();
  if (!canvas) return nullptr;
  engine::Transform* t = canvas->transform().Find(std::string("mUIWindowRoot/") + name);
  return t ? &t->sceneObject() : nullptr;
}

void Lancher::OnFrame() {
  if (mUpdateStatus == UpdateStatus::Notyet && mReryCount < mMaxRetryCount) UpdateMethod();
}

void Lancher::UpdateMethod() {
  // Set before the routine starts, so the following frames don't start a second one beside it.
  mUpdateStatus = UpdateStatus::Updating;
  LaunchConfig* config = SingleManager::Singleton().GetGameConfig();
  MethodUpdateRequest request;
  request.base = config ? config->DownLoadCDNURL() : std::string();
  request.method = mMethodName;
  request.clientVersion = config ? config->MethodVersion() : std::string();
  request.stopAtForceUrl = true;
  request.needUpdate = [this](const std::string& v) { return IsNeedUpdate(v); };
  // The routine may outlive this component; the callback checks the Ref before it touches any
  // member.
  engine::Ref<Lancher> self(this);
  StartRoutine(RunMethodUpdate(std::move(request), [self](const MethodUpdateResult& r) {
    Lancher* me = self.get();
    if (!me) return;
    switch (r.kind) {
      case MethodUpdateResult::Kind::Ready: me->OnUpdateSuccessed(r.version); break;
      // The status stays Updating here, which keeps OnFrame from starting another attempt behind
      // the compulsory-update panel.
      case MethodUpdateResult::Kind::ForceUpdate: me->OnForceUpdate(r.forceUrl, r.forceText); break;
      case MethodUpdateResult::Kind::Failed: me->OnUpdateFailed(r.type, r.param); break;
    }
  }));
}

bool Lancher::IsNeedUpdate(const std::string& strServerVersion) {
  if (strServerVersion.empty()) return false;
  LaunchConfig* config = SingleManager::Singleton().GetGameConfig();
  const std::string clientVersion = config ? config->MethodVersion() : std::string();
  const std::string path = PackageFiles::DeviceVersionFile(clientVersion, mMethodName);
  // Separates a first start, where no version file is expected and nothing is logged, from a file
  // that exists but can't be read, which is logged. Both lead to a download.
  if (!std::filesystem::exists(path)) return true;
  const auto file = MethodVersionFile::ReadFile(path);
  if (!file) {
    LogUtils::LogError("IsNeedUpdate xml is null");
    return true;
  }
  if (file->methodVersion != strServerVersion) return true;
  // The same version: fetched again only when the device copy is missing or does not verify.
  return !PackageFiles::DeviceHasVerified(PackageFiles::DevicePackage(clientVersion, mMethodName, strServerVersion),
                                          mMethodName, strServerVersion);
}

void Lancher::OnUpdateSuccessed(const std::string& serverVersion) {
  // Set before loading; if a step below throws, OnUpdateFailed overwrites it, so a package that
  // fails to load counts as a failed attempt and is tried again.
  mUpdateStatus = UpdateStatus::Updated;
  LogUtils::Log("OnUpdateSuccessed" + serverVersion);
  try {
    MethodManager* methods = MethodManager::Singleton();
    if (!methods) throw std::runtime_error("there is no script host");
    // The host's component needs the loaded package when it wakes, so Init must come before
    // StartScriptHost.
    methods->Init(mMethodName, serverVersion);
    StartScriptHost(m_ScriptHost);
    engine::Engine::Get().scenes().LoadScene("Start");
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string("OnUpdateSuccessed: ") + e.what());
    OnUpdateFailed(UpdateFaildType::exception_error, "");
  }
}

std::string Lancher::FailureText(UpdateFaildType type) {
  switch (type) {
    case UpdateFaildType::url_error: return "下载文件失败，请点击重试！";
    case UpdateFaildType::versionfile_error: return "下载版本文件失败，请点击重试！";
    case UpdateFaildType::methodfile_error: return "下载数据文件失败，请点击重试！";
    case UpdateFaildType::exception_error: return "下载文件遇到异常，请点击重试！";
    default: return "";
  }
}

// Counts the failure first, then decides. With a limit of 5, failures 1 to 4 set Notyet and return
// without a log line here; the fifth makes 5 < 5 false, sets UpdateFailed, shows the panel and
// logs the reason. UpdateFailed halts OnFrame until ReTry.
void Lancher::OnUpdateFailed(UpdateFaildType type, const std::string& param) {
  ++mReryCount;
  if (mReryCount < mMaxRetryCount) {
    mUpdateStatus = UpdateStatus::Notyet;
    return;
  }
  mUpdateStatus = UpdateStatus::UpdateFailed;
  if (engine::SceneObject* panel = Panel("HotUpdatePanel")) {
    panel->SetActive(true);
    SetText(panel, "bg/Text", FailureText(type));
    SetText(panel, "bg/Confirm/Text", "重试");
    engine::Ref<Lancher> self(this);
    if (auto* confirm = Button(panel, "bg/Confirm")) {
      // The panel can come up again after a retry that fails five more times; without clearing,
      // one click would then run ReTry once for each earlier showing.
      confirm->onClick().RemoveAllListeners();
      confirm->onClick().AddListener([self] {
        if (Lancher* me = self.get()) me->ReTry();
      });
    }
    if (auto* cancel = Button(panel, "bg/Cancel")) {
      cancel->onClick().RemoveAllListeners();
      cancel->onClick().AddListener([] { engine::Application::Quit(); });
    }
  }
  LogUtils::LogError(std::string("OnGameInitFailed") + mMethodName + "reason " + UpdateFaildTypeName(type) + " " +
                     param);
}

void Lancher::ReTry() {
  if (engine::SceneObject* panel = Panel("HotUpdatePanel")) panel->SetActive(false);
  // Both values must be reset: with the count still at 5, OnFrame would start nothing even in
  // state Notyet. The user thus gets five new attempts.
  mReryCount = 0;
  mUpdateStatus = UpdateStatus::Notyet;
}

void Lancher::OnForceUpdate(const std::string& url, const std::string& text) {
  engine::SceneObject* panel = Panel("ForceUpdatePanel");
  if (!panel) return;
  panel->SetActive(true);
  SetText(panel, "bg/Scroll View/Viewport/Content", text);
  if (auto* quit = Button(panel, "bg/Quit")) quit->onClick().AddListener([] { engine::Application::Quit(); });
  // The url is captured by value because the parameter is a reference that needn't live until the
  // click. Addresses other than http(s) are logged and not handed to the system.
  if (auto* update = Button(panel, "bg/Update"))
    update->onClick().AddListener([url] {
      if (IsHttpUrl(url)) engine::Application::OpenURL(url);
      else LogUtils::LogError("the compulsory update names no http(s) address: " + url);
    });
}
