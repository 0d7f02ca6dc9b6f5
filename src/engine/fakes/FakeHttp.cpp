/*
 * Turns each sent request into a response through a list of URL-prefix rules, then posts the
 * completion to the engine instead of calling it inside Send. Held requests take the same path
 * later through Flush, or end with an error through Cancel.
 */
#include "engine/fakes/FakeHttp.h"

#include "engine/scene/Engine.h"

namespace engine {

void FakeHttp::On(const std::string& urlPrefix, Handler handler) { rules_.emplace_back(urlPrefix, std::move(handler)); }

void FakeHttp::Reply(const std::string& urlPrefix, long status, const std::string& body, HttpHeaders headers) {
  On(urlPrefix, [status, body, headers](const HttpRequest&) {
    HttpResponse r;
    r.status = status;
    r.headers = headers;
    r.body.assign(body.begin(), body.end());
    return r;
  });
}

void FakeHttp::FailWith(const std::string& urlPrefix, const std::string& error, bool timedOut) {
  On(urlPrefix, [error, timedOut](const HttpRequest&) {
    HttpResponse r;
    r.networkError = true;
    r.timedOut = timedOut;
    r.error = error;
    return r;
  });
}

HttpResponse FakeHttp::Answer(const HttpRequest& req) const {
  // Walks back from the newest rule, so a later rule overrides an earlier one for the same URL.
  // rfind at position 0 is a plain prefix test, and an empty prefix matches any URL.
  for (auto it = rules_.rbegin(); it != rules_.rend(); ++it)
    if (req.url.rfind(it->first, 0) == 0) return it->second(req);
  HttpResponse r;
  r.networkError = true;
  r.error = "Cannot connect to destination host (no scripted answer for " + req.url + ")";
  return r;
}

void FakeHttp::Deliver(Completion done, HttpResponse r) {
  // Without an engine there is no queue to post to, so the completion is dropped.
  if (!done || !Engine::Exists()) return;
  Engine::Get().Post([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
}

int FakeHttp::Send(HttpRequest request, Completion done) {
  int id = nextId_++;
  requests_.push_back(request);
  if (hold_) {
    held_.push_back({id, std::move(request), std::move(done)});
    return id;
  }
  Deliver(std::move(done), Answer(request));
  return id;
}

// An id that is not held is ignored; if its answer was already posted, that completion still
// arrives.
void FakeHttp::Cancel(int id) {
  for (auto it = held_.begin(); it != held_.end(); ++it)
    if (it->id == id) {
      HttpResponse r;
      r.networkError = true;
      r.error = "Request aborted";
      Deliver(std::move(it->done), std::move(r));
      held_.erase(it);
      return;
    }
}

void FakeHttp::Flush() {
  // Taken out first, so a handler that sends while hold is on adds to the new list, not to the one
  // being walked.
  auto held = std::move(held_);
  held_.clear();
  for (auto& h : held) Deliver(std::move(h.done), Answer(h.request));
}

int FakeHttp::CountFor(const std::string& urlPrefix) const {
  int n = 0;
  for (auto& r : requests_)
    if (r.url.rfind(urlPrefix, 0) == 0) ++n;
  return n;
}

// Held completions are dropped uncalled; nextId_ and proxy_ keep their values.
void FakeHttp::Clear() {
  rules_.clear();
  requests_.clear();
  held_.clear();
  hold_ = false;
}

}  // namespace engine
