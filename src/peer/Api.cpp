/*
 * Turns a raw request body into named fields, gives route handlers typed access to them, maps
 * paths to handlers and keeps a bounded list of past requests. ReadApiBody has to fill an
 * ApiRequest before its accessors find anything: both body kinds end up in fields, and a JSON body
 * also stays in json, which the Require methods consult for a value's real type. Missing or
 * mistyped fields are thrown as ApiError with kBadField. ApiRouter and RequestJournal each guard
 * their state with their own mutex and hand out copies, so callers use the results without holding
 * a lock.
 */
#include "peer/Api.h"

#include <cctype>

namespace peer {

Json Answer(const Json& keys) {
  Json out = Json::object();
  out["code"] = kSuccess;
  out["msg"] = "";
  // Null or any other non-object adds nothing. A given "code" or "msg" overwrites the default but
  // keeps its place at the front.
  if (keys.is_object())
    for (auto it = keys.begin(); it != keys.end(); ++it) out[it.key()] = it.value();
  return out;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' without two hex digits after it is kept as text: "100%" stays "100%", while "%2F" gives 2
// * 16 + 15 = 47, which is '/'.
std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool IsDecimal(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  // At most 18 digits: the largest, 10^18 - 1, fits int64_t, so std::stoll in RequireInt cannot
  // throw out_of_range. A lone "-" is refused too.
  if (i >= s.size() || s.size() - i > 18) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

// Splits before decoding, so an escaped "%26" or "%3D" stays inside its name or value. "a&b="
// gives a and b, both with empty values; empty pairs, as in "a=1&&b=2", are skipped.
std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  while (start <= body.size()) {
    size_t amp = body.find('&', start);
    std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      out.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1)));
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return out;
}

bool JsonDepthWithin(const std::string& text, size_t maxDepth) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 test above keeps a stray closing bracket from wrapping the unsigned count.
      --depth;
    }
  }
  return true;
}

bool ReadApiBody(const std::string& contentType, ApiRequest& r) {
  // Matches only the start, so parameters such as "; charset=utf-8" are accepted.
  if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
    r.contentType = "form";
    r.fields = ParseForm(r.body);
    return true;
  }
  if (contentType.rfind("application/json", 0) != 0) return false;
  r.contentType = "json";
  // Has to come before the parse and the dump below, which both work on the nested value.
  if (!JsonDepthWithin(r.body, kMaxJsonDepth)) throw ApiError(kBadField, "请求嵌套过深");
  r.json = Json::parse(r.body, nullptr, false);
  if (r.json.is_discarded() || !r.json.is_object()) {
    r.json = Json();
    throw ApiError(kBadField, "请求不是 JSON 对象");
  }
  for (auto it = r.json.begin(); it != r.json.end(); ++it)
    r.fields.emplace_back(it.key(), it.value().is_string() ? it.value().get<std::string>()
                                                           : it.value().dump(-1, ' ', false, Json::error_handler_t::replace));
  return true;
}

std::optional<std::string> ApiRequest::First(const std::string& name) const {
  for (auto& [k, v] : fields)
    if (k == name) return v;
  return std::nullopt;
}

std::optional<std::string> ApiRequest::Last(const std::string& name) const {
  for (auto it = fields.rbegin(); it != fields.rend(); ++it)
    if (it->first == name) return it->second;
  return std::nullopt;
}

std::string ApiRequest::RequireText(const std::string& name) const {
  auto v = First(name);
  if (!v) throw ApiError(kBadField, "缺少参数 " + name);
  // In fields a JSON 5 is already the text "5", so the type can only be checked on json. For a
  // form json is null and this test is skipped.
  if (json.is_object() && json.contains(name) && !json[name].is_string())
    throw ApiError(kBadField, "参数类型错误 " + name);
  return *v;
}

int64_t ApiRequest::RequireInt(const std::string& name) const {
  auto v = First(name);
  if (!v) throw ApiError(kBadField, "缺少参数 " + name);
  if (json.is_object() && json.contains(name)) {
    if (!json[name].is_number_integer()) throw ApiError(kBadField, "参数类型错误 " + name);
    return json[name].get<int64_t>();
  }
  if (!IsDecimal(*v)) throw ApiError(kBadField, "参数类型错误 " + name);
  return std::stoll(*v);
}

std::optional<int64_t> ApiRequest::OptionalInt(const std::string& name) const {
  // Only an absent field gives nullopt; one that is present but no integer still throws.
  if (!First(name)) return std::nullopt;
  return RequireInt(name);
}

void ApiRouter::Add(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
  // Adding a path again through Add puts it back among the routes run in a transaction.
  unlocked_.erase(path);
}

void ApiRouter::AddUnlocked(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
  unlocked_[path] = true;
}

bool ApiRouter::Unlocked(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return unlocked_.count(path) != 0;
}

ApiRouter::Handler ApiRouter::Find(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = routes_.find(path);
  // Returns a copy, so the handler can run without the lock and survives its route being replaced.
  return it == routes_.end() ? Handler() : it->second;
}

std::vector<std::string> ApiRouter::paths() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& [p, h] : routes_) out.push_back(p);
  return out;
}

void RequestJournal::set_capacity(size_t capacity) {
  std::lock_guard lock(mutex_);
  capacity_ = capacity;
  while (requests_.size() > capacity_) requests_.pop_front();
}

size_t RequestJournal::capacity() const {
  std::lock_guard lock(mutex_);
  return capacity_;
}

void RequestJournal::Add(const ApiRequest& r) {
  std::lock_guard lock(mutex_);
  // Without this return the loop below would never end for capacity 0: size() >= 0 always holds,
  // and it would pop an empty deque.
  if (capacity_ == 0) return;
  while (requests_.size() >= capacity_) requests_.pop_front();
  requests_.push_back(r);
}

std::vector<ApiRequest> RequestJournal::all() const {
  std::lock_guard lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

std::vector<ApiRequest> RequestJournal::For(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<ApiRequest> out;
  for (auto& r : requests_)
    if (r.path == path) out.push_back(r);
  return out;
}

void RequestJournal::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace peer
