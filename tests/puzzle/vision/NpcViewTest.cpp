// The monster view's statuses, facing and hit sequence, the deck's physics
// callback, the shark's swim and the scenery's random starts.

#include <gtest/gtest.h>

#include "ViewWorld.h"
#include "config/Global.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "puzzle/vision/Scenery.h"
#include "puzzle/vision/VisionNpcMonster.h"

namespace viewtest {
namespace {

// Loads prefabs by path into a fresh headless ViewWorld, advances its clock and compares what the
// views show with the expected times and angles. Monster() gives the monster tests their view, or
// null when the prefab or its component is missing, so those tests assert it first. Timed checks
// add up successive Advance calls, so changing one wait shifts the checks after it. The
// random-start tests share the static startSecList, which outlives a ViewWorld, so they clear it
// on entry and on exit.
constexpr float kEps = 1e-3f;

VisionNpcMonster* Monster(ViewWorld&) {
  engine::SceneObject* o = Client::RBlueprint::Instantiate("Kelmarks/Npc/SnowMonster", nullptr);
  return o ? o->GetComponent<VisionNpcMonster>() : nullptr;
}

TEST(VisionNpcMonster, TwoBlowsInQuickSuccessionShowOneHit) {
  ViewWorld w;
  VisionNpcMonster* m = Monster(w);
  ASSERT_TRUE(m && m->animator());
  int hits = 0, deathChecks = 0;
  m->BeAttack([&] { ++hits; }, [&] { ++deathChecks; });
  // The second blow lands at 0.3 s, before the first sequence's hit at 0.7 s. At 0.9 s in total
  // the first hit would be overdue, so a count of 0 shows that it was dropped. The second hit is
  // due at 0.3 + 0.7 = 1.0 s and is seen at 1.05 s.
  w.host.Advance(0.3);
  m->BeAttack([&] { ++hits; }, [&] { ++deathChecks; });
  w.host.Advance(0.6);
  EXPECT_EQ(hits, 0);  // the first sequence was stopped
  EXPECT_EQ(m->status(), NpcAnimStatus::Idle);
  w.host.Advance(0.15);
  EXPECT_EQ(hits, 1);  // 0.7 s after the second blow
  EXPECT_EQ(m->status(), NpcAnimStatus::Beat);
  EXPECT_EQ(m->animator()->GetInteger("status"), 2);
  w.host.Advance(0.8);
  // A count of 1 rather than 2 shows that the stopped sequence lost its death check as well as its
  // hit.
  EXPECT_EQ(deathChecks, 1);
  // A blow while Beat shows Idle first; Restore stops the sequence.
  m->BeAttack([&] { ++hits; }, nullptr);
  EXPECT_EQ(m->status(), NpcAnimStatus::Idle);
  m->Restore();
  // One second is longer than the 0.7 s before a hit, so a surviving sequence would have raised
  // the count to 2.
  w.host.Advance(1);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(m->isHitRunning());
}

TEST(VisionNpcMonster, TurnsTheRootButKeepsTheHeartsUnturned) {
  ViewWorld w;
  VisionNpcMonster* m = Monster(w);
  ASSERT_TRUE(m);
  // Direction 2 gives (2 - 1) * 90 = 90 degrees about y, and status 1 reads back as Move.
  m->Init(2, 1);
  EXPECT_EQ(m->status(), NpcAnimStatus::Move);
  EXPECT_NEAR(m->transform().localEulerAngles().y, 90, kEps);
  engine::Transform* hp = m->transform().Find("HP");
  ASSERT_TRUE(hp);
  // eulerAngles is the world angle, so 0 means that HP cancels the root's 90 degrees. The fmod
  // turns a reading of 360 into 0.
  EXPECT_NEAR(std::fmod(hp->eulerAngles().y + 360.0f, 360.0f), 0, 0.01f);
  m->Rotate(4, true);  // in the map editor the model turns instead
  EXPECT_NEAR(m->transform().localEulerAngles().y, 0, kEps);
  engine::Transform* model = m->transform().Find("model");
  ASSERT_TRUE(model);
  // Direction 4 gives (4 - 1) * 90 = 270 degrees, now on the model child while the root goes back
  // to 0.
  EXPECT_NEAR(model->localEulerAngles().y, 270, kEps);
}

TEST(VisionNpcDeck, CallsItsFunctionInEachPhysicsStep) {
  ViewWorld w;
  engine::SceneObject* o = Client::RBlueprint::Instantiate("Kelmarks/Npc/Deck", nullptr);
  ASSERT_TRUE(o);
  auto* deck = o->GetComponent<VisionNpcDeck>();
  ASSERT_TRUE(deck);
  int steps = 0;
  deck->Init([&] { ++steps; });
  w.host.Advance(1.0);
  // Frames come at 45 a second and physics at 50, so some frames run two steps. The margin of 2
  // covers a step falling on either side of the end.
  EXPECT_NEAR(steps, 50, 2);  // 50 physics steps a second
}

TEST(SharkSwim, CrossesTheScreenAndComesBackFromTheLeft) {
  ViewWorld w;
  engine::SceneObject& camObj = engine::SceneObject::Create("Main Camera");
  camObj.set_tag("MainCamera");
  auto& cam = camObj.AddComponent<engine::Camera>();
  // Half the height is 5, so half the width is 5 * 1.775 = 8.875 and the full width 17.75. The
  // expected speed of 0.01775 per frame is a thousandth of that width, and maxX comes to 10.875.
  cam.set_orthographicSize(5);
  cam.set_aspect(1.775f);
  engine::SceneObject* o = Client::RBlueprint::Instantiate("Kelmarks/Scenery/Shark", nullptr);
  ASSERT_TRUE(o);
  auto* shark = o->GetComponent<Client::Game::SharkSwim>();
  ASSERT_TRUE(shark);
  w.host.Step();
  // The expected numbers hold just for this camera's size, so the test skips before comparing when
  // another camera is the main one.
  if (engine::Camera::main() != &cam) GTEST_SKIP() << "the main camera is found another way";
  EXPECT_NEAR(shark->SPD_X, 0.01775f, 1e-4f);
  EXPECT_NEAR(shark->maxX, 1 + 8.875f + 1, kEps);
  float x0 = o->transform().position().x;
  w.host.Step();
  EXPECT_NEAR(o->transform().position().x - x0, 0.01775f, 1e-4f);
  // Placing the shark on the right limit makes the next frame wrap it. The height of 2 must
  // survive the jump to minX.
  o->transform().set_position({shark->maxX, 2, 0});
  w.host.Step();
  EXPECT_NEAR(o->transform().position().x, shark->minX, kEps);
  EXPECT_NEAR(o->transform().position().y, 2, kEps);
}

TEST(SkeletonRandomStart, StartsCloseTimesApartAndWrapsAtTheEnd) {
  using Client::Game::SkeletonRandomStart;
  SkeletonRandomStart::ClearList();
  // The second argument is a percentage of the length: 2.0 * 50 / 100 = 1.0. With an empty list
  // nothing moves the pick.
  EXPECT_NEAR(SkeletonRandomStart::PickStart(2.0f, 50), 1.0f, kEps);
  SkeletonRandomStart::startSecList = {1.0f};
  EXPECT_NEAR(SkeletonRandomStart::PickStart(2.0f, 52), 1.1f, kEps);  // 1.04 is within 0.1 s of 1.0
  SkeletonRandomStart::startSecList = {1.95f};
  EXPECT_NEAR(SkeletonRandomStart::PickStart(2.0f, 97) + 0, 0.05f, kEps);  // 1.94 -> 2.05 -> 0.05
  // List order matters: 1.0 meets the first entry and becomes 1.1, which then meets the second
  // entry and becomes 1.2.
  SkeletonRandomStart::startSecList = {1.0f, 1.1f};
  EXPECT_NEAR(SkeletonRandomStart::PickStart(2.0f, 50), 1.2f, kEps);  // each later comparison uses the new time
  SkeletonRandomStart::ClearList();
  EXPECT_TRUE(SkeletonRandomStart::startSecList.empty());
}

TEST(SkeletonRandomStart, EachSceneryObjectRecordsItsStart) {
  ViewWorld w;
  using Client::Game::SkeletonRandomStart;
  SkeletonRandomStart::ClearList();
  // A fixed seed makes the picks the same in every run.
  Client::Global::Srand.Seed(7);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Client::RBlueprint::Instantiate("Kelmarks/Scenery/SnowTree", nullptr));
  w.host.Step(2);
  ASSERT_EQ(SkeletonRandomStart::startSecList.size(), 3u);
  for (float t : SkeletonRandomStart::startSecList) {
    EXPECT_GE(t, 0.0f);
    EXPECT_LE(t, 2.0f);
  }
  SkeletonRandomStart::ClearList();
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

TEST(CommonPlaySkeltonAnim, QueuesItsListOnTrackOneAndLoopsTheLast) {
  ViewWorld w;
  engine::SceneObject* o = Client::RBlueprint::Instantiate("Kelmarks/Scenery/StarShowAnim", nullptr);
  ASSERT_TRUE(o);
  auto* graphic = o->GetComponent<engine::SkeletonGraphic>();
  ASSERT_TRUE(graphic);
  auto& state = graphic->animationState();
  std::vector<std::pair<std::string, bool>> queued;
  // The first animation may already be playing and so have left the queue. Reading the current
  // entry and then the queue gives the full list in playing order.
  if (auto cur = state.GetCurrent(1)) queued.emplace_back(cur->animationName(), cur->loop());
  for (const auto& e : state.Queue(1)) queued.emplace_back(e->animationName(), e->loop());
  EXPECT_EQ(queued, (std::vector<std::pair<std::string, bool>>{{"show", false}, {"idle", true}}));
  // One second is enough for the non-looping "show" to end and hand the track to "idle".
  w.host.Advance(1.0);
  ASSERT_TRUE(state.GetCurrent(1));
  EXPECT_EQ(state.GetCurrent(1)->animationName(), "idle");
}

}  // namespace
}  // namespace viewtest
