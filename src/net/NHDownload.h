#pragma once
// The download workers of the loader's pool: a file to a local path
// (optionally streamed with progress, written beside its place and moved
// there only when complete) and a picture decoded into a texture, put on the
// job's display targets, cached by its local path and kept on disk. Download
// workers never show toasts: a job reports through succ, its callbacks (run
// exactly once per download, after succ is set) and the log.

#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "net/NDownloadMessage.h"
#include "net/NHttp.h"

namespace Client::Framework {

class NHDownload : public NHttp {
 public:
  NHDownload() { mErrorShowMessageBox = false; }

  const std::shared_ptr<NDownloadMessage>& message() const { return mMessage; }
  void set_message(std::shared_ptr<NDownloadMessage> m) { mMessage = std::move(m); }

  // Remembers the job (the kinds send it).
  virtual void Download(std::shared_ptr<NDownloadMessage> message) { mMessage = std::move(message); }
  // Download, then one frame at a time until the answer was handled.
  engine::Routine SyncDownload(std::shared_ptr<NDownloadMessage> message);

 protected:
  // Without network (or for a local path that names no file) the job fails at
  // once: succ false, its callbacks run, nothing is sent.
  bool FailsAtOnce(NDownloadMessage& job);

  std::shared_ptr<NDownloadMessage> mMessage;
};

class NHDownloadFile : public NHDownload {
 public:
  void Download(std::shared_ptr<NDownloadMessage> message) override;
  void Response(HttpKitRequest& request, HttpKitResponse* response) override;
  std::shared_ptr<NDownloadFileMessage> fileMessage() const {
    return std::dynamic_pointer_cast<NDownloadFileMessage>(mMessage);
  }
  // Where a streamed job's bytes wait until the download is complete.
  static std::string PartialPathOf(const std::string& localUrl) { return localUrl + ".download"; }

 private:
  bool WriteFragments(HttpKitResponse& response);

  bool mPartialFailed = false;
};

class NHDownloadTexture : public NHDownload {
 public:
  void Download(std::shared_ptr<NDownloadMessage> message) override;
  void Response(HttpKitRequest& request, HttpKitResponse* response) override;
  std::shared_ptr<NDownloadTextureMessage> textureMessage() const {
    return std::dynamic_pointer_cast<NDownloadTextureMessage>(mMessage);
  }

 private:
  // Decodes, sets the targets, caches and saves; false when the body is not a picture.
  bool ImageDownloaded(HttpKitResponse& response);
};

}  // namespace Client::Framework
