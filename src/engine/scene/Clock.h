#pragma once
// Time sources. No engine or feature code reads the system clock directly.

#include <cstdint>
#include <functional>

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  // Monotonic seconds since an arbitrary origin.
  virtual double MonotonicSeconds() = 0;
  // Wall clock: milliseconds since 1970-01-01 00:00 UTC.
  virtual int64_t WallClockMillis() = 0;
  // The same wall clock in microseconds.
  virtual int64_t WallClockMicros() { return WallClockMillis() * 1000; }
  // Offset of the device's local time zone from UTC at the given instant, in seconds.
  virtual int32_t UtcOffsetSeconds(int64_t utcMillis) = 0;
  // Called by the engine at the start of each frame (a manual clock steps here).
  virtual void OnFrameBegin() {}
};

// The real clocks of the machine; the local zone is the process's.
class SystemClock final : public IClock {
 public:
  double MonotonicSeconds() override;
  int64_t WallClockMillis() override;
  int64_t WallClockMicros() override;
  int32_t UtcOffsetSeconds(int64_t utcMillis) override;
};

// A clock that moves only when told: by a fixed step at each frame (1/45 s unless
// set), by Advance, and with the wall clock warpable on its own.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(double frameStep = 1.0 / 45.0, int64_t wallStartMillis = 1767225600000 /* 2026-01-01 */);
  double MonotonicSeconds() override { return mono_; }
  int64_t WallClockMillis() override;
  int64_t WallClockMicros() override;
  int32_t UtcOffsetSeconds(int64_t utcMillis) override;
  void OnFrameBegin() override;

  void set_frameStep(double s) { step_ = s; }
  double frameStep() const { return step_; }
  // Moves both clocks forward (the next frame sees the whole advance as its raw delta).
  void Advance(double seconds);
  // Moves only the wall clock (time spent in the background, a changed device clock).
  void WarpWallClock(int64_t deltaMillis) { wallMs_ += static_cast<double>(deltaMillis); }
  void SetWallClock(int64_t millis) { wallMs_ = static_cast<double>(millis); }
  // A fixed zone (seconds east of UTC) or a rule by instant (for zones with daylight saving).
  void SetUtcOffset(int32_t seconds);
  void SetTimeZone(std::function<int32_t(int64_t utcMillis)> rule) { zone_ = std::move(rule); }

 private:
  double step_;
  double mono_ = 0;
  double wallMs_;
  std::function<int32_t(int64_t)> zone_;
};

}  // namespace engine
