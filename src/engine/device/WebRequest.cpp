/*
 * Takes a request from its making to its answer. The factories fill a State that all copies of the
 * WebRequest share; Send then either reads a local file or hands the request to the shared
 * transport. Both ways, and Abort too, end in State::Finish, which stores the response and
 * completes the operation that Send gave out. Headers, time-out and size limit belong to the
 * request and so have to be set before Send.
 */
#include "engine/device/WebRequest.h"

#include <cctype>
#include <fstream>

#include "engine/scene/Engine.h"

namespace engine {

// Pending callbacks hold this state too, so an answer can still arrive after the last WebRequest
// copy is gone.
struct WebRequest::State {
  HttpRequest request;
  AsyncOp<> op;
  bool sent = false;
  bool done = false;
  bool aborted = false;
  int transportId = -1;
  // Weak: the transport's own worker holds this state until the answer is posted,
  // and must never end up owning (and so destroying) its transport.
  std::weak_ptr<IHttpTransport> transport;
  HttpResponse response;
  int64_t received = 0;
  // -1 stands for an unknown length; downloadProgress then reports 0.
  int64_t expected = -1;

  // The first result wins: an answer that comes in after Abort is dropped. The response and the
  // flag are set before Complete, so that code resumed by it finds them ready.
  void Finish(HttpResponse r) {
    if (done) return;
    response = std::move(r);
    done = true;
    op.Complete();
  }
};

WebRequest WebRequest::Make(const std::string& method, const std::string& url, std::vector<uint8_t> body,
                            const std::string& contentType) {
  auto st = std::make_shared<State>();
  st->request.method = method;
  st->request.url = url;
  st->request.body = std::move(body);
  if (!contentType.empty()) st->request.headers.emplace_back("Content-Type", contentType);
  return WebRequest(std::move(st));
}

WebRequest WebRequest::Get(const std::string& url) { return Make("GET", url); }

WebRequest WebRequest::Post(const std::string& url, const Form& form) {
  std::string body = EncodeForm(form);
  return Make("POST", url, {body.begin(), body.end()}, "application/x-www-form-urlencoded");
}

WebRequest WebRequest::PostJson(const std::string& url, const std::string& json) {
  return Make("POST", url, {json.begin(), json.end()}, "application/json");
}

const std::string& WebRequest::url() const { return st_->request.url; }
const std::string& WebRequest::method() const { return st_->request.method; }

// Replaces the value of an existing header. Names are compared exactly, so replacing the
// Content-Type set by Make needs the same letter case.
void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  for (auto& [k, v] : st_->request.headers)
    if (k == name) {
      v = value;
      return;
    }
  st_->request.headers.emplace_back(name, value);
}

int WebRequest::timeout() const { return static_cast<int>(st_->request.timeoutSeconds); }
void WebRequest::set_timeout(int seconds) { st_->request.timeoutSeconds = seconds > 0 ? seconds : 0; }
void WebRequest::set_maxBodyBytes(size_t bytes) { st_->request.maxBodyBytes = bytes; }

std::optional<std::string> WebRequest::FilePathOf(const std::string& url) {
  if (url.rfind("file://", 0) != 0) return std::nullopt;
  std::string rest = url.substr(7);
  if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
      out += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += rest[i];
    }
  }
  return out;
}

std::optional<std::vector<uint8_t>> WebRequest::ReadLocal(const std::string& pathOrFileUrl) {
  std::string path = FilePathOf(pathOrFileUrl).value_or(pathOrFileUrl);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sent flag is never cleared, so a request cannot be run twice; a new one has to be made.
AsyncOp<> WebRequest::Send() {
  if (st_->sent) return st_->op;
  st_->sent = true;
  auto st = st_;
  if (auto path = FilePathOf(st->request.url)) {
    // Local files are read at once; the request still completes at the next frame like any other.
    HttpResponse r;
    if (auto bytes = ReadLocal(*path)) {
      // Status 200 lets callers test a file just as they test a web answer.
      r.status = 200;
      r.body = std::move(*bytes);
    } else {
      r.networkError = true;
      r.error = "Cannot read file " + *path;
    }
    // If Abort comes before this posted call runs, Finish has already happened and the file's
    // content is ignored.
    Engine::Get().Post([st, r = std::move(r)]() mutable { st->Finish(std::move(r)); });
    return st->op;
  }
  std::shared_ptr<IHttpTransport> transport = Http::Shared();
  st->transport = transport;
  std::weak_ptr<State> weak = st;
  // The callback is stored inside the state's own request, so a strong pointer here would form a
  // cycle and the state would never be freed.
  st->request.onProgress = [weak](int64_t received, int64_t expected) {
    if (auto s = weak.lock()) {
      s->received = received;
      s->expected = expected;
    }
  };
  // This callback holds the state strongly, which keeps it alive until the answer is delivered.
  st->transportId = transport->Send(st->request, [st](HttpResponse r) { st->Finish(std::move(r)); });
  return st->op;
}

// Does nothing before Send or after completion. For a local file the transport pointer is empty
// and only Finish runs; either way the request is done when this returns.
void WebRequest::Abort() {
  if (!st_->sent || st_->done) return;
  st_->aborted = true;
  if (auto transport = st_->transport.lock()) transport->Cancel(st_->transportId);
  HttpResponse r;
  r.networkError = true;
  r.error = "Request aborted";
  st_->Finish(std::move(r));
}

bool WebRequest::isDone() const { return st_->done; }
bool WebRequest::isNetworkError() const { return st_->done && st_->response.networkError; }
// A network error excludes an HTTP error, whatever status the response carries.
bool WebRequest::isHttpError() const { return st_->done && !st_->response.networkError && st_->response.status >= 400; }

std::string WebRequest::error() const {
  if (isNetworkError()) return st_->response.error;
  if (isHttpError()) return "HTTP/1.1 " + std::to_string(st_->response.status);
  return {};
}

long WebRequest::responseCode() const { return st_->done ? st_->response.status : 0; }
std::string WebRequest::GetResponseHeader(const std::string& name) const { return st_->response.Header(name); }
const HttpHeaders& WebRequest::responseHeaders() const { return st_->response.headers; }
// The reference points into the shared state, so it is valid only while that state lives; the body
// is empty until the request is done.
const std::vector<uint8_t>& WebRequest::bytes() const { return st_->response.body; }
std::string WebRequest::text() const { return {st_->response.body.begin(), st_->response.body.end()}; }
// 512 of 2048 expected bytes give 0.25. Done gives 1 even after a failure or an abort.
float WebRequest::downloadProgress() const {
  if (st_->done) return 1.0f;
  if (st_->expected <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(st_->received) / static_cast<double>(st_->expected));
}

uint64_t WebRequest::downloadedBytes() const {
  // Once done, the stored body counts and not the last progress report, so an aborted request
  // gives 0.
  if (st_->done) return st_->response.body.size();
  return static_cast<uint64_t>(st_->received > 0 ? st_->received : 0);
}

}  // namespace engine
