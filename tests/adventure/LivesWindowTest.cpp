// The lives window against the peer: count, countdown, the two offer rows and
// their exchange, the share and review entries, the iOS-delivery hint, the
// life task rows by type and state with their clicks, and broken answers.

#include <string>
#include <vector>

#include "account/pay/CardExchangeItem.h"
#include "account/rewards/RewardsFixture.h"
#include "adventure/LifeInfoPanel.h"
#include "adventure/TaskListItem.h"
#include "config/ToolsFunctions.h"
#include "resource/RBlueprint.h"

namespace Client::test {
namespace {

// Prefix of the texts and buttons inside the window's panel. Shown and Logged take window paths
// instead and do not use it.
const std::string kWin = "UIWindowRoot/LifeInfoPanel/Panel/";

// Runs the lives window against a peer that keeps its own account data. A test changes the peer's
// numbers or settings, has the client ask again, then compares three sides: what the window shows,
// what the client holds and what was sent. For states that are awkward to reach through the peer,
// it edits the client's life answer in place and posts the bus key.
class LivesWindowTest : public RewardsFixture {
 protected:
  void SetUp() override {
    // The order matters: the fixture starts first, LogIn gives the account id, and only then can
    // that account's lives be set. Ten is the full count, so by default no countdown runs.
    RewardsFixture::SetUp();
    id = LogIn();
    SetPeerNumber(id, "lives", 10);
  }
  // The life answer with isInitData false, as the hub's life button asks for it.
  LifeInfoPanel* Open() {
    CommonNetRequest::Singleton().REQLifeTaskInfo(false);
    EXPECT_TRUE(Settle());
    host().Step(2);
    EXPECT_TRUE(Settle());
    return Window<LifeInfoPanel>(LifeInfoPanel::kPath);
  }
  std::string TimeText() { return host().TextOf(kWin + "Time"); }
  // Writes the time into the answer that the window reads and then posts the key. The payload 1 is
  // not the countdown. The answer is fetched anew on each call, since a later life answer may have
  // put another object in its place.
  void Tick(int countdown) {
    GameData::lifeData().MylifeResData()->lifeCountDown = countdown;
    MessageBusManager::AddMessage<int>("update_lifeCountDown", 1);
  }
  // Posts the answer the client holds now, so a test changes its fields first and calls this to
  // have the window redrawn.
  void RaiseLifeUi() {
    MessageBusManager::AddMessage<std::shared_ptr<LifeRsp>>("update_life_ui", GameData::lifeData().MylifeResData());
  }
  using MessageBusManager = Messaging::Bus::MessageBusManager;
  int64_t id = 0;
};

TEST_F(LivesWindowTest, TheLifeAnswerOpensTheWindowWithTwoOfTheThreeOffers) {
  // Ten lives less two give the "8/10" below. Both this and the share prize are set on the peer
  // before the window asks.
  peer::accounts::ChangeLives(peer().db(), id, -2);
  peer().db().SetSetting("life.sharePrizeLife", "3");
  LifeInfoPanel* w = Open();
  ASSERT_NE(w, nullptr) << host().log().Dump();
  EXPECT_TRUE(Shown(LifeInfoPanel::kPath));
  EXPECT_EQ(host().TextOf(kWin + "LifeCount"), "8/10");
  // The task table starts with one heart for sharing. The life answer has to write its own amount
  // into the table for this to read 3.
  EXPECT_EQ(LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::SHARE)->rewardHeart, 3);
  ASSERT_EQ(w->offers().size(), 3u);
  ASSERT_EQ(w->exchangeListView->ShownItemCount(), 2);
  struct Row {
    const char* life;
    const char* cards;
    bool badge;
    const char* discount;
  };
  // Five lives for four cards is 4/5 of the single price, which agrees with the "8折" on the second
  // row. The first row has no discount: its text reads "0折", but the badge around it is hidden.
  const Row rows[] = {{"x1", "x1", false, "0折"}, {"x5", "x4", true, "8折"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* row = w->exchangeListView->GetShownItemByIndex(i)->sceneObject().GetComponent<CardExchangeItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lifeText->text(), rows[i].life);
    EXPECT_EQ(row->cardText->text(), rows[i].cards);
    EXPECT_EQ(row->dicText->text(), rows[i].discount);
    EXPECT_EQ(row->dicText->transform().parent()->sceneObject().activeSelf(), rows[i].badge);
    for (int k = 0; k < 2; ++k) {
      // Each row lights the heart icon of its own position and turns the other off. The level
      // icons stay off in both, since these rows offer lives.
      EXPECT_EQ(row->heatIconArr[k]->activeSelf(), k == i);
      EXPECT_FALSE(row->levelIconArr[k]->activeSelf());
    }
  }
}

// Each tick of the holder's countdown writes the label; a whole hour and the
// end ask for the life answer again.
TEST_F(LivesWindowTest, TheCountdownLabelFollowsEachTick) {
  ASSERT_NE(Open(), nullptr);  // ten lives: the holder runs no countdown of its own
  struct Case {
    int countdown;
    std::string text;
    bool asks;
  };
  // 3600 is a whole hour and asks again, while 3599 and 61 only rewrite the label. Zero and below
  // switch to the full text and ask as well, so a countdown that has run past its end is treated
  // as finished.
  const Case cases[] = {
      {3599, "生命值在 <color=#B2681FFF>59:59</color> 后+1", false},
      {3600, "生命值在 <color=#B2681FFF>" + ToolsFunctions::SecondToHour(3600, true) + "</color> 后+1", true},
      {61, "生命值在 <color=#B2681FFF>01:01</color> 后+1", false},
      {0, "生命值满10点,不自动增长体力", true},
      {-3, "生命值满10点,不自动增长体力", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    // Lets the request of the case before finish, so that it is not counted in this one. Its
    // answer may also have replaced the life data, which is why the maximum is set again below.
    ASSERT_TRUE(Settle());
    const size_t before = Sent("/api/user/life");
    GameData::lifeData().MylifeResData()->maxLifeCount = 10;
    Tick(c.countdown);
    // Checked before the next Settle, because a new life answer could write the label again.
    EXPECT_EQ(TimeText(), c.text);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("/api/user/life") - before, c.asks ? 1u : 0u);
  }
  // Ten lives or more end the countdown: the next tick shows the full text.
  GameData::lifeData().MylifeResData()->maxLifeCount = 10;
  // 1200 seconds would normally show a running time. The count of ten decides instead, so a full
  // player sees no countdown even when the answer still carries one.
  GameData::lifeData().MylifeResData()->lifeCountDown = 1200;
  GameData::growthNumData().set_LifeCount(10);
  MessageBusManager::AddMessage<int>("update_lifeCountDown", 1);
  EXPECT_EQ(TimeText(), "生命值满10点,不自动增长体力");
  EXPECT_EQ(host().TextOf(kWin + "LifeCount"), "10/10");
}

TEST_F(LivesWindowTest, OpenedWithoutACountdownTheLabelStaysAsItWas) {
  // The window is made ahead of time so that its label can be marked. Any write to the label while
  // opening or in the fifty frames after it would replace the mark, while the lives count is still
  // filled in.
  auto* w = UIManager::Singleton().AddWindow<LifeInfoPanel>(LifeInfoPanel::kPath, true);
  ASSERT_NE(w, nullptr);
  w->m_timeText->set_text("before");
  ASSERT_NE(Open(), nullptr);  // ten lives: no countdown runs
  host().Step(50);
  EXPECT_EQ(TimeText(), "before");
  EXPECT_EQ(host().TextOf(kWin + "LifeCount"), "10/10");
}

// The share entry by shareState: 0, 2 and 4 share, 1 and 3 claim, 5 leaves
// the buttons as they were; the review entry by reviewStatus likewise.
TEST_F(LivesWindowTest, TheEarningEntryByState) {
  LifeInfoPanel* w = Open();
  ASSERT_NE(w, nullptr);
  // The window reads this same object, so changing a field and raising the event is enough to go
  // through the states without the peer.
  auto life = GameData::lifeData().MylifeResData();
  // First the share button, then the claim button. Comparing them as a pair also catches both
  // being shown, or neither.
  auto buttons = [&] { return std::make_pair(Active(w->shareVeBtn), Active(w->getBtn)); };
  for (int state : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(state);
    life->shareState = state;
    RaiseLifeUi();
    const bool share = state % 2 == 0;
    EXPECT_EQ(buttons(), std::make_pair(share, !share));
    EXPECT_EQ(host().TextOf(kWin + "TaskDes"), LifeInfoPanel::kShareHint);
    if (share) {
      EXPECT_EQ(host().TextOf(kWin + "ShareBtn/Text"), "分享");
    }
  }
  // State 3 leaves the claim button on, the opposite of what state 0 shows. If state 5 fell back
  // to a default share button, the pair would change.
  life->shareState = 3;
  RaiseLifeUi();
  life->shareState = 5;
  RaiseLifeUi();
  EXPECT_EQ(buttons(), std::make_pair(false, true)) << "left as state 3 had them";

  struct Review {
    int status;
    bool share, get;
    const char* hint;
  };
  // A review status of 0 or 1 takes over the entry, with its own hint. 2 and -1 hand it back to
  // sharing. Since shareState is 0 throughout, statuses 0, 2 and -1 show the same button and only
  // the hint tells them apart.
  const Review reviews[] = {{0, true, false, LifeInfoPanel::kReviewHint},
                            {1, false, true, LifeInfoPanel::kReviewHint},
                            {2, true, false, LifeInfoPanel::kShareHint},
                            {-1, true, false, LifeInfoPanel::kShareHint}};
  life->shareState = 0;
  for (const Review& r : reviews) {
    SCOPED_TRACE(r.status);
    life->reviewStatus = r.status;
    w->EvaluateUpdate();
    EXPECT_EQ(buttons(), std::make_pair(r.share, r.get));
    EXPECT_EQ(host().TextOf(kWin + "TaskDes"), r.hint);
  }
  life->reviewStatus = 0;
  w->EvaluateUpdate();
  EXPECT_EQ(host().TextOf(kWin + "ShareBtn/Text"), "评价");
  // An unlisted status leaves the buttons as status 0 had them.
  life->reviewStatus = 9;
  w->EvaluateUpdate();
  EXPECT_EQ(buttons(), std::make_pair(true, false));

  // With iOS delivery only the plain hint shows.
  Global::set_IsDeliverIOS(true);
  RaiseLifeUi();
  EXPECT_TRUE(Active(w->DesText));
  EXPECT_EQ(host().TextOf(kWin + "Des"), LifeInfoPanel::kIosHint);
  EXPECT_FALSE(Active(w->taskDesText));
  EXPECT_EQ(buttons(), std::make_pair(false, false));
}

// The share button opens the life share; the claim takes the SHARE hearts of
// the life answer (3, not the table's 1), posts the count and asks again.
TEST_F(LivesWindowTest, TheShareAndItsClaim) {
  peer().db().SetSetting("life.sharePrizeLife", "3");
  LifeInfoPanel* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(host().Tap(kWin + "ShareBtn"));
  EXPECT_TRUE(Logged("ShowWindow path=Kelmarks/UI/Main/Share/UIShareWindow"));
  // Closes the share window again so that the claim button below can be tapped. The lookup may
  // give null, hence the test.
  if (WWindow* share = UIManager::Singleton().GetWindow("Kelmarks/UI/Main/Share/UIShareWindow")) share->ToBack();
  host().Step(2);
  ASSERT_TRUE(Settle());

  // The peer is moved to "shared, not claimed", and the life answer is then asked for with true,
  // which refreshes the data of the window already open.
  SetPeerNumber(id, "share_state", 1);
  CommonNetRequest::Singleton().REQLifeTaskInfo(true);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Active(w->getBtn));
  // The watch has to be in place before the tap, because messages posted earlier would not be
  // recorded.
  Watch("update_lifeCount");
  const size_t asked = Sent("/api/user/life");
  ASSERT_TRUE(host().Tap(kWin + "GetBtn"));
  // One Settle for the claim and one for the life request that follows from its answer.
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/user/getPrize"), 1u);
  EXPECT_TRUE(Shown(RewardPanel::kPath));
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x3"});
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 11);
  EXPECT_FALSE(Posted("update_lifeCount").empty());
  EXPECT_EQ(Sent("/api/user/life"), asked + 1);
  // The peer has recorded the claim too: its state went from 1 to 2, which brings the share button
  // back.
  EXPECT_EQ(peer::accounts::Number(peer().db(), id, "share_state"), 2);
}

TEST_F(LivesWindowTest, AnOfferRowExchangesCardsForLives) {
  peer::accounts::ChangeLives(peer().db(), id, -3);  // 7 lives, 3 cards
  LifeInfoPanel* w = Open();
  ASSERT_NE(w, nullptr);
  auto* row = w->exchangeListView->GetShownItemByIndex(1)->sceneObject().GetComponent<CardExchangeItem>();
  ASSERT_NE(row, nullptr);
  // Changed on the peer only, after the window has opened. The client still counts 3 cards, fewer
  // than the 4 this row costs, and the request goes out all the same: the peer decides whether the
  // cards suffice.
  SetPeerNumber(id, "learning_cards", 5);
  row->OnExchangeClick();
  ASSERT_TRUE(Settle());
  auto sent = peer().journal().For("/api/order/exchangeProduct");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].First("productId"), "2002");
  EXPECT_EQ(sent[0].First("mapId"), "0");
  EXPECT_EQ(sent[0].First("exchangeType"), "2");
  // 5 cards less 4 leave 1, and 7 lives plus 5 make 12. An exchange may go past the ten at which
  // lives stop growing by themselves.
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 1);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 12);
  EXPECT_EQ(host().TextOf(kWin + "Nouse"), "1");
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x5"});

  // Too few cards: refused, nothing changes, no second reward.
  CloseReward();
  // One card is left against a price of four, so the peer refuses and the count stays where the
  // first exchange left it.
  row->OnExchangeClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 1);
  EXPECT_FALSE(Shown(RewardPanel::kPath));
}

// One row per type and state of the life answer: which buttons and texts show.
TEST_F(LivesWindowTest, TaskRowsByTypeAndState) {
  LifeInfoPanel* w = Open();
  ASSERT_NE(w, nullptr);
  engine::Transform* content = w->taskListView->content();
  ASSERT_NE(content, nullptr);
  // A copy of the list's own row is driven directly, so the list does not rebind it between cases.
  // The source may be inactive, so the copy is switched on by hand.
  engine::SceneObject* copy = RBlueprint::Instantiate(&content->GetChild(0)->sceneObject(), content);
  ASSERT_NE(copy, nullptr);
  copy->SetActive(true);
  auto* row = copy->GetComponent<TaskListItem>();
  ASSERT_NE(row, nullptr);
  auto life = GameData::lifeData().MylifeResData();

  struct Case {
    TASKTYPE type;
    int state;  // shareState, reviewStatus, inviteState; inviteCount*10+useCount for INVITE
    std::string progress;
    std::vector<std::string> shown;  // of Btn0..5, BtnShare, BtnEvaluation, BtnGetEvaluationReward, Haveed, No
  };
  // Every part is switched on before a case, so a list names what the row left alone as well as
  // what it turned on. BUY, for example, still has "Haveed" and "No". For INVITE the state packs
  // two numbers: 31 means three invited and one used, shown as "1/3", and 33 gives "3/3".
  const Case cases[] = {
      {TASKTYPE::BUY, 0, "", {"Btn0", "Haveed", "No"}},
      {TASKTYPE::EVALUATE, 0, "", {"BtnEvaluation", "Haveed", "No"}},
      {TASKTYPE::EVALUATE, 1, "", {"BtnGetEvaluationReward", "Haveed", "No"}},
      {TASKTYPE::EVALUATE, 2, "", {"Haveed"}},
      {TASKTYPE::EVALUATE, -1, "", {"No"}},
      {TASKTYPE::SHARE, 0, "0/1", {"BtnShare", "No"}},
      {TASKTYPE::SHARE, 1, "0/1", {"BtnShare", "No"}},
      {TASKTYPE::SHARE, 2, "0/1", {"BtnShare", "No"}},
      {TASKTYPE::SHARE, 3, "1/1", {"Btn1"}},
      {TASKTYPE::SHARE, 4, "1/1", {"Haveed"}},
      {TASKTYPE::INVITE, 0, "0/0", {"No"}},
      {TASKTYPE::INVITE, 31, "1/3", {"Btn2"}},
      {TASKTYPE::INVITE, 33, "3/3", {"Btn5", "Haveed"}},
      {TASKTYPE::BINDING, 0, "", {"Btn3"}},
      {TASKTYPE::BINDING, 1, "", {"Btn4"}},
      {TASKTYPE::BINDING, 2, "", {"Haveed"}},
  };
  const char* parts[] = {"Btn0", "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "BtnShare", "BtnEvaluation",
                         "BtnGetEvaluationReward", "Haveed", "No"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.state));
    // A fresh look each time, as a recycled row would have it.
    for (const char* p : parts) copy->transform().Find(p)->sceneObject().SetActive(true);
    row->m_progress->set_text("");
    // All three states get the same number, and the row must pick the one that belongs to its
    // type.
    life->shareState = life->reviewStatus = life->inviteState = c.state;
    life->inviteCount = c.state / 10;
    life->useCount = c.state % 10;
    row->SetItemData(LifeConfigData::Instance().GetTaskDateByType(c.type), 0, w);
    std::vector<std::string> shown;
    for (const char* p : parts)
      if (copy->transform().Find(p)->sceneObject().activeSelf()) shown.push_back(p);
    EXPECT_EQ(shown, c.shown);
    // An empty progress means the text is not checked for that type, not that it has to be empty.
    if (!c.progress.empty()) {
      EXPECT_EQ(row->m_progress->text(), c.progress);
    }
    EXPECT_EQ(row->m_taskName->text(), LifeConfigData::Instance().GetTaskDateByType(c.type)->taskName);
  }
  // The hearts: "x" and the task's amount; BUY (with its purchase) shows none.
  EXPECT_EQ(row->m_rewardHeart->text(), "x10");
  row->SetItemData(LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::BUY), 0, w);
  EXPECT_EQ(row->m_rewardHeart->text(), "");
  EXPECT_FALSE(row->m_rewardHeart->transform().parent()->sceneObject().activeSelf());
  EXPECT_TRUE(row->m_moreHeart->activeSelf());
  EXPECT_FALSE(row->m_oneHeart->activeSelf());
  EXPECT_TRUE(copy->activeSelf());
  // The row is still bound to BUY. UpdateUI switches the whole row off and, once the flag is
  // cleared, on again, so the hiding is not final.
  Global::set_IsDeliverIOS(true);
  row->UpdateUI();
  EXPECT_FALSE(copy->activeSelf()) << "the BUY row hides itself under iOS delivery";
  Global::set_IsDeliverIOS(false);
  row->UpdateUI();
  EXPECT_TRUE(copy->activeSelf());

  // The row's clicks: the card exchange window, the code window, the share claims.
  row->OnBuyClick();
  EXPECT_TRUE(Logged("ShowWindow path=Kelmarks/UI/Main/UICardExchangePanel"));
  row->OnBindClick();
  host().Step(2);
  EXPECT_TRUE(Shown("Kelmarks/UI/Main/InvitePanel"));
  // Makes a share claimable on the peer. The share prize setting is left alone in this test, so
  // the reward is one heart and not the three used elsewhere.
  SetPeerNumber(id, "share_state", 1);
  row->REQGetShare();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/user/getShare"), 1u);
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x1"});
  CloseReward();
  row->OnGetClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/user/getPrize"), 1u);
}

TEST_F(LivesWindowTest, BrokenAnswersChangeNothing) {
  LifeInfoPanel* w = Open();
  ASSERT_NE(w, nullptr);
  // Kept as a pointer: after a broken answer the client must still hold this very object, not a
  // new one with the same or empty values.
  auto life = GameData::lifeData().MylifeResData();
  const int lives = GameData::growthNumData().LifeCount();
  // Takes the path to break, the call that sends the request and what must still hold after each
  // fault. The state is shared by all the faults, so each check also covers what the ones before
  // it left behind.
  UnderEachFault(
      "/api/user/life", [] { CommonNetRequest::Singleton().REQLifeTaskInfo(true); },
      [&] {
        EXPECT_EQ(GameData::lifeData().MylifeResData(), life);
        EXPECT_EQ(GameData::growthNumData().LifeCount(), lives);
      });
  UnderEachFault("/api/product/lifeProduct", [&] { w->ExchangeLifeREQ(); },
                 [&] { EXPECT_EQ(w->offers().size(), 3u); });
  // The first row costs one card and the client has three, so the cards would suffice. Only the
  // broken answer keeps the count at 3.
  auto* row = w->exchangeListView->GetShownItemByIndex(0)->sceneObject().GetComponent<CardExchangeItem>();
  UnderEachFault("/api/order/exchangeProduct", [&] { row->OnExchangeClick(); },
                 [&] {
                   EXPECT_EQ(GameData::growthNumData().LearningCard(), 3);
                   EXPECT_FALSE(Shown(RewardPanel::kPath));
                 });
  // The claim is called directly and not through its button, which is not on show in this share
  // state.
  UnderEachFault("/api/user/getPrize", [&] { w->OnGetShareClick(); },
                 [&] {
                   EXPECT_EQ(GameData::growthNumData().LifeCount(), lives);
                   EXPECT_FALSE(Shown(RewardPanel::kPath));
                 });
  // After all the faults the window itself is still open.
  EXPECT_TRUE(Shown(LifeInfoPanel::kPath));
}

}  // namespace
}  // namespace Client::test
