#pragma once
// Keeps a loop at a frame rate without busy waiting: each frame has a
// deadline one period after the last one's; the loop sleeps until it. A loop
// that fell behind by more than a frame starts again from now instead of
// running a burst of frames to catch up.

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(double now) : deadline_(now) {}
  // Seconds to sleep after a frame that ended at `now`, for frames `period` apart.
  double Wait(double now, double period) {
    deadline_ += period;
    if (deadline_ < now - period) deadline_ = now;
    return deadline_ > now ? deadline_ - now : 0.0;
  }

 private:
  double deadline_;
};

}  // namespace engine
