#pragma once
// The API side of the peer: one POST route per path under a prefix ("/api",
// "/api3", "/pay"), reading a URL-encoded form or a JSON object, answering a
// JSON object in the contract's shape.
//
// A route reads its fields through the request and throws ApiError for a
// refusal; the router turns it into the envelope:
//
//   router.Add("/api/base/getVersion", [&](ApiRequest& req) {
//     std::string device = req.RequireText("deviceType");   // 40002 when missing
//     return Answer({{"tourist", sessions.IssueVisitor()}});
//   });

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace peer {

using Json = nlohmann::ordered_json;

// A refusal: the envelope's code and message.
class ApiError : public std::runtime_error {
 public:
  ApiError(int code, const std::string& msg) : std::runtime_error(msg), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

inline constexpr int kSuccess = 99999;
inline constexpr int kNotLoggedIn = 10001;
inline constexpr int kBadField = 40002;

// Arrays and objects in a JSON body nested deeper than this are refused (the
// client's own readers allow as much).
inline constexpr size_t kMaxJsonDepth = 512;

// {"code":99999,"msg":""} followed by the given keys, in order.
Json Answer(const Json& keys = Json::object());

// A JSON object of the keys in the order given.
inline Json Keys(std::initializer_list<std::pair<const char*, Json>> keys) {
  Json k = Json::object();
  for (auto& [key, value] : keys) k[key] = value;
  return k;
}

struct ApiRequest {
  std::string path;
  std::string contentType;  // "form" or "json"
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string remoteAddress;  // the client's address, as the connection gives it
  // Fields in the order sent (JSON: the top-level keys, their values as text).
  std::vector<std::pair<std::string, std::string>> fields;
  Json json;  // the JSON body (null for a form)

  // The first value of a field (the request's own value of a field sent twice).
  std::optional<std::string> First(const std::string& name) const;
  // The last value (the session token of a field sent twice).
  std::optional<std::string> Last(const std::string& name) const;
  std::string RequireText(const std::string& name) const;
  // A decimal integer (in a form) or a JSON integer; 40002 otherwise.
  int64_t RequireInt(const std::string& name) const;
  std::optional<int64_t> OptionalInt(const std::string& name) const;
};

// The API routes by exact path. Routes may be added while the peer runs (a
// test's own route). Thread-safe.
//
// A route runs inside one transaction of the database (Add), so its writes
// land whole or not at all. A route that hashes a password or counts a
// failed attempt takes its own transactions (AddUnlocked): the hash runs
// without holding the database, and the count stays though the route refuses.
class ApiRouter {
 public:
  using Handler = std::function<Json(ApiRequest&)>;
  void Add(const std::string& path, Handler handler);
  void AddUnlocked(const std::string& path, Handler handler);
  // Empty when no route has the path.
  Handler Find(const std::string& path) const;
  // Whether the route of the path takes its own transactions.
  bool Unlocked(const std::string& path) const;
  std::vector<std::string> paths() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Handler> routes_;
  std::map<std::string, bool> unlocked_;
};

// What the peer saw: the newest API requests (capacity of them, the oldest
// dropped first), kept for assertions. Thread-safe.
class RequestJournal {
 public:
  static constexpr size_t kDefaultCapacity = 1000;
  explicit RequestJournal(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  void set_capacity(size_t capacity);
  size_t capacity() const;
  void Add(const ApiRequest& r);
  std::vector<ApiRequest> all() const;
  std::vector<ApiRequest> For(const std::string& path) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  size_t capacity_;
  std::deque<ApiRequest> requests_;
};

// Whether no array or object of a JSON text nests deeper than maxDepth
// (brackets inside strings skipped). Linear and without recursion, so a
// hostile body is refused before any parser or printer recurses into it.
bool JsonDepthWithin(const std::string& text, size_t maxDepth);

// Reads r.body as an API request of the content type: a URL-encoded form
// ("form") or a JSON object ("json", its top-level keys the fields, a value
// that is no text as its compact JSON). False for another content type;
// ApiError 40002 for a JSON body that is no object or nests deeper than
// kMaxJsonDepth.
bool ReadApiBody(const std::string& contentType, ApiRequest& r);

// Parses "a=1&b=x%20y" in order.
std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& body);

}  // namespace peer
