// The player view: facing and tilt, the timings of each action with the
// default tuning, the statuses it shows, its callbacks, restore and following.

#include <gtest/gtest.h>

#include <cmath>

#include "ViewWorld.h"
#include "engine/anim/Animator.h"

namespace viewtest {
namespace {

// Makes player views through MakeView, starts one action at a time and runs frames until its
// callback is noted. Mark sets the zero point for Note, so it must come just before the action
// whose times are compared. MakeView's default object id, 10001, has no tuning record, so the
// expected times follow from the defaults of 0.7 s per cell and 0.3 s per quarter turn. Callbacks
// fire on frames of 1/45 s, which is why the time checks allow two or three frames.
constexpr float kEps = 1e-3f;

TEST(VisionPlayer, InitShowsIdleAndTiltsTheTurningAxis) {
  ViewWorld w;
  VisionPlayer& view = w.MakeView(4, -1);
  EXPECT_EQ(view.status(), PlayerStatus::Idle);
  EXPECT_TRUE(view.isInit());
  // The axis is the up vector tilted by -15 degrees about x.
  EXPECT_NEAR(view.axis().x, 0, kEps);
  // Turning (0, 1, 0) by -15 degrees about x gives y = cos 15 = 0.966 and z = -sin 15 = -0.259.
  EXPECT_NEAR(view.axis().y, std::cos(15 * 3.14159265f / 180), kEps);
  EXPECT_NEAR(view.axis().z, -std::sin(15 * 3.14159265f / 180), kEps);
  // Direction 4, Left, is a turn of -90 degrees about the tilted axis, not about plain up. The
  // fabs below accepts either sign of the same quaternion.
  engine::Quat expected = engine::Quat::AngleAxis(-90, view.axis());
  EXPECT_NEAR(std::fabs(engine::Quat::Dot(view.transform().rotation(), expected)), 1.0f, kEps);
  // Placed facing Left, the model walks towards -x.
  EXPECT_EQ(view.moveTowardsX(), -1);
  EXPECT_EQ(view.moveTowardsY(), 0);
  // The target is two cells to the left, from x = 0.5 to -1.5, with y unchanged.
  view.OnMoveAction({-1.5f, 0.5f, 0}, ErrorCode::Finish, nullptr, w.Note("end"));
  ASSERT_TRUE(w.RunUntilCalled("end"));
  EXPECT_NEAR(view.transform().position().x, -1.5f, kEps);
  EXPECT_NEAR(view.transform().position().y, 0.5f, kEps);
}

TEST(VisionPlayer, MoveWalksSevenTenthsOfASecondPerCellAndLeavesAfterOneCell) {
  ViewWorld w;
  VisionPlayer& view = w.MakeView(1);
  w.Mark();
  // Three cells at 0.7 s each end at 2.1 s. The leave callback comes once, after the first cell at
  // 0.7 s, not when the whole move is over.
  view.OnMoveAction({0.5f, 3.5f, 0}, ErrorCode::Finish, w.Note("leave"), w.Note("end"));
  EXPECT_EQ(view.status(), PlayerStatus::Moving);
  ASSERT_TRUE(w.RunUntilCalled("end"));
  EXPECT_NEAR(w.gameAt["end"], 2.1, 2 * kFrame);
  EXPECT_NEAR(w.gameAt["leave"], 0.7, 2 * kFrame);
  EXPECT_EQ(w.count["leave"], 1);
  EXPECT_EQ(w.count["end"], 1);
  EXPECT_NEAR(view.transform().position().y, 3.5f, kEps);
  EXPECT_EQ(view.status(), PlayerStatus::Idle);
}

struct OutcomeCase {
  ErrorCode code;
  PlayerStatus shown;
};

TEST(VisionPlayer, TheMovesCodeChoosesTheStatusAtTheEnd) {
  // Codes for a blocked or failed move end in Crash. NotArriveTarget leaves the view in Moving,
  // since the move itself picks no final status for it.
  const OutcomeCase cases[] = {{ErrorCode::Finish, PlayerStatus::Idle},
                               {ErrorCode::ArriveTarget, PlayerStatus::Win},
                               {ErrorCode::OutOfRange, PlayerStatus::Crash},
                               {ErrorCode::Obstacles, PlayerStatus::Crash},
                               {ErrorCode::Error, PlayerStatus::Crash},
                               {ErrorCode::NotArriveTarget, PlayerStatus::Moving}};
  for (const auto& c : cases) {
    // A new world per case starts the call counts and the status afresh; with an old "end" count
    // RunUntilCalled would return at once.
    ViewWorld w;
    VisionPlayer& view = w.MakeView(1);
    view.OnMoveAction({0.5f, 1.5f, 0}, c.code, nullptr, w.Note("end"));
    ASSERT_TRUE(w.RunUntilCalled("end"));
    EXPECT_EQ(view.status(), c.shown) << Code::ErrorCodeName(c.code);
  }
}

TEST(VisionPlayer, AMoveOfNoCellIntoAnObstacleCrashesAtOnceAndStillLeavesLater) {
  ViewWorld w;
  VisionPlayer& view = w.MakeView(1);
  w.Mark();
  // The target is the start cell, so there is no walking and the end callback comes within two
  // frames. The leave timer is independent of the distance and still takes the 0.7 s of one cell.
  view.OnMoveAction({0.5f, 0.5f, 0}, ErrorCode::Obstacles, w.Note("leave"), w.Note("end"));
  w.host.Step(2);
  EXPECT_EQ(w.count["end"], 1);
  EXPECT_EQ(view.status(), PlayerStatus::Crash);
  EXPECT_EQ(w.count["leave"], 0);
  ASSERT_TRUE(w.RunUntilCalled("leave"));
  EXPECT_NEAR(w.gameAt["leave"], 0.7, 2 * kFrame);
}

TEST(VisionPlayer, TurnTakesThreeTenthsPerQuarterTurnAndFacesTheNewWay) {
  ViewWorld w;
  VisionPlayer& view = w.MakeView(1);
  w.Mark();
  // The argument counts quarter turns and its sign gives the side, positive being right. Two
  // quarters take 2 * 0.3 = 0.6 s and turn Up into Down.
  view.OnTurnAction(-2, w.Note("end"));
  EXPECT_EQ(view.status(), PlayerStatus::Rotation);
  ASSERT_TRUE(w.RunUntilCalled("end"));
  EXPECT_NEAR(w.gameAt["end"], 0.6, 2 * kFrame);
  EXPECT_EQ(view.moveTowardsX(), 0);
  EXPECT_EQ(view.moveTowardsY(), -1);
  // A finished turn doesn't go back to Idle; the view stays in Rotation until something else
  // changes it.
  EXPECT_EQ(view.status(), PlayerStatus::Rotation);
  w.Mark();
  // A new name is needed because "end" has already been counted, and waiting for it would return
  // before this turn is done.
  view.OnTurnAction(1, w.Note("right"));
  ASSERT_TRUE(w.RunUntilCalled("right"));
  EXPECT_NEAR(w.gameAt["right"], 0.3, 2 * kFrame);
  EXPECT_EQ(view.moveTowardsX(), -1);  // from Down, a quarter turn right faces Left
}

TEST(VisionPlayer, WaitPushAttackPressAndErrorTimings) {
  // endAt is the expected time of the end callback in game seconds after Mark, and after is the
  // status shown at that moment.
  struct Case {
    const char* name;
    std::function<void(VisionPlayer&, ViewWorld&)> start;
    double endAt;
    PlayerStatus after;
  };
  // The sums follow the phases. A step of 0.3 cell at 0.7 s per cell takes 0.21 s. A push adds 2 s
  // for the pushed cell and an attack 1 s for the pose, then the same step time again. Facing
  // down, a push step takes 0.35 s, as for half a cell. The error variants stop after the first
  // step, and a press is three phases of 0.43 s, or 1.29 s.
  const Case cases[] = {
      {"wait 2", [](VisionPlayer& v, ViewWorld& w) { v.OnWaitAction(2, w.Note("end")); }, 2.1, PlayerStatus::Wait},
      {"push",
       [](VisionPlayer& v, ViewWorld& w) { v.OnPushAction(w.Note("blow"), ErrorCode::Finish, 1, w.Note("end")); },
       0.21 + 2 + 0.21, PlayerStatus::Idle},
      {"push facing down",
       [](VisionPlayer& v, ViewWorld& w) { v.OnPushAction(w.Note("blow"), ErrorCode::Finish, 3, w.Note("end")); },
       0.35 + 2 + 0.35, PlayerStatus::Idle},
      {"push error",
       [](VisionPlayer& v, ViewWorld& w) { v.OnPushAction(nullptr, ErrorCode::PushError, 1, w.Note("end")); }, 0.21,
       PlayerStatus::Lose},
      {"attack",
       [](VisionPlayer& v, ViewWorld& w) { v.OnAttackAction(w.Note("blow"), ErrorCode::Finish, w.Note("end")); },
       0.21 + 1 + 0.21, PlayerStatus::Idle},
      {"attack error",
       [](VisionPlayer& v, ViewWorld& w) { v.OnAttackAction(nullptr, ErrorCode::AttackError, w.Note("end")); }, 0.21,
       PlayerStatus::Lose},
      {"press",
       [](VisionPlayer& v, ViewWorld& w) { v.OnPressAction(w.Note("blow"), w.Note("released"), w.Note("end")); },
       3 * 0.43, PlayerStatus::Idle},
      {"error display", [](VisionPlayer& v, ViewWorld& w) { v.OnError(w.Note("end")); }, 0.3, PlayerStatus::Idle},
  };
  for (const auto& c : cases) {
    ViewWorld w;
    VisionPlayer& view = w.MakeView(1);
    engine::Vec3 start = view.transform().position();
    w.Mark();
    c.start(view, w);
    ASSERT_TRUE(w.RunUntilCalled("end")) << c.name;
    // Three frames, about 0.067 s, are allowed because an action has several phases and each may
    // finish a little late.
    EXPECT_NEAR(w.gameAt["end"], c.endAt, 3 * kFrame) << c.name;
    EXPECT_EQ(view.status(), c.after) << c.name;
    // Cases without a blow callback read a count of 0 here and skip the comparison.
    if (w.count["blow"]) {
      EXPECT_LE(w.gameAt["blow"], w.gameAt["end"]) << c.name;
    }
    // The full name is compared, so "push facing down" and "push error", with their other
    // distances, don't enter this branch.
    if (std::string(c.name) == "push") {
      EXPECT_NEAR(w.gameAt["blow"], 0.21, 2 * kFrame);
      EXPECT_NEAR(view.transform().position().y, start.y + 1, kEps);  // one cell on, back on the cell
    }
    if (std::string(c.name) == "attack") {
      EXPECT_NEAR(w.gameAt["blow"], 0.21, 2 * kFrame);
      // An attack steps forward and back again, so the view ends where it began.
      EXPECT_NEAR(view.transform().position().y, start.y, kEps);
    }
    if (std::string(c.name) == "push error") {
      // After a failed push the view stays 0.3 cell forward, as there is no step back.
      EXPECT_NEAR(view.transform().position().y, start.y + 0.3f, kEps);
    }
  }
}

TEST(VisionPlayer, AtDoubleSpeedOnlyTheFirstPressPhaseIsShortened) {
  ViewWorld w;
  VisionPlayer& view = w.MakeView(1);
  w.host.SetTimeScale(2);
  // One frame runs at the new scale before Mark, so the times below are measured with it in force.
  w.host.Step();
  w.Mark();
  view.OnPressAction(w.Note("press"), w.Note("released"), w.Note("end"));
  EXPECT_EQ(view.status(), PlayerStatus::Press);
  ASSERT_TRUE(w.RunUntilCalled("end"));
  // Real time is compared because game time runs twice as fast here. The first phase takes 0.43 /
  // 2 = 0.215 s, while the other two keep 0.43 real seconds each, ending at 0.215 + 0.86 = 1.075
  // s.
  EXPECT_NEAR(w.realAt["press"], 0.215, 2 * kFrame);
  EXPECT_NEAR(w.realAt["released"], 0.215 + 0.43, 3 * kFrame);
  EXPECT_NEAR(w.realAt["end"], 0.215 + 0.86, 3 * kFrame);
  EXPECT_EQ(view.status(), PlayerStatus::Idle);
}

TEST(VisionPlayer, RestoreDuringAMoveDropsItsCallbacksAndPutsTheModelBack) {
  ViewWorld w;
  VisionPlayer& view = w.MakeView(1);
  view.OnMoveAction({0.5f, 3.5f, 0}, ErrorCode::Finish, w.Note("leave"), w.Note("end"));
  // At 0.3 s the move is still in its first cell, so neither the leave at 0.7 s nor the end at 2.1
  // s has happened yet.
  w.host.Advance(0.3);
  // The arguments are position, direction and status; a status of -1 gives Idle, as it does in
  // Init.
  view.Restore({2.5f, 1.5f, 0}, 2, -1);
  EXPECT_NEAR(view.transform().position().x, 2.5f, kEps);
  EXPECT_NEAR(view.transform().position().y, 1.5f, kEps);
  EXPECT_EQ(view.status(), PlayerStatus::Idle);
  // Three seconds go well past both due times, so a timer that survived would be counted, and a
  // walk that went on would shift y.
  w.host.Advance(3);
  EXPECT_EQ(w.count["leave"], 0);
  EXPECT_EQ(w.count["end"], 0);
  EXPECT_NEAR(view.transform().position().y, 1.5f, kEps);
  EXPECT_FALSE(view.isAnimating());
  EXPECT_FALSE(view.isWaiting());
}

TEST(VisionPlayer, StatusChangesDriveTheAnimatorOnlyWhenTheyChange) {
  ViewWorld w;
  engine::SceneObject& o = engine::SceneObject::Create("Player");
  // The animator sits on a child and is in place before the view is added and initialised, so the
  // view can pick it up.
  engine::SceneObject& model = engine::SceneObject::Create("model", &o.transform());
  auto& anim = model.AddComponent<engine::Animator>();
  VisionPlayer& view = o.AddComponent<VisionPlayer>();
  view.Init(1, -1, 10001);
  EXPECT_EQ(view.animator(), &anim);
  EXPECT_EQ(anim.GetInteger("status"), 0);
  // Resets are counted from here, since Init may already have fired the trigger.
  const int resets = anim.TriggerCount("reset");
  view.UpdateToStatus(PlayerStatus::Moving);  // from Idle: no reset
  EXPECT_EQ(anim.TriggerCount("reset"), resets);
  view.UpdateToStatus(PlayerStatus::Crash);  // neither is Idle: reset
  EXPECT_EQ(anim.TriggerCount("reset"), resets + 1);
  EXPECT_EQ(anim.GetInteger("status"), 4);
  view.UpdateToStatus(PlayerStatus::Crash);  // the same again: nothing
  EXPECT_EQ(anim.TriggerCount("reset"), resets + 1);
  // The number 4 is Crash, so this overload must also see that nothing changes.
  view.UpdateToStatus(4);
  EXPECT_EQ(anim.TriggerCount("reset"), resets + 1);
  view.UpdateToStatus(PlayerStatus::Idle);  // to Idle: reset
  EXPECT_EQ(anim.TriggerCount("reset"), resets + 2);
  view.OnNotArriveTarget();
  EXPECT_EQ(view.status(), PlayerStatus::Lose);
}

TEST(VisionPlayer, FollowsADeckInTheLatePassKeepingItsDepth) {
  ViewWorld w;
  // The view's depth of -2 differs from the deck's 7, so copying the deck's whole position would
  // fail the z check.
  VisionPlayer& view = w.MakeView(1, -1, 10001, {0.5f, 0.5f, -2});
  engine::SceneObject& deck = engine::SceneObject::Create("Deck");
  deck.transform().set_position({3, 4, 7});
  view.SetFllow(&deck.transform());
  w.host.Step();
  EXPECT_NEAR(view.transform().position().x, 3, kEps);
  EXPECT_NEAR(view.transform().position().y, 4, kEps);
  EXPECT_NEAR(view.transform().position().z, -2, kEps);
  // Null ends the following, and the view stays where the deck last took it.
  view.SetFllow(nullptr);
  deck.transform().set_position({9, 9, 0});
  w.host.Step();
  EXPECT_NEAR(view.transform().position().x, 3, kEps);
}

TEST(VisionPlayer, TheTuningRecordOfTheObjectIdReplacesTheDefaults) {
  ViewWorld w;
  VisionPlayer& shipped = w.MakeView(1, -1, 10002);  // the shipped asset has a record for the bird
  EXPECT_FLOAT_EQ(shipped.moveSpeed, 0.5f);
  EXPECT_FLOAT_EQ(shipped.rotateSpeed, 0.25f);
  // Made after the bird's view in the same world, this one must still get the defaults, so a
  // record may change just its own view.
  VisionPlayer& none = w.MakeView(1, -1, 10001);
  EXPECT_FLOAT_EQ(none.moveSpeed, 0.7f);
  EXPECT_FLOAT_EQ(none.pushSpeed, 2.0f);
  EXPECT_FLOAT_EQ(none.GetPushSpeed(), 2.0f);
  EXPECT_FLOAT_EQ(none.pressDelayTime, 0.43f);
  EXPECT_FLOAT_EQ(none.m_MoveStep, 0.3f);
  EXPECT_FLOAT_EQ(none.m_AngleAxis, -15.0f);
}

TEST(VisionPlayer, DestroyRemovesTheObjectAndLateTimersDoNotCallIntoIt) {
  ViewWorld w;
  VisionPlayer& view = w.MakeView(1);
  // The Ref outlives the object and turns false when it is gone. The plain view reference must not
  // be used after the frames below.
  engine::Ref<engine::SceneObject> object(&view.sceneObject());
  view.OnWaitAction(1, w.Note("end"));
  view.Destroy();
  // Two seconds pass the one-second wait, so a timer still alive would have called back.
  w.host.Advance(2);
  EXPECT_FALSE(object);
  EXPECT_EQ(w.count["end"], 0);
}

}  // namespace
}  // namespace viewtest
