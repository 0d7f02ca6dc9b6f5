/*
 * Reads time either from the machine's clocks or from counters held in memory. The manual clock
 * keeps its wall time as fractional milliseconds, so steps of 1/45 s (22.22 ms) add up without
 * losing the fraction at each frame; it is cut off only when read.
 */
#include "engine/scene/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

double SystemClock::MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::WallClockMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::WallClockMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::UtcOffsetSeconds(int64_t utcMillis) {
  std::time_t t = static_cast<std::time_t>(utcMillis / 1000);
  std::tm local{};
  // localtime_r fills the caller's own buffer, so threads don't share a static one; tm_gmtoff
  // already includes daylight saving.
  localtime_r(&t, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

ManualClock::ManualClock(double frameStep, int64_t wallStartMillis)
    : step_(frameStep), wallMs_(static_cast<double>(wallStartMillis)) {}

int64_t ManualClock::WallClockMillis() { return static_cast<int64_t>(wallMs_); }

int64_t ManualClock::WallClockMicros() { return static_cast<int64_t>(std::floor(wallMs_ * 1000.0)); }

// Until a zone is set, local time equals UTC.
int32_t ManualClock::UtcOffsetSeconds(int64_t utcMillis) { return zone_ ? zone_(utcMillis) : 0; }

void ManualClock::SetUtcOffset(int32_t seconds) {
  zone_ = [seconds](int64_t) { return seconds; };
}

void ManualClock::OnFrameBegin() {
  mono_ += step_;
  wallMs_ += step_ * 1000.0;
}

void ManualClock::Advance(double seconds) {
  mono_ += seconds;
  wallMs_ += seconds * 1000.0;
}

}  // namespace engine
