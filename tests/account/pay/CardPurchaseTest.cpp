// Learning cards: the pack window and its rows paid through the payment page
// (the cards read back from the server after the page's word), and the
// exchange window of cards for lives or level tutorials.

#include <gtest/gtest.h>

#include <algorithm>

#include "account/pay/CardExchangeItem.h"
#include "account/pay/ProductItem.h"
#include "account/pay/UIBuyCardPanel.h"
#include "account/pay/UICardExchangePanel.h"
#include "adventure/RewardPanel.h"
#include "config/data/DataRecord.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/DialogBox.h"
#include "PayPageFixture.h"

namespace Client::test {
namespace {

// The exchange tests below build on this fixture too. Its helpers drive the game's own click
// handlers, so a test checks three places that can disagree: the peer's stored numbers, the
// client's GameData and the windows on screen.
class CardPurchaseTest : public PayPageFixture {
 protected:
  void SetUp() override {
    PayPageFixture::SetUp();
    Watch("update_learningCard");
  }

  // The life answer of the peer, as the hub stores it.
  void LoadLifeAnswer() {
    // The request is asynchronous, so the handler raises a flag and the helper pumps the host
    // until it sees it. The locals are captured by reference, which works because the helper waits
    // for the answer.
    bool done = false;
    catalogue::Send<LifeReq>([&](LifeRsp& rsp) {
      GameData::lifeData().set_MylifeResData(catalogue::Keep(rsp));
      done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
  }
  UIBuyCardPanel* OpenPacks() {
    // The life answer is in GameData before the window is shown, so the window opens on data that
    // is already there.
    LoadLifeAnswer();
    auto* w = dynamic_cast<UIBuyCardPanel*>(UIManager::ShowWindow(UIBuyCardPanel::kPath));
    host().Step(2);
    return w;
  }
  template <class Row, class Window>
  static Row* RowAt(Window* w, int i) {
    // The index counts shown items. An index without an item gives nullptr, so callers check the
    // row before they use it.
    engine::LoopListViewItem* item = w->m_loopListView->GetShownItemByIndex(i);
    return item ? item->sceneObject().template GetComponent<Row>() : nullptr;
  }
  // The purchase dialog, asking for the price of the pack.
  static bool BuyDialogShown(const std::string& text = "确定要花费￥6购买10张学习卡吗？") {
    DialogBox* box = DialogBox::Singleton();
    // The dialog is one shared object that other prompts use as well, so being active is not
    // enough and the text must match. The default text is that of the first pack, 10 cards for ￥6.
    // The null checks come first because the box or its data may not exist yet.
    return box && box->sceneObject().activeInHierarchy() && box->dialogData && box->dialogData->m_sText == text;
  }
  // The ids of the analytics events since the last call, with their one parameter.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& call : host().analytics().calls())
      if (call.op == "Event" && !call.args.empty())
        out.push_back(call.attributes.empty() ? call.args[0] : call.args[0] + ":" + call.attributes.begin()->second);
    // This empties the whole recording, payment calls included, so a test that needs both lists
    // calls PayRecords before Events.
    host().analytics().Clear();
    return out;
  }
  static std::string Id(DATA_RECORD_TYPE code) { return DataRecord::EventId(code); }
  std::vector<std::vector<std::string>> PayRecords() {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : host().analytics().calls())
      if (call.op == "Pay") out.push_back(call.args);
    return out;
  }
  // Buys the first pack's row: the click, the dialog confirmed.
  WebViewPanel* BuyFirstPack(UIBuyCardPanel* w) {
    // The function returns a value, so gtest's ASSERT macros cannot be used here. Failures are
    // reported with EXPECT and end in nullptr, which the tests assert on.
    ProductItem* row = RowAt<ProductItem>(w, 0);
    EXPECT_NE(row, nullptr);
    if (!row) return nullptr;
    row->OnBuyClick();
    host().Step(2);
    EXPECT_TRUE(BuyDialogShown()) << (DialogBox::Singleton() && DialogBox::Singleton()->dialogData
                                          ? DialogBox::Singleton()->dialogData->m_sText
                                          : "no dialog");
    if (!BuyDialogShown()) return nullptr;
    DialogBox::Singleton()->OnConfirm();
    // The dialog answers once it has gone.
    EXPECT_TRUE(PumpUntil([this] { return PayShown(); })) << host().log().Dump();
    return Pay();
  }
};

TEST_F(CardPurchaseTest, APackBoughtThroughThePageAddsTheServersCards) {
  SetPeerNumber(account, "learning_cards", 5);
  // Client and peer start from the same 5 cards, so the 10 bought must bring both to 15.
  GameData::growthNumData().set_LearningCard(5);
  UIBuyCardPanel* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  // The result is dropped on purpose: taking what opening the window posted leaves the later check
  // with the purchase's own post.
  Posted("update_learningCard");
  ASSERT_EQ(w->packs().size(), 2u);
  ASSERT_EQ(RowAt<ProductItem>(w, 0)->productId(), "1001");
  host().analytics().Clear();

  ASSERT_NE(BuyFirstPack(w), nullptr);
  // The whole address is compared as text, so the order of the arguments counts. The quotes are
  // written as %22 while the brackets and commas stay as they are.
  EXPECT_EQ(page->LastLoad(), GameConfig::Singleton().H5InterFaceBaseURL() + "token=" + token +
                                  "&productId=1001&payPath=/game/pay/create-bill&lastPay=%22wx_wap%22,"
                                  "&payList=[%22wx_wap%22,%22alipay_wap%22]");
  PaymentPageDriver::Outcome o = page->Pay();
  ASSERT_EQ(o.stoppedAt, "") << o.bill.dump() << o.verify.dump();
  // The peer is checked before Settle and the client after it: the cards are booked on the server
  // first, and the client learns the new count from the openApp request that follows.
  EXPECT_EQ(PeerCards(), 15);
  EXPECT_FALSE(PayShown());
  ASSERT_TRUE(Settle());

  EXPECT_EQ(Sent("/api/user/openApp"), 1u);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 15);
  // One post is expected, carrying the new total of 15 and not the 10 added. The reward row below
  // shows the opposite, the pack's 10.
  EXPECT_EQ(Posted("update_learningCard"), std::vector<int>{15});
  ASSERT_TRUE(Shown(RewardPanel::kPath));
  ASSERT_TRUE(Reward()->rewardItem());
  EXPECT_EQ(Reward()->rewardItem()->TYPE, REWARDTYPE::PAYSUCC);
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x10"});
  const std::vector<std::vector<std::string>> pays = {{"6", "9", "10"}};
  // Read before Events, which would clear these records.
  EXPECT_EQ(PayRecords(), pays);
  // The vectors are compared in order, so this also fixes the sequence of events. The click and
  // the confirmation carry the price, 6, and the last event carries the number of cards, 10.
  const std::vector<std::string> events = {
      Id(DATA_RECORD_TYPE::CODE_PAY_CLICK),
      Id(DATA_RECORD_TYPE::CODE_RECHARGE_BUY_CLICK) + ":6",
      Id(DATA_RECORD_TYPE::CODE_RECHARGE_AFFIRM_OK_CLICK) + ":6",
      Id(DATA_RECORD_TYPE::CODE_PAY_SUCC_CALLBACK),
      Id(DATA_RECORD_TYPE::CODE_RECHARGE_SUCCESS_LOAD) + ":10",
  };
  EXPECT_EQ(Events(), events);
  EXPECT_TRUE(Logged("resultCode : H5PayCallBackType.Success"));
}

TEST_F(CardPurchaseTest, OtherEndsOfThePageGiveNoCards) {
  UIBuyCardPanel* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  const int64_t before = PeerCards();
  struct Case {
    const char* name;
    // The fixture is passed in as an argument because the lambdas in the table capture nothing.
    std::function<void(CardPurchaseTest&)> play;
    DATA_RECORD_TYPE event;
    const char* log;
  };
  const Case cases[] = {
      {"payFinish 0", [](CardPurchaseTest& t) { t.page->Command("method/payFinish?result=0"); },
       DATA_RECORD_TYPE::CODE_PAY_H5_CANCEL_CLICK, "H5PayCallBackType.Fail"},
      {"payFinish 2", [](CardPurchaseTest& t) { t.page->Command("method/payFinish?result=2"); },
       DATA_RECORD_TYPE::CODE_PAYSURE_CANCEL_CLICK, "H5PayCallBackType.Cancel"},
      {"the close button", [](CardPurchaseTest& t) { t.Pay()->OnButtonCloseClicked(); },
       DATA_RECORD_TYPE::CODE_PAYSURE_CANCEL_CLICK, "H5PayCallBackType.Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(BuyFirstPack(w), nullptr);
    page->Loaded();
    // Opening the purchase has already recorded its click and confirmation events. Clearing here
    // leaves just the event of the ending under test.
    host().analytics().Clear();
    c.play(*this);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(PayShown());
    EXPECT_EQ(Events(), std::vector<std::string>{Id(c.event)});
    EXPECT_TRUE(Logged(std::string("resultCode : ") + c.log));
    EXPECT_FALSE(Shown(RewardPanel::kPath));
  }
  // The count covers all three rounds: no ending other than success makes the client read its
  // cards back.
  EXPECT_EQ(Sent("/api/user/openApp"), 0u);
  EXPECT_EQ(PeerCards(), before);
  EXPECT_TRUE(PayRecords().empty());
  // The dialog's other button: its own event, no page.
  ProductItem* row = RowAt<ProductItem>(w, 0);
  host().analytics().Clear();
  row->OnBuyClick();
  host().Step(2);
  ASSERT_TRUE(BuyDialogShown());
  DialogBox::Singleton()->OnCancel();
  // The dialog reports its answer after it has gone, so time must pass before the cancel event can
  // be expected.
  host().Advance(1.0);
  EXPECT_FALSE(PayShown());
  // The click on the row records events of its own before this one, so just the last entry is
  // compared.
  EXPECT_EQ(Events().back(), Id(DATA_RECORD_TYPE::CODE_RECHARGE_AFFIRM_CANCEL_CLICK) + ":6");
}

TEST_F(CardPurchaseTest, APageOfAnotherHostIsNotAnswered) {
  UIBuyCardPanel* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(BuyFirstPack(w), nullptr);
  page->Loaded(200, "http://pay.example.invalid/h5token=x");
  // Scripts the page was given so far are taken and dropped, so the check below sees only a reply
  // to the two commands that follow.
  page->NewScripts();
  page->Command("method/encrypt?productId=1001&channel=wx_wap");
  // A result of 1 is the success ending. From this host even that must neither close the page nor
  // ask for the cards.
  page->Command("method/payFinish?result=1");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(page->NewScripts().empty());
  EXPECT_TRUE(PayShown());
  EXPECT_EQ(Sent("/api/user/openApp"), 0u);
  EXPECT_FALSE(Shown(RewardPanel::kPath));
}

TEST_F(CardPurchaseTest, AFailedRefreshAfterPayingShowsNoReward) {
  UIBuyCardPanel* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(BuyFirstPack(w), nullptr);
  // The fault is added once the page is open and before the payment, so it hits the read-back of
  // the cards and the payment itself still goes through.
  peer().faults().Add({"/api/user/openApp", "status", "500", 1});
  Posted("update_learningCard");
  PaymentPageDriver::Outcome o = page->Pay();
  ASSERT_EQ(o.stoppedAt, "");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/user/openApp"), 1u);
  EXPECT_FALSE(Shown(RewardPanel::kPath));
  EXPECT_TRUE(Posted("update_learningCard").empty());
  // The payment itself is recorded: the page and the peer both said so.
  EXPECT_EQ(PayRecords().size(), 1u);
}

TEST_F(CardPurchaseTest, PackRowsShowCardsPriceAndTheirBadge) {
  UIBuyCardPanel* w = OpenPacks();
  ASSERT_NE(w, nullptr);
  ProductItem* row = RowAt<ProductItem>(w, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->cardText->text(), "x10");
  EXPECT_EQ(row->moneyText->text(), "￥ 6");
  // The label is the discount divided by ten with the rest cut off, so 199 reads 19折. The badge is
  // hidden from 100 up to 199 and shown at 80, at 200 and also at 0.
  struct Case {
    int disCount;
    const char* text;
    bool badge;
  } cases[] = {{80, "8折", true}, {100, "10折", false}, {150, "15折", false}, {199, "19折", false},
               {200, "20折", true}, {0, "0折", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disCount);
    auto pack = std::make_shared<UserBuyData>();
    pack->disCount = c.disCount;
    pack->productId = 1002;
    row->SetData(pack);
    EXPECT_EQ(row->productId(), "1002");
    EXPECT_EQ(row->dicText->text(), c.text);
    // The badge is the parent object of the text. activeSelf reads its own flag, whatever the
    // state of the objects above it.
    EXPECT_EQ(row->dicText->transform().parent()->sceneObject().activeSelf(), c.badge);
  }
  // The phone button dials the configured sales contact.
  w->OnCallIphoneClick();
  auto calls = android->CallsOf("TelPhoneNumber");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), GameConfig::Singleton().ServicePhoneNumber());
}

// ---- the exchange window ----

class CardExchangeTest : public CardPurchaseTest {
 protected:
  // An empty std::any stands for opening without a parameter. Settle lets a request sent on
  // opening finish, and the steps after it give the list time to show the rows.
  UICardExchangePanel* OpenExchange(std::any param) {
    auto* w = dynamic_cast<UICardExchangePanel*>(UIManager::ShowWindow(UICardExchangePanel::kPath, std::move(param)));
    host().Step(1);
    EXPECT_TRUE(Settle());
    host().Step(2);
    return w;
  }
  std::string TitleOf(UICardExchangePanel* w) { return w->title ? w->title->text() : ""; }
  int64_t AnyLevel() {
    // The level is looked up in the peer's data instead of being fixed here. Zero means there is
    // no paid level, and the caller asserts against it.
    auto rows = peer().db().Query("SELECT map_id FROM level WHERE is_free = 0 LIMIT 1");
    return rows.empty() ? 0 : peer::Database::Int(rows[0]["map_id"]);
  }
};

// Opened first without a parameter: only the card count, no title, no
// request. Then with LIFE: two rows at most; opened again without one, the
// window keeps LIFE and asks again.
TEST_F(CardExchangeTest, LivesForCardsInTwoRowsAtMostAndAnOpeningWithoutAParameterKeepsTheLastOne) {
  GameData::growthNumData().set_LearningCard(7);
  UICardExchangePanel* w = OpenExchange(std::any());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TitleOf(w), "");
  EXPECT_EQ(w->cardCountText->text(), "7");
  EXPECT_TRUE(w->offers().empty());
  EXPECT_EQ(w->m_loopListView->ShownItemCount(), 0);
  // The counts are unsigned, so a sum of zero means that neither request was sent.
  EXPECT_EQ(Sent("/api/product/lifeProduct") + Sent("/api/product/mapBuyProduct"), 0u);
  w->ToBack();
  host().Step(2);
  // The order of the two rounds matters: the opening without a parameter can keep LIFE only
  // because the round before it set it.
  for (bool withParam : {true, false}) {
    SCOPED_TRACE(withParam ? "ExchangeParam LIFE" : "no parameter, after LIFE");
    w = withParam ? OpenExchange(ExchangeParam{CARDEXCHANGTYPE::LIFE, 0, 0}) : OpenExchange(std::any());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TitleOf(w), "兑换生命值");
    EXPECT_EQ(w->cardCountText->text(), "7");
    // The window holds three offers but lists two, so offers() and the shown rows must not be
    // taken for the same count.
    EXPECT_EQ(w->offers().size(), 3u);
    EXPECT_EQ(w->m_loopListView->ShownItemCount(), 2);
    ASSERT_NE(RowAt<CardExchangeItem>(w, 1), nullptr);
    EXPECT_EQ(RowAt<CardExchangeItem>(w, 1)->exchangeParam().cardType, CARDEXCHANGTYPE::LIFE);
    w->ToBack();
    host().Step(2);
  }
  // One request for each round of the loop, which shows that the kept type is asked for again and
  // not served from the earlier answer.
  EXPECT_EQ(Sent("/api/product/lifeProduct"), 2u);
  EXPECT_EQ(Sent("/api/product/mapBuyProduct"), 0u);
  // The card count follows the bus.
  w = OpenExchange(std::any());
  GameData::growthNumData().set_LearningCard(3);
  // No step is run between the change and the check, so the label must be updated during the
  // setter call itself.
  EXPECT_EQ(w->cardCountText->text(), "3");
}

TEST_F(CardExchangeTest, EachLevelRowSendsItsOwnProductId) {
  const int64_t level = AnyLevel();
  ASSERT_NE(level, 0);
  // Enough cards for both exchanges, so the second row is not refused for lack of them.
  SetPeerNumber(account, "learning_cards", 100);
  // The third value is the level, which must come back as mapId in both requests.
  UICardExchangePanel* w = OpenExchange(ExchangeParam{CARDEXCHANGTYPE::LEVEL, 77, static_cast<int32_t>(level)});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TitleOf(w), "兑换关卡教程");
  ASSERT_EQ(w->offers().size(), 2u);
  EXPECT_EQ(w->offers()[0]->lifeCount, -1);
  EXPECT_EQ(w->offers()[0]->disCount, -1);
  // The offers are listed with the higher id first, so a row that worked out its product from its
  // position would send the wrong one.
  EXPECT_EQ(w->offers()[0]->productId, 3002);
  EXPECT_EQ(w->offers()[1]->productId, 3001);
  for (int i = 0; i < 2; ++i) {
    CardExchangeItem* row = RowAt<CardExchangeItem>(w, i);
    ASSERT_NE(row, nullptr);
    // A level row hides the lives it would give.
    EXPECT_FALSE(row->lifeText->transform().parent()->sceneObject().activeSelf());
    EXPECT_TRUE(row->levelIconArr[i]->activeSelf());
    EXPECT_FALSE(row->heatIconArr[i]->activeSelf());
    row->OnExchangeClick();
    // Settling inside the loop finishes one exchange before the next starts, so the journal
    // entries below are in row order.
    ASSERT_TRUE(Settle());
  }
  auto sent = peer().journal().For("/api/order/exchangeProduct");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].First("productId"), "3002");
  EXPECT_EQ(sent[1].First("productId"), "3001");
  for (const auto& s : sent) {
    EXPECT_EQ(s.First("mapId"), std::to_string(level));
    EXPECT_EQ(s.First("exchangeType"), "2");
  }
}

TEST_F(CardExchangeTest, OfferBadgesAndALifeAnswerOfNoLives) {
  UICardExchangePanel* w = OpenExchange(ExchangeParam{CARDEXCHANGTYPE::LIFE, 0, 0});
  ASSERT_NE(w, nullptr);
  CardExchangeItem* row = RowAt<CardExchangeItem>(w, 0);
  ASSERT_NE(row, nullptr);
  // The rule differs from that of the pack rows: here 0 hides the badge and 150 shows it, while a
  // pack shows it at 0 and hides it at 150.
  struct Case {
    int disCount;
    bool badge;
  } cases[] = {{-1, false}, {0, false}, {100, false}, {150, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disCount);
    // The offer is copied before its discount is changed, because the row's own object is shared
    // and may belong to the window's list.
    auto offer = std::make_shared<LifeProductData>(*row->offer());
    offer->disCount = c.disCount;
    row->SetData(offer, row->exchangeParam(), 0, w->cardCountText);
    EXPECT_EQ(row->dicText->transform().parent()->sceneObject().activeSelf(), c.badge);
  }

  // An answer that gives no lives keeps the player's, and the reward still
  // shows what the row offered.
  GameData::growthNumData().set_LifeCount(4);
  // The prepared answer leaves 2 cards and gives 0 lives. The cards must be taken over as 2, while
  // the 0 must not overwrite the player's 4 lives.
  peer().faults().Add({"/api/order/exchangeProduct", "body",
                       R"({"code":99999,"msg":"","learningCard":2,"lifeCount":0,"coinCount":0})", 1});
  auto offer = std::make_shared<LifeProductData>();
  offer->cardCount = 1;
  // The reward is taken from this offer, so it shows x3 although the answer says 0 lives.
  offer->lifeCount = 3;
  offer->productId = 2001;
  row->SetData(offer, row->exchangeParam(), 0, w->cardCountText);
  row->OnExchangeClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 4);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 2);
  EXPECT_EQ(w->cardCountText->text(), "2");
  EXPECT_EQ(RewardRows(), std::vector<std::string>{"x3"});
}

}  // namespace
}  // namespace Client::test
