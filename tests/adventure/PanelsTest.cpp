// The level start panel, the star-shortage and friend-help panels and the
// rule and star tips.

#include <limits>
#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "adventure/FriendHelpItem.h"
#include "engine/ui/RectUtil.h"
#include "adventure/RuleTipsPanel.h"
#include "adventure/StarTipsPanel.h"
#include "adventure/UIFriendHelpPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "adventure/UIStarLackOfTipsPanel.h"
#include "ui/UITools.h"

namespace Client::test {

namespace {
// The prefixes end in a slash so that a child's name can be appended directly.
const std::string kStart = "UIWindowRoot/UILevelsStartPanel/";
const std::string kHelp = "UIWindowRoot/UIFriendHelpPanel/";

// spendTime is in milliseconds: 95500 is shown as "01:35", since 95.5 seconds drop their half
// second and split into 1 minute and 35 seconds.
std::shared_ptr<BestThroughResultRsp> Best(int beatRate, int rows, int spendTime, int ability) {
  auto b = std::make_shared<BestThroughResultRsp>();
  b->beatRate = beatRate;
  b->codeRows = rows;
  b->spendTime = spendTime;
  b->abilityValue = ability;
  return b;
}
// A non-zero isHelp marks a friend who has already helped. Such a row shows its note, cannot be
// chosen and is left out of the first number of the count text.
std::shared_ptr<InviteLogListData> Friend(int id, const std::string& name, int isHelp) {
  auto f = std::make_shared<InviteLogListData>();
  f->InviteId = id;
  f->UserName = name;
  f->IsHelp = isHelp;
  return f;
}
}  // namespace

class PanelsTest : public AdventureTest {
 protected:
  // Levels 1 and 2 get 3 and 2 stars and so count as passed, while levels 3 and 4 have none. The
  // second list gives the stars a level asks for, so level 4 is the gated one with 30. The entries
  // edited below are at index 1, which is level 2. In requests these levels carry the numbers 101
  // to 104.
  void SetUp() override {
    AdventureTest::SetUp();
    SetSections({Section(1, 4, 5, 2, false)});
    auto levels = Levels(1, {3, 2, 0, 0}, {0, 0, 0, 30});
    (*levels)[1]->Coins = 15;
    (*levels)[1]->Passnum = 321;
    (*levels)[1]->Maptips = "少用几行";
    StoreLevels(1, levels);
  }
  // The selection must be set before the window is shown, because without a parameter the panel
  // takes its level from there. Opening again reuses the same window object, so a pointer from an
  // earlier call still shows the state of the latest opening.
  UILevelsStartPanel* OpenStart(int level, std::any param = {}) {
    DataManager::Singleton().playerData()->selectedLevel = level;
    auto* panel = UIManager::ShowWindow<UILevelsStartPanel>(UILevelsStartPanel::kPath, std::move(param));
    host().Step(1);
    return panel;
  }
  std::string Text(const std::string& path) const { return host_->TextOf(path); }
};

// The number of stars decides the looks. Level 3 has none, so it gets the plain start caption, no
// best-result box and an unshifted body; level 2 has two and gets the retry caption, the box and
// the shift.
TEST_F(PanelsTest, StartPanelForNewAndPassedLevels) {
  auto* panel = OpenStart(3);
  ASSERT_NE(panel, nullptr) << host().log().Dump();
  EXPECT_EQ(Text(kStart + "StartBtn/Text"), "开始关卡");
  EXPECT_FALSE(host().Find(kStart + "Best")->activeSelf());
  EXPECT_EQ(panel->parents->localPosition().x, 0);
  // A level that was not passed has no result to ask for, so no request may go out. This zero also
  // makes the count of 1 further down belong to the second opening alone.
  EXPECT_EQ(Count("BestThroughResult"), 0);

  OpenStart(2);
  EXPECT_EQ(Text(kStart + "StartBtn/Text"), "重新挑战");
  EXPECT_EQ(Text(kStart + "Details/Title"), "第2关");
  EXPECT_EQ(Text(kStart + "Details/Coin"), "x15");
  EXPECT_EQ(Text(kStart + "Details/PassNum"), "321");
  EXPECT_TRUE(host().Find(kStart + "Best")->activeSelf());
  // The same object is read as before the second opening: its body moved from x 0 to 120 because
  // the best-result box is now visible.
  EXPECT_EQ(panel->parents->localPosition().x, 120);
  EXPECT_TRUE(host().Find(kStart + "Details/Stars/Star2")->activeSelf());
  EXPECT_FALSE(host().Find(kStart + "Details/Stars/Star3")->activeSelf());
  ASSERT_EQ(Count("BestThroughResult"), 1);
  // The request carries the combined number 102, not the bare level number 2 that the start button
  // posts.
  EXPECT_EQ(Last("BestThroughResult")->number, 102);
  Last("BestThroughResult")->best(Best(85, 4, 95500, 60));
  EXPECT_EQ(Text(kStart + "Best/BeatRate"), "击败了85%的小朋友");
  EXPECT_EQ(Text(kStart + "Best/Rows"), "4");
  EXPECT_EQ(Text(kStart + "Best/Time"), "01:35");
  EXPECT_EQ(Text(kStart + "Best/Score"), "60");
  // The answer is also kept in the pass data under the number it was asked with, apart from being
  // written to the labels.
  EXPECT_EQ(GameData::LevelPassData().GetBestThroughResult(102)->codeRows, 4);

  // Start posts the level's number, not the button's position.
  int posted = 0;
  // The handler holds a reference to the local posted, so the subscription is removed before the
  // test returns.
  auto* sub = panel->Subcribe<int>("map_level_btn_click");
  sub->OnMessagesReceived.Add(Delegate<const std::string&, const int&>([&](const std::string&, const int& v) { posted = v; }));
  host().Tap(kStart + "StartBtn");
  EXPECT_EQ(posted, 2);
  panel->Unsubscribe<int>("map_level_btn_click");
}

// The best-result box keeps what it showed while a level's request runs and
// after it failed; an answer for a level no longer shown fills nothing.
TEST_F(PanelsTest, TheBestResultBoxKeepsItsValuesUntilTheLevelsOwnAnswer) {
  OpenStart(1);
  // The record is copied because Last gives the newest call of that name. After level 2 is opened
  // it would return that level's request, and the first one could no longer be answered.
  RecordedCall first = *Last("BestThroughResult");
  OpenStart(2);
  // Level 1's answer arrives while level 2 is on show. It must be stored under 101 but leave the
  // labels alone, which are still empty since nothing has filled them yet.
  first.best(Best(70, 9, 1000, 1));
  EXPECT_EQ(Text(kStart + "Best/BeatRate"), "");
  EXPECT_EQ(GameData::LevelPassData().GetBestThroughResult(101)->codeRows, 9);
  Last("BestThroughResult")->best(Best(85, 4, 95500, 60));
  EXPECT_EQ(Text(kStart + "Best/BeatRate"), "击败了85%的小朋友");

  // Level 1 again: level 2's values stay while its request runs, and after it failed.
  OpenStart(1);
  ASSERT_EQ(Last("BestThroughResult")->number, 101);
  EXPECT_EQ(Text(kStart + "Details/Title"), "第1关");
  EXPECT_EQ(Text(kStart + "Best/BeatRate"), "击败了85%的小朋友");
  EXPECT_EQ(Text(kStart + "Best/Rows"), "4");
  // A null answer stands for a failed request. The time and score of level 2 must survive it.
  Last("BestThroughResult")->best(nullptr);
  EXPECT_EQ(Text(kStart + "Best/Time"), "01:35");
  EXPECT_EQ(Text(kStart + "Best/Score"), "60");
  OpenStart(1);
  // The failure did not block the level: opening it again lets its own answer replace all that was
  // left from level 2.
  Last("BestThroughResult")->best(Best(70, 9, 1000, 1));
  EXPECT_EQ(Text(kStart + "Best/BeatRate"), "击败了70%的小朋友");
  EXPECT_EQ(Text(kStart + "Best/Rows"), "9");

  // The parameter of an unlock answer wins over the selection.
  auto* panel = OpenStart(1, GameData::mapData().GetLevelData(1, 3));
  // The selection says level 1 and the parameter holds level 3, so the 3 can have come from
  // nowhere but the parameter.
  EXPECT_EQ(panel->mapListData()->Mapno, 3);
}

// Walks the coin price across its boundary, one coin short and then exact, and ends with a price
// too large for 32 bits. The request count is checked after each step, because a refusal has to
// stop before anything is sent.
TEST_F(PanelsTest, StarShortagePriceAndCoinUnlock) {
  auto gated = GameData::mapData().GetLevelData(1, 4);
  // The price is this number of cards times 60, so 2 cards give the "x120" expected below.
  GameData::mapData().set_openMapLearningCardNum(2);
  auto* panel = UIManager::ShowWindow<UIStarLackOfTipsPanel>(UIStarLackOfTipsPanel::kPath, gated);
  host().Step(1);
  EXPECT_EQ(Text("UIWindowRoot/UIStarLackOfTipsPanel/CardBuyBtn/Price"), "x120");
  EXPECT_EQ(Text("UIWindowRoot/UIStarLackOfTipsPanel/Star/Text"), "x30");
  GameData::growthNumData().set_GoldCoins(119);
  panel->OnCardBuyLevelClick();
  EXPECT_EQ(LastToast(), UITools::kLackCoinsToast);
  EXPECT_EQ(Count("REQUnLockMap"), 0);
  // Having exactly the price is enough: 120 coins against 120 pass, where 119 were refused with a
  // toast.
  GameData::growthNumData().set_GoldCoins(120);
  panel->OnCardBuyLevelClick();
  ASSERT_EQ(Count("REQUnLockMap"), 1);
  // Kind 3 is the unlock paid with coins and carries no text. The friend unlock in the next test
  // uses the same request with kind 2 and the friend's id as its text.
  EXPECT_EQ(Last("REQUnLockMap")->kind, 3);
  EXPECT_EQ(Last("REQUnLockMap")->number, 104);
  EXPECT_EQ(Last("REQUnLockMap")->text, "");
  // The window stays until the answer comes; it is the success callback that closes it.
  Last("REQUnLockMap")->action();
  host().Step(1);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UIStarLackOfTipsPanel::kPath));

  // A price past the counters' range is never affordable.
  GameData::mapData().set_openMapLearningCardNum(std::numeric_limits<int32_t>::max());
  // 2147483647 times 60 is 128849018820, which does not fit in 32 bits. The expected value is
  // widened before the multiplication for that reason, and UnlockPrice has to do its arithmetic in
  // 64 bits as well. A wrapped product could look affordable.
  EXPECT_EQ(UIStarLackOfTipsPanel::UnlockPrice(), int64_t{std::numeric_limits<int32_t>::max()} * 60);
  GameData::growthNumData().set_GoldCoins(std::numeric_limits<int32_t>::max());
  panel = UIManager::ShowWindow<UIStarLackOfTipsPanel>(UIStarLackOfTipsPanel::kPath, gated);
  panel->OnCardBuyLevelClick();
  // The count is still the 1 from the earlier purchase, so even the largest possible purse sent
  // nothing.
  EXPECT_EQ(Count("REQUnLockMap"), 1);
}

// Follows one panel through its whole life: hidden until the log arrives, filled, a choice sent, a
// prize claimed, then closed by the unlock's success. The unlock is left unanswered during the
// claim steps because its answer would take the rows away.
TEST_F(PanelsTest, FriendHelp) {
  auto gated = GameData::mapData().GetLevelData(1, 4);
  auto* help = UIManager::ShowWindow<UIFriendHelpPanel>(UIFriendHelpPanel::kPath, gated);
  host().Step(1);
  ASSERT_EQ(Count("InviteLog"), 1);
  // Showing the window merely asks for the log. It stays inactive until there is something to
  // display.
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UIFriendHelpPanel::kPath));

  auto log = std::make_shared<InviteLogRsp>();
  log->data = std::make_shared<RecordList<InviteLogListData>>(
      RecordList<InviteLogListData>{Friend(7, "小明", 0), Friend(8, "小红", 1), Friend(9, "小刚", 0)});
  Last("InviteLog")->invites(log);
  host().Step(1);
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UIFriendHelpPanel::kPath));
  // Friends 7 and 9 have not helped yet and friend 8 has, so 2 of 3 are available.
  EXPECT_EQ(Text(kHelp + "Count"), "可助力好友:2/3");
  ASSERT_EQ(help->items().size(), 3u);
  FriendHelpItem* helped = help->items()[1].get();
  EXPECT_TRUE(helped->desText->transform().parent()->sceneObject().activeSelf());
  EXPECT_FALSE(helped->toggle->interactable());
  EXPECT_FALSE(help->items()[0]->desText->transform().parent()->sceneObject().activeSelf());

  help->OnUnLevelClick();
  EXPECT_EQ(LastToast(), UIFriendHelpPanel::kNoChoiceToast);
  EXPECT_EQ(Count("REQUnLockMap"), 0);
  help->items()[2]->toggle->set_isOn(true);
  help->items()[0]->toggle->set_isOn(true);
  // The choice is exclusive. Row 2 was switched on first, yet after row 0 is switched on the
  // selection is "7" alone and not "7" together with "9".
  EXPECT_EQ(help->GetCurrentSelete(), "7");
  help->OnUnLevelClick();
  ASSERT_EQ(Count("REQUnLockMap"), 1);
  EXPECT_EQ(Last("REQUnLockMap")->kind, 2);
  EXPECT_EQ(Last("REQUnLockMap")->text, "7");
  EXPECT_EQ(Last("REQUnLockMap")->number, 104);

  // The claim: Fromusestate only after the answer; a second tap while pending
  // sends nothing; after a failed claim the next tap claims again.
  FriendHelpItem* row = help->items()[0].get();
  // The tap goes to the button's real place on the screen, looked up anew on each call, so it also
  // proves that the button can be reached. The lambda uses row and must not be called once the
  // unlock's success has emptied the items.
  auto tapClaim = [&] {
    host().Tap(engine::RectUtil::CenterOnScreen(dynamic_cast<engine::RectTransform&>(*row->transform().Find("GetBtn"))));
  };
  tapClaim();
  tapClaim();
  ASSERT_EQ(Count("REQGetInvitePrize"), 1);
  EXPECT_EQ(Last("REQGetInvitePrize")->number, 7);
  Last("REQGetInvitePrize")->failed();
  EXPECT_EQ(row->GetFriendData()->Fromusestate, 0);
  tapClaim();
  ASSERT_EQ(Count("REQGetInvitePrize"), 2) << "a failed claim frees the button";
  EXPECT_EQ(row->GetFriendData()->Fromusestate, 0);
  Last("REQGetInvitePrize")->action();
  EXPECT_EQ(row->GetFriendData()->Fromusestate, 1);
  EXPECT_FALSE(row->claimPending());

  // Success sends the panel back; its rows go with it.
  Last("REQUnLockMap")->action();
  host().Step(1);
  EXPECT_TRUE(help->items().empty());

  // An empty log: the hint and no rows; a failed log never shows the panel.
  UIManager::ShowWindow(UIFriendHelpPanel::kPath, gated);
  auto empty = std::make_shared<InviteLogRsp>();
  // The list is present but has no entries, which is a successful answer and differs from a
  // missing one.
  empty->data = std::make_shared<RecordList<InviteLogListData>>();
  Last("InviteLog")->invites(empty);
  EXPECT_EQ(Text(kHelp + "Count"), UIFriendHelpPanel::kNoFriendsText);
  EXPECT_TRUE(help->items().empty());
}

// The rules text is turned into bullet lines, with a built-in text as the fallback. The star tip
// accepts a string and adds a percent sign.
TEST_F(PanelsTest, RuleAndStarTips) {
  auto* rules = UIManager::ShowWindow<RuleTipsPanel>(RuleTipsPanel::kPath);
  host().Step(1);
  ASSERT_NE(rules, nullptr);
  // No server rules: the built-in text.
  EXPECT_EQ(rules->text->text(), rules->defStr());
  struct Case {
    std::string message, shown;
  };
  // Each piece between line breaks gets a bullet and its own line end. "A\n" therefore yields a
  // second, empty bullet, because the text after the break counts as a piece too. An empty message
  // is the exception: it gives the built-in text, not a lone bullet.
  for (const Case& c : std::vector<Case>{{"A\nB", "●A\n●B\n"}, {"A\n", "●A\n●\n"}, {"", rules->defStr()}}) {
    rules->SetContent(c.message);
    EXPECT_EQ(rules->text->text(), c.shown);
  }
  SetSections({Section(1, 4, 0, 0, false)}, "规则一\n规则二");
  rules->Show();
  EXPECT_EQ(rules->text->text(), "●规则一\n●规则二\n");
  // The server's rules are still stored at this point, so the switch back to the built-in text
  // comes from the tourist flag alone.
  Global::set_IsTourist(true);
  rules->Show();
  EXPECT_EQ(rules->text->text(), rules->defStr());
  // Bulleted texts end in a line break and the built-in one does not, so the built-in text is not
  // passed through the same formatting.
  EXPECT_NE(rules->defStr().back(), '\n');

  auto* star = UIManager::ShowWindow<StarTipsPanel>(StarTipsPanel::kPath, std::string("85"));
  host().Step(1);
  EXPECT_EQ(star->text->text(), "85%");
  // The parameter holds an int where a string is expected. The number is dropped rather than
  // converted, and just the percent sign remains.
  star->Show(std::any(42));
  EXPECT_EQ(star->text->text(), "%");
}

}  // namespace Client::test
