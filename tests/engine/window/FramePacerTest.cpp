// Frame deadlines: a loop on time sleeps to the next period, a late frame is
// made up by a shorter wait, and a loop far behind starts again from now.

#include <gtest/gtest.h>

#include "engine/window/FramePacer.h"

namespace engine::test {
namespace {

TEST(FramePacer, WaitsForTheNextDeadlineAndNeverCatchesUpInABurst) {
  constexpr double kPeriod = 1.0 / 45;
  struct Step {
    double frameEnds;  // when the frame's work ended, seconds after the start
    double wait;       // how long to sleep then
  };
  const Step steps[] = {
      {0.005, kPeriod - 0.005},             // on time: to the end of the period
      {kPeriod + 0.030, 0.0},               // late by more than its period: no sleep
      {kPeriod + 0.031, 3 * kPeriod - (kPeriod + 0.031)},  // back on the grid: to the next deadline
      {1.0, 0.0},                           // far behind: no sleep, and the grid restarts from now
      {1.001, kPeriod - 0.001},
  };
  FramePacer pacer(0.0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frameEnds);
    EXPECT_NEAR(pacer.Wait(s.frameEnds, kPeriod), s.wait, 1e-9);
  }
}

}  // namespace
}  // namespace engine::test
