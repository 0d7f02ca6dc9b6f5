#include "config/LogText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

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
  // Reached only by a value outside the named levels, such as a cast integer.
  return "";
}

namespace LogText {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Counts from 0000-03-01, so a counted year starts in March and a leap day falls at its end. Day
  // 0 becomes 719468: era 4, day 135080 of the era, year 369 of it and day 306 of that year, which
  // gives month 1, day 1, and 1969 raised to 1970.
  z += 719468;
  // Division rounds towards zero, so a negative z is lowered first to land in the era below: -1
  // gives era -1 and day 146096 in it.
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

// The mutex guards the pointer `values`. A published vector is not changed afterwards, so a reader
// may walk its copy without the lock. The flag `any` lets Redact skip the lock while nothing is
// registered.
struct SecretList {
  std::mutex mutex;
  std::shared_ptr<const std::vector<std::string>> values = std::make_shared<std::vector<std::string>>();
  std::atomic<bool> any{false};
};

SecretList& Secrets() {
  static SecretList list;
  return list;
}

void MaskFieldValues(std::string& text, const std::string& marker, const std::string& terminators) {
  size_t pos = 0;
  while ((pos = text.find(marker, pos)) != std::string::npos) {
    const size_t start = pos + marker.size();
    size_t end = text.find_first_of(terminators, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) text.replace(start, end - start, "***");
    pos = start + 3;
  }
}

}  // namespace

std::string FormatLocal(int64_t utcMillis, int32_t utcOffsetSeconds) {
  // Rounds down for instants before 1970: -1 ms at offset 0 is second -1, which becomes day -1 and
  // second 86399 below, so 1969/12/31 23:59:59.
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
  // The demangler returns a malloc'd buffer, hence std::free as the deleter; when it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string type = (status == 0 && demangled) ? demangled.get() : mangled;
  return type + ": " + e.what();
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
    for (const auto& secret : *values) {
      if (secret.empty()) continue;
      size_t pos = 0;
      while ((pos = out.find(secret, pos)) != std::string::npos) {
        out.replace(pos, secret.size(), "***");
        pos += 3;
      }
    }
  }
  if (out.find("token") != std::string::npos) {
    MaskFieldValues(out, "token=", "&; \t\r\n\"'");
    MaskFieldValues(out, "\"token\":\"", "\"");
    MaskFieldValues(out, "\"token\": \"", "\"");
  }
  return out;
}

void RegisterSecret(const std::string& secret) {
  if (secret.empty()) return;
  auto& secrets = Secrets();
  std::lock_guard lock(secrets.mutex);
  auto next = std::make_shared<std::vector<std::string>>(*secrets.values);
  if (std::find(next->begin(), next->end(), secret) == next->end()) next->push_back(secret);
  secrets.values = next;
  secrets.any.store(true, std::memory_order_release);
}

void UnregisterSecret(const std::string& secret) {
  auto& secrets = Secrets();
  std::lock_guard lock(secrets.mutex);
  auto next = std::make_shared<std::vector<std::string>>(*secrets.values);
  next->erase(std::remove(next->begin(), next->end(), secret), next->end());
  secrets.values = next;
  secrets.any.store(!next->empty(), std::memory_order_release);
}

void ClearSecrets() {
  auto& secrets = Secrets();
  std::lock_guard lock(secrets.mutex);
  secrets.values = std::make_shared<std::vector<std::string>>();
  secrets.any.store(false, std::memory_order_release);
}

}  // namespace LogText
