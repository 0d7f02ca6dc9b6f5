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

  inline static std::vector<std::shared_ptr<NHttp>> requests;
};

}  // namespace Client::Framework
