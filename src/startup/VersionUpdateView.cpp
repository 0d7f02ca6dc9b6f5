/*
 * Runs the start-up version check as two chained requests and drives the window that offers an
 * update. CheckUpdateVersion sends the address request, and its answer is applied to the
 * configuration before ReqVersion asks for the newest version. A newer version travels as a shared
 * record through the prompt queue into Show, which keeps it for the two button handlers. Declining
 * an optional update leads on to the login step.
 */
#include "startup/VersionUpdateView.h"

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/utils/CommonUtil.h"
#include "engine/device/Application.h"
#include "engine/scene/SceneObject.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NLoader.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

bool IsWebAddress(const std::string& url) { return GameConfig::IsAbsoluteHttpUrl(url); }

// A page address of the answer: taken when it is an absolute http(s) URL and
// does not turn a configured https page into a plain one.
void SetPage(const std::string& value, const std::string& current, const char* what,
             const std::function<void(const std::string&)>& set) {
  // An empty value means the answer has nothing for this page, so the current address stays and
  // nothing is logged.
  if (value.empty()) return;
  if (!IsWebAddress(value)) {
    LogManager::LogError(std::string("version answer: refused ") + what + ", not an absolute http(s) URL: " + value);
    return;
  }
  // The rfind calls with position 0 are prefix tests. With an https page configured, an http value
  // is refused; with an http page or none configured, either scheme is taken.
  if (current.rfind("https://", 0) == 0 && value.rfind("https://", 0) != 0) {
    LogManager::LogError(std::string("version answer: refused ") + what + ", an https page may not become http: " + value);
    return;
  }
  set(value);
}

// The start-up step after the update window: the login, or the begin window.
void ContinueLogin() {
  // With no settings record the player counts as not logged in and gets the begin window.
  std::shared_ptr<PlayerSetting> setting = DataManager::Singleton().GetData<PlayerSetting>();
  if (setting && setting->hasLogin()) CommonNetRequest::Singleton().REQLoginGame();
  else UIManager::ShowWindow(VersionUpdateView::kBeginWindow);
}

}  // namespace

// Empty fields leave their settings alone, so an answer may change just some of the addresses. The
// switch data and the local IDE page are set on every call.
void VersionUpdateView::ApplyVersionUrl(const GetVersionUrlRsp& rsp) {
  GameConfig& config = GameConfig::Singleton();
  GameConfigData& pages = GameData::ConfigData();
  // The second base address follows only when the first setter reports success, so a refused
  // apiUrl changes neither through this line.
  if (!rsp.apiUrl.empty() && config.set_ServerInterFaceBaseURL(rsp.apiUrl)) config.set_MirvexInterfaceBaseUrl(rsp.apiUrl);
  if (!rsp.h5url.empty()) config.set_H5InterFaceBaseURL(rsp.h5url);
  if (!rsp.certificate.empty()) config.set_CertificateName(rsp.certificate);
  if (!rsp.appleinnerurl.empty()) config.set_AppleInnerBaseUrl(rsp.appleinnerurl);
  SetPage(rsp.bianChengAPIH5PayUrl, pages.BianChengApiH5PayUrl(), "bianChengAPIH5PayUrl",
          [&](const std::string& v) { pages.set_BianChengApiH5PayUrl(v); });
  SetPage(rsp.bianChengAPIH5CodeMatchUrl, pages.BianChengApiH5CodeMatchUrl(), "bianChengAPIH5CodeMatchUrl",
          [&](const std::string& v) { pages.set_BianChengApiH5CodeMatchUrl(v); });
  SetPage(rsp.bianChengAPIH5WorkPreviewUrl, pages.BianChengApiH5WorkPreviewUrl(), "bianChengAPIH5WorkPreviewUrl",
          [&](const std::string& v) { pages.set_BianChengApiH5WorkPreviewUrl(v); });
  pages.set_SwitchInfoData(rsp.switchInfo);
  // The web programming environment is always the local copy.
  pages.set_BianChengApiH5IdeUrl(CommonUtil::GetBaseDataURL() + "/build/index.html");
  SetPage(rsp.bianChengAPIH5LoadingUrl, pages.BianChengAPIH5LoadingUrl(), "bianChengAPIH5LoadingUrl",
          [&](const std::string& v) { pages.set_BianChengAPIH5LoadingUrl(v); });

  LogManager::Log("New URL H5InterFaceBaseURL = " + config.H5InterFaceBaseURL());
  LogManager::Log("New URL CertificateName = " + config.CertificateName());
  LogManager::Log("New URL AppleInnerBaseUrl = " + config.AppleInnerBaseUrl());
  LogManager::Log("New URL MirvexInterfaceBaseUrl = " + config.MirvexInterfaceBaseUrl());
  LogManager::Log("New URL BianChengApiH5CodeMatchUrl = " + pages.BianChengApiH5CodeMatchUrl());
  LogManager::Log("New URL BianChengApiH5PayUrl = " + pages.BianChengApiH5PayUrl());
  LogManager::Log("New URL BianChengApiH5WorkPreviewUrl = " + pages.BianChengApiH5WorkPreviewUrl());
  LogManager::Log("New URL BianChengApiH5IdeUrl = " + pages.BianChengApiH5IdeUrl());

  // Statuses 0, 1 and 2 clear the flag; any other status leaves it as it was, since nothing here
  // sets it to true.
  if (rsp.status == 0 || rsp.status == 1 || rsp.status == 2) Global::set_IsDeliverIOS(false);
}

void VersionUpdateView::CheckUpdateVersion(Action action) {
  const int version = Framework::NHSender::AppVersionNumber();
  Global::set_Version(version);
  auto req = std::make_shared<GetVersionUrlReq>(version, kDeviceType);
  // The version and the action are captured by value, because the callback must not depend on this
  // function's locals. The same version number is then used for the comparison in ReqVersion.
  req->SetCallBack([version, action](Framework::NHSender& sent) {
    // A failed or refused answer ends the check: the action never runs.
    if (!sent.recevieSuccess()) return;
    // A successful answer without a readable body skips the address changes, yet the version
    // request still goes out.
    if (auto* rsp = sent.GetReceiver<GetVersionUrlRsp>()) ApplyVersionUrl(*rsp);
    ReqVersion(kDeviceType, version, action);
  });
  Framework::NLoader::Send(req);
}

void VersionUpdateView::ReqVersion(const std::string& device, int currentVersion, Action action) {
  auto req = std::make_shared<GetVersionReq>(device);
  req->SetCallBack([currentVersion, action](Framework::NHSender& sent) {
    // A failed or refused answer ends the check: the action never runs.
    if (!sent.recevieSuccess()) return;
    auto* rsp = sent.GetReceiver<GetVersionRsp>();
    // Without a readable body the token becomes empty and no update is offered, but the steps
    // below still run and start-up continues.
    Global::VsitorToken = rsp ? rsp->tourist : std::string();
    Framework::LogMask::RegisterSecret(Global::VsitorToken);
    std::shared_ptr<GetVersionData> data = rsp ? rsp->data : nullptr;
    // The comparison is strict: client 12 against server 12 queues nothing, 12 against 13 queues
    // the window. The lambda holds a shared pointer, so the record lives until the prompt is
    // shown.
    if (data && currentVersion < data->Versionnum)
      PromptManager::Singleton().AddSystemAction([data] { UIManager::ShowWindow(kPath, data); });
    if (Global::OnUpdateView) Global::OnUpdateView(false);
    // Called right after the prompt is queued, without waiting for the player's choice in the
    // update window.
    if (action) action();
  });
  Framework::NLoader::Send(req);
}

void VersionUpdateView::Init() {
  WWindow::Init();
  UIManager::FocusToWindowTop(this);
}

void VersionUpdateView::Show(std::any param) {
  // The pointer form of any_cast gives null for another type or an empty any instead of throwing.
  // The stored type has to be exactly shared_ptr<GetVersionData>.
  auto* data = std::any_cast<std::shared_ptr<GetVersionData>>(&param);
  m_getVersionData = data ? *data : nullptr;
  if (m_getVersionData) {
    _Downloadurl = m_getVersionData->Downloadurl;
    std::string text = m_getVersionData->Newfeature;
    // Turns the two-character sequences backslash-r and backslash-n into real control characters.
    // In A\nB, four characters long, the match at 1 is replaced by a single character and the
    // search resumes at 2, just past it.
    for (auto [from, to] : {std::pair<const char*, const char*>{"\\r", "\r"}, {"\\n", "\n"}})
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) text.replace(at, 2, to);
    if (m_text) m_text->set_text(text);
  } else {
    LogManager::LogError("VersionUpdateView: shown without a version record");
  }
  // Comes last because data points into param; m_getVersionData already holds its own share of the
  // record, so the move does not affect it.
  WWindow::Show(std::move(param));
}

// Neither closes the window nor continues the login, so the other button is still there after the
// page has been opened.
void VersionUpdateView::OnOkClick() {
  if (!IsWebAddress(_Downloadurl)) {
    LogManager::LogError("VersionUpdateView: the download page is not an http(s) address: " + _Downloadurl);
    return;
  }
  engine::Application::OpenURL(_Downloadurl);
}

void VersionUpdateView::OnNoClick() {
  // Only the value 1 makes the update compulsory. Any other value, or a window shown without a
  // record, falls through to the login step.
  if (m_getVersionData && m_getVersionData->Isforceupdate == 1) {
    engine::Application::Quit();
    return;
  }
  ToBack();
  ContinueLogin();
}

}  // namespace Client
