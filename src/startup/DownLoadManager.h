#pragma once
// Resumable downloads of the launch layer (offered to the script package): one
// file over HTTP into memory, streamed through a temporary file so that an
// interrupted download continues later where it stopped. Beside the temporary
// file (TempPath/<file name of the URL>) two side files remember the bytes
// already there ("…DownloadedLen": decimal length) and the whole file ("…TottleLen":
// the caller's MD5 text, "\n", the first answer's content-length); a resumed
// download asks only for the rest ("Range: bytes=N-").
//
// Every download ends in exactly one of onComplete (the whole file) and
// onFiled, and each start, failure and completion is reported to the download
// log (DownloaderManagerLog). When the stream has ended, a non-empty MD5 text
// must equal the file's MD5 (any letter case), else the three files are deleted
// and the download fails. A download fails at once for a URL whose file name is
// empty, "." or "..". Lengths are at most 2 GiB - 1. A 200 answer to a Range
// request, or a 206 that does not start at the recorded length, starts the file
// again from byte 0. Without resume nothing is left behind.
//
// Main thread: the streamed fragments are written batch by batch in the HTTP
// client's per-frame hand-over.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/http/HttpKit.h"

class DownLoadManager {
 public:
  using CompleteCallback = std::function<void(const std::string& url, const std::vector<uint8_t>& bytes)>;
  using FailedCallback = std::function<void(const std::string& url)>;
  using ProgressCallback = std::function<void(int64_t downloaded, int64_t total)>;

  static constexpr size_t kFragmentBytes = 65536;
  static constexpr int64_t kMaxLength = 0x7FFFFFFF;

  struct PreDownLoadInfo {
    int32_t preValue = 0;       // bytes already in the temporary file
    int32_t preBeginValue = 0;  // bytes there when this download began
    int32_t tottleValue = 0;    // length of the whole file
    void Clear() { preValue = preBeginValue = tottleValue = 0; }
  };

  // Made on first access.
  static DownLoadManager& Singleton();

  // The request sent (null when the download failed at once). Any callback may be empty.
  std::shared_ptr<Client::Framework::HttpKitRequest> HttpDownLoad(const std::string& url, CompleteCallback onComplete,
                                                                  FailedCallback onFiled,
                                                                  ProgressCallback onDownloadProgress,
                                                                  const std::string& fileMD5, bool bResume);
  // Aborts the URL's download in flight (it then ends in onFiled); false when there is none.
  bool AbortDownLoad(const std::string& url);
  // Empties the table without aborting anything.
  void Clear();

  // Whether the temporary file can be continued: its total-length file names
  // the same MD5 (any case) and both side files record a length above 0. When
  // not, the three files are deleted and the record is 0, 0, 0.
  static bool PreparePreDownLoad(const std::string& tmpFilePath, const std::string& downLoadedPath,
                                 const std::string& tottlePath, const std::string& fileMD5, PreDownLoadInfo& info);

  // The temporary file of a URL ("" for a file name that cannot be used).
  static std::string TempFileOf(const std::string& url);
  static constexpr const char* kDownloadedSuffix = "DownloadedLen";
  static constexpr const char* kTottleSuffix = "TottleLen";

  bool IsDownloading(const std::string& url) const { return mDownLoading.count(url) > 0; }
  size_t DownloadingCount() const { return mDownLoading.size(); }

 private:
  struct Download;
  DownLoadManager() = default;

  void Send(const std::shared_ptr<Download>& d, bool fresh);
  void OnResponse(const std::shared_ptr<Download>& d, Client::Framework::HttpKitRequest& request,
                  Client::Framework::HttpKitResponse* response);
  // Writes a batch; false when the download ended (failed or started again).
  bool WriteBatch(const std::shared_ptr<Download>& d, Client::Framework::HttpKitResponse& response);
  void Finish(const std::shared_ptr<Download>& d);
  void Fail(const std::shared_ptr<Download>& d, const std::string& why);
  void Forget(const std::shared_ptr<Download>& d);

  std::map<std::string, std::shared_ptr<Client::Framework::HttpKitRequest>> mDownLoading;
};
