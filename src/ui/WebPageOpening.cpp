// How a window opens a web page: a server page, the local programming
// environment on a tablet (after the environment check), or the training
// window on a phone.

#include <cctype>
#include <filesystem>

#include "base/LogManager.h"
#include "config/Global.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/utils/CommonUtil.h"
#include "core/utils/PathUtils.h"
#include "engine/base/Object.h"
#include "net/NLoader.h"
#include "net/messages/VersionMessages.h"
#include "ui/DeviceKind.h"
#include "ui/IDEServerData.h"
#include "ui/UIIDELoading.h"
#include "ui/UIManager.h"
#include "ui/UITrainPanel.h"
#include "ui/UIWindowType.h"
#include "ui/WObject.h"

namespace Client {

namespace {

// Guards the reads of m_params[0]: OpenH5Page, ExecuteH5Page and CheckLocalIDE each call it before
// indexing. It checks only that an element exists, so an address that is an empty string still
// passes.
bool HasAddress(const std::shared_ptr<WebUrlParam>& p) {
  if (p && !p->m_params.empty()) return true;
  LogManager::LogWarning("web page without an address: nothing opens");
  return false;
}

// The version of the copy in use; a missing key is stored at once as the packaged copy's 0.
int32_t StoredIDEVersion() {
  PrefsSystem& prefs = PrefsSystem::Singleton();
  const std::string key = UIIDELoading::VersionKey();
  if (prefs.HasPref(key)) return prefs.GetInt(key, -1);
  prefs.SetInt(key, 0, true);
  return 0;
}

// The record carries the page parameter along with the answer, so the download window receives
// both in one argument. CheckLocalIDE may still change HaveNew in it.
std::shared_ptr<IDEServerData> ReadAnswer(const GetIDEVersionRsp& rsp, const std::shared_ptr<WebUrlParam>& p) {
  auto data = std::make_shared<IDEServerData>();
  data->HaveNew = rsp.haveNew;
  data->Url = rsp.url;
  data->Version = rsp.version;
  data->VersionDesc = rsp.versionDesc;
  data->WebUrlParam = p;
  return data;
}

}  // namespace

bool WObject::IsServerPage(const std::string& address) {
  std::string page = address;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // char of non-ASCII text can hold. The match is a plain substring test: "HTTPS" counts, and so
  // does a local path such as "pages/MyHttpDemo.html".
  for (auto& c : page) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return page.find("http") != std::string::npos;
}

void WObject::OpenH5Page(const std::shared_ptr<WebUrlParam>& webUrlParam) {
  if (!HasAddress(webUrlParam)) return;
  // The server test comes before the device test, so server pages open on phones as well; only
  // local addresses depend on the device.
  if (IsServerPage(webUrlParam->m_params[0])) ExecuteH5Page(webUrlParam);
  else if (DeviceKind::IsPad()) CheckLocalIDE(webUrlParam);
  else UIManager::ShowWindow(UITrainPanel::kPath);
}

// Also the last step of CheckLocalIDE, which has by then replaced m_params[0], so the address is
// tested again here. Going through OpenH5Page instead would start the environment check over on a
// tablet.
void WObject::ExecuteH5Page(const std::shared_ptr<WebUrlParam>& webUrlParam) {
  if (!HasAddress(webUrlParam)) return;
  if (IsServerPage(webUrlParam->m_params[0])) UIManager::ShowWindow(UIWindowType::UI_WEB_URL_PANEL, webUrlParam);
  else if (DeviceKind::IsPad()) UIManager::ShowWindow(UIWindowType::UI_WEB_IDE_PANEL, webUrlParam);
  else UIManager::ShowWindow(UITrainPanel::kPath);
}

void WObject::CheckLocalIDE(const std::shared_ptr<WebUrlParam>& webUrlParam) {
  if (!HasAddress(webUrlParam)) return;
  const int32_t stored = StoredIDEVersion();
  // The answer comes later, so the callback holds a Ref that can be tested for a destroyed window.
  // It also keeps the version that was sent, so the answer is judged against that number and not
  // against a newer stored one.
  engine::Ref<WObject> self(this);
  auto req = std::make_shared<GetIDEVersionUrlReq>(stored);
  req->SetCallBack([self, stored, webUrlParam](Framework::NHSender& sent) {
    auto* rsp = sent.GetReceiver<GetIDEVersionRsp>();
    if (!sent.recevieSuccess() || !rsp) return;
    std::shared_ptr<IDEServerData> data = ReadAnswer(*rsp, webUrlParam);
    const std::string unpackedPage = PathUtils::ArchivePath() + "/build/index.html";
    std::error_code error;
    // With an error_code, exists reports a failure as false instead of throwing, so an unreadable
    // path counts as a missing page.
    const bool unpacked = std::filesystem::exists(unpackedPage, error);
    // Example: stored 3, answer 3 and no unpacked page forces a download even when the server
    // reports nothing new. Stored 3 and answer 5 is left to the server's HaveNew below. Stored 0
    // is never forced, since the packaged copy does not need the unpacked page.
    if (!unpacked && data->Version == stored && stored != 0) {
      if (Global::IsDeliverIOS()) {
        data->HaveNew = false;
      } else {
        data->HaveNew = true;
        UIManager::ShowWindow(UIIDELoading::kPath, data);
        return;
      }
    } else if (data->HaveNew) {
      UIManager::ShowWindow(UIIDELoading::kPath, data);
      return;
    }
    // The copy in use: the unpacked one, or 0's packaged inside the application.
    const std::string page = stored != 0 ? UIIDELoading::StartPage() : CommonUtil::GetBaseDataURL() + "/build/index.html";
    GameData::ConfigData().set_BianChengApiH5IdeUrl(page);
    // Changes the parameter object shared with the caller; the key and value pairs after index 0
    // stay. This and the GameConfigData address are set before the window is tested, so both
    // change even when the page does not open.
    webUrlParam->m_params[0] = page;
    if (!self) {
      LogManager::LogWarning("the window that asked for the programming page is gone: the page does not open");
      return;
    }
    self->ExecuteH5Page(webUrlParam);
  });
  Framework::NLoader::Send(req);
}

}  // namespace Client
