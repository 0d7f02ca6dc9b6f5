// The tutorial exchange window against the peer: its labels and the origin's
// analytics, the exchange for learning cards and for coins, an answer without
// the video, and the single exchange in flight.

#include <memory>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "account/TutorialExchangeParam.h"
#include "account/rewards/UITutorialExchangePanel.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "net/messages/CommonNetRequest.h"

namespace Client::test {
namespace {

using Panel = UITutorialExchangePanel;
const std::string kRoot = "UIWindowRoot/UITutorialExchangePanel/BG/";
constexpr int kPaidMap = 103;  // section 1, level 3: not free, a video of its own

// Tests here share one order: Hold fixes the counts, AskTutorial opens the window, Settle lets its
// offer arrive, and only then is a button pressed. A press made before the offer is there asks for
// the offer and sends no exchange.
class TutorialExchangeTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    id = LogIn();
    // Subscribing has to come before the presses: Posted reads only keys that Watch has subscribed
    // to, so without this line it would return an empty list even after a purchase.
    Watch(Panel::kBoughtKey);
    DataManager::Singleton().playerData()->selectedSection = 1;
  }
  // The peer's and the client's cards and coins.
  void Hold(int cards, int coins) {
    // Both sides get the same numbers, so a later change in the client's counts comes from the
    // exchange's answer. A test that wants them to differ overwrites one side afterwards.
    SetPeerNumber(id, "learning_cards", cards);
    SetPeerNumber(id, "coins", coins);
    GameData::growthNumData().set_LearningCard(cards);
    GameData::growthNumData().set_GoldCoins(coins);
  }
  // Section 1's levels as the client holds them, then level 3's tutorial asked for from that window.
  Panel* AskTutorial(const std::string& from = Panel::kCodingWindow) {
    bool listed = false;
    // The level list has to be in place first, since Level() and ISNeedBuy look the level up in
    // it. The callback sets a local by reference, so the helper pumps until it has run.
    CommonNetRequest::Singleton().RequestToLevel(1, [&] { listed = true; }, false);
    EXPECT_TRUE(PumpUntil([&] { return listed; }));
    // The false result goes with a level still to be bought: the exchange window comes up instead
    // of the tutorial. The offer may still be on its way after two steps, which is why callers
    // settle before reading offer().
    EXPECT_FALSE(CommonNetRequest::Singleton().REQWebTutorial(1, 3, from, nullptr));
    host().Step(2);
    return Window<Panel>(Panel::kPath);
  }
  // This lookup takes the map id, 103, while ISNeedBuy and REQWebTutorial take the level's number
  // within the section, 3. It is repeated on each call, so it reads the record as it is at that
  // moment.
  std::shared_ptr<MapListData> Level() { return GameData::mapData().GetLevelDataByID(1, kPaidMap); }
  std::vector<std::string> Events() { return host().analytics().events(); }
  // The analytics calls of one kind ("Buy", "Use") as "item amount price".
  std::vector<std::string> Calls(const std::string& op) {
    std::vector<std::string> out;
    for (const auto& c : host().analytics().calls())
      if (c.op == op) {
        std::string line;
        // Arguments are joined by single spaces with none in front: "tutorial", "1" and "2" become
        // "tutorial 1 2".
        for (const auto& a : c.args) line += (line.empty() ? "" : " ") + a;
        out.push_back(line);
      }
    return out;
  }
  int64_t id = 0;
};

TEST_F(TutorialExchangeTest, LabelsAndTheOriginsAnalytics) {
  struct Case {
    std::string from;
    std::vector<std::string> events;  // opening, coin press, card press
  };
  // The events depend only on the origin path. The third origin is neither of the coding windows,
  // so its opening and both presses must record nothing.
  const Case cases[] = {
      {Panel::kCodingWindow,
       {"code_level_learn_buy_load", "code_level_learn_buy_gold_click", "code_level_learn_buy_card_click"}},
      {Panel::kCodingFailWindow,
       {"code_level_lose_learn_buy_load", "code_level_lose_learn_buy_gold_click", "code_level_lose_learn_buy_card_click"}},
      {"Kelmarks/UI/Main/UILevelListWindow", {}},
  };
  // This level is built by hand and differs from the peer's map 103, so the labels can only come
  // from the parameter: section 3 and number 5 give "3-5", the prices 4 and 30 give "x4" and
  // "x30".
  auto level = std::make_shared<MapListData>();
  level->Scenesid = 3;
  level->Mapno = 5;
  level->Mapid = 305;
  level->Videoprice = 4;
  level->Coinprice = 30;
  Hold(0, 0);  // short of both: the presses send nothing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Cleared before the window is shown, because the opening itself records the first expected
    // event.
    host().analytics().Clear();
    TutorialExchangeParam param;
    param.mapListData = level;
    param.From = c.from;
    auto* w = dynamic_cast<Panel*>(UIManager::ShowWindow(Panel::kPath, param));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(w->title->text(), "永久获取关卡 3-5教程");
    EXPECT_EQ(w->cardCountText->text(), "x4");
    EXPECT_EQ(w->coinCountText->text(), "x30");
    w->OnCoinBuyClick();
    w->OnCardBuyClick();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Events(), c.events);
    // Hiding the window and stepping on makes the next round a new opening, with its own load
    // event and offer request; the count of three below relies on that.
    UIManager::HideWindow(Panel::kPath);
    host().Step(30);
  }
  EXPECT_EQ(Sent("/api/product/mapBuyProduct"), 3u) << "every opening asks for the offer";
  EXPECT_EQ(Sent("/api/order/exchangeProduct"), 0u) << "a shortage sends no exchange";
}

TEST_F(TutorialExchangeTest, CardsBuyTheTutorialForGoodAndOpenItsPage) {
  Hold(5, 50);
  Panel* w = AskTutorial();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(w->offer());
  // Read now, while the window is open, to compare with the request once the window has closed.
  const int32_t product = w->offer()->productId;
  // Checked beforehand so that the false result after the exchange proves a change.
  ASSERT_TRUE(GameData::mapData().ISNeedBuy(1, 3));
  // Clearing after the opening drops its load event and its log lines, so what is found below was
  // caused by the press.
  host().analytics().Clear();
  host().log().Clear();

  ASSERT_TRUE(host().Tap(kRoot + "cardBtn"));
  ASSERT_TRUE(Settle());
  // Copied before the further steps, so the list covers the press and its answer and not what the
  // following windows may record.
  const std::vector<std::string> events = Events();
  host().Step(30);
  const auto sent = peer().journal().For("/api/order/exchangeProduct");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].First("productId"), std::to_string(product));
  EXPECT_EQ(sent[0].First("mapId"), std::to_string(kPaidMap));
  // Type 1 pays with cards; the coin test below sees 2.
  EXPECT_EQ(sent[0].First("exchangeType"), "1");

  // The price is 2 cards: 5 - 2 = 3, with the coins untouched. The same 2 ends the "Buy" record
  // below.
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 3);
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 50);
  EXPECT_FALSE(GameData::mapData().ISNeedBuy(1, 3));
  EXPECT_EQ(Level()->Videourl, "/files/video/103.mp4");
  // Posted empties the queue as it reads, so this one call must account for all messages: exactly
  // one, with payload 1.
  EXPECT_EQ(Posted(Panel::kBoughtKey), std::vector<int>{1});
  EXPECT_EQ(LastToast(), "教程兑换成功");
  EXPECT_EQ(events, (std::vector<std::string>{"code_level_learn_buy_card_click", "code_level_learn_buy_success_callback"}));
  EXPECT_EQ(Calls("Buy"), std::vector<std::string>{"tutorial 1 2"});
  EXPECT_FALSE(Shown(Panel::kPath));
  EXPECT_TRUE(Logged("ShowWindow path=Kelmarks/UI/Common/UILoadingWindow"));
  EXPECT_TRUE(Logged("ShowWindow path=Kelmarks/UI/Main/WebTutorialPanel"));
}

TEST_F(TutorialExchangeTest, CoinsBuyTheTutorialAndAZeroInTheAnswerKeepsACount) {
  Hold(0, 50);
  // Set after Hold and on the client alone, so the peer still has 0. If the answer's zero were
  // stored as a total, the check for 7 below would fail.
  GameData::growthNumData().set_LearningCard(7);  // the answer's 0 cards are no new total
  Panel* w = AskTutorial(Panel::kCodingFailWindow);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Settle());
  host().analytics().Clear();

  ASSERT_TRUE(host().Tap(kRoot + "coinBtn"));
  ASSERT_TRUE(Settle());
  const auto sent = peer().journal().For("/api/order/exchangeProduct");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].First("exchangeType"), "2");
  // 50 - 10 = 40; the 10 coins are also the amount in the "Use" record, and no "Buy" record goes
  // with a coin purchase.
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 40);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 7);
  EXPECT_FALSE(GameData::mapData().ISNeedBuy(1, 3));
  EXPECT_EQ(Posted(Panel::kBoughtKey), std::vector<int>{1});
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"code_level_lose_learn_buy_gold_click", "code_level_lose_learn_buy_success_callback"}));
  EXPECT_EQ(Calls("Use"), std::vector<std::string>{"coin 10 0"});
  EXPECT_TRUE(Calls("Buy").empty());
}

TEST_F(TutorialExchangeTest, AnAnswerWithoutTheVideoOnlySetsTheCounts) {
  Hold(5, 50);
  Panel* w = AskTutorial();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Settle());
  // Changed after the client has loaded its list, so only the exchange's answer lacks the video.
  // The client's own address is kept here to show that the answer does not overwrite it.
  peer().db().Query("UPDATE level SET video_url = '' WHERE map_id = ?", {kPaidMap});
  const std::string video = Level()->Videourl;

  ASSERT_TRUE(host().Tap(kRoot + "cardBtn"));
  ASSERT_TRUE(Settle());
  host().Step(30);
  EXPECT_EQ(Sent("/api/order/exchangeProduct"), 1u);
  // The count still follows the answer, 5 - 2 = 3, while the level stays unbought, no message is
  // posted and the window remains.
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 3);
  EXPECT_TRUE(GameData::mapData().ISNeedBuy(1, 3));
  EXPECT_EQ(Level()->Videourl, video);
  EXPECT_TRUE(Posted(Panel::kBoughtKey).empty());
  EXPECT_TRUE(Shown(Panel::kPath));
  EXPECT_FALSE(Logged("ShowWindow path=Kelmarks/UI/Main/WebTutorialPanel"));
}

TEST_F(TutorialExchangeTest, OneExchangeAtATime) {
  Hold(5, 50);
  Panel* w = AskTutorial();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Settle());
  // The exchange is refused: the window stays, and the next press is taken again.
  // Presses within one frame: the first one's request cannot have been answered yet.
  peer().faults().Add({"/api/order/exchangeProduct", "body", R"({"code":30002,"msg":"学习卡不足"})", 1});
  w->OnCardBuyClick();
  w->OnCardBuyClick();
  w->OnCoinBuyClick();
  ASSERT_TRUE(Settle());
  // The fault serves one request, and a request it answers is not counted by Sent. A second
  // exchange would therefore show up in one of these two checks.
  EXPECT_EQ(peer().faults().fired().size(), 1u) << "one exchange went out";
  EXPECT_EQ(Sent("/api/order/exchangeProduct"), 0u);
  EXPECT_TRUE(Shown(Panel::kPath));

  // The refusal has ended the first exchange, so a press counts again. Two accepted requests would
  // have left 1 card instead of 3.
  w->OnCardBuyClick();
  w->OnCardBuyClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/order/exchangeProduct"), 1u) << "a double press sends one request";
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 3);
}

TEST_F(TutorialExchangeTest, APressBeforeTheOfferAsksForItAgain) {
  Hold(5, 50);
  peer().faults().Add({"/api/product/mapBuyProduct", "body", "not json", 1});
  Panel* w = AskTutorial();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Settle());
  ASSERT_FALSE(w->offer()) << "the opening's offer request failed";

  // Without an offer there is no product id to send, so these presses cannot become exchanges. The
  // request already under way also holds back the second and third.
  w->OnCardBuyClick();
  w->OnCardBuyClick();
  w->OnCoinBuyClick();
  ASSERT_TRUE(Settle());
  // The opening's own request was answered by the fault and is not in this count.
  EXPECT_EQ(Sent("/api/product/mapBuyProduct"), 1u) << "the first press asked again, the others did nothing";
  EXPECT_EQ(Sent("/api/order/exchangeProduct"), 0u);
  ASSERT_TRUE(w->offer());

  // The earlier presses are not made up for when the offer arrives; it takes a new one to send the
  // exchange.
  ASSERT_TRUE(host().Tap(kRoot + "cardBtn"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/order/exchangeProduct"), 1u);
  EXPECT_FALSE(GameData::mapData().ISNeedBuy(1, 3));
}

}  // namespace
}  // namespace Client::test
