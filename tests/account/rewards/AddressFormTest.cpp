// The shipping address form against the peer's region tree: the three linked
// lists, the container growing while a list is open, the submit checks and
// the submit with the star prize window's next prize.

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "account/rewards/UIAddAdddressPanel.h"
#include "engine/ui/EventSystem.h"

namespace Client::test {
namespace {

// Holds the lookup hook found in the slot when the submit test installs GiftTemplateLookup.
// GiftTemplateLookup passes its queries on to it, and TearDown puts it back.
detail::ResourceLookupFn g_previousLookup = nullptr;
// The star prize window comes with the courses: its path is looked up at a plain test template.
engine::Asset* GiftTemplateLookup(const std::string& path, std::type_index kind) {
  const std::string looked = path == UIAddAdddressPanel::kShowGiftPanel ? "Kelmarks/UI/Test/UITestNoWindow" : path;
  // With no earlier hook to pass the query to, the path goes straight to Resources::Load.
  return g_previousLookup ? g_previousLookup(looked, kind) : engine::Resources::Load(looked, kind);
}

class AddressFormTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    id = LogIn();
  }
  void TearDown() override {
    // Restoring happens here rather than in the test body because a failed ASSERT leaves the body
    // early, while TearDown still runs. The comparison matters for the tests that never swap the
    // hook: without it, the null g_previousLookup would overwrite whatever the slot holds.
    if (detail::ResourceLookupSlot() == &GiftTemplateLookup) detail::ResourceLookupSlot() = g_previousLookup;
    RewardsFixture::TearDown();
  }
  // Shows the form for course 57, prize 9901, index 2, and settles so that the provinces have
  // arrived before the caller looks. The submit test's star_prize row and its expected parameters
  // repeat these three numbers.
  UIAddAdddressPanel* Open() {
    UIAddAdddressPanelData data;
    data.courseId = 57;
    data.coursePrizeId = 9901;
    data.index = 2;
    auto* w = UIManager::ShowWindow<UIAddAdddressPanel>(UIAddAdddressPanel::kPath, data);
    EXPECT_TRUE(Settle());
    host().Step(2);
    return w;
  }
  static std::vector<std::string> Names(const UIAddAdddressPanel::AreaList& areas) {
    std::vector<std::string> out;
    for (const auto& a : areas) out.push_back(a->name.value_or("?"));
    return out;
  }
  static std::string Caption(const engine::Ref<SorvelDropdown>& d) { return d->captionText()->text(); }
  // "none" means no area is chosen; "?" means one is chosen but carries no id.
  static std::string Area(const UIAddAdddressPanel& w) {
    return w.currentArea() ? w.currentArea()->id.value_or("?") : "none";
  }
  float Height(const UIAddAdddressPanel& w) { return w.mDropRarentRT->sizeDelta().y; }
  // Types the four texts and leaves the area alone, so a test picks the area separately through
  // the ListenValueChanged calls.
  void Fill(UIAddAdddressPanel& w, const char* parent, const char* child, const char* phone, const char* address) {
    Type(w.mParentNameInputField, parent);
    Type(w.mChildNameInputField, child);
    Type(w.mPhoneInputField, phone);
    Type(w.mDetailedAddressInputField, address);
  }
  int64_t id = 0;
};

TEST_F(AddressFormTest, TheThreeListsFollowEachOther) {
  UIAddAdddressPanel* w = Open();
  ASSERT_NE(w, nullptr) << host().log().Dump();
  ASSERT_TRUE(w->mDropList1 && w->mDropList2 && w->mDropList3 && w->mDropRarentRT);
  // The order matters: the handlers take list positions, so below 0 is Beijing, 1 Shanghai and 2
  // Guangdong.
  EXPECT_EQ(Names(w->provinces()), (std::vector<std::string>{"北京市", "上海市", "广东省"}));
  EXPECT_EQ(w->mDropList1->options().size(), 3u);
  EXPECT_EQ(Area(*w), "none");

  // A province without cities stays the submitted area.
  w->ListenValueChanged(1);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(w->cities().empty());
  EXPECT_EQ(Area(*w), "31");

  // Beijing: the first city at once, "区县" until the counties come, then the first county.
  w->ListenValueChanged(0);
  EXPECT_EQ(Caption(w->mDropList3), "区县");
  // Read before Settle: the city list is emptied by the choice itself, not by the answer.
  EXPECT_TRUE(w->mDropList2->options().empty());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Names(w->cities()), std::vector<std::string>{"北京市"});
  EXPECT_EQ(Caption(w->mDropList2), "北京市");
  // The automatic choice stops at the city. Everything has settled and the area is still 1101; it
  // takes ListenValueChanged2 to load the counties and move on to 110101.
  EXPECT_EQ(Area(*w), "1101");
  w->ListenValueChanged2(0);
  EXPECT_EQ(Caption(w->mDropList3), "区县");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Names(w->counties()), (std::vector<std::string>{"东城区", "西城区"}));
  EXPECT_EQ(Caption(w->mDropList3), "东城区");
  EXPECT_EQ(Area(*w), "110101");
  w->ListenValueChanged3(1);
  EXPECT_EQ(Area(*w), "110102");

  // Another province empties both lists at once.
  w->ListenValueChanged(2);
  // These checks also come before Settle, so a county of the old province cannot linger beside the
  // new one while the request is on its way.
  EXPECT_TRUE(w->cities().empty());
  EXPECT_TRUE(w->counties().empty());
  EXPECT_TRUE(w->mDropList3->options().empty());
  EXPECT_EQ(Caption(w->mDropList3), "区县");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Names(w->cities()), (std::vector<std::string>{"广州市", "深圳市"}));
  // A city without counties stays the submitted area.
  w->ListenValueChanged2(1);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(w->counties().empty());
  EXPECT_EQ(Area(*w), "4403");
  EXPECT_EQ(Caption(w->mDropList3), "区县");
  // -1 is no choice.
  w->ListenValueChanged(-1);
  w->ListenValueChanged2(-1);
  EXPECT_EQ(Area(*w), "4403");
}

TEST_F(AddressFormTest, AnOpenListEnlargesTheContainer) {
  UIAddAdddressPanel* w = Open();
  ASSERT_NE(w, nullptr);
  // The closed height is read from the template, so the test depends on the growth of 160 and not
  // on the layout's own size.
  const float closed = Height(*w);
  engine::PointerEventData e(engine::EventSystem::current());
  w->mDropList1->OnPointerClick(e);
  EXPECT_EQ(Height(*w), closed + 160);
  // The arrow turns half a circle with the list; the tolerance absorbs rounding in the angle.
  EXPECT_NEAR(w->mDropList1->transform().Find("Arrow")->localEulerAngles().z, 180.0f, 0.01f);
  w->mDropList1->OnPointerClick(e);
  EXPECT_EQ(Height(*w), closed);
  EXPECT_NEAR(w->mDropList1->transform().Find("Arrow")->localEulerAngles().z, 0.0f, 0.01f);
  // The container is enlarged directly, without a click on a list, so the return to the closed
  // height below must come from the choice.
  w->ISExpand(true);
  w->ListenValueChanged(0);
  EXPECT_EQ(Height(*w), closed) << "choosing shrinks it back";
}

TEST_F(AddressFormTest, TheSubmitChecksInOrder) {
  UIAddAdddressPanel* w = Open();
  ASSERT_NE(w, nullptr);
  struct Case {
    const char *parent, *child, *phone, *address;
    bool area;
    const char* toast;
  };
  // The rows fill the form step by step, so the toast shows which check stopped the submit first.
  // Row three has both names and stops at the empty phone, row four has seven digits and fails the
  // format, row five has eleven and gets as far as the address. No area is ever picked, which
  // leaves that check for the end.
  const Case cases[] = {
      {"", "", "", "", false, "收件人名字不能为空"},
      {"王", "", "", "", false, "孩子名字不能为空"},
      {"王", "小明", "", "", false, "手机号码不能为空"},
      {"王", "小明", "1380000", "", false, "请输入正确的手机号码"},
      {"王", "小明", "13800000001", "", false, "详细地址不能为空"},
      {"王", "小明", "13800000001", "东城路1号", false, "请选择区域"},
      {" ", "小明", "13800000001", "东城路1号", false, "请选择区域"},  // blanks pass: the server checks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    Fill(*w, c.parent, c.child, c.phone, c.address);
    w->OnNextClick();
    EXPECT_EQ(LastToast(), c.toast);
  }
  // Settling first gives a request sent by mistake time to reach the journal; without it the zero
  // below would prove little.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api3/prize/submitCoursePrizeAddress"), 0u);
}

// A submit the server takes: "提交成功", back, and the open star prize window
// moves on to its next prize. A refused one changes nothing.
TEST_F(AddressFormTest, TheSubmitSendsTheDeepestArea) {
  peer().db().Query(
      "INSERT INTO star_prize(id, course_id, idx, name, star_condition, need_address) VALUES(9901, 57, 2, '绘本', 0, 1)");
  // Save first, then replace. The other way round g_previousLookup would point at
  // GiftTemplateLookup, which would then call itself without end. Both steps come before
  // AddWindow, which needs the replaced template path.
  g_previousLookup = detail::ResourceLookupSlot();
  detail::ResourceLookupSlot() = &GiftTemplateLookup;
  auto* gifts = UIManager::Singleton().AddWindow<GiftWindowStandIn>(UIAddAdddressPanel::kShowGiftPanel, true);
  ASSERT_NE(gifts, nullptr);
  UIAddAdddressPanel* w = Open();
  ASSERT_NE(w, nullptr);
  w->ListenValueChanged(0);
  // Position 0 of the city list means nothing until the cities have arrived, hence a Settle
  // between the two choices.
  ASSERT_TRUE(Settle());
  w->ListenValueChanged2(0);
  ASSERT_TRUE(Settle());
  Fill(*w, "王老师", "小明", "13800000001", "东城路1号");

  w->OnNextClick();  // not accepted yet: refused
  ASSERT_TRUE(Settle());
  // The refused form stays open with its texts and area, which is why the second click needs no
  // new Fill.
  EXPECT_TRUE(Shown(UIAddAdddressPanel::kPath));
  EXPECT_EQ(gifts->nextGiftCalls, 0);

  // The peer now finds the prize accepted by this account, and the same click goes through.
  peer().db().Query("INSERT INTO prize_accept(account_id, prize_id) VALUES(?, 9901)", {id});
  w->OnNextClick();
  ASSERT_TRUE(Settle());
  host().Step(2);
  EXPECT_EQ(LastToast(), "提交成功");
  EXPECT_FALSE(Shown(UIAddAdddressPanel::kPath));
  EXPECT_EQ(gifts->nextGiftCalls, 1);
  auto sent = peer().journal().For("/api3/prize/submitCoursePrizeAddress");
  // Both submits reached the route: sent[0] is the refused one, sent[1] the accepted one checked
  // below.
  ASSERT_EQ(sent.size(), 2u);
  // cityId carries the deepest area chosen, here the county 110101 and not the city 1101.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"courseId", "57"}, {"prizeIndex", "2"}, {"coursePrizeId", "9901"}, {"cityId", "110101"},
      {"address", "东城路1号"}, {"mobile", "13800000001"}, {"username", "王老师"}, {"studentName", "小明"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(sent[1].First(key), value) << key;
  auto rows = peer().db().Query("SELECT city_id FROM prize_address WHERE account_id = ?", {id});
  // Two submits but one row: the refused one stored no address.
  ASSERT_EQ(rows.size(), 1u);
}

TEST_F(AddressFormTest, WithoutItsPrizeNothingIsAskedAndBrokenAnswersKeepTheLists) {
  // Shown without its data the form has no prize to ask for, so not even the provinces are
  // requested.
  UIManager::ShowWindow(UIAddAdddressPanel::kPath);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api3/prize/getCityInfo"), 0u);
  UIManager::Singleton().GetWindow(UIAddAdddressPanel::kPath)->ToBack();
  host().Step(2);

  UIAddAdddressPanel* w = Open();
  ASSERT_NE(w, nullptr);
  UnderEachFault("/api3/prize/getCityInfo", [&] { w->ListenValueChanged(0); },
                 [&] {
                   // The provinces were loaded by Open before the faults began; a broken answer
                   // for the cities must not cost the form that list.
                   EXPECT_TRUE(w->cities().empty());
                   EXPECT_EQ(w->provinces().size(), 3u);
                 });
  UnderEachFault("/api3/prize/submitCoursePrizeAddress",
                 [&] {
                   // Filling inside the send step starts every round from the same texts, whatever
                   // the round before left behind.
                   Fill(*w, "王老师", "小明", "13800000001", "东城路1号");
                   w->OnNextClick();
                 },
                 [&] { EXPECT_TRUE(Shown(UIAddAdddressPanel::kPath)); });
}

}  // namespace
}  // namespace Client::test
