#include "UiFixture.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace engine::test {
namespace {

class ScrollTest : public UiTest {
 protected:
  void Build(ScrollRect::MovementType type) {
    SceneObject& view = MakeRect("view", canvasObject_->transform(), {0, 0}, {400, 400});
    view.AddComponent<Image>();
    scroll_ = &view.AddComponent<ScrollRect>();
    SceneObject& content = SceneObject::Create("content", &view.transform());
    content_ = &content.AddComponent<RectTransform>();
    content_->SetAll({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll_->set_content(content_);
    scroll_->set_horizontal(false);
    scroll_->set_movementType(type);
    host_->Step(1);
  }
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
};

TEST_F(ScrollTest, DragMovesContentAndInertiaCarriesOn) {
  Build(ScrollRect::MovementType::Elastic);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
  host_->Drag(Screen({0, -150}), Screen({0, 150}), 0.3);
  const float afterDrag = content_->anchoredPosition().y;
  // The content follows the finger from the moment the drag starts (past the threshold).
  EXPECT_NEAR(afterDrag, 300, 30);
  EXPECT_GT(scroll_->velocity().y, 0);
  host_->Step(10);
  EXPECT_GT(content_->anchoredPosition().y, afterDrag + 10);
  host_->Advance(5);
  EXPECT_EQ(scroll_->velocity().y, 0);
  EXPECT_LT(scroll_->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, ElasticSpringsBackFromBeyondTheEdge) {
  Build(ScrollRect::MovementType::Elastic);
  host_->Drag(Screen({0, 150}), Screen({0, -150}), 0.3);
  const float pulled = content_->anchoredPosition().y;
  EXPECT_LT(pulled, -1);
  EXPECT_GT(pulled, -300);  // rubber band: less than the finger moved
  host_->Advance(2);
  EXPECT_NEAR(content_->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, ClampedStopsAtTheEdge) {
  Build(ScrollRect::MovementType::Clamped);
  host_->Drag(Screen({0, 150}), Screen({0, -150}), 0.3);
  EXPECT_NEAR(content_->anchoredPosition().y, 0, 0.01f);
  scroll_->set_verticalNormalizedPosition(0);
  EXPECT_NEAR(content_->anchoredPosition().y, 1600, 0.01f);
}

TEST_F(ScrollTest, AListenerThatDestroysTheContentAtOnceIsSafe) {
  Build(ScrollRect::MovementType::Elastic);
  int changes = 0;
  scroll_->onValueChanged().AddListener([&](Vec2) {
    ++changes;
    DestroyImmediate(content_->sceneObject());
  });
  scroll_->set_verticalNormalizedPosition(0.5f);
  host_->Step(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(scroll_->content(), nullptr);
  host_->Drag(Screen({0, -100}), Screen({0, 100}), 0.2);  // nothing left to move
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class ScrollbarTest : public ScrollTest {
 protected:
  void SetUp() override {
    ScrollTest::SetUp();
    Build(ScrollRect::MovementType::Clamped);
    // A 20 x 400 track right of the view, its handle stretched across it.
    SceneObject& track = MakeRect("bar", canvasObject_->transform(), {230, 0}, {20, 400});
    track.AddComponent<Image>();
    bar_ = &track.AddComponent<Scrollbar>();
    bar_->set_direction(Scrollbar::Direction::BottomToTop);
    SceneObject& handle = SceneObject::Create("handle", &track.transform());
    auto& hr = handle.AddComponent<RectTransform>();
    hr.SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handle.AddComponent<Image>();
    bar_->set_handleRect(&hr);
    scroll_->set_verticalScrollbar(bar_);
    host_->Step(1);
  }
  Rect Handle() const { return bar_->handleRect()->worldRect(); }
  Scrollbar* bar_ = nullptr;
};

TEST_F(ScrollbarTest, TheHandleFollowsTheViewAndMovesIt) {
  // 400 of 2000 in sight, at the top.
  EXPECT_NEAR(bar_->size(), 0.2f, 1e-4f);
  EXPECT_NEAR(bar_->value(), 1, 1e-4f);
  EXPECT_NEAR(Handle().height, 80, 0.01f);
  EXPECT_NEAR(Handle().yMax(), 575, 0.01f);
  // Dragging the handle down by 160 of the 320 free pixels: half way.
  const Vec2 grab = Handle().center();
  host_->Drag(grab, grab + Vec2{0, -160}, 0.3);
  EXPECT_NEAR(bar_->value(), 0.5f, 1e-3f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.5f, 1e-3f);
  EXPECT_NEAR(content_->anchoredPosition().y, 800, 0.5f);
  // Scrolling the view moves the handle.
  scroll_->set_verticalNormalizedPosition(0);
  host_->Step(1);
  EXPECT_NEAR(bar_->value(), 0, 1e-4f);
  EXPECT_NEAR(Handle().yMin(), 175, 0.01f);
  // A press on the track above the handle pages up by one handle size.
  host_->Tap(Vec2{897, 500});
  EXPECT_NEAR(bar_->value(), 0.2f, 1e-4f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.2f, 1e-3f);
  // The handle's share follows the content.
  content_->set_sizeDelta({0, 800});
  host_->Step(1);
  EXPECT_NEAR(bar_->size(), 0.5f, 1e-4f);
  EXPECT_NEAR(Handle().height, 200, 0.01f);
}

}  // namespace
}  // namespace engine::test
