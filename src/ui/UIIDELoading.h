#pragma once
// The download window of the local programming environment: it offers the
// newer copy, downloads the archive "build.zip" into the archive folder,
// unpacks it on a thread of its own into "build.new", then replaces "build"
// by renames, stores the new version (<application version> + "LocalIDE"),
// points the environment's page at the unpacked "build/index.html" and opens
// it. A failed download or unpack leaves the old copy and its version.
//
// The archive URL must be https (http only to a loopback host, as the local
// test peer serves it) and the archive at most 256 MiB. A network error is
// retried twice, 2 s apart in real time, then toast 101 and back; an answer of
// fewer than 2000 bytes, or one that is not a valid archive, gives the toast
// "最新IDE有错误" and back. During the unpack the window stays unless forced.
// The unpack thread only writes the shared progress values (atomics), never
// the window, so leaving mid-unpack is safe.

#include <any>
#include <atomic>
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "net/http/HttpKit.h"
#include "ui/IDEServerData.h"
#include "ui/WWindow.h"

namespace Client {

class UIIDELoading : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIIDELoading";
  static constexpr int kMaxAttempts = 3;
  static constexpr double kRetryPauseSeconds = 2.0;
  static constexpr size_t kMinArchiveBytes = 2000;
  static constexpr const char* kUnpackingToast = "正在解压缩 请稍后";
  static constexpr const char* kFaultyToast = "最新IDE有错误";

  // What the unpack thread shares with the window.
  struct UnpackState {
    std::atomic<double> progress{-1};
    std::atomic<int> result{0};  // 0 running, 1 done, 2 failed
  };

  static std::string VersionKey();
  static std::string ArchiveFile();
  static std::string StartPage();
  // https, or http to a loopback host.
  static bool IsAllowedArchiveUrl(const std::string& url);

  void Init() override;
  void OnShow() override;
  void OnFrame() override;
  void OnDestroyed() override;
  bool OnEscPress() override;
  void ToBack() override;

  void StartDownload();
  void DownloadFile(const std::string& url, const std::string& path);
  void UpdateSlider(int num);
  float GetProcess() const;
  void UnPack();
  void Exit(bool isForce);
  void CancleClick();
  void HideCancleObj();

  // Set in the template.
  engine::Ref<engine::Text> StateText;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Text> SliderText;
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::SceneObject> CancleObj;
  engine::Ref<engine::SceneObject> LayoutObj;
  engine::Ref<engine::SceneObject> Bottom;
  engine::Ref<engine::SceneObject> LoadBottom;

  bool isDownloading() const { return _isDownLoad; }
  bool isUnpacking() const { return _unpack && _unpack->result.load() == 0; }
  int attempts() const { return _attempts; }

 private:
  void OnDownloaded(Framework::HttpKitRequest& request, Framework::HttpKitResponse* response);
  void Fault(const std::string& why);
  void Install();
  void AbortDownload();
  engine::Routine RetryLater();
  static void SetActive(const engine::Ref<engine::SceneObject>& o, bool on);
  void SetText(const engine::Ref<engine::Text>& t, const std::string& s);

  bool _isDownLoad = false;
  std::shared_ptr<IDEServerData> _ideServerData;
  std::string _url;
  std::string _currDownFile;
  float _time = 0.5f;
  std::shared_ptr<Framework::HttpKitRequest> webRequest;
  float _downloadProgress = 0;
  int _attempts = 0;
  std::shared_ptr<UnpackState> _unpack;
};

}  // namespace Client
