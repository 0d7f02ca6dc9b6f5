#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::test {
namespace {

// Advances read straight from the font file, independent of the engine's cache.
float StbWidth(const std::u32string& text, float size) {
  std::ifstream in(FontFace::DefaultPath(), std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // No real width is negative, so -1 fails the comparison if the font cannot be read.
  if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return -1;
  // Scales by the em square, so a glyph one em wide measures exactly size pixels.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, size);
  float w = 0;
  for (char32_t c : text) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &adv, &lsb);
    w += adv * scale;
  }
  return w;
}

TEST_F(UiTest, PreferredWidthIsTheSumOfTheFontsAdvances) {
  ASSERT_NE(FontFace::Default(), nullptr) << "the CJK font is not installed";
  SceneObject& o = MakeRect("label", canvasObject_->transform(), {}, {500, 40});
  auto& text = o.AddComponent<Text>();
  text.set_fontSize(28);
  text.set_text("你好abc");
  EXPECT_NEAR(text.preferredWidth(), StbWidth(U"你好abc", 28), 1e-3);
  EXPECT_GT(text.preferredWidth(), 28 * 2);
  const auto advances = text.GlyphAdvances();
  // One advance for each character, not each byte: the string has 9 bytes in UTF-8.
  ASSERT_EQ(advances.size(), 5u);
  EXPECT_NEAR(advances[0], StbWidth(U"你", 28), 1e-3);
}

TEST_F(UiTest, PreferredHeightWrapsAtTheRectWidth) {
  auto font = FontFace::Default();
  ASSERT_NE(font, nullptr);
  SceneObject& o = MakeRect("label", canvasObject_->transform(), {}, {100, 40});
  auto& text = o.AddComponent<Text>();
  text.set_fontSize(28);
  text.set_text("你好你好你好");
  const float adv = font->Advance(U'你', 28);
  const int perLine = static_cast<int>(100 / adv);
  // Rounded up: with an advance of 28, 3 characters fit in 100 pixels and 6 need 2 lines.
  const int lines = (6 + perLine - 1) / perLine;
  // With a single line the test would not show any wrapping.
  ASSERT_GT(lines, 1);
  EXPECT_NEAR(text.preferredHeight(), lines * font->LineHeight(28), 1e-3);
  EXPECT_EQ(text.lineCount(), lines);
  // Latin words wrap at spaces.
  text.set_text("aaaa bbbb cccc");
  for (const auto& line : text.layout().lines) EXPECT_LE(line.width, 100.0f);
  // No wrapping when the label overflows.
  text.set_horizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_NEAR(text.preferredHeight(), font->LineHeight(28), 1e-3);
}

TEST_F(UiTest, RichTextTagsAndMissingGlyphs) {
  SceneObject& o = MakeRect("label", canvasObject_->transform(), {}, {500, 40});
  auto& text = o.AddComponent<Text>();
  text.set_fontSize(20);
  text.set_text("<color=#FF0000>红</color>a<b>b</b>");
  const auto& glyphs = text.layout().glyphs;
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_TRUE(glyphs[0].tagged);
  EXPECT_EQ(glyphs[0].color, Color(1, 0, 0, 1));
  EXPECT_FALSE(glyphs[1].tagged);
  EXPECT_TRUE(glyphs[2].bold);
  text.set_supportRichText(false);
  // With rich text off, the tags are laid out as plain characters.
  EXPECT_GT(text.layout().glyphs.size(), 3u);
  // A character the font lacks counts 0.
  text.set_text("\U0001F600");
  EXPECT_FLOAT_EQ(text.preferredWidth(), 0);
  // Broken UTF-8 is measured, not fatal.
  text.set_text(std::string("a\xFF\xC3", 3));
  // 0xFF is never valid, and 0xC3 lacks its second byte.
  EXPECT_GE(text.preferredWidth(), 0);
  // A size a label cannot lay out is no tag: the text keeps its size and shows the tag.
  text.set_supportRichText(true);
  text.set_text("<size=100000>a</size><size=1e60>b");
  const auto& sized = text.layout().glyphs;
  // The first size is accepted. The second is not, so its 11 characters and the b join the a: 13
  // glyphs.
  ASSERT_EQ(sized.size(), 1u + std::string("<size=1e60>b").size());
  EXPECT_EQ(sized[0].size, 100000.0f);
  // Back at the label's own size after the closing tag.
  EXPECT_EQ(sized[1].size, 20.0f);
  EXPECT_EQ(sized[1].cp, U'<');
}

// Text layout and input fields read UTF-8 leniently: an overlong form or a
// surrogate is taken at its value, and encoded back the same way; only bytes
// not of UTF-8's shape are U+FFFD.
TEST(Utf8Test, TextHelpersReadLeniently) {
  EXPECT_EQ(utf8::Decode("a\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80"),
            std::u32string(U"a/") + char32_t{0xD800} + char32_t{0x110000});
  EXPECT_EQ(utf8::Decode("\x80\xE7\xBC"), U"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(utf8::Length("\xED\xA0\x80\xE7\xBC\x96"), 2u);
  EXPECT_EQ(utf8::Prefix("\xED\xA0\x80\xE7\xBC\x96", 1), "\xED\xA0\x80");
  const std::string odd = "\xED\xA0\x80\xF7\xBF\xBF\xBF";
  EXPECT_EQ(utf8::Encode(utf8::Decode(odd)), odd);
}

}  // namespace
}  // namespace engine::test
