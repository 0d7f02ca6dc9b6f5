#pragma once
// One download of the share pictures and the guide file: the URL, where the
// file goes and how far the transfer is. WWWDownloadItem runs it as a routine
// on a host component over the engine's web request: a picture is decoded,
// re-encoded as JPEG (quality 75) and saved under the hash name of its URL in
// the temporary folder; a file is written to the save path. Launch layer
// (global namespace); main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/WebRequest.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneBehaviour;
}

class DownloadItem {
 public:
  using Delegate = std::function<void()>;

  DownloadItem(const std::string& url, const std::string& path);
  virtual ~DownloadItem() = default;

  // Starts the picture routine (isImage) or the file routine on the host; either callback may be empty.
  virtual void StartDownload(engine::SceneBehaviour* host, Delegate failedDelegate, Delegate completedDelegate,
                             bool isImage) {
    (void)host, (void)failedDelegate, (void)completedDelegate, (void)isImage;
  }
  virtual float GetProcess() { return 0; }
  virtual int64_t GetCurrentLength() { return 0; }
  virtual int64_t GetLength() { return 0; }
  virtual void Destroy() {}

  bool isStartDownload() const { return m_isStartDownload; }
  const std::string& srcUrl() const { return m_srcUrl; }
  const std::string& saveFilePath() const { return m_saveFilePath; }
  const std::string& fileNameWithoutExt() const { return m_fileNameWithoutExt; }
  const std::string& fileExt() const { return m_fileExt; }
  // The longest file the file routine takes (a longer answer is a failure).
  void set_maxBytes(size_t bytes) { m_maxBytes = bytes; }

 protected:
  std::string m_srcUrl;
  std::string m_savePath;
  std::string m_fileNameWithoutExt;
  std::string m_fileExt;
  std::string m_saveFilePath;
  int64_t m_fileLength = 0;
  int64_t m_currentLength = 0;
  bool m_isStartDownload = false;
  size_t m_maxBytes = 256u << 20;
};

// Made with std::make_shared: a running routine keeps its item alive.
class WWWDownloadItem : public DownloadItem, public std::enable_shared_from_this<WWWDownloadItem> {
 public:
  using DownloadItem::DownloadItem;

  void StartDownload(engine::SceneBehaviour* host, Delegate failedDelegate, Delegate completedDelegate,
                     bool isImage) override;
  float GetProcess() override { return m_www ? m_www->downloadProgress() : 0; }
  int64_t GetCurrentLength() override { return m_www ? static_cast<int64_t>(m_www->downloadedBytes()) : 0; }
  int64_t GetLength() override { return 0; }
  void Destroy() override;

 private:
  static engine::Routine PictureRoutine(std::shared_ptr<WWWDownloadItem> self, Delegate failedDelegate,
                                        Delegate completedDelegate);
  static engine::Routine FileRoutine(std::shared_ptr<WWWDownloadItem> self, Delegate failedDelegate,
                                     Delegate completedDelegate);

  std::optional<engine::WebRequest> m_www;
};
