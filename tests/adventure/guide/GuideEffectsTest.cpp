// The drawing of guide steps: explain frames (the function panel's padding),
// the turn and face pointers by the player's facing, the route reveal, and the
// guided penguin's tutorial manner on the shipped guide of level 3-2.

#include <string>

#include "GuideFixture.h"
#include "adventure/guide/GuideRouteRect.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/anim/TweenManager.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/NpcPenguin.h"
#include "puzzle/role/NpcSnowball.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"

namespace Client::test {
namespace {

using Game::Map::DirectionType;

class GuideEffectsTest : public GuideTest {};

TEST_F(GuideEffectsTest, ExplainFramesAndTheFunctionPanelsPadding) {
  const std::string panel =
      "UICodingWindow/CodingPanel/CanvasGroup/EditFuncPanel(Clone)";
  UIGuideWindow* guide = Start(GuideRow(1, 1, 2, 3, {{"targetname", panel}, {"isFramed", "true"}, {"dialogY", "33"},
                                                     {"explainArrowY", "44"}, {"content", "程序区"}}) +
                               GuideRow(2, 1, -1, 3, {{"targetname", kButton}, {"isFramed", "true"}, {"dialogY", "33"},
                                                      {"explainArrowX", "5"}, {"explainArrowY", "44"}}));
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(guide->tmpTarget(), nullptr) << host().log().Dump();
  auto* copy = dynamic_cast<engine::RectTransform*>(guide->tmpTarget());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sceneObject().name(), UIGuideWindow::kFuncPanelName);
  // A panel stretched by its anchors: framed at its own rectangle's size, padded by 30.
  const engine::Vec2 size = copy->rect().size();
  ASSERT_GT(size.x, 0);
  EXPECT_NEAR(guide->selectFrame->rect().width, size.x + 30, 0.01f);
  EXPECT_NEAR(guide->selectFrame->rect().height, size.y + 30, 0.01f);
  EXPECT_FLOAT_EQ(guide->currentStep()->dialogY, 33) << "the row's own bubble place";
  EXPECT_EQ(guide->dialog->localPosition().y, 33);
  TapBackdrop();
  host().Step(2);
  ASSERT_EQ(guide->currentStep()->id, 2);
  EXPECT_EQ(guide->selectFrame->rect().size(), (engine::Vec2{280, 140}));
  const float frameY = guide->selectFrame->localPosition().y;
  EXPECT_FLOAT_EQ(guide->currentStep()->dialogY, frameY);
  EXPECT_EQ(guide->explainArrow->localPosition(), (engine::Vec3{5, frameY, 0}));
  EXPECT_EQ(guide->explainArrow->localScale(), (engine::Vec3{1, 1, 1}));
  // Nothing on the copy can be operated.
  EXPECT_EQ(guide->tmpTarget()->sceneObject().GetComponent<UIButtonExtension>(), nullptr);
}

TEST_F(GuideEffectsTest, TurnAndFacePointersByThePlayersFacing) {
  struct Case {
    const char* name;
    int gtype;
    DirectionType facing;
    int direct;
    const char* shown;  // "turn", "face" or ""
    float xScale;
  };
  const Case cases[] = {
      {"face Right to Left", 8, DirectionType::Right, 4, "face", 1},
      {"face Up to Left", 8, DirectionType::Up, 4, "turn", -1},
      {"face Left to Up", 8, DirectionType::Left, 1, "turn", 1},
      {"face the same way", 8, DirectionType::Down, 3, "", 1},
      {"turn left", 7, DirectionType::Right, 4, "turn", -1},
      {"turn right", 7, DirectionType::Right, 2, "turn", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host().log().Clear();
    SetGuide(GuideRow(1, 1, -1, c.gtype, {{"targetname", kButton}, {"direct", std::to_string(c.direct)},
                                          {"circleR", "80"}}));
    if (!Guide()) {
      ASSERT_NE(EnterLevel(1, 1), nullptr);
      AddButton();
    }
    Game::Role::PlayerMgr::Singleton().primary()->set_direction(c.facing);
    if (Guide() && GuideShown()) Guide()->Restore();
    else UIGuideWindow::ShowGuide();
    host().Step(2);
    UIGuideWindow* guide = Guide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(GuideShown());
    const std::string shown = c.shown;
    EXPECT_EQ(guide->turnEff->activeSelf(), shown == "turn");
    EXPECT_EQ(guide->faceEff->activeSelf(), shown == "face");
    if (shown == "turn") {
      EXPECT_FLOAT_EQ(guide->turnEff->transform().localScale().x, c.xScale);
      EXPECT_TRUE(engine::TweenManager::Instance().IsTweening(UIGuideWindow::TURN_TWEEN));
    }
    if (shown.empty()) {
      EXPECT_TRUE(host().log().Contains("面向引导出错！！！"));
    }
    TapBackdrop();
    host().Step(2);
    EXPECT_FALSE(GuideShown());
  }
}

// Level 3-2's shipped guide: the penguin keeps its tutorial manner (one throw)
// while the guide runs; the route of three cells reveals six sprites.
TEST_F(GuideEffectsTest, TheShippedGuideOfLevel3_2) {
  GuideConfig::Singleton().Reset();
  GuideConfig::Singleton().LoadConfig();
  ASSERT_TRUE(GuideConfig::Singleton().HasGuide(GuideConfig::GuideKey(3, 2)));
  ASSERT_NE(EnterLevel(3, 2), nullptr);
  UIGuideWindow* guide = Guide();
  ASSERT_NE(guide, nullptr);
  auto penguin = std::dynamic_pointer_cast<Game::Role::NpcPenguin>(Game::Role::NpcMgr::Singleton().GetActorByActorId(21401));
  ASSERT_TRUE(penguin && penguin->snowball());
  // Counts the throws (a ball that starts rolling) over some seconds.
  auto throwsIn = [&](double seconds) {
    int throws = 0;
    bool rolling = penguin->snowball()->isRolling();
    for (double t = 0; t < seconds; t += 0.1) {
      host().Advance(0.1);
      const bool now = penguin->snowball()->isRolling();
      throws += now && !rolling;
      rolling = now;
    }
    return throws;
  };
  host().Step(2);
  ASSERT_EQ(guide->currentStep()->id, 201);  // the circle on the penguin
  EXPECT_EQ(throwsIn(8), 0) << "one throw at the start, then it waits for the guide";
  // The circle was drawn meanwhile: one tap ends it.
  EXPECT_TRUE(guide->canClick());
  TapBackdrop();
  host().Step(2);
  EXPECT_EQ(guide->currentStep()->id, 202);  // the pause
  ASSERT_TRUE(host().RunUntil([&] { return guide->currentStep() && guide->currentStep()->id == 203; }, 2));
  EXPECT_EQ(guide->routeSprites().size(), 6u);
  EXPECT_FALSE(guide->canClick());
  // One after another: only the first has begun to show.
  for (size_t i = 1; i < guide->routeSprites().size(); ++i) EXPECT_FLOAT_EQ(guide->routeSprites()[i]->color().a, 0) << i;
  host().Advance(1.3);
  EXPECT_FALSE(guide->canClick());
  host().Advance(0.1);
  EXPECT_TRUE(guide->canClick()) << "the bubble comes at 1.375 s";
  host().Advance(0.2);
  for (auto* sprite : guide->routeSprites()) EXPECT_FLOAT_EQ(sprite->color().a, 1);
  TapBackdrop();
  host().Step(2);
  EXPECT_EQ(guide->currentStep()->id, 204);
  for (auto* sprite : guide->routeSprites()) EXPECT_FLOAT_EQ(sprite->color().a, 0);
  guide->Callback_Skip();
  host().Step(2);
  EXPECT_FALSE(GuideShown());
  EXPECT_GE(throwsIn(12), 1) << "the penguin throws again once the guide has ended";
}

// The route highlight's material: the canvas size at start, and a count of
// the origin lists set, whatever their lengths.
TEST_F(GuideEffectsTest, TheRouteHighlightsMaterial) {
  auto& o = engine::SceneObject::Create("RouteRect", UIManager::Singleton().rootTransform());
  o.AddComponent<engine::RectTransform>();
  auto& image = o.AddComponent<engine::Image>();
  auto* loaded = engine::Resources::Load<engine::Material>("Kelmarks/UI/Game/GuideCircle");
  ASSERT_NE(loaded, nullptr);
  engine::Material& material = *loaded;
  image.set_material(&material);
  auto& rect = o.AddComponent<GuideRouteRect>();
  auto& bare = engine::SceneObject::Create("Bare", UIManager::Singleton().rootTransform()).AddComponent<GuideRouteRect>();
  host().Step(2);
  ASSERT_EQ(rect.mat(), &material);
  const engine::Vec4 canvas = material.GetVector("_CanvasSize");
  EXPECT_GT(canvas.x, 0);
  EXPECT_GT(canvas.y, 0);
  rect.SetOriginArray({{1, 2, 110, 110}, {3, 4, 110, 110}});
  rect.SetOriginArray({});
  EXPECT_FLOAT_EQ(material.GetFloat("_OriginSize"), 2);
  EXPECT_TRUE(material.vectorArrays.at("_Origin").empty());
  bare.SetOriginArray({{1, 2, 3, 4}});
  EXPECT_EQ(bare.OriginSize, 0) << "no image, no material: nothing";
  image.set_material(nullptr);
}

}  // namespace
}  // namespace Client::test
