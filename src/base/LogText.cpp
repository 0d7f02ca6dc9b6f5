/*
 * Builds the time stamps, console lines and file entries of the log facades, and redacts secrets
 * from text. Registered secrets sit in one process-wide list, stored in every form a log may show
 * them. Redact replaces those forms first and then scans for secret key names, masking whatever
 * value follows. Writers never change a published list: under the mutex they copy it, edit the
 * copy and swap the pointer, so a reader can work on its snapshot without the lock.
 */
#include "base/LogText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"

std::string LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "Error";
    case LogLevel::Assert:
      return "Assert";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Log:
      return "Log";
    case LogLevel::Exception:
      return "Exception";
  }
  return "";
}

namespace LogText {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Counts days from 1 March of year 0, so a leap day is the last day of its counted year. Day 0
  // becomes 719468: era 4, day 135080 of the era, year 369 of the era, day 306 of that year, which
  // comes out as 1970/1/1.
  z += 719468;
  // Rounds down for negative days as well, which keeps doe within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  if (m <= 2) ++y;
}

// The mutex guards the pointer `values`, not the vector behind it, which stays unchanged once
// published. `any` lets Redact skip the lock while nothing is registered.
struct SecretList {
  std::mutex mutex;
  std::shared_ptr<const std::vector<std::string>> values = std::make_shared<std::vector<std::string>>();
  std::atomic<bool> any{false};
};

SecretList& Secrets() {
  static SecretList list;
  return list;
}

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The end of a quoted value that starts at `from` (just after its opening quote).
size_t QuotedEnd(const std::string& text, size_t from, char quote, bool escapedQuote) {
  size_t i = from;
  while (i < text.size()) {
    if (escapedQuote) {
      // A value inside an escaped JSON text: it ends at the next \" whose backslash is not itself escaped.
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
        i += 2;
        continue;
      }
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') return i;
      ++i;
      continue;
    }
    // A backslash takes the next character with it, so an escaped quote does not end the value.
    if (text[i] == '\\') {
      i += 2;
      continue;
    }
    if (text[i] == quote) return i;
    ++i;
  }
  // Without a closing quote the value runs to the end of the text, so a cut-off secret is still
  // masked in full.
  return text.size();
}

// Masks the value after a secret key that ends at `p`: `key=v`, `key: v`, `"key":"v"`, `'key': 'v'`,
// `\"key\":\"v\"`, with any blanks around the separator. Gives where scanning goes on.
size_t MaskValueAfter(std::string& text, size_t p) {
  const size_t n = text.size();
  if (p + 1 < n && text[p] == '\\' && text[p + 1] == '"')
    p += 2;
  else if (p < n && (text[p] == '"' || text[p] == '\''))
    ++p;
  while (p < n && IsBlank(text[p])) ++p;
  // A key name without a separator is ordinary prose: "token expired" is left as it is.
  if (p >= n || (text[p] != ':' && text[p] != '=')) return p;
  ++p;
  while (p < n && IsBlank(text[p])) ++p;
  size_t start = p, end = p;
  if (p + 1 < n && text[p] == '\\' && text[p + 1] == '"') {
    start = p + 2;
    end = QuotedEnd(text, start, '"', true);
  } else if (p < n && (text[p] == '"' || text[p] == '\'')) {
    start = p + 1;
    end = QuotedEnd(text, start, text[p], false);
  } else {
    static constexpr std::string_view kEnds = "&,;}]) \t\r\n\"'<>\\";
    while (end < n && kEnds.find(text[end]) == std::string_view::npos) ++end;
  }
  end = std::min(end, n);
  // An empty value is left empty, with no mask inserted.
  if (end <= start) return end;
  text.replace(start, end - start, "***");
  // The replacement may change the text's length, so scanning resumes just after the mask. In
  // "token: abcdef, x" the value spans 7 to 13, the result is "token: ***, x" and 10 is returned.
  return start + 3;
}

void MaskSecretKeys(std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    if (!IsKeyChar(text[i])) {
      ++i;
      continue;
    }
    // Takes the longest run of key characters, so "userToken" or "access_token" is judged as one
    // name.
    size_t end = i;
    while (end < text.size() && IsKeyChar(text[end])) ++end;
    const bool secret = IsSecretKey(std::string_view(text).substr(i, end - i));
    i = secret ? MaskValueAfter(text, end) : end;
  }
}

void Replace(std::string& text, const std::string& secret) {
  if (secret.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(secret, pos)) != std::string::npos) {
    text.replace(pos, secret.size(), "***");
    // Stepping past the mask keeps a secret made of asterisks from matching it again and looping
    // forever.
    pos += 3;
  }
}

// The forms in which a logged text may hold a secret: as it is, escaped once as a
// JSON string (a record logged whole), and escaped twice (such a record inside another).
std::vector<std::string> SecretForms(const std::string& secret) {
  auto escaped = [](const std::string& s) {
    // The replace handler substitutes invalid UTF-8 instead of throwing, so registering arbitrary
    // bytes does not fail here.
    std::string quoted = nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
  };
  std::vector<std::string> forms{secret};
  std::string once = escaped(secret);
  // A secret that needs no escaping has a single form. One like a"b gives three: a"b, a\"b and
  // a\\\"b.
  if (once != secret) {
    forms.push_back(once);
    forms.push_back(escaped(once));
  }
  return forms;
}

}  // namespace

std::string FormatLocal(int64_t utcMillis, int32_t utcOffsetSeconds) {
  // Division truncates toward zero, so a negative remainder takes one second off. With offset 0,
  // -1 ms becomes second -1, and the day correction below turns that into 1969/12/31 23:59:59.
  const int64_t localSeconds = utcMillis / 1000 - (utcMillis % 1000 < 0 ? 1 : 0) + utcOffsetSeconds;
  int64_t days = localSeconds / 86400;
  int64_t secs = localSeconds % 86400;
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lld/%u/%u %d:%02d:%02d", static_cast<long long>(y), m, d,
                static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
  return buf;
}

std::string Now() {
  if (engine::Engine::Exists() && engine::IsMainThread()) {
    auto& clock = engine::Engine::Get().clock();
    const int64_t ms = clock.WallClockMillis();
    return FormatLocal(ms, clock.UtcOffsetSeconds(ms));
  }
  static engine::SystemClock system;
  const int64_t ms = system.WallClockMillis();
  return FormatLocal(ms, system.UtcOffsetSeconds(ms));
}

std::string ConsoleLine(const char* prefix, const std::string& text) { return prefix + Now() + ":" + text; }

// Does no masking itself; LogUtils::OutPutLog passes in texts that are already redacted.
std::string FileEntry(LogLevel level, const std::string& message, const std::string& stackTrace) {
  std::string entry = Now();
  entry += " [";
  entry += LogLevelName(level);
  entry += "] ";
  entry += message;
  entry += '\n';
  entry += stackTrace;
  entry += '\n';
  return entry;
}

std::string ExceptionText(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // The demangler returns malloc'ed memory, hence std::free as the deleter. When it fails, the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string type = (status == 0 && demangled) ? demangled.get() : mangled;
  return type + ": " + e.what();
}

bool IsSecretKey(std::string_view key) {
  std::string lower(key);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("token") != std::string::npos || lower.find("password") != std::string::npos) return true;
  static constexpr std::string_view kOthers[] = {"checkcode", "mobilecode", "openid", "unionid"};
  return std::find(std::begin(kOthers), std::end(kOthers), lower) != std::end(kOthers);
}

std::string Redact(const std::string& text) {
  std::string out = text;
  auto& secrets = Secrets();
  if (secrets.any.load(std::memory_order_acquire)) {
    std::shared_ptr<const std::vector<std::string>> values;
    {
      std::lock_guard lock(secrets.mutex);
      values = secrets.values;
    }
    // Longest first: a secret that holds another is masked whole.
    for (const auto& form : *values) Replace(out, form);
  }
  // Runs even when no secret is registered, so values under secret keys are hidden without any
  // earlier registration.
  MaskSecretKeys(out);
  return out;
}

void RegisterSecret(const std::string& secret) {
  if (secret.empty()) return;
  auto& secrets = Secrets();
  // Held from copy to swap, so two threads registering at once cannot lose each other's entry.
  std::lock_guard lock(secrets.mutex);
  auto next = std::make_shared<std::vector<std::string>>(*secrets.values);
  for (auto& form : SecretForms(secret))
    if (std::find(next->begin(), next->end(), form) == next->end()) next->push_back(std::move(form));
  std::stable_sort(next->begin(), next->end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  secrets.values = next;
  secrets.any.store(true, std::memory_order_release);
}

void UnregisterSecret(const std::string& secret) {
  auto& secrets = Secrets();
  std::lock_guard lock(secrets.mutex);
  auto next = std::make_shared<std::vector<std::string>>(*secrets.values);
  // Erasing keeps the remaining order, so the longest-first rule holds without another sort.
  for (const auto& form : SecretForms(secret)) next->erase(std::remove(next->begin(), next->end(), form), next->end());
  secrets.values = next;
  secrets.any.store(!next->empty(), std::memory_order_release);
}

void ClearSecrets() {
  auto& secrets = Secrets();
  std::lock_guard lock(secrets.mutex);
  // Installs a new empty list; a Redact already running finishes with its old snapshot.
  secrets.values = std::make_shared<std::vector<std::string>>();
  secrets.any.store(false, std::memory_order_release);
}

}  // namespace LogText
