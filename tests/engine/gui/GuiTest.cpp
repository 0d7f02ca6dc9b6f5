// Immediate-mode controls: what a press and its release reach, press areas,
// scroll views, and the pass drawn on top of the scene.

#include <gtest/gtest.h>

#include <functional>

#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/FontFace.h"

namespace engine {
namespace {

class Drawer : public SceneBehaviour {
 public:
  std::function<void()> draw;
  void OnGui() override {
    if (draw) draw();
  }
};

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gui::Reset();
    host_.SetScreen(800, 600);
    drawer_ = &SceneObject::Create("Drawer").AddComponent<Drawer>();
  }
  void TearDown() override { Gui::Reset(); }
  // A screen point (from the bottom) of a GUI point (from the top).
  static Vec2 At(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

  TestHost host_;
  Drawer* drawer_ = nullptr;
};

TEST_F(GuiTest, AButtonClicksWhenThePressAndTheReleaseAreBothOnIt) {
  int clicks = 0;
  drawer_->draw = [&] {
    if (Gui::Button({100, 100, 80, 40}, "OK")) ++clicks;
  };
  const struct {
    const char* name;
    Vec2 from, to;
    int clicks;
  } cases[] = {
      {"on it", At(120, 120), At(130, 125), 1},
      {"pressed on it, released beside", At(120, 120), At(300, 300), 0},
      {"pressed beside, released on it", At(300, 300), At(120, 120), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    host_.Press(c.from);
    host_.MoveTo(c.to, 0.1);
    host_.Release();
    host_.Step(1);
    EXPECT_EQ(clicks, c.clicks);
  }
  ASSERT_EQ(Gui::controls().size(), 1u);
  EXPECT_EQ(Gui::controls()[0].kind, Gui::Kind::Button);
  EXPECT_EQ(Gui::controls()[0].rect, Rect(100, 100, 80, 40));
  EXPECT_EQ(Gui::controls()[0].text, "OK");
}

TEST_F(GuiTest, APressAreaIsHeldFromItsPressToItsReleaseWhereverThePointerGoes) {
  std::vector<bool> held;
  drawer_->draw = [&] { held.push_back(Gui::PressArea({0, 0, 100, 100})); };
  host_.Press(At(50, 50));
  host_.MoveTo(At(500, 500), 0.05);  // out of the area: still held
  const size_t whileHeld = held.size();
  host_.Release();
  host_.Step(1);
  ASSERT_GE(whileHeld, 2u);
  for (size_t i = 0; i < whileHeld; ++i) EXPECT_TRUE(held[i]) << i;
  EXPECT_FALSE(held.back());
  // A press elsewhere, dragged into the area, does not hold it.
  held.clear();
  host_.Press(At(500, 500));
  host_.MoveTo(At(50, 50), 0.05);
  host_.Release();
  for (bool h : held) EXPECT_FALSE(h);
}

TEST_F(GuiTest, AScrollViewKeepsItsOffsetInTheContentAndDrawsOnlyWhatItShows) {
  ASSERT_NE(FontFace::Default(), nullptr);
  Vec2 scroll{-20, 500};
  drawer_->draw = [&] {
    Gui::set_fontSize(20);
    Gui::BeginScrollView({10, 50, 200, 100}, scroll, {200, 300});
    for (int i = 0; i < 10; ++i) Gui::Label({0, i * 30.0f, 200, 30}, "line " + std::to_string(i));
    Gui::EndScrollView();
  };
  host_.Step(1);
  EXPECT_EQ(scroll, Vec2(0, 200));  // the content is 200 higher than the view
  const auto& controls = Gui::controls();
  ASSERT_EQ(controls.size(), 11u);
  EXPECT_EQ(controls[0].kind, Gui::Kind::ScrollView);
  EXPECT_EQ(controls[1].rect, Rect(10, 50 - 200, 200, 30));  // line 0 scrolled away
  EXPECT_EQ(controls[10].rect, Rect(10, 50 + 70, 200, 30));

  const DrawList list = Graphics::BuildDrawList();
  ASSERT_FALSE(list.passes.empty());
  const DrawPass& gui = list.passes.back();
  ASSERT_EQ(gui.clips.size(), 1u);
  EXPECT_EQ(gui.clips[0], Rect(10, 600 - 150, 200, 100));  // pixels from the bottom
  ASSERT_FALSE(gui.quads.empty());
  // Only the rows that meet the view are drawn (lines 6 to 9), every glyph clipped.
  float top = 0, bottom = 600;
  for (const DrawQuad& q : gui.quads) {
    EXPECT_EQ(q.clip, 0);
    top = std::max(top, q.p[1].y);
    bottom = std::min(bottom, q.p[0].y);
  }
  EXPECT_LE(top, 600 - 50 + 30.0f);
  EXPECT_GE(bottom, 600 - 150 - 30.0f);

  // A pass that draws nothing leaves nothing on the screen.
  drawer_->draw = nullptr;
  host_.Step(1);
  EXPECT_TRUE(Gui::controls().empty());
  const DrawList after = Graphics::BuildDrawList();
  EXPECT_TRUE(after.passes.empty() || after.passes.back().clips.empty());
}

}  // namespace
}  // namespace engine
