#pragma once
// Sends the request objects of the HTTP API through a pool of reusable
// workers. Each Send takes the first FREE worker of its class (or appends a new
// one), so any number of calls can be in flight; the pool never shrinks.
//
//   auto req = std::make_shared<GetVersionReq>("android");
//   req->SetCallBack([](NHSender& r) { if (r.recevieSuccess()) ...; });
//   NLoader::Send(req);

#include <memory>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/scene/Routine.h"
#include "net/NDownloadMessage.h"
#include "net/NHRequest.h"

namespace Client::Framework {

class NLoader : public SingletonComponent<NLoader> {
 public:
  static void Send(std::shared_ptr<NHSender> message);
  // A routine (to run on the loader) that ends when the call has ended.
  static engine::Routine SyncSend(std::shared_ptr<NHSender> message);

  // The first FREE worker of class T in list order, else a new one appended.
  template <class T>
  static std::shared_ptr<T> GetRequest() {
    for (auto& w : requests)
      if (w->state() == NHttp::REQUEST_STATE::FREE)
        if (auto t = std::dynamic_pointer_cast<T>(w)) return t;
    auto t = std::make_shared<T>();
    requests.push_back(t);
    return t;
  }
  static std::shared_ptr<NHRequest> request() { return GetRequest<NHRequest>(); }

  // Download workers (NHDownload.h). A picture job for a URL and local path
  // already in flight is merged into that download; file jobs never are.
  static void DownLoadTexture(std::shared_ptr<NDownloadTextureMessage> job);
  static void DownloadFile(std::shared_ptr<NDownloadFileMessage> job);
  static bool HasSameDownloadRequest(const std::shared_ptr<NDownloadMessage>& job);
  // FREE download workers that still hold this job forget it.
  static void OnReleaseMessage(const std::shared_ptr<NDownloadMessage>& job);

  inline static std::vector<std::shared_ptr<NHttp>> requests;
};

}  // namespace Client::Framework
