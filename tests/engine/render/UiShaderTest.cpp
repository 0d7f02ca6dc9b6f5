// The software renderer's UI shaders and shaped masks against hand-made
// pictures ('#' the graphic's colour, '.' the background), and the pixel
// versions that let it redraw only what changed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

using Picture = std::vector<std::string>;  // top row first

// Draws small UI scenes on a 16 by 12 screen and compares the pixels read back with character
// pictures or colours. The fixture builds a black-background camera and an overlay canvas, and the
// tests hang images, materials and masks under that canvas. A scene change is followed by a host
// step before its result is checked, because the step carries the change into what the renderer
// draws. The last test also looks at which area was redrawn, so there the order of steps, reads
// and refreshes is part of what is tested.
class UiShaderTest : public ::testing::Test {
 protected:
  // The host is the first member, so it exists before the textures, sprites and scene objects made
  // after it, and it is destroyed after the members below. The lambda runs at once because the
  // screen size must be in the options when the host is constructed.
  TestHost host{[] {
    TestHostOptions o;
    o.screenWidth = 16;
    o.screenHeight = 12;
    return o;
  }()};
  Texture2D white{2, 2, Color::white()};
  std::unique_ptr<Sprite> whiteSprite = Sprite::Create(white, {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
  // Owns the shaders and materials from NewMaterial until the test ends, since a graphic is given
  // only a plain pointer to its material.
  std::vector<std::unique_ptr<Object>> keep;
  Canvas* canvas = nullptr;

  UiShaderTest() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    // Black is what Read shows as '.', so another background colour would turn the empty parts of
    // the pictures into '?'.
    cam.AddComponent<Camera>().set_backgroundColor(Color::black());
    SceneObject& o = SceneObject::Create("Canvas");
    o.AddComponent<RectTransform>();
    canvas = &o.AddComponent<Canvas>();
    canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
  }
  // The cast to a reference throws std::bad_cast if another kind of renderer is active, so a wrong
  // setup stops the test at once.
  FlatRenderer& renderer() { return dynamic_cast<FlatRenderer&>(Graphics::renderer()); }

  // A picture of `size` pixels with its lower-left corner at `pos`.
  Image& AddImage(Transform& parent, Vec2 pos, Vec2 size, Color c) {
    SceneObject& o = SceneObject::Create("img", &parent);
    // Both anchors sit on the parent's lower-left corner and the pivot is in the middle, so the
    // position handed over is the centre. For pos (2, 2) and size (10, 8) that is (7, 6), which
    // covers x 2 to 12 and y 2 to 10.
    o.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0.5f, 0.5f}, pos + size * 0.5f, size);
    auto& img = o.AddComponent<Image>();
    img.set_sprite(whiteSprite.get());
    img.set_color(c);
    return img;
  }
  Material& NewMaterial(const std::string& shader) {
    auto sh = std::make_unique<Shader>();
    sh->set_name(shader);
    auto m = std::make_unique<Material>();
    m->shader = Ref<Shader>(sh.get());
    // The reference is taken before the pointer moves into keep. It stays valid as keep grows,
    // because the vector moves the pointers and not the materials.
    Material& ref = *m;
    keep.push_back(std::move(sh));
    keep.push_back(std::move(m));
    return ref;
  }
  // The screen's block at (x0, y0) of the picture's size, as a picture.
  Picture Read(int x0, int y0, int w, int h, Color fg) {
    Picture out;
    // Rows run from high y to low y because the screen's y points up while a Picture starts with
    // its top row.
    for (int y = y0 + h - 1; y >= y0; --y) {
      std::string row;
      for (int x = x0; x < x0 + w; ++x) {
        const Color c = renderer().PixelAt(x, y);
        // The tolerance of 0.01 allows about two steps of an 8-bit channel. Alpha is not compared.
        const bool isFg = std::fabs(c.r - fg.r) < 0.01f && std::fabs(c.g - fg.g) < 0.01f && std::fabs(c.b - fg.b) < 0.01f;
        const bool isBg = c.r < 0.01f && c.g < 0.01f && c.b < 0.01f;
        // The foreground is tested first, so a black foreground would read as '#' everywhere. A
        // blended or unexpected colour gives '?', which no expected picture contains, so it fails
        // the comparison.
        row += isFg ? '#' : isBg ? '.' : '?';
      }
      out.push_back(row);
    }
    return out;
  }
};

// A 10 by 8 box with corners of radius 4, judged at pixel centres. In the bottom row the corner's
// centre (4, 4) is 3.5 above: the pixel at x 1.5 is 4.30 away and left out, the one at x 2.5 is
// 3.81 away and drawn.
const Picture kRounded = {
    "..######..",
    ".########.",
    "##########",
    "##########",
    "##########",
    "##########",
    ".########.",
    "..######..",
};

TEST_F(UiShaderTest, RoundedCornersWithAndWithoutTheLeftOnes) {
  Image& img = AddImage(canvas->transform(), {2, 2}, {10, 8}, Color::red());
  Material& m = NewMaterial("Custom/UI/Rounded");
  m.SetVector("pic_size", {10, 8, 0, 4});
  img.set_material(&m);
  host.Step();
  EXPECT_EQ(Read(2, 2, 10, 8, Color::red()), kRounded);
  // The material is edited in place and not assigned again, so this also checks that a changed
  // property reaches a graphic already using it.
  m.SetVector("pic_size", {10, 8, 1, 4});  // the left corners stay square
  host.Step();
  EXPECT_EQ(Read(2, 2, 10, 8, Color::red()), (Picture{
                                                 "########..",
                                                 "#########.",
                                                 "##########",
                                                 "##########",
                                                 "##########",
                                                 "##########",
                                                 "#########.",
                                                 "########..",
                                             }));
}

TEST_F(UiShaderTest, ACircleIsCutOutOfTheHighlight) {
  Image& img = AddImage(canvas->transform(), {3, 1}, {10, 10}, Color::white());
  Material& m = NewMaterial("Custom/UI/GuideCircle");
  m.SetVector("_Center", {0, 0, 0, 0});  // the graphic's centre
  m.SetFloat("_Radius", 3);
  img.set_material(&m);
  host.Step();
  EXPECT_EQ(Read(3, 1, 10, 10, Color::white()), (Picture{
                                                    "##########",
                                                    "##########",
                                                    "###....###",
                                                    "##......##",
                                                    "##......##",
                                                    "##......##",
                                                    "##......##",
                                                    "###....###",
                                                    "##########",
                                                    "##########",
                                                }));
}

TEST_F(UiShaderTest, TheImageEffectTonesGreysAndContrasts) {
  Image& img = AddImage(canvas->transform(), {0, 0}, {4, 4}, Color::white());
  Material& m = NewMaterial("Custom/UI/QvImageEffect");
  img.set_material(&m);
  struct Case {
    Color tint;
    float tone, saturation, contrast;
    Color toneColor;
    Color want;
  };
  // Grey takes the red weight 0.299 of pure red. A tone of -0.5 halves white, and a contrast of 2
  // doubles the distance from 0.5: 0.75 becomes 1, 0.25 becomes 0 and 0.5 stays.
  const Case cases[] = {
      {Color::red(), 0, 1, 1, Color::white(), Color::red()},                       // defaults: unchanged
      {Color::red(), 0, 0, 1, Color::white(), Color(0.299f, 0.299f, 0.299f, 1)},  // greyed
      {Color::white(), 1, 1, 1, Color(0, 0, 1, 1), Color(0, 0, 1, 1)},            // toned fully
      {Color::white(), -0.5f, 1, 1, Color::white(), Color(0.5f, 0.5f, 0.5f, 1)},  // darkened
      {Color(0.75f, 0.25f, 0.5f, 1), 0, 1, 2, Color::white(), Color(1, 0, 0.5f, 1)},  // contrast doubled
  };
  for (const Case& c : cases) {
    img.set_color(c.tint);
    // One material serves all cases, so every property is set each time; one left out would keep
    // the value of the case before.
    m.SetFloat("_ToneIntensity", c.tone);
    m.SetFloat("_Saturation", c.saturation);
    m.SetFloat("_Contrast", c.contrast);
    m.SetColor("_ToneColor", c.toneColor);
    host.Step();
    const Color got = renderer().PixelAt(1, 1);
    EXPECT_NEAR(got.r, c.want.r, 0.01f) << c.tone << " " << c.saturation << " " << c.contrast;
    EXPECT_NEAR(got.g, c.want.g, 0.01f) << c.tone << " " << c.saturation << " " << c.contrast;
    EXPECT_NEAR(got.b, c.want.b, 0.01f) << c.tone << " " << c.saturation << " " << c.contrast;
  }
}

TEST_F(UiShaderTest, ARoundedMaskClipsItsContentToItsShape) {
  Image& maskImage = AddImage(canvas->transform(), {2, 2}, {10, 8}, Color::white());
  Material& m = NewMaterial("Custom/UI/Rounded");
  m.SetVector("pic_size", {10, 8, 0, 4});
  maskImage.set_material(&m);
  maskImage.sceneObject().AddComponent<Mask>().set_showMaskGraphic(false);
  // Content larger than the mask, in the mask's space.
  SceneObject& content = SceneObject::Create("content", &maskImage.transform());
  // Centred on the mask's middle at (7, 6), the content spans x -1 to 15 and y 0 to 12. Unmasked
  // it would cover the mask's cut corners and the two columns left of it, which are read below.
  content.AddComponent<RectTransform>().SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {16, 12});
  content.AddComponent<Image>().set_color(Color::green());
  host.Step();
  EXPECT_EQ(Read(2, 2, 10, 8, Color::green()), kRounded);
  EXPECT_EQ(Read(0, 0, 2, 12, Color::green()), Picture(12, ".."));
}

TEST_F(UiShaderTest, NestedMasksIntersectAndASpriteMaskClipsToItsAlpha) {
  // Outer mask x 1..9, inner x 5..13 (both y 1..7): the content shows in x 5..9 only.
  Image& outer = AddImage(canvas->transform(), {1, 1}, {8, 6}, Color::white());
  outer.sceneObject().AddComponent<Mask>().set_showMaskGraphic(false);
  SceneObject& inner = SceneObject::Create("inner", &outer.transform());
  // With anchors and pivot at zero the position is the offset between lower-left corners: (4, 0)
  // from the outer mask's (1, 1) puts the inner one at (5, 1).
  inner.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0}, {4, 0}, {8, 6});
  inner.AddComponent<Image>();
  inner.AddComponent<Mask>().set_showMaskGraphic(false);
  SceneObject& content = SceneObject::Create("content", &inner.transform());
  // The offset (-6, -1) from (5, 1) puts the content at (-1, 0), reaching past both masks on all
  // sides, so the edges seen are the masks' own.
  content.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0}, {-6, -1}, {16, 10});
  content.AddComponent<Image>().set_color(Color::blue());
  host.Step();
  EXPECT_EQ(Read(0, 0, 14, 8, Color::blue()), (Picture{
                                                 "..............",
                                                 ".....####.....",
                                                 ".....####.....",
                                                 ".....####.....",
                                                 ".....####.....",
                                                 ".....####.....",
                                                 ".....####.....",
                                                 "..............",
                                             }));
  // A mask whose sprite is a 2 x 2 checker of opaque and clear texels.
  Texture2D checker(2, 2, Color::clear());
  checker.SetPixel(0, 0, Color::white());
  checker.SetPixel(1, 1, Color::white());
  auto checkerSprite = Sprite::Create(checker, {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
  outer.set_sprite(checkerSprite.get());
  // This switches off the content below it too, leaving the outer mask and the new child as the
  // only things that shape the picture.
  inner.SetActive(false);
  SceneObject& plain = SceneObject::Create("plain", &outer.transform());
  // Anchors at opposite corners with a zero size stretch the child over the whole mask.
  plain.AddComponent<RectTransform>().SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  plain.AddComponent<Image>().set_color(Color::blue());
  host.Step();
  // Each texel covers 4 by 3 pixels of the 8 by 6 mask. Texel (0, 0) is at the lower left, so it
  // shows in the last three rows, and the hard edges mean neighbouring texels are not blended.
  EXPECT_EQ(Read(1, 1, 8, 6, Color::blue()), (Picture{
                                                 "....####",
                                                 "....####",
                                                 "....####",
                                                 "####....",
                                                 "####....",
                                                 "####....",
                                             }));
}

TEST_F(UiShaderTest, APictureWhosePixelsChangeGetsANewVersionAndIsDrawnAgain) {
  Texture2D tex(2, 2, Color::red());
  const uint64_t id = tex.imageId(), v0 = tex.version();
  auto sprite = Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
  Image& img = AddImage(canvas->transform(), {0, 0}, {8, 8}, Color::white());
  img.set_sprite(sprite.get());
  host.Step();
  EXPECT_EQ(Read(0, 0, 8, 8, Color::red()), Picture(8, "########"));
  EXPECT_EQ(renderer().lastDrawnArea().width, 16);  // the first draw is whole
  host.Step();
  // No pixel is read after this second step, so the refresh is requested directly before the drawn
  // area is checked.
  Graphics::RefreshScreen();
  EXPECT_EQ(renderer().lastDrawnArea().width, 0);  // nothing changed: nothing drawn
  tex.SetPixel(1, 1, Color::green());
  // The id names the texture and the version its pixels: an edit raises only the version, while
  // another texture has another id.
  EXPECT_EQ(tex.imageId(), id);
  EXPECT_GT(tex.version(), v0);
  Texture2D other(2, 2);
  EXPECT_NE(other.imageId(), id);
  host.Step();
  // Texel (1, 1) is the upper-right quarter of the 8 by 8 image, so green appears from (4, 4) and
  // the lower-left quarter stays red.
  EXPECT_EQ(Read(4, 4, 4, 4, Color::green()), Picture(4, "####"));
  EXPECT_EQ(Read(0, 0, 4, 4, Color::red()), Picture(4, "####"));
  // Only the picture's area was drawn again, and the screen is what a full draw gives.
  const Rect area = renderer().lastDrawnArea();
  // The image is 8 wide, so 10 leaves a little room for a margin, while a redraw of the full 16
  // would fail.
  EXPECT_LE(area.width, 10);
  const std::vector<uint8_t> kept = renderer().screenPixels();
  renderer().set_reuseUnchanged(false);
  // The tint is changed slightly and then put back, so the scene ends as it was when the pixels
  // were kept, but is drawn with reuse off.
  img.set_color(Color(1, 1, 1, 0.999f));
  host.Step();
  img.set_color(Color::white());
  host.Step();
  Graphics::RefreshScreen();
  EXPECT_EQ(renderer().screenPixels(), kept);
}

}  // namespace
}  // namespace engine
