#pragma once
// HTTP for the whole client: one transport shared by the engine's web requests
// and the client's request layer. Send may be called from the main thread; the
// completion runs on the main thread (through Engine::Post), exactly once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::vector<uint8_t> body;
  double timeoutSeconds = 0;         // whole request; 0: none
  double connectTimeoutSeconds = 10;
  // The longest answer body taken; a longer one ends as the network error
  // "answer too large". 0: no limit.
  size_t maxBodyBytes = 0;

  // Streamed answers. With streamFragmentBytes > 0 the body of a success answer
  // (200 to 299) is not kept in the response: it is cut into fragments of that
  // size (the last one, or the one cut short by an error, may be shorter) and
  // handed to onFragments on the main thread, in order, every fragment that
  // arrived since the last hand-over in one batch per frame, with the answer's
  // status and headers. Every batch is handed over before the completion, whose
  // response then carries no body. An answer of another status keeps its body.
  using FragmentBatch = std::vector<std::vector<uint8_t>>;
  size_t streamFragmentBytes = 0;
  std::function<void(long status, const HttpHeaders& headers, FragmentBatch fragments)> onFragments;
  // Progress on the main thread, at most once per frame while bytes arrive:
  // the body bytes received so far and the bytes expected (-1 unknown).
  std::function<void(int64_t received, int64_t expected)> onProgress;
};

struct HttpResponse {
  bool networkError = false;  // no HTTP answer at all (refused, DNS, TLS, time-out, cancelled)
  bool timedOut = false;         // either time-out
  bool connectTimedOut = false;  // the connection was not made in time (timedOut is set too)
  std::string error;          // the network error's text
  long status = 0;
  HttpHeaders headers;        // names as sent by the server
  std::vector<uint8_t> body;

  // The first header of that name, compared without letter case.
  std::string Header(const std::string& name) const;
};

class IHttpTransport {
 public:
  using Completion = std::function<void(HttpResponse)>;
  virtual ~IHttpTransport() = default;
  // Returns an id for Cancel.
  virtual int Send(HttpRequest request, Completion done) = 0;
  // A cancelled request completes with a network error "Request aborted".
  virtual void Cancel(int id) = 0;
  // One proxy for every request ("" for none; "host:port" or a URL).
  virtual void SetProxy(const std::string& proxy) = 0;
};

// The process's transport: libcurl unless a test installs a fake.
class Http {
 public:
  static IHttpTransport& Get();
  static std::shared_ptr<IHttpTransport> Shared();
  // nullptr restores the libcurl transport.
  static void Install(std::shared_ptr<IHttpTransport> transport);
  // A certificate file trusted beside the system's authorities (a private
  // test or staging authority); "" for none. Certificate checks stay on.
  static void SetExtraCaFile(const std::string& path);
  static std::string extraCaFile();
};

// The text of a network error for an answer over the request's body limit.
inline constexpr const char* kAnswerTooLarge = "answer too large";

// "a=1&b=x%20y": application/x-www-form-urlencoded, in the given order.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
// Every byte outside the unreserved characters (A-Z a-z 0-9 - . _ ~) as %XX.
std::string UrlEscape(std::string_view text);

}  // namespace engine
