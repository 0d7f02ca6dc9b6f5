#include "UiFixture.h"

#include "engine/ui/ScrollRect.h"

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
