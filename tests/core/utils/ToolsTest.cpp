/*
 * Checks the small helpers of the client by feeding them fixed inputs and comparing the exact
 * results, mostly through ToolsFunctions and in places through Tools, ToolsCore, CommonUtil and
 * ReadOnlyDictionary. Tables of cases carry the limits of each rule, so a changed expectation
 * there is a changed rule. Tests that need the scene, the log or the device state rely on the
 * engine host which the fixture builds before the test body runs. Helpers that refuse their input
 * are checked for what they hand back instead: an empty result, a default value or an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "config/TextConfig.h"
#include "config/ToolsFunctions.h"
#include "core/utils/CommonUtil.h"
#include "core/utils/ReadOnlyDictionary.h"
#include "core/utils/Tools.h"
#include "core/utils/ToolsCore.h"
#include "engine/device/Reachability.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Text.h"

using Client::ToolsFunctions;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own host.
struct ToolsTest : ::testing::Test {
  engine::TestHost host;
};

TEST_F(ToolsTest, SceneObjectTools) {
  // The tree is root over a and c, with b under a. Having b two levels down shows that the
  // recursive call reaches deeper than direct children.
  auto& root = engine::SceneObject::Create("root");
  auto& a = engine::SceneObject::Create("a", &root.transform());
  auto& b = engine::SceneObject::Create("b", &a.transform());
  auto& c = engine::SceneObject::Create("c", &root.transform());
  // Without the recursive flag only the object itself changes, so b still has layer 0.
  ToolsFunctions::SetLayer(&root, 5, false);
  EXPECT_EQ(root.layer(), 5);
  EXPECT_EQ(b.layer(), 0);
  ToolsFunctions::SetLayer(&root, 7, true);
  for (auto* o : {&root, &a, &b, &c}) EXPECT_EQ(o->layer(), 7) << o->name();
  ToolsFunctions::SetLayer(nullptr, 3, true);  // ignored

  ToolsFunctions::SetActive(&a, false);
  EXPECT_FALSE(a.activeSelf());
  ToolsFunctions::SetActive(std::vector<engine::SceneObject*>{&a, &c}, false);
  // a was already inactive before the list call, so setting the same state twice must do no harm.
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(c.activeSelf());
  ToolsFunctions::SetActive(std::vector<engine::SceneObject*>{&a, &c}, true);
  EXPECT_TRUE(a.activeSelf() && c.activeSelf());
  ToolsFunctions::SetActive(static_cast<engine::SceneObject*>(nullptr), false);  // ignored

  auto& btn = engine::SceneObject::Create("btn");
  auto& label = engine::SceneObject::Create("Text", &btn.transform()).AddComponent<engine::Text>();
  ToolsFunctions::SetBtnText(&btn, "开始");
  EXPECT_EQ(label.text(), "开始");
  ToolsFunctions::SetBtnText(&a, "x");  // no label: logged, nothing changes
  ToolsFunctions::SetBtnText(nullptr, "x");

  // The texts must be loaded first, because an empty user name is replaced by one of them.
  Client::TextConfig::Init();
  ToolsFunctions::SetUserName("", &label, 4);
  EXPECT_EQ(label.text(), Client::TextConfig::GetString(Client::TEXT_TYPE::TAVREL_CODE));
  ToolsFunctions::SetUserName("编程小达人", &label, 4);  // width 10 over 8: cut with an ellipsis
  EXPECT_EQ(label.text(), "编程小达...");
  // The limit of 4 counts double-width characters, so it allows a width of 8, and three Latin
  // letters pass uncut.
  ToolsFunctions::SetUserName("kid", &label, 4);
  EXPECT_EQ(label.text(), "kid");
  ToolsFunctions::SetUserName("kid", nullptr, 4);  // ignored
}

TEST_F(ToolsTest, Validators) {
  // Each refused number breaks one rule: a second digit of 2, ten digits, twelve digits, a letter
  // in the last place, or no text at all.
  struct Case {
    const char* text;
    bool ok;
  } phones[] = {{"13812345678", true}, {"19912345678", true}, {"12812345678", false},
                {"1381234567", false}, {"138123456789", false}, {"1381234567a", false}, {"", false}};
  for (const Case& c : phones) EXPECT_EQ(ToolsFunctions::IsPhoneNumberValid(c.text), c.ok) << c.text;
  // The last part of the domain decides many cases: cn and com pass and comcom fails, while 12
  // passes and 1234 fails. It must be in Latin letters or digits, although the labels before it
  // may use other scripts.
  Case mails[] = {{"a.b-c_d@example.com", true}, {"kid@mail.school.cn", true}, {"x@[10.0.0.1]", true},
                  {"x@example", false},          {"@example.com", false},      {"a b@example.com", false},
                  {"x@example.comcom", false},   {"张三@example.com", true},
                  {"x@example.中国", false},      {"x@a..com", false},          {"x@[10.0.0.1234]", false},
                  {"x@[1.2.3.com]", true},        {"x@[1.2.com", false},        {"x@b.c]", false},
                  {"x@b.co]]", false},            {"x@a@b.com", false},         {"x@.com", false},
                  {"x@a.b-c.12", true},           {"x@a.b.1234", false},        {"x.@-.cn", true},
                  // Word characters are letters and digits of any script, not symbols or punctuation.
                  {"☃@a.com", false},             {"a@☃.com", false},           {"😀@a.com", false},
                  {"a，b@a.com", false},           {"𠀀@a.com", true},            {"müller@web.de", true},
                  {"x@例子.com", true},            {"Петя@mail.ru", true}};
  for (const Case& c : mails) EXPECT_EQ(ToolsFunctions::IsEmailValid(c.text), c.ok) << c.text;
  // A pasted text of any length is checked without a deep recursion.
  const std::string longLocal(200000, 'a');
  EXPECT_TRUE(ToolsFunctions::IsEmailValid(longLocal + "@example.com"));
  // The same length with a refused ending, because a matcher may do far more work on a failure
  // than on a match.
  EXPECT_FALSE(ToolsFunctions::IsEmailValid(longLocal + "@example"));
  // Here the long run stands in the domain and the call goes through Tools.
  EXPECT_TRUE(Tools::IsEmailValid("kid@" + std::string(100000, 'b') + ".cn"));
  EXPECT_TRUE(ToolsFunctions::IsChinese("编程"));
  EXPECT_FALSE(ToolsFunctions::IsChinese("编程a"));
  EXPECT_FALSE(ToolsFunctions::IsChinese(""));
  EXPECT_TRUE(ToolsFunctions::IsChineseOrLetterOrNumber("编程a1"));
  // The underscore is refused here, although the e-mail check accepts it before the @ sign.
  EXPECT_FALSE(ToolsFunctions::IsChineseOrLetterOrNumber("a_1"));
}

TEST_F(ToolsTest, HexToColor) {
  // Digits are read as red, green, blue and alpha: in FF336680, 33 is 51, 66 is 102 and 80 is 128.
  // Six digits give alpha 255. The prefix may be #, 0x or absent, and either letter case works.
  struct Case {
    const char* text;
    Client::Color32 color;
  } cases[] = {{"#FF336680", {255, 51, 102, 128}}, {"0x33CC99FF", {51, 204, 153, 255}},
               {"#FF3366", {255, 51, 102, 255}}, {"ff3366", {255, 51, 102, 255}}, {"#1234", {0, 0, 18, 255}}};
  for (const Case& c : cases) EXPECT_EQ(ToolsFunctions::HexToColor(c.text), c.color) << c.text;
  // Text that is not hexadecimal yields the default colour and an error that quotes the input, not
  // an exception.
  EXPECT_EQ(ToolsFunctions::HexToColor("#GG0000"), Client::Color32{});
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "#GG0000"));
  // Nine digits are too many and give the default colour as well.
  EXPECT_EQ(Tools::HexToColor("123456789"), Client::Color32{});
}

TEST_F(ToolsTest, SecondToHour) {
  // Times are rounded to whole seconds, with 0.5 going to 0 and 1.5 to 2. With isShows set, hours
  // appear from 3600 on: 3725 is 1 h 2 min 5 s. Without it the text is hours and minutes, so 7300,
  // which is 2 h 1 min 40 s, gives 02:01.
  struct Case {
    float time;
    bool isShows;
    const char* text;
  } cases[] = {{59.4f, true, "00:59"},  {60, true, "01:00"},     {3599, true, "59:59"},   {3600, true, "01:00:00"},
               {3725, true, "01:02:05"}, {36000, true, "10:00:00"}, {0.5f, true, "00:00"}, {1.5f, true, "00:02"},
               {-5, true, "00:00"},      {125, false, "00:02"},   {7300, false, "02:01"}, {360000, true, "100:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(ToolsFunctions::SecondToHour(c.time, c.isShows), c.text) << c.time;
}

TEST_F(ToolsTest, DisplayWidthCuts) {
  // The limit counts double-width characters: 2 allows a width of 4, which is two Chinese
  // characters, and 3 allows six Latin letters. The ellipsis comes on top of that width.
  EXPECT_EQ(ToolsFunctions::CutUotStr("编程让孩子快乐", 2), "编程...");
  EXPECT_EQ(ToolsFunctions::CutUotStr("abc", 3), "abc");
  EXPECT_EQ(ToolsFunctions::CutUotStr("abcdefg", 3), "abcdef...");
  // This limit is the width itself: 6 holds six Latin letters or three Chinese characters, and the
  // cut adds no ellipsis.
  EXPECT_EQ(ToolsFunctions::CheckStringLength("abcdefgh", 6), "abcdef");
  EXPECT_EQ(ToolsFunctions::CheckStringLength("编程让孩子", 6), "编程让");
  EXPECT_EQ(ToolsFunctions::CheckStringLength("abc", 6), "abc");
}

TEST_F(ToolsTest, BitsRandomAndLists) {
  int v = 0;
  // The bit index wraps at 32, so 33 means bit 1 and the value becomes 2. The variable is changed
  // in place and the new value is returned too.
  EXPECT_EQ(ToolsFunctions::SetIntSomeBit(v, 33, true), 2);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(ToolsFunctions::GetIntSomeBit(2, 1), 1);
  EXPECT_EQ(ToolsFunctions::GetIntSomeBit(2, 0), 0);
  EXPECT_EQ(ToolsFunctions::SetIntSomeBit(v, 1, false), 0);

  // Both ends belong to the range, so five draws from 1 to 5 must yield each value once. The order
  // is random, hence the sort before comparing.
  auto all = ToolsFunctions::GetNoRepeatRandom(1, 5, 5);
  ASSERT_TRUE(all);
  std::vector<int> sorted = *all;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
  // More draws than values, a reversed range and a count of zero all give an empty result.
  EXPECT_FALSE(ToolsFunctions::GetNoRepeatRandom(1, 5, 6));
  EXPECT_FALSE(ToolsFunctions::GetNoRepeatRandom(5, 1, 1));
  EXPECT_FALSE(ToolsFunctions::GetNoRepeatRandom(1, 5, 0));
  EXPECT_EQ(*ToolsFunctions::GetNoRepeatRandom(3, 3, 1), std::vector<int>{3});
  // The upper bound is excluded here, unlike in GetNoRepeatRandom: 2 and 4 can give 2 or 3. Many
  // rounds make a stray 4 likely to show up.
  for (int i = 0; i < 100; ++i) {
    int r = ToolsFunctions::GetRandom(2, 4);
    EXPECT_TRUE(r == 2 || r == 3);
  }

  auto second = std::make_shared<std::vector<int>>(std::vector<int>{1});
  // Shared pointers compare by address, so this asks for the second list itself, not an equal
  // copy.
  EXPECT_EQ(ToolsFunctions::MergerArray<int>(nullptr, second), second);
  std::vector<int> nums{1, 2};
  // Every item is followed by a line break, the last one included.
  EXPECT_EQ(ToolsFunctions::ListToString(&nums), "1\r\n2\r\n");
  EXPECT_EQ(ToolsFunctions::ListToString<int>(nullptr), "");
}

TEST_F(ToolsTest, GuidIdentifier) {
  // h = (h + c) * p over the characters, wrapping
  uint64_t h = 3074457345618258791ull;
  // The start value ends in 791 and the multiplier in 799, so they are not interchangeable. The
  // cast keeps bytes above 127 from being added as negative numbers where char is signed.
  for (char c : std::string("ab")) h = (h + static_cast<unsigned char>(c)) * 3074457345618258799ull;
  EXPECT_EQ(Client::ToolsCore::HashGuidText("ab"), h);
  // xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx in lower-case hexadecimal, y one of 8, 9, a, b.
  for (int round = 0; round < 20; ++round) {
    const std::string g = Client::ToolsCore::NewGuidText();
    // A wrong length must end the test here, since fixed positions are read below.
    ASSERT_EQ(g.size(), 36u);
    for (size_t i = 0; i < g.size(); ++i) {
      if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(g[i], '-') << g;
      else EXPECT_TRUE((g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f')) << g;
    }
    EXPECT_EQ(g[14], '4') << g;
    EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
  }
  EXPECT_NE(ToolsFunctions::GetGuidUI64(), ToolsFunctions::GetGuidUI64());
}

TEST_F(ToolsTest, CreateUrlEncodesNamesAndValues) {
  using V = std::vector<std::string>;
  // The first entry is the address, and names and values follow in pairs. The query opens with ?
  // or, if the address already has one, goes on with &.
  EXPECT_EQ(*CommonUtil::CreateURL(V{"http://h/p", "token", "abc"}, true), "http://h/p?token=abc");
  EXPECT_EQ(*CommonUtil::CreateURL(V{"http://h/p?a=1", "b", "2", "c", "3"}, false), "http://h/p?a=1&b=2&c=3");
  EXPECT_EQ(*CommonUtil::CreateURL(V{"http://h/p", "q", "a&b=c#d?e f"}, true), "http://h/p?q=a%26b%3Dc%23d%3Fe%20f");
  EXPECT_EQ(*CommonUtil::CreateURL(V{"http://h/p", "n", "编"}, true), "http://h/p?n=%E7%BC%96");
  // A name without its value makes the whole call return nothing.
  EXPECT_FALSE(CommonUtil::CreateURL(V{"http://h/p", "token"}, true));
  EXPECT_FALSE(CommonUtil::CreateURL(nullptr, true));
  EXPECT_EQ(*CommonUtil::CreateURL(V{"only"}, true), "only");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Warning, "url: http://h/p"));
  EXPECT_FALSE(host.log().Contains("a%26b"));  // values are never logged
}

TEST_F(ToolsTest, ReadOnlyDictionaryRefusesWrites) {
  std::map<std::string, int> d{{"a", 1}};
  // The view refers to the map instead of copying it, so the entry added to d further down is
  // visible through it.
  ReadOnlyDictionary<std::map<std::string, int>> view(d);
  EXPECT_THROW(view.Clear(), NotSupportedError);
  EXPECT_THROW(view.Add("b", 2), NotSupportedError);
  EXPECT_EQ(d.size(), 1u);
  d["c"] = 3;
  EXPECT_EQ(view.Count(), 2);
  EXPECT_EQ(view["c"], 3);
  // A missing key throws, whereas operator[] of std::map would insert it.
  EXPECT_THROW(view["zz"], std::out_of_range);
  try {
    view.Clear();
  } catch (const NotSupportedError& e) {
    EXPECT_STREQ(e.what(), "This dictionary is read-only");
  }
}

TEST_F(ToolsTest, TimeScaleAndReachability) {
  ToolsFunctions::SetTimeScaleZero();
  EXPECT_EQ(ToolsFunctions::GetTimeScale(), 0.0f);
  ToolsFunctions::ResetTimeScale();
  EXPECT_EQ(ToolsFunctions::GetTimeScale(), 1.0f);
  engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(ToolsFunctions::IsConnectNet());
  EXPECT_FALSE(ToolsFunctions::IsWifiConnect());
  // Reachability is set through a static call, so the carrier network is not left behind when the
  // test ends.
  engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
