#pragma once
// One web request: GET, POST of a form, POST of JSON, or a file:/// path.
// Send() starts it and gives an AsyncOp that routines can await; the request
// completes on the main thread. A request with no HTTP answer is a network
// error; an answer of 400 or above is an HTTP error. Copies share one request.
//
//   auto req = WebRequest::Get(url);
//   req.set_timeout(5);
//   co_await req.Send();
//   if (!req.isNetworkError() && !req.isHttpError()) Use(req.text());

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/IHttpTransport.h"
#include "engine/scene/AsyncOp.h"

namespace engine {

class WebRequest {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  static WebRequest Get(const std::string& url);
  static WebRequest Post(const std::string& url, const Form& form);
  static WebRequest PostJson(const std::string& url, const std::string& json);
  // A request with any method and raw body.
  static WebRequest Make(const std::string& method, const std::string& url, std::vector<uint8_t> body = {},
                         const std::string& contentType = {});

  const std::string& url() const;
  const std::string& method() const;
  void SetRequestHeader(const std::string& name, const std::string& value);
  // Whole-request time-out in seconds; 0 (the default) waits as long as the transport does.
  int timeout() const;
  void set_timeout(int seconds);
  // The longest body taken (a longer one ends as the network error "answer too large"); 0: no limit.
  void set_maxBodyBytes(size_t bytes);

  // Starts the request (once; later calls give the same operation).
  AsyncOp<> Send();
  // Ends a running request as a network error "Request aborted".
  void Abort();

  bool isDone() const;
  bool isNetworkError() const;
  bool isHttpError() const;
  // The network error's text, or "HTTP/1.1 <status>" for an HTTP error; "" otherwise.
  std::string error() const;
  long responseCode() const;
  std::string GetResponseHeader(const std::string& name) const;
  const HttpHeaders& responseHeaders() const;
  const std::vector<uint8_t>& bytes() const;
  std::string text() const;
  // Received / expected bytes while running (0 when the length is unknown), 1 when done.
  float downloadProgress() const;
  uint64_t downloadedBytes() const;

  // Reads a local file given as a path or a file:// URL, without the frame loop.
  // Meant for small files; nullopt when it cannot be read.
  static std::optional<std::vector<uint8_t>> ReadLocal(const std::string& pathOrFileUrl);
  // The path of a file:// URL ("file:///a/b" -> "/a/b"), or nullopt for other URLs.
  static std::optional<std::string> FilePathOf(const std::string& url);

 private:
  struct State;
  explicit WebRequest(std::shared_ptr<State> st) : st_(std::move(st)) {}
  std::shared_ptr<State> st_;
};

}  // namespace engine
