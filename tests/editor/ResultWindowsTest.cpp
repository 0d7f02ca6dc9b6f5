// The success and failure windows on their own against the local test peer:
// reports that get no usable answer, the lives of the failure window, and the
// success window's answers (stars, gains and losses, rewards, the last level).

#include <cstdint>

#include "CodingPeerFixture.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "adventure/RewardPanel.h"
#include "core/messaging/MessageBusManager.h"
#include "editor/UICodingFailWindow.h"
#include "editor/UICodingSuccWindow.h"
#include "puzzle/code/ErrorCode.h"
#include "puzzle/map/MapMgr.h"
#include "ui/DialogBox.h"

namespace Client::test {
namespace {

namespace Code = Game::Code;
namespace Bus = Messaging::Bus;

// Start of the scene paths given to host().TextOf and host().Tap. It ends in a slash, so the rest
// is added directly.
const std::string kFail = "UIWindowRoot/UICodingFailWindow/";

// An answer of the report route with the given values over plain defaults.
std::string Answer(const nlohmann::json& values = nlohmann::json::object()) {
  // The defaults describe a normal pass: three stars, five lives, 10 coins and 10 ability points
  // gained. A test then names just the values it is about.
  nlohmann::json a = {{"code", 99999},     {"msg", ""},          {"star", 3},           {"lifeCount", 5},
                      {"lifeCountDown", 0}, {"codeRows", 3},      {"spendTime", 12},     {"abilityValue", 40},
                      {"addAbilityValue", 10}, {"addCoin", 10},   {"beatRate", 70},      {"currAbilityValue", 40},
                      {"starScore", "s"},   {"timeScore", "a"},   {"abilityScore", "b"}};
  // Succeed({}) passes a JSON null, not an empty object, and update throws on anything but an
  // object. The test keeps the plain defaults in that case.
  if (values.is_object()) a.update(values);
  return a.dump();
}

// Opens the result windows directly, without playing a level. The answer to the report is either
// the peer's own or one queued with AnswerOnce, and the message "coding_levelscene" shows how a
// window was left.
class ResultWindowsTest : public CodingPeerTest {
 protected:
  // The subscription is made before any window opens, because a message posted earlier would not
  // reach it.
  void SetUp() override {
    CodingPeerTest::SetUp();
    levelScene_ = Bus::MessageBusManager::Subscribe<bool>("coding_levelscene");
    SetLevel(1, 2);
  }
  // Sets the level that is being reported. The player's own selection is stored elsewhere and is
  // not changed here, so the last-level test sets both.
  static void SetLevel(int section, int level) {
    Game::Map::MapMgr::Singleton().set_section(section);
    Game::Map::MapMgr::Singleton().set_level(level);
  }
  // The fault is used up by one request to the report route. A retry after it gets the peer's
  // normal answer, so a fault has to be queued again for each window that needs one.
  void AnswerOnce(const std::string& kind, const std::string& arg) {
    peer().faults().Add({"/api/user/addThrough", kind, arg, 1});
  }
  template <class W>
  W* Open(const char* path, std::any param = {}) {
    // Gives null when no window came up or it has another type. The one step lets the window run a
    // frame before the caller looks at it.
    auto* w = dynamic_cast<W*>(UIManager::ShowWindow(path, std::move(param)));
    host().Step(1);
    return w;
  }
  // Queues the answer first, because opening the window is what sends the report. It returns once
  // the answer is stored, with the star animation still ahead, so tests advance the time
  // themselves.
  UICodingSuccWindow* Succeed(const nlohmann::json& values) {
    AnswerOnce("body", Answer(values));
    auto* w = Open<UICodingSuccWindow>(UICodingSuccWindow::kPath);
    // The Ref notices if the window is destroyed while the loop waits, where the plain pointer
    // would be left dangling.
    engine::Ref<UICodingSuccWindow> ref(w);
    if (!w || !PumpUntil([&] { return ref && ref->m_rspData; })) {
      ADD_FAILURE() << "no answer\n" << host().log().Dump();
      return nullptr;
    }
    return w;
  }
  // The last value posted on "coding_levelscene", if any since the last call.
  std::optional<bool> LevelScene() {
    // Reading empties the queue, so each call covers only what was posted since the one before. No
    // message gives an empty optional, which is different from a posted false.
    std::optional<bool> last;
    while (levelScene_->HasMessages()) last = levelScene_->GetNextMessage().MessageObject;
    return last;
  }
  // The text is compared as well, so another dialog that happens to be open does not count as the
  // offer to retry. The box can exist while hidden, so its existence alone proves nothing.
  static bool DialogShown() {
    DialogBox* box = DialogBox::Singleton();
    return box && box->sceneObject().activeInHierarchy() && box->dialogData &&
           box->dialogData->m_sText == TextConfig::GetDialog(DIALOG_TYPE::ADDTHROUGH_ERROR)->content;
  }
  // An object under a hidden parent counts as not active, even if it is switched on itself.
  static bool Active(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
  // The two names differ so that a level-up can be seen in the text: the view has to change from
  // the first to the second.
  static std::shared_ptr<MyAlibityRankRsp> Rank(int value, int next, int level) {
    auto r = std::make_shared<MyAlibityRankRsp>();
    r->abilityValue = value;
    r->nextAbilityValue = next;
    r->abilityLevel = level;
    r->abilityName = "编程新手";
    r->nextAbilityName = "编程学徒";
    return r;
  }

  Bus::MessageBusManager::SubscriptionPtr<bool> levelScene_;
};

TEST_F(ResultWindowsTest, AReportWithoutAUsableAnswerAsksToRetry) {
  // Three ways to have no usable answer: the connection is dropped, the body is valid JSON with an
  // error code, or the body is not JSON. Each has to lead to the same dialog.
  const struct {
    const char* kind;
    const char* arg;
  } faults[] = {{"drop", ""}, {"body", R"({"code":40001,"msg":"refused"})"}, {"body", "not json"}};
  for (const char* path : {UICodingFailWindow::kPath, UICodingSuccWindow::kPath}) {
    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(path) + " " + f.kind + " " + f.arg);
      // Taken before the window opens. A report answered by a fault is not added to Reports(), so
      // the count stays the same until the retry gets through and then rises by exactly one.
      const size_t before = Reports();
      AnswerOnce(f.kind, f.arg);
      WWindow* window = UIManager::ShowWindow(path, std::any(Code::ErrorCode::Obstacles));
      engine::Ref<WWindow> ref(window);
      ASSERT_TRUE(PumpUntil(DialogShown, 20)) << host().log().Dump();
      EXPECT_EQ(Reports(), before);
      // Retry: answered this time, the content shows.
      DialogBox::Singleton()->OnConfirm();
      ASSERT_TRUE(PumpUntil([&] { return Reports() == before + 1; }, 20));
      ASSERT_TRUE(Settle());
      host().Step(2);
      ASSERT_TRUE(ref);
      // One of the two casts succeeds, depending on the path, and the content object is taken from
      // that window.
      auto* fail = dynamic_cast<UICodingFailWindow*>(window);
      auto* succ = dynamic_cast<UICodingSuccWindow*>(window);
      engine::SceneObject* view = fail ? fail->viewSceneObject.get() : succ->viewSceneObject.get();
      EXPECT_TRUE(view && view->activeInHierarchy());
      // Closes the window so that the next fault meets a newly opened one that sends its own
      // report.
      window->ToBack();
      host().Step(2);
    }
  }
}

TEST_F(ResultWindowsTest, ARefusedReportIsSentAgainTheSameAndGivingUpLeavesForTheLevelList) {
  // The peer refuses a level it does not have, every time.
  SetLevel(1, 99);
  for (const char* path : {UICodingFailWindow::kPath, UICodingSuccWindow::kPath}) {
    SCOPED_TRACE(path);
    const size_t before = Reports();
    UIManager::ShowWindow(path, std::any(Code::ErrorCode::Obstacles));
    // Throws away messages left from the round before, so the false expected at the end comes from
    // giving up in this one.
    LevelScene();
    ASSERT_TRUE(PumpUntil(DialogShown, 20)) << host().log().Dump();
    // Holding the data keeps it alive, so its address cannot be used again. A different pointer
    // later therefore proves that a second dialog came up and not that the first was still
    // showing.
    const std::shared_ptr<DialogBoxData> first = DialogBox::Singleton()->dialogData;
    DialogBox::Singleton()->OnConfirm();
    // Here the peer itself refuses, so both the first report and the retry are counted, unlike
    // reports answered by a queued fault.
    ASSERT_TRUE(PumpUntil([&] { return Reports() == before + 2; }, 20));
    // Compares the latest report with the one before it. A retry has to repeat what was measured
    // at the end of the level, including the time spent, and not measure it again.
    for (const char* field : {"scenesId", "mapNo", "answer", "isPass", "answerCount", "rightCount", "spendTime"})
      EXPECT_EQ(Reported(field), Reported(field, 1)) << field;
    // Refused again: the dialog again.
    ASSERT_TRUE(PumpUntil([&] { return DialogShown() && DialogBox::Singleton()->dialogData != first; }, 20));
    // The back key does nothing while the content is hidden; cancel gives up.
    EXPECT_TRUE(UIManager::Singleton().GetWindowActive(path));
    DialogBox::Singleton()->OnCancel();
    // After the dialog's hide.
    EXPECT_TRUE(PumpUntil([&] { return !UIManager::Singleton().GetWindowActive(path); }, 5));
    EXPECT_EQ(LevelScene(), std::optional<bool>(false));
    ASSERT_TRUE(Settle());
  }
}

TEST_F(ResultWindowsTest, FailureReasonsByResultCode) {
  // Codes 3 and 5 to 11 have their own text. The rest of the list, from -1 to 13, checks the
  // fallback 209, with values on both sides of the known range.
  const std::pair<int, int> reasons[] = {{3, 207}, {4, 209}, {5, 201}, {6, 202},  {7, 203}, {8, 204}, {9, 205},
                                         {10, 206}, {11, 208}, {12, 209}, {0, 209}, {2, 209}, {13, 209}, {-1, 209}};
  for (auto [code, text] : reasons) EXPECT_EQ(UICodingFailWindow::ReasonTextId(code), text) << code;
  // Checks the table through a real window as well: the push error has to show text 205, the one
  // listed for code 9.
  auto* fail = Open<UICodingFailWindow>(UICodingFailWindow::kPath, std::any(Code::ErrorCode::PushError));
  engine::Ref<UICodingFailWindow> ref(fail);
  ASSERT_TRUE(PumpUntil([&] { return ref && ref->answered(); }));
  EXPECT_EQ(host().TextOf(kFail + "View/Message"), TextConfig::GetString(205));
}

TEST_F(ResultWindowsTest, TheTutorialAsksForTheConfigurationAndTheWindowStays) {
  auto* fail = Open<UICodingFailWindow>(UICodingFailWindow::kPath, std::any(Code::ErrorCode::Obstacles));
  engine::Ref<UICodingFailWindow> ref(fail);
  ASSERT_TRUE(PumpUntil([&] { return ref && ref->answered(); }));
  // Earlier requests may already be in the journal, so the test waits for the number to grow and
  // not for a first entry.
  const size_t asked = peer().journal().For("/api/coding/getConfig").size();
  ASSERT_TRUE(host().Tap(kFail + "View/Buttons/TutorialBtn"));
  ASSERT_TRUE(PumpUntil([&] { return peer().journal().For("/api/coding/getConfig").size() > asked; }));
  ASSERT_TRUE(Settle());
  host().Step(1);
  // The window stays (the mini program goes through the share kit).
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UICodingFailWindow::kPath));
}

TEST_F(ResultWindowsTest, TheLastLifeLostSendsRepairToTheLifePanelEvenInTheFirstSecond) {
  // The peer and the client are set to the same single life, so the answer takes it from 1 to 0.
  SetPeerLives(1);
  GameData::growthNumData().set_LifeCount(1);
  auto* fail = Open<UICodingFailWindow>(UICodingFailWindow::kPath, std::any(Code::ErrorCode::Obstacles));
  engine::Ref<UICodingFailWindow> ref(fail);
  ASSERT_TRUE(PumpUntil([&] { return ref && ref->answered(); }));
  // The new count is known as soon as the answer arrives, but the label still shows the old one
  // during the first second. Repair has to decide by endLifeCount, or it would restart the level
  // with no life left.
  EXPECT_EQ(fail->endLifeCount, 0);
  EXPECT_EQ(host().TextOf(kFail + "View/Lives/Count"), "1");
  const size_t lifeRequests = peer().journal().For("/api/user/life").size();
  // Subscribed before the tap, so a restart message sent by the button would be caught by the
  // check below.
  auto restores = Bus::MessageBusManager::Subscribe<int>("coding_restore");
  ASSERT_TRUE(host().Tap(kFail + "View/Buttons/RepairBtn"));
  ASSERT_TRUE(PumpUntil([&] { return peer().journal().For("/api/user/life").size() > lifeRequests; }));
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UICodingFailWindow::kPath));
  EXPECT_FALSE(restores->HasMessages());
  // Just past one second, the label and the stored count both take the new value.
  host().Advance(1.05);
  EXPECT_EQ(host().TextOf(kFail + "View/Lives/Count"), "0");
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 0);
}

TEST_F(ResultWindowsTest, LeavingInTheFirstSecondAppliesTheLivesAndLeavingBeforeTheAnswerKeepsThem) {
  SetPeerLives(3);
  GameData::growthNumData().set_LifeCount(3);
  auto* fail = Open<UICodingFailWindow>(UICodingFailWindow::kPath, std::any(Code::ErrorCode::Obstacles));
  engine::Ref<UICodingFailWindow> ref(fail);
  ASSERT_TRUE(PumpUntil([&] { return ref && ref->answered(); }));
  // Tapped before the second is over, so the stored count has not been changed by the timer yet.
  // Leaving has to apply it at once, from 3 to 2, or the loss would be missed.
  ASSERT_TRUE(host().Tap(kFail + "View/Buttons/SelectLevelBtn"));
  host().Step(1);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 2);
  EXPECT_EQ(LevelScene(), std::optional<bool>(false));
  ASSERT_TRUE(Settle());

  // Holds the answer back so that the window is closed first. When the answer arrives during
  // Settle there is no window to apply it, and the count has to stay at 2.
  AnswerOnce("delay", "800");
  fail = Open<UICodingFailWindow>(UICodingFailWindow::kPath, std::any(Code::ErrorCode::Obstacles));
  ASSERT_NE(fail, nullptr);
  fail->ToBack();
  host().Step(1);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 2);
  ASSERT_TRUE(Settle());
  host().Step(2);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 2);
}

TEST_F(ResultWindowsTest, OneStarSlidesTheStarBlockAfterItAndNoCoinsOpenNoReward) {
  GameData::playerInfoData().set_myAlibityRankRsp(Rank(40, 100, 1));
  UICodingSuccWindow* succ = Succeed({{"star", 1}, {"addCoin", 0}, {"addAbilityValue", 5}});
  ASSERT_NE(succ, nullptr);
  // The position is read before the animation starts. It is unchanged at about 0.55 seconds and
  // further left by 0.65, which places the start of the slide between the two.
  const float start = succ->animTransform->localPosition().x;
  host().Step(1);
  EXPECT_TRUE(Active(succ->star1));
  host().Advance(0.55);
  EXPECT_FLOAT_EQ(succ->animTransform->localPosition().x, start);
  host().Advance(0.1);
  EXPECT_LT(succ->animTransform->localPosition().x, start);
  host().Advance(3);
  EXPECT_FALSE(Active(succ->star2));
  EXPECT_FALSE(Active(succ->star3));
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(RewardPanel::kPath));
  // The result view: gains, texts and the bar.
  EXPECT_TRUE(Active(succ->bestPanel));
  EXPECT_FALSE(Active(succ->poorPanel));
  EXPECT_EQ(succ->coinText->text(), "x0");
  EXPECT_EQ(succ->AddText->text(), "+5");
  EXPECT_TRUE(succ->AddText->transform().parent()->sceneObject().activeInHierarchy());
  EXPECT_EQ(succ->rewardText->text(), TextConfig::Format(TEXT_TYPE::TEXT_INFO_CODE_SUCC_RATE, 70));
  // 40 points and a gain of 5 give "45/" before the threshold of 100, and the bar stands at 45/100
  // = 0.45.
  EXPECT_EQ(succ->abilityText->text(), "45/");
  EXPECT_EQ(succ->abilityDesText->text(), "100");
  EXPECT_FLOAT_EQ(succ->abilitySlider->normalizedValue(), 0.45f);
  EXPECT_EQ(succ->timeText->text(), "00:12");
  // The back key does nothing here.
  UIManager::Singleton().OnEscPress();
  host().Step(1);
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UICodingSuccWindow::kPath));
}

TEST_F(ResultWindowsTest, ALossShowsThePoorPanelWithoutPlusAndNoRankLeavesTheViewUnfilled) {
  GameData::playerInfoData().set_myAlibityRankRsp(Rank(40, 100, 1));
  UICodingSuccWindow* succ = Succeed({{"addAbilityValue", -5}});
  ASSERT_NE(succ, nullptr);
  EXPECT_TRUE(Active(succ->poorPanel));
  EXPECT_FALSE(Active(succ->bestPanel));
  // The label's parent is checked because the whole group is hidden, not just the number.
  EXPECT_FALSE(succ->AddText->transform().parent()->sceneObject().activeInHierarchy());
  EXPECT_EQ(succ->attributeData->localPosition(), (engine::Vec3{44, 46, 0}));
  succ->ToBack();
  host().Step(2);

  // Without a rank the texts and panels stay empty, but the stars still show and the stored coins
  // still rise by the default 10.
  GameData::playerInfoData().set_myAlibityRankRsp(nullptr);
  const int coins = GameData::growthNumData().GoldCoins();
  succ = Succeed({});
  ASSERT_NE(succ, nullptr);
  host().Step(1);
  EXPECT_TRUE(Active(succ->star1));
  EXPECT_EQ(succ->coinText->text(), "");
  EXPECT_FALSE(Active(succ->bestPanel));
  // The coins are counted all the same.
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), coins + 10);
}

TEST_F(ResultWindowsTest, ALevelUpOpensTheAbilityRewardBeforeTheCoinReward) {
  // 90 points and a gain of 20 make 110, which passes the threshold of 100 and raises level 1 to
  // 2.
  GameData::playerInfoData().set_myAlibityRankRsp(Rank(90, 100, 1));
  UICodingSuccWindow* succ = Succeed({{"addAbilityValue", 20}, {"star", 1}, {"addCoin", 10}});
  ASSERT_NE(succ, nullptr);
  EXPECT_TRUE(succ->ISUpLevel);
  EXPECT_EQ(succ->abilityLevelTex->text(), "编程学徒");
  // Beyond the threshold: a full bar.
  EXPECT_FLOAT_EQ(succ->abilitySlider->normalizedValue(), 1.0f);
  host().Advance(3);
  EXPECT_EQ(GameData::playerInfoData().myAlibityRankRsp()->abilityLevel, 2);
  auto* reward = dynamic_cast<RewardPanel*>(UIManager::GetWWindow(RewardPanel::kPath));
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(UIManager::Singleton().GetWindowActive(RewardPanel::kPath));
  ASSERT_TRUE(reward->rewardItem());
  EXPECT_EQ(reward->rewardItem()->TYPE, REWARDTYPE::ABILITYUPLEVEL);

  // Confirmed: the rank is asked for again and the coins follow.
  const size_t ranks = peer().journal().For("/api/user/myAlibityRank").size();
  // Closing the first reward is what brings the second. The same panel object is used again, so
  // its reward item is read anew: first the ability level, then the single prize of 10 coins.
  reward->ToBack();
  ASSERT_TRUE(PumpUntil([&] { return peer().journal().For("/api/user/myAlibityRank").size() > ranks; }));
  ASSERT_TRUE(UIManager::Singleton().GetWindowActive(RewardPanel::kPath));
  ASSERT_TRUE(reward->rewardItem());
  EXPECT_EQ(reward->rewardItem()->TYPE, REWARDTYPE::DROP);
  ASSERT_TRUE(reward->rewardItem()->PrizeDatas);
  ASSERT_EQ(reward->rewardItem()->PrizeDatas->size(), 1u);
  EXPECT_EQ(reward->rewardItem()->PrizeDatas->at(0)->type, static_cast<int>(REWARDITEMTYPE::COIN));
  EXPECT_EQ(reward->rewardItem()->PrizeDatas->at(0)->count, 10);
  ASSERT_TRUE(Settle());
}

// Gains are the server's numbers: at the ends of the 32-bit range the sums
// stop there (100 coins and a gain of INT_MAX once wrapped to nothing).
TEST_F(ResultWindowsTest, GainsAtTheEndOfTheRangeStopThereInsteadOfWrapping) {
  GameData::growthNumData().set_GoldCoins(100);
  // The level starts at the top of the range too, so the step to the next level has to stop there
  // like the sums for coins and ability.
  GameData::playerInfoData().set_myAlibityRankRsp(Rank(90, 100, INT32_MAX));
  UICodingSuccWindow* succ = Succeed({{"addCoin", INT32_MAX}, {"addAbilityValue", INT32_MAX}, {"star", 1}});
  ASSERT_NE(succ, nullptr);
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), INT32_MAX);
  EXPECT_EQ(GameData::playerInfoData().myAlibityRankRsp()->abilityValue, INT32_MAX);
  EXPECT_TRUE(succ->ISUpLevel);
  host().Advance(3);
  ASSERT_TRUE(UIManager::Singleton().GetWindowActive(RewardPanel::kPath));
  EXPECT_EQ(GameData::playerInfoData().myAlibityRankRsp()->abilityLevel, INT32_MAX);
}

TEST_F(ResultWindowsTest, AbilityBar) {
  // The bar is not a plain quotient: 10 of 100 gives 0.165 and not 0.1, while 50 of 100 gives 0.5.
  // Values of zero or less give an empty bar, and a threshold of zero or less gives a full one,
  // which also avoids dividing by zero.
  const struct {
    int value, next;
    float bar;
  } cases[] = {{0, 100, 0}, {-5, 100, 0}, {10, 100, 0.165f}, {50, 100, 0.5f}, {50, 0, 1}, {50, -3, 1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(UICodingSuccWindow::AbilityBar(c.value, c.next), c.bar) << c.value << "/" << c.next;
}

TEST_F(ResultWindowsTest, NextAdvancesTheSelectionAndTheLastLevelOfTheLastSectionFinishesOnIt) {
  auto player = DataManager::Singleton().playerData();
  UICodingSuccWindow* succ = Succeed({});
  ASSERT_NE(succ, nullptr);
  // The buttons are checked after the star animation has had time to finish.
  host().Advance(3.5);
  EXPECT_TRUE(Active(succ->nextBtn));
  EXPECT_FALSE(Active(succ->nextFinishBtn));
  EXPECT_TRUE(Active(succ->shareBtn));
  // Empties the save queue first, so the one entry found after NextMap comes from that call.
  DataManager::Singleton().Tick(0);
  ASSERT_EQ(DataManager::Singleton().QueuedCount(), 0u);
  succ->NextMap();
  // Level 2 of section 1 was reported, so the selection moves to level 3 of the same section.
  EXPECT_EQ(player->selectedSection, 1);
  EXPECT_EQ(player->selectedLevel, 3);
  EXPECT_EQ(DataManager::Singleton().QueuedCount(), 1u);
  EXPECT_EQ(LevelScene(), std::optional<bool>(false));
  host().Step(2);

  FetchLevels(6);
  SetLevel(6, 1);
  // SetLevel changes the reported level alone, so the selection is put on the same level by hand.
  // Finish then has to leave it there.
  player->selectedSection = 6;
  player->selectedLevel = 1;
  succ = Succeed({});
  ASSERT_NE(succ, nullptr);
  // The flag is set before the time in which the buttons appear and reset straight after, because
  // it is global and would carry over into later tests.
  Global::set_IsDeliverIOS(true);
  host().Advance(3.5);
  Global::set_IsDeliverIOS(false);
  EXPECT_FALSE(Active(succ->nextBtn));
  EXPECT_TRUE(Active(succ->nextFinishBtn));
  // No share button on an iOS review build.
  EXPECT_FALSE(Active(succ->shareBtn));
  succ->Finish();
  EXPECT_EQ(player->selectedSection, 6);
  EXPECT_EQ(player->selectedLevel, 1);
  // Finishing the last level posts true, where going on to a next level posted false, so the
  // receiver can tell the two apart.
  EXPECT_EQ(LevelScene(), std::optional<bool>(true));
}

}  // namespace
}  // namespace Client::test
