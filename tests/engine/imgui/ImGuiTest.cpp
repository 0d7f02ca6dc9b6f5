// The immediate-mode GUI layer: batch triangles in the flat renderer, a GUI
// frame drawn over the screen and cleared when nothing draws, taps reaching its
// buttons through the engine's input, and the recorded items.

#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/imgui/ImGuiControls.h"
#include "engine/imgui/ImGuiFrame.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

std::vector<uint8_t> Blank(int w, int h) { return std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0); }

const uint8_t* At(const std::vector<uint8_t>& rgba, int w, int h, int x, int y) {
  return rgba.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;  // rows from the top
}

DrawPass PassOf(int w, int h, DrawTriangles t) {
  DrawPass pass;
  pass.width = w;
  pass.height = h;
  pass.viewport = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
  pass.triangles.push_back(std::move(t));
  return pass;
}

DrawTriangles Square(float x0, float y0, float x1, float y1, Color c) {
  DrawTriangles t;
  t.vertices = {{{x0, y0}, {}, c}, {{x1, y0}, {}, c}, {{x1, y1}, {}, c}, {{x0, y1}, {}, c}};
  t.indices = {0, 1, 2, 0, 2, 3};
  t.clip = Rect(0, 0, 1000, 1000);
  return t;
}

TEST(BatchTriangles, TwoTrianglesSharingAnEdgeBlendEachPixelOnce) {
  const int w = 8, h = 8;
  auto rgba = Blank(w, h);
  FlatRenderer::DrawPassInto(PassOf(w, h, Square(2, 2, 6, 6, Color(1, 1, 1, 0.5f))), rgba, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(At(rgba, w, h, x, y)[3], inside ? 128 : 0) << x << "," << y;  // the diagonal too
    }
}

TEST(BatchTriangles, ColoursInterpolateTexturesSampleAndClipsCut) {
  const int w = 10, h = 10;
  // Corner colours: red on the left, blue on the right.
  DrawTriangles t = Square(0, 0, 10, 10, Color::red());
  t.vertices[1].color = t.vertices[2].color = Color::blue();
  auto rgba = Blank(w, h);
  FlatRenderer::DrawPassInto(PassOf(w, h, t), rgba, w, h);
  EXPECT_GT(At(rgba, w, h, 0, 5)[0], 200);
  EXPECT_GT(At(rgba, w, h, 9, 5)[2], 200);
  EXPECT_NEAR(At(rgba, w, h, 5, 5)[0], 115, 15);

  // A 2 x 1 picture, green then white, over the square; the clip keeps the left 3 columns.
  const uint8_t pixels[8] = {0, 255, 0, 255, 255, 255, 255, 255};
  DrawTriangles textured = Square(0, 0, 10, 10, Color::white());
  textured.vertices[0].uv = {0, 0};
  textured.vertices[1].uv = {1, 0};
  textured.vertices[2].uv = {1, 1};
  textured.vertices[3].uv = {0, 1};
  textured.image = DrawImage{2, 1, pixels, 0, 0};
  textured.clip = Rect(0, 0, 3, 10);
  rgba = Blank(w, h);
  FlatRenderer::DrawPassInto(PassOf(w, h, textured), rgba, w, h);
  EXPECT_EQ(At(rgba, w, h, 1, 1)[1], 255);
  EXPECT_EQ(At(rgba, w, h, 1, 1)[0], 0);
  EXPECT_EQ(At(rgba, w, h, 3, 1)[3], 0);  // cut by the clip
  EXPECT_EQ(At(rgba, w, h, 8, 1)[3], 0);

  // Broken batches draw nothing and do not fail: indices past the vertices, a flat triangle.
  DrawTriangles broken = Square(0, 0, 10, 10, Color::white());
  broken.indices = {0, 1, 9, 0, 0, 1};
  rgba = Blank(w, h);
  FlatRenderer::DrawPassInto(PassOf(w, h, broken), rgba, w, h);
  EXPECT_EQ(rgba, Blank(w, h));
}

// Draws one button each GUI pass while `draw` is set; counts its clicks.
class ButtonPanel : public SceneBehaviour {
 public:
  bool draw = true;
  int clicks = 0;
  float size = 100;
  void OnGui() override {
    if (!draw) return;
    ImGuiControls::BeginArea("panel", {20, 30});
    ImGuiControls::SetFontSize(20);
    ImGuiControls::Label("中文 text");
    if (ImGuiControls::Button("Press", size, size / 2)) ++clicks;
    ImGuiControls::EndArea();
  }
};

class ImGuiFrameTest : public ::testing::Test {
 protected:
  ImGuiFrameTest() { host.SetScreen(400, 300); }
  FlatRenderer& renderer() { return dynamic_cast<FlatRenderer&>(Graphics::renderer()); }
  TestHost host;
};

TEST_F(ImGuiFrameTest, AButtonIsDrawnTappedAndGoneWhenNothingDraws) {
  auto& panel = SceneObject::Create("panel").AddComponent<ButtonPanel>();
  host.Step();
  const ImGuiItem* button = ImGuiControls::Find(ImGuiItemKind::Button, "Press");
  ASSERT_NE(button, nullptr);
  // Laid out under the label, from the area's corner (20, 30 from the top-left).
  const ImGuiItem* label = ImGuiControls::Find(ImGuiItemKind::Label, "中文 text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(button->rect.x, 20);
  EXPECT_EQ(button->rect.width, 100);
  EXPECT_EQ(button->rect.height, 50);
  EXPECT_FLOAT_EQ(label->rect.yMax(), 300 - 30);
  EXPECT_FLOAT_EQ(button->rect.yMax(), label->rect.yMin());

  // The overlay shows the button's background and the label's glyphs.
  const Vec2 c = button->rect.center();
  EXPECT_GT(renderer().PixelAt(static_cast<int>(c.x), static_cast<int>(c.y)).a, 0.5f);
  int glyphPixels = 0;
  for (int x = static_cast<int>(label->rect.x); x < static_cast<int>(label->rect.xMax()); ++x)
    for (int y = static_cast<int>(label->rect.y); y < static_cast<int>(label->rect.yMax()); ++y)
      if (renderer().PixelAt(x, y).r > 0.5f) ++glyphPixels;
  EXPECT_GT(glyphPixels, 20);

  host.Tap(c);
  EXPECT_EQ(panel.clicks, 1);
  host.Tap(Vec2(c.x, c.y + 200));  // above it: nothing
  EXPECT_EQ(panel.clicks, 1);

  panel.draw = false;
  host.Step();
  EXPECT_TRUE(ImGuiControls::items().empty());
  for (const DrawPass& pass : Graphics::BuildDrawList().passes) EXPECT_TRUE(pass.triangles.empty());
  EXPECT_EQ(renderer().PixelAt(static_cast<int>(c.x), static_cast<int>(c.y)).a, 0);
}

TEST_F(ImGuiFrameTest, SizesBelowOneAreOne) {
  auto& panel = SceneObject::Create("panel").AddComponent<ButtonPanel>();
  panel.size = 0;
  host.Step();
  const ImGuiItem* button = ImGuiControls::Find(ImGuiItemKind::Button, "Press");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->rect.width, 1);
  EXPECT_EQ(button->rect.height, 1);
}

}  // namespace
}  // namespace engine
