// The invitation window, its rows and the code window against the peer.

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "account/rewards/InviteFriendItem.h"
#include "account/rewards/InvitePanel.h"
#include "account/rewards/UIInviteFriendPanel.h"
#include "engine/ui/RectUtil.h"

namespace Client::test {
namespace {

class InvitationsTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    first = LogIn(kFirst);
    second = *peer::accounts::ByStudentNo(peer().db(), kSecond);
  }
  UIInviteFriendPanel* Open() {
    auto* w = UIManager::ShowWindow<UIInviteFriendPanel>(UIInviteFriendPanel::kPath);
    EXPECT_TRUE(Settle());
    host().Step(2);
    return w;
  }
  // The second account bound to the first account's code.
  void SecondBindsFirst() {
    peer().db().Query("INSERT INTO invite(from_account, to_account) VALUES(?, ?)", {first, second});
  }
  // haveReward, tips, person, noName, invite, reward
  std::vector<bool> Binding(UIInviteFriendPanel& w) {
    return {Active(w.haveRewardText), Active(w.rewardTipsImg), Active(w.invitePersonText),
            Active(w.NohaveNameText), Active(w.inviteBtn),     Active(w.rewardBtn)};
  }
  InviteFriendItem* Row(UIInviteFriendPanel& w, int i) {
    auto* item = w.mLoopListView->GetShownItemByIndex(i);
    return item ? item->sceneObject().GetComponent<InviteFriendItem>() : nullptr;
  }
  int64_t first = 0, second = 0;
};

TEST_F(InvitationsTest, TheWindowShowsOnlyAfterTheInviteLog) {
  peer().faults().Add({"/api/user/inviteLog", "status", "500", 1});
  UIInviteFriendPanel* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(UIInviteFriendPanel::kPath)) << "a failed log shows nothing";

  Watch("update_inviteFriend");
  peer().db().Query("UPDATE account SET from_user_name = '老师' WHERE id = ?", {first});
  w = Open();
  EXPECT_TRUE(Shown(UIInviteFriendPanel::kPath));
  EXPECT_EQ(Posted("update_inviteFriend"), std::vector<int>{1});
  EXPECT_EQ(DataManager::Singleton().playerData()->FromUserName, "老师");
  // Nobody invited yet: the explanation, no list.
  EXPECT_TRUE(Active(w->introduceGo));
  EXPECT_FALSE(Active(w->mLoopListView));
  EXPECT_EQ(w->invitaText->text(), "x5");
  EXPECT_EQ(w->bindText->text(), "x10");
  EXPECT_EQ(w->bindText2->text(), "x10");
  EXPECT_EQ(Binding(*w), (std::vector<bool>{false, true, false, true, true, false}));
}

TEST_F(InvitationsTest, TheBindingAreaByState) {
  UIInviteFriendPanel* w = Open();
  ASSERT_NE(w, nullptr);
  DataManager::Singleton().playerData()->FromUserName = "小红小红小红小红";
  struct Case {
    int state;
    std::vector<bool> looks;
  };
  const Case cases[] = {{0, {false, true, false, true, true, false}},
                        {1, {false, true, false, true, false, true}},
                        {2, {true, false, true, false, false, false}},
                        {5, {true, false, true, false, false, false}}};  // left as 2 had it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    GameData::lifeData().MylifeResData()->inviteState = c.state;
    Messaging::Bus::MessageBusManager::AddMessage<int>("update_inviteFriend", 3);
    EXPECT_EQ(Binding(*w), c.looks);
  }
  EXPECT_EQ(w->invitePersonText->text(), "小红小红小红...") << "ideographs count two units of six";
  EXPECT_TRUE(Logged("GameData.lifeData.MylifeResData.inviteState 5"));
}

// The code window: empty → the toast; a good code binds (state 1) and an open
// invitation window follows without asking again; a bad code only fails.
TEST_F(InvitationsTest, TheCodeWindowBindsTheInviter) {
  UIInviteFriendPanel* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(host().Tap("UIWindowRoot/UIInviteFriendPanel/Panel/Binding/InviteBtn"));
  host().Step(2);
  auto* code = Window<InvitePanel>(InvitePanel::kPath);
  ASSERT_NE(code, nullptr);
  EXPECT_TRUE(Shown(InvitePanel::kPath));
  code->OnOkBindingClick();
  EXPECT_EQ(LastToast(), "请输入邀请码");
  EXPECT_TRUE(Shown(InvitePanel::kPath));

  Type(code->m_input, "WRONG");
  code->OnOkBindingClick();
  host().Step(2);
  EXPECT_FALSE(Shown(InvitePanel::kPath)) << "gone without waiting for the answer";
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameData::lifeData().MylifeResData()->inviteState, 0);
  EXPECT_EQ(Sent("/api/user/addInvite"), 1u);

  // A good code (sent here without the window's going back, which reopens
  // the invitation window): the open window switches on the bus message alone.
  ASSERT_TRUE(Settle());
  host().Step(2);
  ASSERT_TRUE(Settle());
  Watch("update_inviteFriend");
  const size_t logs = Sent("/api/user/inviteLog");
  Type(code->m_input, kSecondCode);
  code->REQInvite(kSecondCode);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameData::lifeData().MylifeResData()->inviteState, 1);
  EXPECT_EQ(DataManager::Singleton().playerData()->FromUserName, "小红");
  EXPECT_EQ(Posted("update_inviteFriend"), std::vector<int>{1});
  EXPECT_EQ(Binding(*w), (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_EQ(Sent("/api/user/inviteLog"), logs);

  // The binding reward: state 2, the BINDING hearts, the inviter's name.
  ASSERT_TRUE(host().Tap("UIWindowRoot/UIInviteFriendPanel/Panel/Binding/RewardBtn"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameData::lifeData().MylifeResData()->inviteState, 2);
  EXPECT_EQ(Posted("update_inviteFriend"), std::vector<int>{2});
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x10"});
  EXPECT_EQ(Binding(*w), (std::vector<bool>{true, false, true, false, false, false}));
  EXPECT_EQ(w->invitePersonText->text(), "小红");
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 15);
}

// A friend's row: its reward is claimed once; the button goes only when the
// claim succeeds, a tap while the claim is on its way sends nothing, and a
// failed claim leaves the button working for the next tap.
TEST_F(InvitationsTest, AFriendsRowClaimsItsRewardOnce) {
  SecondBindsFirst();
  UIInviteFriendPanel* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->inviteList().size(), 1u);
  EXPECT_FALSE(Active(w->introduceGo));
  InviteFriendItem* row = Row(*w, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameText->text(), "小红");
  EXPECT_EQ(row->numText->text(), "x5");
  ASSERT_TRUE(Active(row->getBtn));
  auto tapClaim = [&] {
    host().Tap(engine::RectUtil::CenterOnScreen(dynamic_cast<engine::RectTransform&>(row->getBtn->transform())));
  };

  // An unreadable answer, then a refusal.
  for (const peer::Fault& fault :
       {peer::Fault{"/api/user/getPrize", "body", "not json", 1},
        peer::Fault{"/api/user/getPrize", "body", R"({"code":10001,"message":"稍后再试","data":null})", 1}}) {
    SCOPED_TRACE(fault.arg);
    peer().faults().Add(fault);
    tapClaim();
    tapClaim();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("/api/user/getPrize"), 0u) << "the fault stands in for the route, once";
    EXPECT_EQ(row->data()->Fromusestate, 0);
    EXPECT_TRUE(Active(row->getBtn));
    EXPECT_FALSE(row->claimPending()) << "a failed claim frees the button";
  }

  // The next tap on the same row claims.
  tapClaim();
  tapClaim();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/user/getPrize"), 1u);
  EXPECT_EQ(row->data()->Fromusestate, 1);
  EXPECT_FALSE(Active(row->getBtn));
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x5"});
  row->OnGetInviteClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/user/getPrize"), 1u);
}

TEST_F(InvitationsTest, BrokenAnswersChangeNothing) {
  UIInviteFriendPanel* w = Open();
  ASSERT_NE(w, nullptr);
  auto log = GameData::playerInfoData().inviteRsp();
  UnderEachFault("/api/user/inviteLog", [&] { w->REQInviteLog(); },
                 [&] { EXPECT_EQ(GameData::playerInfoData().inviteRsp(), log); });
  auto* code = UIManager::ShowWindow<InvitePanel>(InvitePanel::kPath);
  UnderEachFault("/api/user/addInvite", [&] { code->REQInvite(kSecondCode); },
                 [&] { EXPECT_EQ(GameData::lifeData().MylifeResData()->inviteState, 0); });
  UnderEachFault("/api/user/getPrize", [&] { w->OnGetRewardClick(); },
                 [&] { EXPECT_FALSE(Shown(RewardPanel::kPath)); });
}

}  // namespace
}  // namespace Client::test
