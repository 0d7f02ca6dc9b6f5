// The software renderer: cameras, sprites by sorting order, canvases with an
// image and a Chinese text, clipping, and the saved picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "BuildPaths.h"

namespace engine {
namespace {

// Colours compare within one step of 8-bit rounding.
void ExpectColor(Color got, Color want, const char* where) {
  // 0.01 is about 2.5 of 255 levels, so a half stored as 127 (0.498) or as 128 (0.502) passes.
  // Alpha is not compared.
  EXPECT_NEAR(got.r, want.r, 0.01f) << where;
  EXPECT_NEAR(got.g, want.g, 0.01f) << where;
  EXPECT_NEAR(got.b, want.b, 0.01f) << where;
}

// A 400 x 300 screen with one orthographic camera on a black background. World and screen meet at
// 100 px a unit with the origin at pixel (200, 150), and y counts up from the bottom, so a sprite
// at x = -0.25 is centred on column 175. Canvas children are placed in the same pixels from the
// lower left corner. The tests build a scene with the Add helpers, step the host and read single
// pixels.
class FlatRendererTest : public ::testing::Test {
 protected:
  // The size has to be known when the host is constructed, which is before the fixture's
  // constructor body runs, so a lambda fills in the options here.
  TestHost host{[] {
    TestHostOptions o;
    o.screenWidth = 400;
    o.screenHeight = 300;
    return o;
  }()};
  Texture2D white{4, 4, Color::white()};
  // Made from the texture above, so it must stay declared after it: members are constructed in
  // order of declaration and destroyed in reverse.
  std::unique_ptr<Sprite> sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);  // 1 x 1 unit
  Camera* camera = nullptr;

  // A cast to a reference throws std::bad_cast if another kind of renderer is set, so a test stops
  // there instead of reading pixels from the wrong object.
  FlatRenderer& renderer() { return dynamic_cast<FlatRenderer&>(Graphics::renderer()); }

  FlatRendererTest() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    camera->set_orthographicSize(1.5f);  // 300 px = 3 units: 100 px per unit
    camera->set_backgroundColor(Color::black());
  }

  SpriteRenderer& AddSprite(const std::string& name, Vec3 pos, Color c, int order) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().set_position(pos);
    auto& sr = o.AddComponent<SpriteRenderer>();
    // The renderer gets a plain pointer while the fixture keeps the ownership, so several
    // renderers can share the one sprite.
    sr.set_sprite(sprite.get());
    sr.set_color(c);
    sr.set_sortingOrder(order);
    return sr;
  }

  Canvas& AddCanvas() {
    SceneObject& o = SceneObject::Create("Canvas");
    o.AddComponent<RectTransform>();
    auto& canvas = o.AddComponent<Canvas>();
    canvas.set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas.set_worldCamera(camera);
    return canvas;
  }

  RectTransform& AddChild(Canvas& canvas, const std::string& name, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, &canvas.transform());
    auto& rt = o.AddComponent<RectTransform>();
    // Anchors and pivot at zero make pos the lower left corner: {20, 20} with size {100, 50}
    // covers columns 20 to 120 and rows 20 to 70.
    rt.SetAll({0, 0}, {0, 0}, {0, 0}, pos, size);
    return rt;
  }
};

TEST_F(FlatRendererTest, SpritesOverlapBySortingOrderAndTheCanvasDrawsOnTop) {
  // Red (order 2) drawn over green (order 1) although green is nearer the camera.
  AddSprite("red", {-0.25f, 0, 0}, Color::red(), 2);
  // Red covers columns 125 to 225 and green 175 to 275. The pixels read below lie in the overlap
  // (200) and near the outer ends (130 and 270).
  AddSprite("green", {0.25f, 0, -1}, Color::green(), 1);
  Canvas& canvas = AddCanvas();
  auto& img = AddChild(canvas, "Image", {20, 20}, {100, 50}).sceneObject().AddComponent<Image>();
  img.set_color(Color::blue());
  auto& label = AddChild(canvas, "Label", {230, 200}, {160, 60}).sceneObject().AddComponent<Text>();
  label.set_text("你好，世界");
  label.set_fontSize(30);
  label.set_color(Color(1, 1, 0, 1));
  host.Step();

  FlatRenderer& r = renderer();
  Graphics::RefreshScreen();
  // The pixel positions below hold for this size alone, so the test ends here on any other.
  ASSERT_EQ(r.screenWidth(), 400);
  ExpectColor(r.PixelAt(5, 295), Color::black(), "background");
  ExpectColor(r.PixelAt(200, 150), Color::red(), "overlap: the higher order wins");
  ExpectColor(r.PixelAt(130, 150), Color::red(), "red only");
  ExpectColor(r.PixelAt(270, 150), Color::green(), "green only");
  ExpectColor(r.PixelAt(60, 40), Color::blue(), "the image");
  ExpectColor(r.PixelAt(10, 10), Color::black(), "outside the image");
  // The text: yellow glyph pixels inside its rectangle, none outside.
  int yellow = 0, stray = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const Color c = r.PixelAt(x, y);
      // Red, green and blue each miss one of the three conditions, so the sprites and the image do
      // not count. Faint edge pixels of the glyphs drop out as well.
      if (c.r > 0.5f && c.g > 0.5f && c.b < 0.2f) (x >= 230 && x < 390 && y >= 200 && y < 260 ? yellow : stray)++;
    }
  // A low bar, about 2% of the 160 x 60 = 9600 pixels of the rectangle: it shows that glyphs were
  // drawn without fixing their shapes.
  EXPECT_GT(yellow, 200);
  EXPECT_EQ(stray, 0);

  const auto png = std::filesystem::path(MIRVEX_BINARY_DIR) / "flat_renderer_scene.png";
  ASSERT_TRUE(host.SaveFrame(png));
  std::ifstream in(png, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file starts with a byte that is not text, followed by the three letters. If the file
  // cannot be read, sig keeps its zeros and the comparison fails.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(FlatRendererTest, MasksClipTheirChildrenAndGroupsFade) {
  Canvas& canvas = AddCanvas();
  RectTransform& maskRect = AddChild(canvas, "Mask", {100, 100}, {50, 50});
  maskRect.sceneObject().AddComponent<Image>().set_color(Color(1, 1, 1, 1));
  maskRect.sceneObject().AddComponent<Mask>().set_showMaskGraphic(false);
  SceneObject& inner = SceneObject::Create("Inner", &maskRect);
  auto& innerRect = inner.AddComponent<RectTransform>();
  // Measured from the mask's corner at (100, 100), this covers 50 to 250 both ways, far more than
  // the mask's 100 to 150. The pixels at (90, 90) and (160, 125) therefore lie inside the red
  // image and can be black through clipping alone.
  innerRect.SetAll({0, 0}, {0, 0}, {0, 0}, {-50, -50}, {200, 200});
  inner.AddComponent<Image>().set_color(Color::red());
  host.Step();
  ExpectColor(renderer().PixelAt(125, 125), Color::red(), "inside the mask");
  ExpectColor(renderer().PixelAt(90, 90), Color::black(), "clipped");
  ExpectColor(renderer().PixelAt(160, 125), Color::black(), "clipped right");

  // Groups fade what is under them once: nested ones multiply, one that ignores
  // the groups above it shows at its own alpha.
  RectTransform& outer = AddChild(canvas, "Faded", {200, 20}, {150, 40});
  // The parent has a group but no image of its own, so what is seen here comes from its children.
  outer.sceneObject().AddComponent<CanvasGroup>().set_alpha(0.5f);
  // White over the black background makes the grey level equal to the alpha that reached the
  // image, so the pixels can be compared with the group alphas directly.
  auto addWhite = [&](Transform& parent, const std::string& name, Vec2 pos) -> SceneObject& {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0}, pos, {40, 40});
    o.AddComponent<Image>().set_color(Color::white());
    return o;
  };
  addWhite(outer, "half", {0, 0});
  addWhite(outer, "quarter", {50, 0}).AddComponent<CanvasGroup>().set_alpha(0.5f);
  auto& own = addWhite(outer, "own", {100, 0}).AddComponent<CanvasGroup>();
  own.set_alpha(0.8f);
  // With the parent's 0.5 counted in, this one would show at 0.8 x 0.5 = 0.4.
  own.set_ignoreParentGroups(true);
  host.Step();
  ExpectColor(renderer().PixelAt(220, 40), Color(0.5f, 0.5f, 0.5f, 1), "under a group at half");
  ExpectColor(renderer().PixelAt(270, 40), Color(0.25f, 0.25f, 0.25f, 1), "under two groups at half");
  ExpectColor(renderer().PixelAt(320, 40), Color(0.8f, 0.8f, 0.8f, 1), "a group ignoring the ones above");
}

TEST_F(FlatRendererTest, CamerasDrawByDepthAndIntoRenderTextures) {
  AddSprite("white", {0, 0, 0}, Color::white(), 0);
  RenderTexture rt(64, 32);
  SceneObject& o = SceneObject::Create("model camera");
  o.transform().set_position({0, 0, -10});
  Camera& model = o.AddComponent<Camera>();
  model.set_targetTexture(&rt);
  // A half height of 1 spreads the 32 rows over 2 units, 16 px a unit, so the sprite covers
  // columns 24 to 40 and rows 8 to 24.
  model.set_orthographicSize(1.0f);
  model.set_backgroundColor(Color::blue());
  host.Step();
  // The texture: blue with the white sprite (32 px per unit) in the middle.
  auto px = [&](int x, int y) {
    // The rows are stored from the top with four bytes a pixel, while y counts from the bottom.
    // For (2, 2) the row is 29 and the offset (29 x 64 + 2) x 4 = 7432.
    const uint8_t* p = rt.pixels().data() + ((31 - y) * 64 + x) * 4;
    return Color::FromBytes(p[0], p[1], p[2]);
  };
  ExpectColor(px(2, 2), Color::blue(), "texture background");
  ExpectColor(px(32, 16), Color::white(), "texture sprite");
  ExpectColor(renderer().PixelAt(200, 150), Color::white(), "screen sprite");

  // A later camera with a higher depth that clears only part of the screen.
  SceneObject& top = SceneObject::Create("corner");
  // Far from the sprite, so this camera shows nothing but its background.
  top.transform().set_position({50, 50, -10});
  Camera& corner = top.AddComponent<Camera>();
  corner.set_depth(10);
  // A quarter of both sides is 100 x 75 px at the lower left: (10, 10) is inside, and the centre
  // keeps the main camera's picture.
  corner.set_rect({0, 0, 0.25f, 0.25f});
  corner.set_backgroundColor(Color::green());
  host.Step();
  ExpectColor(renderer().PixelAt(10, 10), Color::green(), "corner camera");
  ExpectColor(renderer().PixelAt(200, 150), Color::white(), "main camera below");
}

TEST_F(FlatRendererTest, TheScreenIsDrawnWhenReadAndEveryFrameWhenEager) {
  auto& sr = AddSprite("white", {0, 0, 0}, Color::white(), 0);
  host.Step();
  // A step leaves the picture undrawn; the read on the next line draws it and clears the flag.
  EXPECT_TRUE(renderer().screenStale());  // nobody looked yet
  ExpectColor(renderer().PixelAt(200, 150), Color::white(), "drawn on reading");
  EXPECT_FALSE(renderer().screenStale());
  // Changed after the picture was drawn. The read after the step must not return the white one
  // that was kept.
  sr.set_color(Color::red());
  host.Step();
  ExpectColor(renderer().PixelAt(200, 150), Color::red(), "the scene as it is now");
  renderer().set_eager(true);
  host.Step();
  // No pixel was read since the step, so the drawing must have happened within the step itself.
  EXPECT_FALSE(renderer().screenStale());
}

TEST_F(FlatRendererTest, RadialFillsAndRenderTexturesOnRawImages) {
  Canvas& canvas = AddCanvas();
  auto& ring = AddChild(canvas, "Ring", {0, 0}, {100, 100}).sceneObject().AddComponent<Image>();
  ring.set_sprite(sprite.get());
  ring.set_type(Image::Type::Filled);
  ring.set_fillMethod(Image::FillMethod::Radial360);
  ring.set_fillOrigin(0);  // bottom, clockwise: the first quarter is the lower left
  // Going clockwise from the bottom leads to the left first, so a quarter fills x and y from 0 to
  // 50.
  ring.set_fillAmount(0.25f);
  ring.set_color(Color::red());
  // A model camera's picture shown by a raw image (its rows run from the top).
  RenderTexture rt(20, 20);
  SceneObject& o = SceneObject::Create("model camera");
  o.transform().set_position({100, 100, -10});  // sees nothing but its background
  Camera& model = o.AddComponent<Camera>();
  model.set_targetTexture(&rt);
  model.set_backgroundColor(Color::green());
  // Cameras draw in order of depth. The low value has this picture ready before the main camera
  // draws the raw image that shows it.
  model.set_depth(-5);
  auto& raw = AddChild(canvas, "Raw", {200, 0}, {50, 50}).sceneObject().AddComponent<RawImage>();
  raw.set_texture(&rt);
  host.Step();
  ExpectColor(renderer().PixelAt(25, 25), Color::red(), "lower left quarter");
  ExpectColor(renderer().PixelAt(75, 25), Color::black(), "lower right");
  ExpectColor(renderer().PixelAt(25, 75), Color::black(), "upper left");
  ExpectColor(renderer().PixelAt(225, 25), Color::green(), "raw image of the render texture");
  // The fill now passes lower left, upper left and upper right, and stops before the lower right.
  ring.set_fillAmount(0.75f);
  host.Step();
  ExpectColor(renderer().PixelAt(75, 75), Color::red(), "three quarters: upper right");
  ExpectColor(renderer().PixelAt(75, 25), Color::black(), "the last quarter stays empty");
}

TEST_F(FlatRendererTest, TheScreenReadsBackIntoATexture) {
  AddSprite("white", {1, 0, 0}, Color::white(), 0);
  host.Step();
  Texture2D shot;
  // The texture starts without a size and takes that of the screen. The sprite at x = 1 is centred
  // on column 300.
  ASSERT_TRUE(ScreenCapture::ReadScreen(shot));
  EXPECT_EQ(shot.width(), 400);
  EXPECT_EQ(shot.height(), 300);
  ExpectColor(shot.GetPixel(300, 150), Color::white(), "sprite in the shot");
  ExpectColor(shot.GetPixel(10, 290), Color::black(), "background in the shot");
}

TEST_F(FlatRendererTest, ARendererWhoseSpriteOrMaterialIsFreedDrawsNothingOfIt) {
  // A resource package closed under a live renderer frees its sprites and materials.
  auto& sr = AddSprite("gone", {0, 0, 0}, Color::red(), 0);
  auto freed = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  auto material = std::make_unique<Material>();
  sr.set_sprite(freed.get());
  sr.set_material(material.get());
  // The draw list is built straight from the scene, with no step and no pixels. The one quad here
  // shows that the renderer did draw before its parts were freed.
  EXPECT_EQ(Graphics::BuildDrawList().QuadCount(), 1u);
  freed.reset();
  material.reset();
  // The renderer was not told of the release, yet its getters return null instead of the old
  // addresses. Both objects are gone at this point, so the empty list below speaks for the pair
  // and not for either one alone.
  EXPECT_EQ(sr.sprite(), nullptr);
  EXPECT_EQ(sr.material(), nullptr);
  EXPECT_EQ(Graphics::BuildDrawList().QuadCount(), 0u);
}

TEST_F(FlatRendererTest, TiledSpritesAndTheNullRenderer) {
  auto& sr = AddSprite("tiles", {0, 0, 0}, Color::white(), 0);
  sr.set_drawMode(SpriteDrawMode::Tiled);
  sr.set_size({2.5f, 1});
  const DrawList list = Graphics::BuildDrawList();
  // One camera gives one pass; the check guards the index on the next line.
  ASSERT_EQ(list.passes.size(), 1u);
  EXPECT_EQ(list.passes[0].quads.size(), 3u);  // 1 + 1 + half
  // Without a renderer a frame must still run through, and saving a picture reports failure.
  Graphics::SetRenderer(nullptr);
  host.Step();
  EXPECT_FALSE(host.SaveFrame(std::filesystem::path(MIRVEX_BINARY_DIR) / "none.png"));
}

TEST_F(FlatRendererTest, ATextAskingForAHugeSizeIsDrawnFromAPictureOfTheLargestCachedSize) {
  // A size tag in a text from outside once had a glyph rasterised at the size it
  // asked for: 100000 px took gigabytes.
  Canvas& canvas = AddCanvas();
  auto& label = AddChild(canvas, "Label", {0, 0}, {400, 300}).sceneObject().AddComponent<Text>();
  // Overflow both ways keeps a glyph that is far larger than its 400 x 300 rectangle, and the
  // centred alignment puts its middle on the screen.
  label.set_horizontalOverflow(HorizontalWrapMode::Overflow);
  label.set_verticalOverflow(VerticalWrapMode::Overflow);
  label.set_alignment(TextAnchor::MiddleCenter);
  label.set_color(Color(1, 1, 0, 1));
  auto yellowPixels = [&](const char* text) {
    label.set_text(text);
    host.Step();
    Graphics::RefreshScreen();
    int yellow = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (renderer().PixelAt(x, y).g > 0.5f) ++yellow;
    return yellow;
  };
  // Past the largest size the glyph still shows at its size, scaled up: its middle fills the screen.
  EXPECT_GT(yellowPixels("<size=1500>W</size>"), 400 * 300 / 3);
  // The count is not checked: the call itself must return, with a frame laid out and drawn at this
  // size.
  yellowPixels("<size=100000>W</size>");
  ASSERT_NE(label.font(), nullptr);
  // The cache answers null above its limit. The three calls check a size far beyond it, the first
  // one beyond it, and the limit itself, which is still served.
  EXPECT_EQ(GlyphCache::Instance().Get(*label.font(), U'W', 100000), nullptr);
  EXPECT_EQ(GlyphCache::Instance().Get(*label.font(), U'W', GlyphCache::kMaxPixelSize + 1), nullptr);
  EXPECT_NE(GlyphCache::Instance().Get(*label.font(), U'W', GlyphCache::kMaxPixelSize), nullptr);
}

}  // namespace
}  // namespace engine
