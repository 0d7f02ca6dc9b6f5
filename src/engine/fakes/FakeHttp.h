#pragma once
// An HTTP transport with scripted answers. Each request is recorded; the newest
// rule whose URL prefix matches answers it at the next frame (main thread). A
// request no rule matches fails as a network error. With hold on, requests wait
// until Flush (for tests of what happens meanwhile).

#include <functional>
#include <string>
#include <vector>

#include "engine/device/IHttpTransport.h"

namespace engine {

class FakeHttp final : public IHttpTransport {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  // Answers requests whose URL starts with `urlPrefix`.
  void On(const std::string& urlPrefix, Handler handler);
  void Reply(const std::string& urlPrefix, long status, const std::string& body, HttpHeaders headers = {});
  void FailWith(const std::string& urlPrefix, const std::string& error, bool timedOut = false);
  void ClearRules() { rules_.clear(); }

  void set_hold(bool on) { hold_ = on; }
  // Answers every held request now (completions still arrive at the next frame).
  void Flush();

  const std::vector<HttpRequest>& requests() const { return requests_; }
  const HttpRequest* last() const { return requests_.empty() ? nullptr : &requests_.back(); }
  int CountFor(const std::string& urlPrefix) const;
  std::string proxy() const { return proxy_; }
  void Clear();

  int Send(HttpRequest request, Completion done) override;
  void Cancel(int id) override;
  void SetProxy(const std::string& proxy) override { proxy_ = proxy; }

 private:
  struct Held {
    int id;
    HttpRequest request;
    Completion done;
  };
  HttpResponse Answer(const HttpRequest& r) const;
  void Deliver(Completion done, HttpResponse r);

  std::vector<std::pair<std::string, Handler>> rules_;
  std::vector<HttpRequest> requests_;
  std::vector<Held> held_;
  bool hold_ = false;
  int nextId_ = 1;
  std::string proxy_;
};

}  // namespace engine
