// Programs on a small level with the book character's own template and view:
// the result codes, the game time the start delays and the view's durations
// give, the same run at double speed in half the real time, and the status
// the view shows at the end.

#include <gtest/gtest.h>

#include "../code/ProgramText.h"
#include "../role/PlayerWorld.h"
#include "engine/scene/Time.h"
#include "puzzle/vision/VisionPlayerVariants.h"

namespace viewtest {
namespace {

using namespace playertest;
using namespace mirvex_test::text;
using Vision::PlayerStatus;
using Vision::VisionPlayerBooker;
constexpr double kFrame = 1.0 / 45.0;

std::string Main(std::initializer_list<std::string> subs) { return Program({Func("main", subs)}); }

// 4 x 4: the book character at (0, 0) facing up, the target at (1, 2), a wall at (2, 0).
const std::string kFixture = MapJson(4, 4, {{BOOKER, 0, 0, 1}, {TARGET, 1, 2}, {WALL, 2, 0}});

struct Timed {
  World::Run run;
  double game = 0, real = 0;
  VisionPlayerBooker* view = nullptr;
};

Timed RunOnFixture(World& w, const std::string& program, float speed = 1) {
  auto player = w.Load(kFixture, false);
  Timed t;
  if (!player) return t;
  t.view = dynamic_cast<VisionPlayerBooker*>(player->iPlayer());
  w.host.SetTimeScale(speed);
  w.host.Step();
  double g0 = engine::Time::timeAsDouble(), r0 = engine::Time::unscaledTimeAsDouble();
  t.run = w.RunProgram(program, 4000, false);
  t.game = engine::Time::timeAsDouble() - g0;
  t.real = engine::Time::unscaledTimeAsDouble() - r0;
  return t;
}

TEST(LevelRun, TheFixtureSolutionArrivesAtTheTimeTheDelaysAndTheViewGive) {
  const std::string program = Main({Move(2), Turn(1), Move(1)});
  // Three statements: 3 x 0.3 s start delay, 2 x 0.7 s walking, one quarter turn
  // of 0.3 s, 1 x 0.7 s walking; each end is seen on the frame after it.
  const double expected = 3 * 0.3 + 2 * 0.7 + 0.3 + 0.7;
  double realAtOne = 0;
  {
    World w;
    Timed t = RunOnFixture(w, program);
    ASSERT_TRUE(t.view);
    EXPECT_EQ(t.run.code, ErrorCode::ArriveTarget);
    EXPECT_NEAR(t.game, expected, 6 * kFrame);
    EXPECT_EQ(t.view->status(), PlayerStatus::Win);
    realAtOne = t.real;
  }
  World w;
  Timed t = RunOnFixture(w, program, 2);
  EXPECT_EQ(t.run.code, ErrorCode::ArriveTarget);
  EXPECT_NEAR(t.game, expected, 6 * 2 * kFrame);  // a frame is 2/45 s of game time
  EXPECT_NEAR(t.real, realAtOne / 2, 4 * kFrame);
}

TEST(LevelRun, FailedActionsEndTheRunWithTheirCodes) {
  struct Case {
    const char* name;
    std::string program;
    ErrorCode code;
    PlayerStatus shown;
  };
  const Case cases[] = {
      {"wall ahead", Main({Turn(1), Move(1), Move(1)}), ErrorCode::Obstacles, PlayerStatus::Crash},
      {"leaving the map", Main({Turn(-1), Move(1)}), ErrorCode::OutOfRange, PlayerStatus::Crash},
      {"push with nothing in front", Main({Record(6, "BehaviorPush", Player())}), ErrorCode::PushError,
       PlayerStatus::Lose},
      {"attack without a monster", Main({Record(8, "BehaviorAttack", Player())}), ErrorCode::AttackError,
       PlayerStatus::Lose},
      {"not reaching the target", Main({Move(1)}), ErrorCode::NotArriveTarget, PlayerStatus::Lose},
  };
  for (const auto& c : cases) {
    World w;
    Timed t = RunOnFixture(w, c.program);
    ASSERT_TRUE(t.view) << c.name;
    EXPECT_TRUE(t.run.over) << c.name;
    EXPECT_EQ(t.run.code, c.code) << c.name;
    EXPECT_EQ(t.view->status(), c.shown) << c.name;
  }
}

TEST(LevelRun, AResetPutsTheViewBackAndTheRetryRunsAgain) {
  World w;
  Timed first = RunOnFixture(w, Main({Move(1)}));
  ASSERT_TRUE(first.view);
  EXPECT_EQ(first.run.code, ErrorCode::NotArriveTarget);
  Map::MapHelper::Restore();
  ExecutionMgr::Singleton().Restore();
  EXPECT_EQ(first.view->status(), PlayerStatus::Idle);
  EXPECT_NEAR(first.view->transform().position().y, 0.5f, 1e-3f);
  auto run = w.RunProgram(Main({Move(2), Turn(1), Move(1)}), 4000, false);
  EXPECT_EQ(run.code, ErrorCode::ArriveTarget);
}

}  // namespace
}  // namespace viewtest
