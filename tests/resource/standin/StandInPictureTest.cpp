// Stand-in pictures: drawn from the table with their label or sign readable on
// their colour, found by the loader where no picture file is, and the table's
// own reading of good and bad entries.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/base/Json.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"
#include "resource/standin/Contrast.h"
#include "resource/standin/Painter.h"
#include "resource/standin/StandIns.h"

namespace Client::StandIn {
namespace {

using engine::Color;

struct Census {
  int ink = 0, fill = 0, clear = 0;
};

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f && a.a > 0.97f;
}

Census Count(const engine::Texture2D& t, Color ink, Color fill) {
  Census c;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const Color p = t.GetPixel(x, y);
      c.ink += Near(p, ink);
      c.fill += Near(p, fill);
      c.clear += p.a < 0.01f;
    }
  return c;
}

TEST(StandInPictureTest, EveryShapeShowsItsLabelOrSignReadablyOnItsColour) {
  engine::TestHost host;
  struct Case {
    Shape shape;
    const char* label;
    const char* glyph;
    Color color;
    bool roundCorners;
    std::optional<Color> ink = std::nullopt;
  };
  const Case cases[] = {
      {Shape::Button, "返回", "", Color::FromBytes(0x2F, 0x6F, 0xD0), true},
      {Shape::Button, "确定", "", Color::FromBytes(0xF0, 0x8A, 0x24), true},
      {Shape::Icon, "", "close", Color::FromBytes(0xC6, 0x28, 0x28), true},
      {Shape::Icon, "", "star", Color::FromBytes(0xF2, 0xC2, 0x30), true},
      {Shape::Item, "第一章", "lock", Color::FromBytes(0x9A, 0x9A, 0x9A), true},
      {Shape::Counter, "", "heart", Color::FromBytes(0xC6, 0x28, 0x28), true},
      {Shape::Panel, "作品封面", "", Color::FromBytes(0xC8, 0xD8, 0xE8), false},
      // Squares of the world: a sign in the kind's own ink, a word when there is one.
      {Shape::Tile, "", "bricks", Color::FromBytes(0x8A, 0x90, 0x99), false, Color::FromBytes(0x4A, 0x4F, 0x57)},
      {Shape::Tile, "", "tree", Color::FromBytes(0xD6, 0xEC, 0xD9), false, Color::FromBytes(0x1F, 0x6B, 0x38)},
      {Shape::Tile, "", "waves", Color::FromBytes(0x3A, 0x78, 0xD8), false, Color::white()},
      {Shape::Tile, "终点", "flag", Color::FromBytes(0xF2, 0xC2, 0x30), false, Color::FromBytes(0x8E, 0x1A, 0x14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + "/" + c.glyph);
    Picture p;
    p.shape = c.shape;
    p.label = c.label;
    p.glyph = c.glyph;
    p.color = c.color;
    p.ink = c.ink;
    if (c.shape == Shape::Panel) p.width = 200, p.height = 100;
    auto tex = Paint(p);
    ASSERT_TRUE(tex);
    int w = 0, h = 0;
    SizeOf(p, w, h);
    EXPECT_EQ(tex->width(), w);
    EXPECT_EQ(tex->height(), h);
    const Color ink = InkOf(p);
    // Words read as text must; a sign alone only has to stand out from its square.
    EXPECT_GE(ContrastRatio(ink, c.color), *c.label || c.shape != Shape::Tile ? kReadableContrast : 2.0f);
    const Census n = Count(*tex, ink, c.color);
    const int area = w * h;
    // The colour covers most of it, and the label or sign a real part of it.
    EXPECT_GT(n.fill, area / 4);
    EXPECT_GT(n.ink, area / 100);
    EXPECT_LT(n.ink, area / 2);
    // A rounded shape leaves its corner pixel clear; the edge is darker than the fill.
    EXPECT_EQ(tex->GetPixel(0, 0).a < 0.01f, c.roundCorners);
    const Color edge = tex->GetPixel(w / 2, 0);
    if (edge.a > 0.9f) {
      EXPECT_LT(Luminance(edge), Luminance(c.color));
    }
  }
}

TEST(StandInPictureTest, TheLoaderDrawsNamesThatNoPictureFileHolds) {
  engine::TestHost host;
  Install();
  // Only in the table: a picture, and a one-object sprite template as the code asks for.
  auto* back = engine::Resources::Load<engine::Texture2D>("Kelmarks/UI/StandIn/btn_ok");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 200);
  auto* bp = engine::Resources::Load<engine::Blueprint>("Kelmarks/UI/StandIn/counter_life");
  ASSERT_TRUE(bp && bp->root());
  auto* renderer = bp->root()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(renderer && renderer->sprite());
  // A flat placeholder (.tex.json) that the table names is drawn from the table, at its size.
  auto* lock = engine::Resources::Load<engine::Texture2D>("Kelmarks/Textures/UI_map_lock");
  ASSERT_TRUE(lock);
  Picture p = *Table::Current().Find("Kelmarks/Textures/UI_map_lock");
  EXPECT_GT(Count(*lock, InkOf(p), p.color).ink, 0);
  // A placeholder the table does not name stays what it was; other names have no picture.
  auto* cover = engine::Resources::Load<engine::Texture2D>("Kelmarks/Textures/ui_head_icon");
  ASSERT_TRUE(cover);
  EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Kelmarks/UI/StandIn/no_such_picture"), nullptr);
  // A name with a known prefix draws its own rest as the label.
  EXPECT_TRUE(engine::Resources::Load<engine::Texture2D>("Kelmarks/UI/Anywhere/btn_OK"));
  engine::Resources::SetPictureMaker({});
  engine::Resources::Clear();
}

TEST(StandInTableTest, ReadsGoodEntriesAndNamesTheBadOnes) {
  Table t;
  std::string error;
  ASSERT_TRUE(t.Open(R"({
    "palette": {"action": "#2F6FD0", "bad": 5},
    "prefixes": {"btn_": {"shape": "button", "color": "action"}, "x_": {"shape": "blob"}},
    "pictures": {
      "A/ok": {"label": "确定", "color": "#F08A24", "size": [100, 40]},
      "A/sign": {"glyph": "star", "shape": "icon"},
      "medal": {"glyph": "star", "color": "#F2C230"},
      "A/nosign": {"glyph": "dragon"},
      "A/huge": {"size": [5000, 10]},
      "A/odd": {"colour": "#FFFFFF"},
      "A/twice": {"label": "first"},
      "../up": {"label": "x"},
      "A/\u00e9t\u00e9": {"label": "summer"},
      "A/twice": {"label": "second", "color": "action"}
    }})", &error));
  for (const char* named : {"bad", "x_"}) EXPECT_NE(error.find(named), std::string::npos) << named << " in " << error;
  // The pictures' entries are read when asked for; a check reads them all.
  EXPECT_EQ(error.find("A/nosign"), std::string::npos);
  const std::string bad = t.Check();
  for (const char* named : {"A/nosign", "A/huge", "A/odd", "../up"})
    EXPECT_NE(bad.find(named), std::string::npos) << named << " in " << bad;
  EXPECT_EQ(bad.find("A/ok"), std::string::npos);
  auto ok = t.Find("A/ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->label, "确定");
  EXPECT_EQ(ok->width, 100);
  EXPECT_EQ(ok->color, Color::FromBytes(0xF0, 0x8A, 0x24));
  ASSERT_TRUE(t.Find("A/sign"));
  EXPECT_EQ(t.Find("A/sign")->shape, Shape::Icon);
  EXPECT_FALSE(t.Find("A/nosign"));
  // A name given twice is the later entry, in the first one's place; escapes in names are read.
  EXPECT_EQ(t.Find("A/twice")->label, "second");
  EXPECT_EQ(t.Find("A/twice")->color, Color::FromBytes(0x2F, 0x6F, 0xD0));
  EXPECT_EQ(t.Find("A/été")->label, "summer");
  const auto names = t.Names();
  EXPECT_EQ(names.size(), 9u);
  EXPECT_EQ(names[6], "A/twice");
  // A name alone stands for the picture in any folder; a path only for itself.
  ASSERT_TRUE(t.Find("Android/Assets/bstatic_ui/medal"));
  EXPECT_EQ(t.Find("Kelmarks/Textures/medal")->glyph, "star");
  EXPECT_FALSE(t.Find("B/sign"));
  auto byPrefix = t.Find("Any/where/btn_返回");
  ASSERT_TRUE(byPrefix);
  EXPECT_EQ(byPrefix->label, "返回");
  EXPECT_EQ(byPrefix->color, Color::FromBytes(0x2F, 0x6F, 0xD0));
  EXPECT_FALSE(t.Find("Any/btn_"));  // a prefix alone names nothing
  EXPECT_FALSE(t.Find("Any/where/plain"));
  EXPECT_FALSE(t.Open("[]", &error));
}

// Objects n deep, each the value of a member "k".
std::string Nested(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "{\"k\": ";
  text += "1";
  return text + std::string(static_cast<size_t>(n), '}');
}

// The table checks its text as the JSON parser does: what one refuses, so does the other.
TEST(StandInTableTest, RefusesWhatIsNotJsonAsTheParserDoes) {
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  const std::string ok = R"({"pictures": {"A/x": {"label": "x"}}})";
  std::vector<std::string> texts = {
      ok,
      "\xEF\xBB\xBF" + ok,                                            // a byte-order mark
      R"({"a": [1, -0.5e+3, true, false, null, "\u00e9\ud83d\ude00"], "pictures": {}})",
      R"({"pictures": {"A/x": {"label": "x"},}})",                    // a comma too many
      R"({"pictures": {"A/x": {"label": "x"}})",                      // unclosed
      R"({"pictures": {"A/x": {"label": "x"}}} {})",                  // text after it
      ok + std::string(3, '\0') + "} junk",                           // a NUL byte ends the text
      R"({"a": "\x"})",                                              // a bad escape
      R"({"a": "\ud800"})",                                          // a lone high surrogate
      R"({"a": "\udc00"})",                                          // a lone low surrogate
      "{\"a\": \"\xC0\xAF\"}",                                         // overlong UTF-8
      "{\"a\": \"\xED\xA0\x80\"}",                                     // a surrogate in UTF-8
      "{\"a\": \"\xE6\x9C\"}",                                         // cut short
      "{\"a\": \"tab\there\"}",                                       // a control character
      R"({"a": 01})",
      R"({"a": 1.})",
      R"({"a": -})",
      R"({"a": tru})",
      R"({"a": )" + deep + "}",
      "{\"a\": [" + std::string(500, '[') + std::string(500, ']') + "]}",
      // Objects nested to the limit and past it, inside a picture's entry.
      R"({"pictures": {"A/x": )" + Nested(509) + "}}",
      R"({"pictures": {"A/x": )" + Nested(510) + "}}",
      // Long texts, read several bytes at a time: each kind of byte that stops
      // a plain run, at every place in an eight-byte step.
      "{\"a\": \"0123456789abcdefghij\", \"b\": \"0123456789abcdefghij\u00e9\", \"c\": \"0123456789\xC3\xA9xyz\"}",
      "{\"a\": \"0123456789abcdefghij",                              // unended at the very end
      "{\"a\": \"0123456789abcdefghij\\",                           // a backslash at the very end
      "{\"a\": \"0123456789\x7F" "\x01" "abcdef\"}",
      "{\"a\": \"0123456789abcdef\xC3\"}",
      "",
      "   ",
  };
  for (const char stop : {'"', '\\', '\x01', '\x1F', '\x80', '\xFF', '\t'})
    for (size_t at = 0; at < 20; ++at) {
      std::string long_text = "{\"pictures\": {\"A/x\": {\"label\": \"" + std::string(20, 'x') + "\"}}}";
      long_text[32 + at] = stop;  // in the label's text
      texts.push_back(long_text);
    }
  for (const auto& text : texts) {
    Table t;
    std::string error;
    const auto doc = engine::ParseJson(text);
    EXPECT_EQ(t.Open(text, &error), doc && doc->is_object()) << text.substr(0, 80) << ": " << error;
  }
  Table t;
  std::string error;
  ASSERT_TRUE(t.Open("\xEF\xBB\xBF" + ok, &error));
  EXPECT_EQ(t.Find("A/x")->label, "x");
}

// A refused table names what is wrong and the byte where it is.
TEST(StandInTableTest, NamesWhereTheTextGoesWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[]", "the stand-in table is not an object"},
      {R"({"pictures": {"A/x": {"label": "x"},}})", "not JSON: no key at byte 36"},
      {R"({"a": [1 2]})", "not JSON: no ',' or ']' after a value at byte 9"},
      {R"({"a": 1 "b": 2})", "not JSON: no ',' or '}' after a value at byte 8"},
      {R"({"a" 1})", "not JSON: no ':' after a key at byte 5"},
      {"{\"a\": \"0123456789ab\x01\"}", "not JSON: a control character in a text at byte 19"},
      {"{\"a\": \"0123456789abcdef", "not JSON: unended text at byte 23"},
      {"{\"a\": \"0123456789\xC0\xAF\"}", "not JSON: ill-formed UTF-8 at byte 17"},
      {R"({"a": "\uZZZZ"})", "not JSON: bad \\u escape at byte 10"},
      {R"({"a": -x})", "not JSON: not a value at byte 6"},
      {R"({"a": 1.e5})", "not JSON: no digits after '.' at byte 8"},
      {R"({"a": {}} x)", "not JSON: text after the table"},
      {R"({"a": )" + Nested(512) + "}", "not JSON: nested too deep at byte " + std::to_string(6 + 511 * 6)},
  };
  for (const auto& [text, expected] : cases) {
    Table t;
    std::string error;
    EXPECT_FALSE(t.Open(text, &error)) << text.substr(0, 80);
    EXPECT_EQ(error, expected) << text.substr(0, 80);
  }
}

// The shipped table: every entry reads, its palette names included.
TEST(StandInTableTest, EveryShippedEntryReads) {
  engine::TestHost host;
  const Table& table = Table::Current();
  EXPECT_EQ(table.Check(), "");
  EXPECT_GT(table.Names().size(), 100u);
  auto close = table.Find("Kelmarks/UI/StandIn/icon_close");
  ASSERT_TRUE(close);
  EXPECT_EQ(close->glyph, "close");
  EXPECT_EQ(close->shape, Shape::Icon);
  EXPECT_EQ(close->width, 64);
  EXPECT_EQ(close->color, Color::FromBytes(0xC6, 0x28, 0x28));  // the palette's "danger"
}

}  // namespace
}  // namespace Client::StandIn
