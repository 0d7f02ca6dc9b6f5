/*
 * Pins how text is parsed, joined, split, measured and wrapped by two classes of the same name,
 * aliased here as AppStrings for the client and LaunchStrings for the launch layer. They treat
 * some input differently, such as null or a malformed bool, and those differences are tested on
 * purpose. Many conversions report bad text through a fallback value and an error line, so tests
 * read the host's log as well as the result. The UTF-16 helpers, which count and cut text in
 * UTF-16 units, are covered too.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "core/utils/FormatError.h"
#include "core/utils/LaunchStringUtils.h"
#include "core/utils/StringUtils.h"
#include "core/utils/Utf16.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using Client::FormatError;
using AppStrings = Client::StringUtils;
using LaunchStrings = ::StringUtils;
using engine::LogType;

namespace {

struct StringUtilsTest : ::testing::Test {
  engine::TestHost host;
  bool Logged(const std::string& line) { return host.log().Contains(LogType::Error, line); }
};

// Empty text gives -1 without a log line, while malformed text gives 0 with one. Overflow counts
// as malformed: 12345678901 is above the int32 maximum of 2147483647, so it gives 0 and is not
// clamped.
TEST_F(StringUtilsTest, IntConversionsTolerateBadTextAndLogIt) {
  struct Case {
    const char* text;
    int32_t value;
    const char* logLine;  // null: nothing logged
  } cases[] = {
      {"", -1, nullptr},          {"42", 42, nullptr},         {" 42 ", 42, nullptr},
      {"+7", 7, nullptr},         {"-2147483648", INT32_MIN, nullptr},
      {"abc", 0, "StringToInt error from abc"},
      {"12345678901", 0, "StringToInt error from 12345678901"},
      {"1.5", 0, "StringToInt error from 1.5"},  {"-", 0, "StringToInt error from -"},
  };
  for (const Case& c : cases) {
    // Without this, an error logged by an earlier case would fail a later case that expects none.
    host.log().Clear();
    EXPECT_EQ(AppStrings::StringToInt(c.text), c.value) << c.text;
    if (c.logLine) {
      EXPECT_TRUE(Logged(c.logLine)) << c.text << "\n" << host.log().Dump();
    } else {
      EXPECT_EQ(host.log().Count(LogType::Error), 0u) << c.text;
    }
  }
}

TEST_F(StringUtilsTest, OtherNumberConversions) {
  // The -1 for empty text, seen as unsigned: 2^32 - 1 here and 2^64 - 1 for the long form. The
  // text "-1" itself is out of range and falls back to 0.
  EXPECT_EQ(AppStrings::StringToUInt(""), 4294967295u);
  EXPECT_EQ(AppStrings::StringToUInt("-1"), 0u);
  EXPECT_EQ(AppStrings::StringToULong(""), UINT64_MAX);
  EXPECT_EQ(AppStrings::StringToLong("9000000000"), 9000000000LL);
  EXPECT_FLOAT_EQ(AppStrings::StringToFloat("1.5"), 1.5f);
  // Commas are taken as thousands separators, not as a decimal point.
  EXPECT_FLOAT_EQ(AppStrings::StringToFloat("1,000.5"), 1000.5f);
  EXPECT_FLOAT_EQ(AppStrings::StringToFloat("-1e2"), -100.0f);
  EXPECT_FLOAT_EQ(AppStrings::StringToFloat(""), -1.0f);
  // Trailing letters spoil the whole number; the leading 3 is not kept.
  EXPECT_FLOAT_EQ(AppStrings::StringToFloat("3s"), 0.0f);
  EXPECT_TRUE(Logged("StringToFloat error from 3s"));
  EXPECT_DOUBLE_EQ(AppStrings::StringToDouble("x"), 0.0);
  EXPECT_TRUE(Logged("StringToDouble error from x"));
}

TEST_F(StringUtilsTest, MissingTextDiffersBetweenTheLayers) {
  // The cast picks the const char* overload for a null pointer. The client treats null as bad
  // text, with 0 and a log line; the launch layer gives the -1 of empty text and logs nothing.
  EXPECT_EQ(AppStrings::StringToInt(static_cast<const char*>(nullptr)), 0);
  EXPECT_TRUE(Logged("StringToInt error from "));
  host.log().Clear();
  EXPECT_EQ(LaunchStrings::StringToInt(static_cast<const char*>(nullptr)), -1);
  EXPECT_EQ(host.log().Count(LogType::Error), 0u);
}

TEST_F(StringUtilsTest, BoolIsStrictInTheClientAndLenientInTheLaunchLayer) {
  EXPECT_TRUE(AppStrings::StringToBool("TRUE"));
  EXPECT_TRUE(AppStrings::StringToBool(" true "));
  EXPECT_FALSE(AppStrings::StringToBool("False"));
  EXPECT_FALSE(AppStrings::StringToBool(""));
  EXPECT_FALSE(AppStrings::StringToBool(static_cast<const char*>(nullptr)));
  // Numbers are no bools for the client, which throws; the launch layer logs the same text and
  // returns false.
  EXPECT_THROW(AppStrings::StringToBool("1"), FormatError);
  EXPECT_FALSE(LaunchStrings::StringToBool("1"));
  EXPECT_TRUE(Logged("StringToBool error from 1"));
}

TEST_F(StringUtilsTest, Joins) {
  EXPECT_EQ(AppStrings::GetColor("Hi", "ff8800"), "[ff8800]Hi[-]");
  EXPECT_EQ(AppStrings::GetColor(12, "ff"), "[ff]12[-]");
  EXPECT_EQ(AppStrings::GetBracketsText(3, 5), "(3/5)");
  // One argument gets square brackets; two get round ones with a slash between them.
  EXPECT_EQ(AppStrings::GetBracketsText("a"), "[a]");
  EXPECT_EQ(AppStrings::GetJointAndXText(3), "x3");
  EXPECT_EQ(AppStrings::GetDivideText(1, 2), "1/2");
  EXPECT_EQ(AppStrings::GetPerText("50"), "50%");
  EXPECT_EQ(AppStrings::LinkText({"a", "", "b"}), "ab");
  EXPECT_EQ(LaunchStrings::GetColonText("k", "v"), "k:v");
}

TEST_F(StringUtilsTest, JoinsFromSeveralThreadsDoNotMix) {
  std::vector<std::thread> threads;
  // Workers count mismatches here and the test thread checks the total after the joins. A buffer
  // shared between threads would show up as mixed text in some of the 8000 joins.
  std::atomic<int> bad{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &bad] {
      std::string a = std::to_string(t);
      for (int i = 0; i < 2000; ++i) {
        std::string b = std::to_string(i);
        if (AppStrings::LinkText({a, "-", b}) != a + "-" + b) ++bad;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(bad.load(), 0);
}

TEST_F(StringUtilsTest, FormatStringReplacesHighNumbersFirst) {
  std::vector<std::string> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("<" + std::to_string(i) + ">");
  // Were %1 replaced first, "%12" would turn into "<1>2".
  EXPECT_EQ(AppStrings::FormatString("%1 and %12", twelve), "<1> and <12>");
  EXPECT_EQ(AppStrings::FormatString("", twelve), "");
  EXPECT_EQ(AppStrings::Format("%2 before %1", 3, 7), "7 before 3");
  // A null argument leaves its placeholder standing, and the others are still filled.
  EXPECT_EQ(AppStrings::Format("%1 %2", nullptr, "b"), "%1 b");
  // a substituted text holding a lower placeholder is filled again
  EXPECT_EQ(AppStrings::Format("%2", "x", "%1"), "x");
}

TEST_F(StringUtilsTest, SplitKeepsEmptyParts) {
  using V = std::vector<std::string>;
  EXPECT_EQ(AppStrings::StringSplit("a,b,,c", ","), (V{"a", "b", "", "c"}));
  EXPECT_EQ(AppStrings::StringSplit("abc", ","), (V{"abc"}));
  // A separator at the end yields one last empty part.
  EXPECT_EQ(AppStrings::StringSplit("a::b::", "::"), (V{"a", "b", ""}));
  // An empty separator does not split; the text comes back as a single part.
  EXPECT_EQ(AppStrings::StringSplit("x", ""), (V{"x"}));
  // The third argument is a list to extend: the new parts follow the entries it already holds.
  EXPECT_EQ(AppStrings::StringSplit("c,d", ",", V{"a"}), (V{"a", "c", "d"}));
}

TEST_F(StringUtilsTest, PatternsAndSmallTransforms) {
  // IsNumber wants at least one digit and no sign. IsInt takes an optional sign and any number of
  // digits, even none, so "" and "-" pass it and it doesn't prove that a text can be parsed.
  struct Case {
    const char* text;
    bool isNumber, isInt;
  } cases[] = {{"", false, true}, {"-", false, true}, {"+12", false, true}, {"123", true, true},
               {"12a", false, false}, {" 1", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(AppStrings::IsNumber(c.text), c.isNumber) << c.text;
    EXPECT_EQ(AppStrings::IsInt(c.text), c.isInt) << c.text;
  }
  EXPECT_FALSE(AppStrings::IsValidTabString("-1"));
  EXPECT_FALSE(AppStrings::IsValidTabString(""));
  EXPECT_TRUE(AppStrings::IsValidTabString("0"));
  // "&n" stands for a line break and "&r" for a space.
  EXPECT_EQ(AppStrings::TransformString("a&nb&rc"), "a\nb c");
  EXPECT_EQ(AppStrings::RemoveStringBlankSpace(" a\tb\u3000c\n"), "abc");
  // "#$" and "$#" become angle brackets, a plain space becomes a no-break space, and a backslash
  // followed by n becomes a real line break.
  EXPECT_EQ(LaunchStrings::GetTargetStr("#$b$# a\\nb"), "<b>\u00A0a\nb");
  auto v = AppStrings::StringToVector3("1,2.5,-3");
  EXPECT_EQ(v, engine::Vec3(1, 2.5f, -3));
  // A wrong number of parts gives the zero vector, but a part that is no number throws.
  EXPECT_EQ(AppStrings::StringToVector3("1,2"), engine::Vec3::zero());
  EXPECT_THROW(AppStrings::StringToVector3("1,x,3"), FormatError);
}

TEST_F(StringUtilsTest, Base64Integers) {
  // The decimal digits are encoded as text, not the integer's bytes: "7" is the byte 0x37, which
  // gives "Nw==".
  EXPECT_EQ(AppStrings::IntToBase64String(7), "Nw==");
  EXPECT_EQ(AppStrings::Base64StringToInt("Nw=="), 7);
  EXPECT_EQ(AppStrings::Base64StringToInt(AppStrings::IntToBase64String(-42)), -42);
  host.log().Clear();
  // Undecodable and null input give 0 silently, unlike StringToInt, which logs an error for both.
  EXPECT_EQ(AppStrings::Base64StringToInt("!!!!"), 0);
  EXPECT_EQ(AppStrings::Base64StringToInt(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(host.log().Count(LogType::Error), 0u);
  EXPECT_EQ(AppStrings::Base64StringToInt(""), -1);  // empty decoded text
}

TEST_F(StringUtilsTest, Utf16LengthAndCut) {
  EXPECT_EQ(Client::Utf16::Length("abc"), 3u);
  EXPECT_EQ(Client::Utf16::Length("编程"), 2u);
  // A character above U+FFFF takes two UTF-16 units, so this is 1 + 2.
  EXPECT_EQ(Client::Utf16::Length("a\U0001F600"), 3u);
  EXPECT_EQ(Client::Utf16::Prefix("编程课", 2), "编程");
  // Two units would end in the middle of the pair, so the cut falls back to one unit.
  EXPECT_EQ(Client::Utf16::Prefix("a\U0001F600b", 2), "a");  // no half surrogate pair
  EXPECT_EQ(Client::Utf16::ToUtf8(Client::Utf16::FromUtf8("编a\U0001F600")), "编a\U0001F600");
}

// The UTF-16 helpers read UTF-8 strictly: an overlong form, a surrogate or a
// value past U+10FFFF is U+FFFD per byte; a lone UTF-16 surrogate writes U+FFFD.
TEST_F(StringUtilsTest, Utf16ReadsOnlyWellFormedUtf8) {
  // The literal is split before "b" because a hex escape would otherwise take the b as another
  // digit.
  EXPECT_EQ(Client::Utf16::FromUtf8("a\xC0\xAF" "b"), u"a\uFFFD\uFFFDb");
  EXPECT_EQ(Client::Utf16::FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  // These bytes would encode U+110000, one past the last code point.
  EXPECT_EQ(Client::Utf16::FromUtf8("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
  // A three-byte character cut off after two bytes, each of which is replaced.
  EXPECT_EQ(Client::Utf16::FromUtf8("\xE7\xBC"), u"\uFFFD\uFFFD");
  EXPECT_EQ(Client::Utf16::Length("\xED\xA0\x80"), 3u);
  EXPECT_EQ(Client::Utf16::ToUtf8(std::u16string(1, char16_t{0xD800}) + u"a"), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(Client::Utf16::ToUtf8(u"\U0010FFFF"), "\xF4\x8F\xBF\xBF");
}

TEST_F(StringUtilsTest, TrueLineStringBreaksBeforePunctuation) {
  // every character 10 px wide; the label is 45 px wide
  auto measure = [](std::u16string_view s) { return static_cast<int>(s.size()) * 10; };
  EXPECT_EQ(LaunchStrings::GetTrueLineString(100, measure, "abc"), "abc");
  // Four characters fit in 45 px, which would put the comma at the start of the next line. The
  // break moves back by one, so "d" goes down together with the comma.
  EXPECT_EQ(LaunchStrings::GetTrueLineString(45, measure, "abcd\uFF0Cef"), "abc\nd\uFF0Cef");
  // 70 px is too wide as well, but no punctuation is near the break, so no line break is inserted.
  EXPECT_EQ(LaunchStrings::GetTrueLineString(45, measure, "abcdefg"), "abcdefg");
  EXPECT_EQ(LaunchStrings::GetTrueLineString(45, measure, "abcd(e"), "abc\nd(e");
  // a run of brackets in front of the break moves down with it
  EXPECT_EQ(LaunchStrings::GetTrueLineString(35, measure, "ab((c"), "ab\n((c");
}

TEST_F(StringUtilsTest, LabelLengthsAndLineBreaksUseTheLabelsFont) {
  auto font = engine::FontFace::Default();
  ASSERT_NE(font, nullptr) << "the CJK font is not installed";
  // Expected widths come from the font itself, so the test doesn't depend on the metrics of the
  // font installed.
  const int w = static_cast<int>(std::lround(font->Advance(U'\u4F60', 20)));
  ASSERT_GT(w, 0);
  // whole pixels per character, summed; a character without a glyph and a missing font add nothing
  EXPECT_EQ(LaunchStrings::GetStringLengthInText("\u4F60\u4F60\u4F60", font.get(), 20), 3 * w);
  EXPECT_EQ(LaunchStrings::GetStringLengthInText("\u4F60\U0001F600", font.get(), 20), w);
  EXPECT_EQ(LaunchStrings::GetStringLengthInText("\u4F60", nullptr, 20), 0);

  engine::SceneObject& o = engine::SceneObject::Create("label");
  auto& rect = o.AddComponent<engine::RectTransform>();
  // Three and a half characters wide: the third fits with half a character to spare and the fourth
  // does not.
  rect.SetAll({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w * 3.5f, 40.0f});
  auto& label = o.AddComponent<engine::Text>();
  label.set_font(font);
  label.set_fontSize(20);
  // three ideographs fit; the fourth is followed by a full-width comma and moves down with the third
  EXPECT_EQ(LaunchStrings::GetTrueLineString(label, "\u4F60\u4F60\u4F60"), "\u4F60\u4F60\u4F60");
  EXPECT_EQ(LaunchStrings::GetTrueLineString(label, "\u4F60\u4F60\u4F60\u4F60\uFF0C\u4F60"),
            "\u4F60\u4F60\n\u4F60\u4F60\uFF0C\u4F60");
  engine::Engine::Get().DestroyImmediate(o);
}

}  // namespace
