// The loader's entry points of the download workers.

#include "net/NHDownload.h"
#include "net/NLoader.h"

namespace Client::Framework {

void NLoader::DownLoadTexture(std::shared_ptr<NDownloadTextureMessage> job) {
  // A true result means the job was already handed to a running download, so no worker is taken.
  if (!job || HasSameDownloadRequest(job)) return;
  GetRequest<NHDownloadTexture>()->Download(std::move(job));
}

void NLoader::DownloadFile(std::shared_ptr<NDownloadFileMessage> job) {
  if (!job) return;
  GetRequest<NHDownloadFile>()->Download(std::move(job));
}

// Not a pure query: on a match the running job is told of the new one through OnEqualsUrl, so the
// caller must not start it as well.
bool NLoader::HasSameDownloadRequest(const std::shared_ptr<NDownloadMessage>& job) {
  for (auto& worker : requests) {
    auto download = std::dynamic_pointer_cast<NHDownload>(worker);
    if (!download || download->state() != NHttp::REQUEST_STATE::BUSY || !download->message()) continue;
    if (download->message()->EqualsUrl(job.get())) {
      download->message()->OnEqualsUrl(*job);
      return true;
    }
  }
  return false;
}

void NLoader::OnReleaseMessage(const std::shared_ptr<NDownloadMessage>& job) {
  for (auto& worker : requests) {
    auto download = std::dynamic_pointer_cast<NHDownload>(worker);
    // Compared by object, not by URL. A BUSY worker keeps its job, which its answer still needs.
    if (download && download->state() == NHttp::REQUEST_STATE::FREE && download->message() == job)
      download->set_message(nullptr);
  }
}

}  // namespace Client::Framework
