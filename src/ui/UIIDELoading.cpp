/*
 * Takes one window through download, unpack and install. StartDownload checks the address and
 * DownloadFile streams the answer into a ".part" file, which OnDownloaded turns into the archive
 * and hands to UnPack. The unpack reports through a shared UnpackState that OnFrame polls, so
 * Install and the UI changes run from the window's frame call. Fault ends a run with a toast and a
 * forced Exit; Exit leads to ToBack, which aborts the request and drops the unpack state.
 */
#include "ui/UIIDELoading.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/utils/PathUtils.h"
#include "engine/device/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "resource/ArchiveFolder.h"
#include "ui/Toast.h"

namespace Client {

namespace fs = std::filesystem;
using Framework::HttpKitMethod;
using Framework::HttpKitRequest;
using Framework::HttpKitRequestState;
using Framework::HttpKitResponse;

namespace {
std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which bytes above 127 become where
  // char is signed.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string PartFile() { return UIIDELoading::ArchiveFile() + ".part"; }
std::string StagingFolder() { return PathUtils::ArchivePath() + "/build.new"; }
}  // namespace

// Version "1.2" gives the key "1.2LocalIDE", so each application version keeps its own stored
// number.
std::string UIIDELoading::VersionKey() { return engine::Application::version() + "LocalIDE"; }
std::string UIIDELoading::ArchiveFile() { return PathUtils::ArchivePath() + "/build.zip"; }
std::string UIIDELoading::StartPage() { return "file://" + PathUtils::ArchivePath() + "/build/index.html"; }

bool UIIDELoading::IsAllowedArchiveUrl(const std::string& url) {
  const std::string u = Lower(url);
  if (u.rfind("https://", 0) == 0) return u.size() > 8;
  if (u.rfind("http://", 0) != 0) return false;
  std::string rest = u.substr(7);
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // In "localhost:80@other" the host is "other", yet the cut at the first colon would yield
  // "localhost".
  if (authority.find('@') != std::string::npos) return false;
  std::string host;
  // An IPv6 host contains colons itself, so it is cut after the bracket. With no closing bracket
  // npos + 1 wraps to 0, the host is empty and the URL is refused.
  if (!authority.empty() && authority.front() == '[') host = authority.substr(0, authority.find(']') + 1);
  else host = authority.substr(0, authority.find(':'));
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

void UIIDELoading::SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (auto* obj = o.get()) obj->SetActive(on);
}

void UIIDELoading::SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->set_text(s);
}

void UIIDELoading::Init() { WWindow::Init(); }

void UIIDELoading::OnShow() {
  const std::any& p = param();
  _ideServerData.reset();
  // The pointer form of any_cast gives null on another type instead of throwing. The parameter may
  // hold a shared pointer or a plain value, which is copied; with neither, the data stays null and
  // StartDownload does nothing.
  if (auto* shared = std::any_cast<std::shared_ptr<IDEServerData>>(&p)) _ideServerData = *shared;
  else if (auto* value = std::any_cast<IDEServerData>(&p)) _ideServerData = std::make_shared<IDEServerData>(*value);
  if (!_ideServerData) return;
  SetText(Desc, _ideServerData->VersionDesc);
  SetActive(LoadBottom, false);
  SetActive(Bottom, true);
}

void UIIDELoading::StartDownload() {
  if (!_ideServerData || _isDownLoad || isUnpacking()) return;
  SetActive(LoadBottom, true);
  SetActive(Bottom, false);
  SetText(StateText, "正在下载");
  UpdateSlider(0);
  _unpack.reset();
  _url = _ideServerData->Url;
  _currDownFile = PathUtils::ArchivePath();
  // Reset here and not in DownloadFile, because retries enter through DownloadFile, which counts
  // them.
  _attempts = 0;
  // The copy in use stays until a new one is complete.
  if (!IsAllowedArchiveUrl(_url)) {
    Fault("the archive URL is not https: " + Framework::LogMask::Mask(_url, Framework::LogMask::Kind::Request));
    return;
  }
  DownloadFile(_url, _currDownFile);
}

void UIIDELoading::DownloadFile(const std::string& url, const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // OnDownloaded appends to this file, so bytes left by an earlier attempt would end up in front
  // of the new ones.
  fs::remove(PartFile(), ec);
  _isDownLoad = true;
  _downloadProgress = 0;
  ++_attempts;
  // The callbacks can outlive the window, so they hold a Ref and look it up on each call.
  engine::Ref<UIIDELoading> self(this);
  webRequest = HttpKitRequest::Create(url, HttpKitMethod::Get, [self](HttpKitRequest& r, HttpKitResponse* res) {
    if (UIIDELoading* w = self.get()) w->OnDownloaded(r, res);
  });
  // With streaming the callback also runs during the transfer, in state Processing, and the
  // fragments go to disk as they come.
  webRequest->set_UseStreaming(true);
  webRequest->set_StreamFragmentSize(65536);
  webRequest->set_MaxAnswerBytes(static_cast<size_t>(Pardu::Compress::ArchiveFolder::kMaxArchiveBytes));
  webRequest->set_Timeout(-1);  // an archive may take longer than an API answer
  webRequest->set_OnDownloadProgress([self](HttpKitRequest&, int64_t received, int64_t expected) {
    if (UIIDELoading* w = self.get(); w && expected > 0)
      w->_downloadProgress = static_cast<float>(static_cast<double>(received) / static_cast<double>(expected));
  });
  webRequest->Send();
}

void UIIDELoading::OnDownloaded(HttpKitRequest& request, HttpKitResponse* response) {
  // Ignores callbacks of a request that is no longer the current one, such as one AbortDownload
  // has let go.
  if (&request != webRequest.get()) return;
  if (request.state() == HttpKitRequestState::Processing) {
    if (!response) return;
    std::ofstream out(PartFile(), std::ios::binary | std::ios::app);
    for (auto& f : response->GetStreamedFragments())
      out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    if (!out) {
      // Aborting first clears webRequest, so later callbacks of this request are ignored, and
      // removes the partial file.
      AbortDownload();
      Fault("cannot write " + PartFile());
    }
    return;
  }
  webRequest.reset();
  if (request.state() != HttpKitRequestState::Finished || !response) {
    UpdateSlider(0);
    // _attempts already includes the one that just failed: with a limit of 3, failures 1 and 2
    // schedule a retry and failure 3 gives up. _isDownLoad stays true during the pause, so
    // StartDownload cannot begin a second run.
    if (_attempts < kMaxAttempts) {
      LogManager::LogWarning("UIIDELoading: download failed (" + request.exceptionMessage() + "), trying again");
      StartRoutine(RetryLater(), "retry");
    } else {
      _isDownLoad = false;
      LogManager::LogError("UIIDELoading: download failed " + std::to_string(_attempts) + " times");
      Toast::ShowWith(101);
      Exit(true);
    }
    return;
  }
  _isDownLoad = false;
  std::error_code ec;
  {
    // A body that was not streamed (an error status) is written as it is.
    std::ofstream out(PartFile(), std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(response->data.data()), static_cast<std::streamsize>(response->data.size()));
  }
  fs::remove(ArchiveFile(), ec);
  fs::rename(PartFile(), ArchiveFile(), ec);
  // The previous archive was removed above, so a failed rename shows up here as a file_size error.
  const auto size = fs::file_size(ArchiveFile(), ec);
  if (ec || size < kMinArchiveBytes) {
    Fault("the answer has " + std::to_string(ec ? 0 : size) + " bytes");
    return;
  }
  UpdateSlider(0);
  SetText(StateText, "正在解压");
  UnPack();
}

engine::Routine UIIDELoading::RetryLater() {
  // AbortDownload stops this routine by its name "retry", so leaving during the pause sends no
  // further request.
  co_await engine::RealSeconds(kRetryPauseSeconds);
  DownloadFile(_url, _currDownFile);
}

void UIIDELoading::UnPack() {
  if (!fs::exists(ArchiveFile())) return;
  try {
    std::error_code ec;
    // Leftovers of an earlier unpack could otherwise satisfy Install's check for index.html.
    fs::remove_all(StagingFolder(), ec);
    // Each run gets its own state, and the callbacks share ownership of it. A run that was
    // abandoned keeps writing to its old state and cannot disturb a newer one.
    auto state = std::make_shared<UnpackState>();
    _unpack = state;
    Pardu::Compress::ArchiveFolder::UnPackFolderAsync(
        ArchiveFile(), StagingFolder() + "/",
        [state](uint64_t all, int64_t now) {
          if (all > 0) state->progress.store(static_cast<double>(now) / static_cast<double>(all));
        },
        [state](bool ok, const std::string&) { state->result.store(ok ? 1 : 2); });
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void UIIDELoading::OnFrame() {
  if (_isDownLoad) {
    // Refreshes the display about every half second; a progress of 0.427 shows as 42%.
    _time -= engine::Time::deltaTime();
    if (_time <= 0) {
      _time = 0.5f;
      UpdateSlider(static_cast<int>(GetProcess() * 100));
    }
  }
  if (!_unpack) return;
  const double progress = _unpack->progress.load();
  // -1 is the initial value and means that no progress has been reported yet.
  if (progress != -1) UpdateSlider(static_cast<int>(progress * 100));
  const int result = _unpack->result.load();
  if (result == 1) {
    // Dropped before Install so that the next frame cannot act on the same result again.
    _unpack.reset();
    Install();
  } else if (result == 2) {
    _unpack.reset();
    Fault("the archive could not be unpacked");
  }
}

void UIIDELoading::Install() {
  const std::string archive = PathUtils::ArchivePath();
  const std::string fresh = StagingFolder() + "/build";
  const std::string current = archive + "/build";
  const std::string old = archive + "/build.old";
  std::error_code ec;
  // Checked before the copy in use is touched.
  if (!fs::exists(fresh + "/index.html", ec)) {
    fs::remove_all(StagingFolder(), ec);
    Fault("the archive has no build/index.html");
    return;
  }
  fs::remove_all(old, ec);
  // The current folder has to move away first, since a directory cannot be renamed onto one that
  // is not empty.
  if (fs::exists(current, ec)) fs::rename(current, old, ec);
  if (ec) {
    fs::remove_all(StagingFolder(), ec);
    Fault("cannot move the old copy aside");
    return;
  }
  fs::rename(fresh, current, ec);
  if (ec) {
    std::error_code back;
    fs::rename(old, current, back);  // the old copy stays in use
    fs::remove_all(StagingFolder(), back);
    Fault("cannot put the new copy in place");
    return;
  }
  fs::remove_all(old, ec);
  fs::remove_all(StagingFolder(), ec);

  UpdateSlider(100);
  SetText(StateText, "更新完成");
  PrefsSystem::Singleton().SetInt(VersionKey(), _ideServerData ? _ideServerData->Version : 0, true);
  const std::string page = StartPage();
  GameData::ConfigData().set_BianChengApiH5IdeUrl(page);
  std::shared_ptr<WebUrlParam> webParam = _ideServerData ? _ideServerData->WebUrlParam : nullptr;
  if (!webParam) webParam = std::make_shared<WebUrlParam>();
  // Only the first parameter becomes the page; {"a", "b"} turns into {page, "b"}. The object is
  // shared with the server data, so the change shows there too.
  if (webParam->m_params.empty()) webParam->m_params.push_back(page);
  else webParam->m_params[0] = page;
  Exit(true);
  ExecuteH5Page(webParam);
}

void UIIDELoading::Fault(const std::string& why) {
  LogManager::LogError("UIIDELoading: " + why);
  _isDownLoad = false;
  Toast::Show(kFaultyToast);
  Exit(true);
}

void UIIDELoading::UpdateSlider(int num) {
  // 42 sets the slider to 0.42 and the label to "42%".
  if (auto* s = Slider.get()) s->set_value(static_cast<float>(num) / 100.0f);
  SetText(SliderText, std::to_string(num) + "%");
}

float UIIDELoading::GetProcess() const { return webRequest ? _downloadProgress : 0; }

void UIIDELoading::AbortDownload() {
  StopRoutine("retry");
  if (webRequest) {
    // Moved out before Abort, so a callback made from inside Abort no longer matches webRequest.
    // Otherwise OnDownloaded would take the abort for a network failure and schedule a retry.
    auto request = std::move(webRequest);
    request->Abort();
  }
  _isDownLoad = false;
  std::error_code ec;
  fs::remove(PartFile(), ec);
}

void UIIDELoading::Exit(bool isForce) {
  if (isForce) {
    ToBack();
    return;
  }
  const bool layoutShown = LayoutObj.get() && LayoutObj->activeSelf();
  // Without force, the window stays only while an unpack runs and LayoutObj is hidden; a running
  // download is aborted by ToBack.
  if (_isDownLoad || layoutShown || !isUnpacking()) {
    SetActive(CancleObj, false);
    ToBack();
  } else {
    Toast::Show(kUnpackingToast);
  }
}

void UIIDELoading::CancleClick() {
  if (LayoutObj.get() && LayoutObj->activeSelf()) ToBack();
  else if (_isDownLoad) SetActive(CancleObj, true);
  else Toast::Show(kUnpackingToast);
}

void UIIDELoading::HideCancleObj() { SetActive(CancleObj, false); }

bool UIIDELoading::OnEscPress() {
  // Exit has already decided whether to leave; returning false keeps UIManager::OnEscPress from
  // calling ToBack as well.
  Exit(false);
  return false;
}

void UIIDELoading::ToBack() {
  AbortDownload();
  _unpack.reset();  // an unpack still running installs nothing
  WWindow::ToBack();
}

void UIIDELoading::OnDestroyed() {
  // Covers a window destroyed without going through ToBack; a repeated call finds no request and
  // does no harm.
  AbortDownload();
  WWindow::OnDestroyed();
}

}  // namespace Client
