// The player characters' own views made from their templates: walking sounds,
// faces, the sword, the turn towards the viewer, the mushroom's texture, the
// home character's status rule; and the tuning records' lookup.

#include <gtest/gtest.h>

#include "ViewWorld.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Texture2D.h"
#include "puzzle/vision/DataAssets.h"
#include "puzzle/vision/VisionPlayerVariants.h"

namespace viewtest {
namespace {

// Allowed shortfall of the quaternion dot product from 1. The dot is the cosine of half the angle
// between two rotations, so 0.999 accepts about 5 degrees of error.
constexpr float kEps = 1e-3f;

// Gives an empty string for a missing material or texture, so a lost face fails the name
// comparison instead of dereferencing null.
std::string FaceOf(engine::Material* m) {
  engine::Texture2D* t = m ? m->mainTexture() : nullptr;
  return t ? t->name() : std::string();
}

// Compares with a half turn about the view's own axis. The absolute value matters because q and -q
// are the same rotation, and the dot product of the two is -1.
bool FacesViewer(const VisionPlayer& v) {
  return std::fabs(engine::Quat::Dot(v.transform().rotation(), engine::Quat::AngleAxis(180, v.axis()))) > 1 - kEps;
}

// FromTemplate runs Init with status -1, and the animator's status parameter must still read 0
// afterwards.
TEST(VisionPlayerBooker, TheTemplateGivesTheHeadMaterialAndAHiddenSword) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerBooker>("Kelmarks/Model/BookerPlayer");
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->jianObj());
  EXPECT_FALSE(view->jianObj()->activeSelf());
  ASSERT_TRUE(view->material());
  EXPECT_EQ(FaceOf(view->material()), "head_normal");
  ASSERT_TRUE(view->animator());
  EXPECT_EQ(view->animator()->GetInteger("status"), 0);
}

TEST(VisionPlayerBooker, TheWalkingSoundStartsWithEachMoveAndStopsWhenTheTurnBegins) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerBooker>("Kelmarks/Model/BookerPlayer");
  ASSERT_TRUE(view);
  view->OnMoveAction({0.5f, 1.5f, 0}, ErrorCode::Finish, nullptr, w.Note("move1"));
  // Holds a handle of the test's own, because the view gives up its source when the turn begins
  // and moveSource() could no longer show whether the old sound stopped.
  engine::Ref<engine::AudioSource> first(view->moveSource());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isPlaying());
  ASSERT_TRUE(w.RunUntilCalled("move1"));
  view->OnTurnAction(1, w.Note("turn"));
  EXPECT_FALSE(view->moveSource());
  // Either outcome is accepted: the source object is gone, or it still exists but is silent.
  EXPECT_TRUE(!first || !first->isPlaying());
  ASSERT_TRUE(w.RunUntilCalled("turn"));
  // The turn left moveSource() null, so a source found here must come from this second move.
  view->OnMoveAction({1.5f, 1.5f, 0}, ErrorCode::Finish, nullptr, w.Note("move2"));
  ASSERT_TRUE(view->moveSource());
  EXPECT_TRUE(view->moveSource()->isPlaying());
}

TEST(VisionPlayerBooker, ARunWithoutTheTargetShowsTheSadFaceTowardsTheViewer) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerBooker>("Kelmarks/Model/BookerPlayer");
  ASSERT_TRUE(view);
  // Init subscribed the view to this event, so raising it by hand gives the end of a run without a
  // map or program. Unlike after a crash, the turn to the viewer is already done when Raise
  // returns.
  ExecutionMgr::Singleton().onNotArriveTarget.Raise();
  EXPECT_EQ(view->status(), PlayerStatus::Lose);
  EXPECT_EQ(FaceOf(view->material()), "head_sad");
  EXPECT_TRUE(FacesViewer(*view));
  view->UpdateToStatus(PlayerStatus::Win);
  EXPECT_EQ(FaceOf(view->material()), "head_smile");
}

TEST(VisionPlayerBooker, TheFaceFollowsEachStatusAlsoWhenItsTextureWasTakenMeanwhile) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerBooker>("Kelmarks/Model/BookerPlayer");
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->material());
  view->UpdateToStatus(PlayerStatus::Win);
  EXPECT_EQ(FaceOf(view->material()), "head_smile");
  view->UpdateToStatus(PlayerStatus::Moving);
  // Repeating a status must leave its face in place.
  view->UpdateToStatus(PlayerStatus::Moving);
  EXPECT_EQ(FaceOf(view->material()), "head_normal");
  view->material()->set_mainTexture(nullptr);  // another hand on the material
  // The status is Moving before and after this call, so the face cannot be skipped on the ground
  // that the status is unchanged. The material's actual texture has to be put back.
  view->UpdateToStatus(PlayerStatus::Moving);
  EXPECT_EQ(FaceOf(view->material()), "head_normal");
  view->UpdateToStatus(PlayerStatus::Win);
  EXPECT_EQ(FaceOf(view->material()), "head_smile");
}

TEST(VisionPlayerBooker, ACrashTurnsToTheViewerOneSecondLater) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerBooker>("Kelmarks/Model/BookerPlayer");
  ASSERT_TRUE(view);
  // The dizzy face appears at once but the turn waits. The two advances bracket the delay: no turn
  // at 0.9 s, turned at 1.1 s.
  view->UpdateToStatus(PlayerStatus::Crash);
  EXPECT_EQ(FaceOf(view->material()), "head_dizzy");
  EXPECT_FALSE(FacesViewer(*view));
  w.host.Advance(0.9);
  EXPECT_FALSE(FacesViewer(*view));
  w.host.Advance(0.2);
  EXPECT_TRUE(FacesViewer(*view));
}

TEST(VisionPlayerBooker, TheSwordShowsOnlyWhileAttacking) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerBooker>("Kelmarks/Model/BookerPlayer");
  ASSERT_TRUE(view && view->jianObj());
  // Starts false, so the later check also fails if the blow callback is never called.
  bool shownAtBlow = false;
  // The sword is sampled inside the blow callback, which proves that it is already visible when
  // the blow lands and not just some frames later.
  view->OnAttackAction([&] { shownAtBlow = view->jianObj()->activeSelf(); }, ErrorCode::Finish, w.Note("end"));
  EXPECT_FALSE(view->jianObj()->activeSelf());  // the approach
  w.host.Advance(0.5);
  EXPECT_TRUE(shownAtBlow);
  EXPECT_TRUE(view->jianObj()->activeSelf());  // the pose
  // 1.3 s after the start the attack is in its last phase: the status is back to Moving and the
  // sword is hidden, although the end callback may still be pending.
  w.host.Advance(0.8);
  EXPECT_EQ(view->status(), PlayerStatus::Moving);  // the step back
  EXPECT_FALSE(view->jianObj()->activeSelf());
  ASSERT_TRUE(w.RunUntilCalled("end"));
}

TEST(VisionPlayerBooker, DestroyedViewsLeaveTheRunsEvent) {
  ViewWorld w;
  // Counts are compared with this starting value, so the test does not depend on the event having
  // no other handlers.
  const size_t before = ExecutionMgr::Singleton().onNotArriveTarget.HandlerCount();
  auto* view = w.FromTemplate<VisionPlayerBooker>("Kelmarks/Model/BookerPlayer");
  ASSERT_TRUE(view);
  EXPECT_EQ(ExecutionMgr::Singleton().onNotArriveTarget.HandlerCount(), before + 1);
  view->Init(1, -1, 10001);  // a second Init does not subscribe again
  EXPECT_EQ(ExecutionMgr::Singleton().onNotArriveTarget.HandlerCount(), before + 1);
  view->Destroy();
  // The handler count is read after a frame has run, which gives the destruction time to take
  // effect.
  w.host.Step();
  EXPECT_EQ(ExecutionMgr::Singleton().onNotArriveTarget.HandlerCount(), before);
  ExecutionMgr::Singleton().onNotArriveTarget.Raise();  // nothing calls into the destroyed view
}

TEST(VisionPlayerMushroom, TheSadTextureShowsOnlyWhileIdleSad) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerMushroom>("Kelmarks/Model/MoguPlayer", 1, 10003);
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->material());
  EXPECT_EQ(FaceOf(view->material()), "mogu_col");
  // The texture follows the status in both directions: mogu_sad on entering IdleSad, mogu_col
  // again on leaving it.
  view->UpdateToStatus(PlayerStatus::IdleSad);
  EXPECT_EQ(FaceOf(view->material()), "mogu_sad");
  view->UpdateToStatus(PlayerStatus::Moving);
  EXPECT_EQ(FaceOf(view->material()), "mogu_col");
  ASSERT_TRUE(view->moveSource());
  // Leaving Moving for another status must drop the walking source, even when the status is set
  // directly and no turn action runs.
  view->UpdateToStatus(PlayerStatus::Rotation);
  EXPECT_FALSE(view->moveSource());
}

TEST(VisionPlayerBrid, WalksWithItsOwnSoundAndTuning) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerBrid>("Kelmarks/Model/BirdPlayer", 1, 10002);
  ASSERT_TRUE(view);
  // The value comes from the tuning record with id 10002, which the last test of this file reads
  // directly.
  EXPECT_FLOAT_EQ(view->moveSpeed, 0.5f);
  view->UpdateToStatus(PlayerStatus::Moving);
  ASSERT_TRUE(view->moveSource());
  EXPECT_TRUE(view->moveSource()->isPlaying());
  // The source of the first call is released here as well, so moveSource() ends up null and does
  // not keep the earlier sound.
  view->UpdateToStatus(PlayerStatus::Moving);  // already moving: no new sound
  EXPECT_FALSE(view->moveSource());
}

TEST(VisionPlayerHomeBooker, UsesHomeIdleAsItsRestingStatus) {
  ViewWorld w;
  auto* view = w.FromTemplate<VisionPlayerHomeBooker>("Kelmarks/CommonModel/homeBook", 3, 10001);
  ASSERT_TRUE(view);
  engine::Animator* anim = view->animator();
  ASSERT_TRUE(anim);
  view->UpdateToStatus(PlayerStatus::HomeIdle);
  EXPECT_EQ(anim->GetInteger("status"), 101);
  // Taken as a baseline because the status changes so far may already have fired the trigger. Only
  // the difference counts from here on.
  int resets = anim->TriggerCount("reset");
  view->OnSayHelloAction(0.5f, w.Note("hello"));
  EXPECT_EQ(view->status(), PlayerStatus::HomeHello);
  EXPECT_EQ(anim->TriggerCount("reset"), resets);  // from HomeIdle: no reset
  // Changing from HomeHello, which is not the resting status, fires exactly one reset. Together
  // with the check above this pins the rule to the status being left.
  view->UpdateToStatus(PlayerStatus::HomeTouch);
  EXPECT_EQ(anim->TriggerCount("reset"), resets + 1);
  // The greeting's callback still arrives although HomeTouch has replaced its status in the
  // meantime.
  ASSERT_TRUE(w.RunUntilCalled("hello"));
  view->UpdateToStatus(PlayerStatus::Attack);
  ASSERT_TRUE(view->jianObj());
  EXPECT_TRUE(view->jianObj()->activeSelf());
}

// Two records share id 7 with counts 5 and 9, and the lookup must return the 5. An empty list and
// an unknown id both give null, so callers have to check the result.
TEST(TuningRecords, TheFirstRecordOfAnIdAndTheDefaults) {
  DataAsset::NpcSnowMonsterDataAsset asset;
  EXPECT_EQ(asset.GetData(1), nullptr);
  DataAsset::NpcSnowMonsterData a, b;
  a.id = 7;
  a.qustionCount = 5;
  b.id = 7;
  b.qustionCount = 9;
  asset.dataList = {a, b};
  ASSERT_TRUE(asset.GetData(7));
  EXPECT_EQ(asset.GetData(7)->qustionCount, 5);
  EXPECT_EQ(asset.GetData(DataAsset::NpcSnowMonsterDataAsset::DEFAULT_ID), nullptr);  // no fallback
  // Default-constructed records hold the values used where nothing else sets a field, so changing
  // a default in the class fails here.
  DataAsset::NpcSnowballData snowball;
  EXPECT_EQ(snowball.deadDelay, 2);
  EXPECT_FLOAT_EQ(snowball.spd, 0.5f);
  EXPECT_EQ(snowball.secondLinks.size(), 2u);
  DataAsset::NpcSpiderData spider;
  EXPECT_FALSE(spider.isRandBlood);
  EXPECT_EQ(spider.randBloodMax, 9);
  EXPECT_EQ(spider.randTimeMin, 0);
  EXPECT_FLOAT_EQ(DataAsset::NpcDeckBuilderData().spd, 0.02f);
}

TEST(TuningRecords, ReadFromTheShippedAssetThroughTheTypeRegistry) {
  // Not used by name below, but its constructor registers the types and clears the loaded
  // resources before the records are read.
  ViewWorld w;
  const auto* bird = DataAsset::LoadRecord<DataAsset::VisionPlayerDataAsset>(10002);
  ASSERT_TRUE(bird);
  EXPECT_FLOAT_EQ(bird->moveSpeed, 0.5f);
  EXPECT_FLOAT_EQ(bird->angleAxis, -15.0f);
  EXPECT_EQ(DataAsset::LoadRecord<DataAsset::VisionPlayerDataAsset>(10001), nullptr);
  // An id without a record reads as none.
  EXPECT_EQ(DataAsset::LoadRecord<DataAsset::NpcSpiderDataAsset>(-12345), nullptr);
}

}  // namespace
}  // namespace viewtest
