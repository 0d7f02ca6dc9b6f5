// The request catalogue against the local test peer: the login road, the
// open-app roads, prizes, sign-in, lives, the map and level lists, unlocking,
// tutorials, binding and the peer's faults.

#include <gtest/gtest.h>

#include "account/AccountWindowsRoad.h"
#include "adventure/AdventureWindowsRoad.h"
#include "CatalogueFixture.h"
#include "core/session/LoginSession.h"

namespace Client::test {
namespace {


// Drives the request catalogue through its public calls and checks what each leaves behind in the
// shared game data, the windows, the toasts, the log and the peer's journal. A test usually stores
// a login, queues one-shot answers with peer().faults(), starts a call, then pumps the host until
// a window, a callback flag or idle workers show the end. The order matters: a fault must be
// queued before the call it is meant for, and toast counts are taken beforehand because the list
// keeps growing. Catalogue, session and GameData are singletons, so loops reset what an earlier
// pass changed.
TEST_F(CatalogueTest, AStudentNumberLoginReachesTheHomeHub) {
  std::string token = StudentLogin();
  ASSERT_EQ(token.size(), 32u);
  bool action = false;
  CommonNetRequest::Singleton().REQStudentAndGameInfo(token, [&] { action = true; });
  // The hub window is the end signal, not the callback, so the next check also proves that the
  // callback has run by the time the hub is open.
  ASSERT_TRUE(PumpUntil([&] { return Opened(AccountWindowsRoad::kMainHudWindow); }, 20)) << host().log().Dump();
  EXPECT_TRUE(action);
  auto player = DataManager::Singleton().playerData();
  EXPECT_EQ(LoginSession::Current().Token(), token);
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::WX_LOGIN);
  EXPECT_EQ(player->StudentNo, kStudentNo);
  // The chain: four requests, the session token among the defaults.
  for (const char* path : {"/api/user/userPrize", "/api/user/userSign", "/api/course/generateToken", "/api/user/openApp"}) {
    // Exactly one, so a repeated request fails too; the assertion also stops the test before
    // For(path)[0] would index an empty list.
    ASSERT_EQ(Sent(path), 1u) << path;
    EXPECT_EQ(peer().journal().For(path)[0].Last("token"), token) << path;
  }
  EXPECT_EQ(host().engine().scenes().activeSceneName(), "Begin");
  ASSERT_TRUE(Settle());
  // The life request is awaited instead of counted at once, since it may leave only after the
  // login chain has settled.
  EXPECT_TRUE(PumpUntil([&] { return Sent("/api/user/life") == 1; }, 5));
  // The counterpart is the iOS delivery test, which sets PushClientId to "push-1" and does see
  // this request.
  EXPECT_EQ(Sent("/api/user/addDevice"), 0u) << "no push id";
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 100);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 3);
  EXPECT_NE(GameData::DIYClassData().configData(), nullptr);
  // The hub asks for the day's reminders and the holiday lesson once.
  EXPECT_EQ(Sent("/api3/advertPut/getRemindList"), 1u);
  EXPECT_EQ(Sent("/api3/featurette/getConf"), 1u);
  // The prize, the week sign-in, the peer's three reminders and its holiday
  // lesson wait as prompts; the hub runs the first a second after it opened.
  host().Advance(1.5);
  // One prize, one sign-in, three reminders and one lesson make 6 prompts; the hub has taken the
  // first after 1.5 seconds, which leaves 5.
  EXPECT_EQ(PromptManager::Singleton().GameCount(), 5u);
  EXPECT_NE(GameData::WeekSign().GetWeekSignPrizeDataByDay(1), nullptr);
  EXPECT_NE(GameData::playerInfoData().BuyCourseTokenRsp(), nullptr);
}

TEST_F(CatalogueTest, TheLoginChainWithIosDeliverySendsThree) {
  StoreLogin();
  // Both globals steer the chain while it runs, so they are set before REQLoginGame: the delivery
  // flag leaves generateToken out, the push id brings addDevice in.
  Global::set_IsDeliverIOS(true);
  Global::PushClientId = "push-1";
  CommonNetRequest::Singleton().REQLoginGame();
  ASSERT_TRUE(PumpUntil([&] { return Opened(AccountWindowsRoad::kMainHudWindow); }, 20)) << host().log().Dump();
  EXPECT_EQ(Sent("/api/course/generateToken"), 0u);
  EXPECT_EQ(Sent("/api/user/userPrize") + Sent("/api/user/userSign") + Sent("/api/user/openApp"), 3u);
  // addDevice is not among the requests the hub waits for here, so let the traffic finish before
  // its first journal entry is read.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(*peer().journal().For("/api/user/addDevice")[0].First("deviceCode"), "push-1");
}

// Every failed open-app in the login chain (a refusal, an HTTP error, a
// dropped connection, an answer that is no JSON) drops the login from memory
// and shows the begin window; the stored record stays.
TEST_F(CatalogueTest, AFailedOpenAppDropsTheLoginFromMemoryOnly) {
  struct Case {
    const char* fault;
    const char* arg;
  };
  // One row for each way to fail: a readable refusal, an HTTP status, no answer, and an answer
  // that cannot be parsed. The argument is empty for "drop", which takes none.
  for (const Case& c : {Case{"body", R"({"code":10001,"msg":"登录已失效"})"}, Case{"status", "500"}, Case{"drop", ""},
                        Case{"body", "not json"}}) {
    SCOPED_TRACE(std::string(c.fault) + " " + c.arg);
    // The pass before emptied the session, so each pass stores a new login and keeps its token for
    // the search in the stored record.
    std::string token = StoreLogin();
    DataManager::Singleton().SaveData<PlayerSetting>(true);
    // The begin window is still up from the previous pass; left open, it would satisfy the wait
    // below before the new failure had arrived.
    UIManager::HideWindow(AccountWindowsRoad::kBeginGameWindow);
    peer().journal().Clear();
    // The closing 1 makes the fault answer a single request, so nothing is left over for the next
    // pass.
    peer().faults().Add({"/api/user/openApp", c.fault, c.arg, 1});
    host().log().Clear();
    CommonNetRequest::Singleton().REQLoginGame();
    ASSERT_TRUE(PumpUntil([&] { return Opened(AccountWindowsRoad::kBeginGameWindow); }, 20)) << host().log().Dump();
    EXPECT_TRUE(LoginSession::Current().Token().empty());
    // Read the preferences directly, because the session in memory is expected to be empty at this
    // point and could not show whether the record survived.
    auto stored = PrefsSystem::Singleton().GetString("playerSetting", "");
    EXPECT_NE(stored.find(token), std::string::npos) << "the stored record is intact";
    // A hub opened by a late answer would be missed if this were checked at once, so the remaining
    // requests finish first.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Opened(AccountWindowsRoad::kMainHudWindow));
  }
}

// Both answers concern the same request. The first carries the success code 99999 and "days" but
// no week, and must leave neither a record nor a prompt; the second is a refusal with a message,
// which this call keeps quiet although other refused requests show theirs.
TEST_F(CatalogueTest, SignInWithoutAWeekStoresNothingAndARefusalShowsNoToast) {
  StoreLogin();
  peer().faults().Add({"/api/user/userSign", "body", R"({"code":99999,"days":2})", 1});
  CommonNetRequest::Singleton().REQWeekSgin();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameData::WeekSign().UserSign(), nullptr);
  EXPECT_EQ(PromptManager::Singleton().GameCount(), 0u);
  peer().faults().Add({"/api/user/userSign", "body", R"({"code":40001,"msg":"本周没有签到活动"})", 1});
  // Counted before the second call, since the check is that the refusal adds nothing, not that the
  // list is empty.
  const size_t toasts = ToastTexts().size();
  CommonNetRequest::Singleton().REQWeekSgin();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ToastTexts().size(), toasts);
}

// Totals above 0 replace the old ones; 0 or a missing key leaves them.
TEST_F(CatalogueTest, PrizeTotalsReplaceTheOldOnesAndOnlyGainsAreGifts) {
  StoreLogin();
  struct Case {
    const char* body;
    int coinsBefore, coinsAfter;
    int livesAfter;
    int bonus;  // the coin gift recorded, 0 for none
  };
  // Row one goes from 100 to 120 coins and records the gain of 20, not the total. Row two sends
  // zeros, so 100 coins and 4 lives stay. Row three has no coin key and changes the lives alone,
  // from 4 to 6.
  for (const Case& c : {Case{R"({"code":99999,"coin":120,"lifeCount":6})", 100, 120, 6, 20},
                        Case{R"({"code":99999,"coin":0,"lifeCount":0})", 100, 100, 4, 0},
                        Case{R"({"code":99999,"lifeCount":6})", 100, 100, 6, 0}}) {
    SCOPED_TRACE(c.body);
    // The totals live in GameData across passes; without this reset row two would start from the
    // 120 coins and 6 lives of row one.
    GameData::growthNumData().set_GoldCoins(c.coinsBefore);
    GameData::growthNumData().set_LifeCount(4);
    // Cleared after the setters and before the request, so a "Bonus" found below can come only
    // from this row's answer.
    host().analytics().Clear();
    peer().faults().Add({"/api/user/getPrize", "body", c.body, 1});
    bool completed = false;
    CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::SYSTEM, 1, 0, [&] { completed = true; });
    ASSERT_TRUE(PumpUntil([&] { return completed; })) << host().log().Dump();
    EXPECT_EQ(GameData::growthNumData().GoldCoins(), c.coinsAfter);
    EXPECT_EQ(GameData::growthNumData().LifeCount(), c.livesAfter);
    bool coinGift = false;
    for (auto& call : host().analytics().calls())
      if (call.op == "Bonus" && !call.args.empty() && call.args[0] == "coin") {
        coinGift = true;
        ASSERT_GE(call.args.size(), 2u);
        EXPECT_EQ(call.args[1], std::to_string(c.bonus));
      }
    // Checked in both directions: a gain must be recorded, and the two rows without one must not
    // produce a coin entry at all.
    EXPECT_EQ(coinGift, c.bonus != 0);
  }
}

TEST_F(CatalogueTest, MapAndLevelLists) {
  StoreLogin();
  // The map opens after a failure too.
  peer().faults().Add({"/api/user/myScenes", "status", "500", 1});
  // Stays false through the failed call: the callback is kept for a successful answer, while the
  // window opens either way. That is why the first wait looks at the window.
  bool ran = false;
  CommonNetRequest::Singleton().RequestToMainMap([&] { ran = true; }, true);
  ASSERT_TRUE(PumpUntil([&] { return Opened(AdventureWindowsRoad::kMainMapWindow); })) << host().log().Dump();
  EXPECT_FALSE(ran);
  EXPECT_EQ(GameData::mapData().myScenesRspData(), nullptr);
  // The 500 was good for one request, so this one gets the peer's own answer. The window is
  // already open, which leaves the callback as the signal to wait for.
  CommonNetRequest::Singleton().RequestToMainMap([&] { ran = true; }, false);
  ASSERT_TRUE(PumpUntil([&] { return ran; }));
  EXPECT_EQ(GameData::mapData().sectionCount(), 6);
  EXPECT_FALSE(GameData::mapData().GetMapIsLock(1));

  // Section 3 loads the level scene group 20 before its list opens.
  RecordingWindow* levelList = Record(AdventureWindowsRoad::kLevelListWindow);
  ASSERT_NE(levelList, nullptr);
  bool listed = false;
  CommonNetRequest::Singleton().RequestToLevel(3, [&] { listed = true; }, true);
  ASSERT_TRUE(PumpUntil([&] { return listed; }, 20)) << host().log().Dump();
  EXPECT_TRUE(Opened(AdventureWindowsRoad::kLevelListWindow));
  // The parameter is indexed next, so its presence is asserted first. any_cast needs the exact
  // stored type: a section passed as anything but int32_t would throw.
  ASSERT_EQ(levelList->params.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(levelList->params[0]), 3);
  EXPECT_EQ(DataManager::Singleton().playerData()->selectedSection, 3);
  EXPECT_EQ(GameData::mapData().GetSectionAllLevelCount(3), 2);
  EXPECT_NE(GameData::mapData().GetCacheMapListDataList(3), nullptr);
  // Section 1: its level scene group (18) is in the static store when the list opens.
  bool loadedFirst = false;
  // The store is looked at inside the callback, at the moment the list opens. A check after the
  // pump would also pass if the group arrived later.
  CommonNetRequest::Singleton().RequestToLevel(1, [&] {
    loadedFirst = RBundle::Singleton().StaticLoadedObject().count("levelscene1_map") == 1;
  }, true);
  ASSERT_TRUE(PumpUntil([&] { return loadedFirst; }, 20)) << host().log().Dump();
}

// Covers the three answers for a level of section 1: level 1 has no video, level 3 is paid and not
// bought, level 2 is free. The return value says whether the tutorial goes ahead; the two refusals
// differ in what they show, a toast or the exchange panel.
TEST_F(CatalogueTest, TutorialsByLevel) {
  StoreLogin();
  bool listed = false;
  // REQWebTutorial answers through its return value, without waiting for the peer, so the
  // section's levels have to be held before it is asked. The list window is not needed, hence the
  // false.
  CommonNetRequest::Singleton().RequestToLevel(1, [&] { listed = true; }, false);
  ASSERT_TRUE(PumpUntil([&] { return listed; }));
  auto& catalogue = CommonNetRequest::Singleton();
  const size_t toasts = ToastTexts().size();
  EXPECT_FALSE(catalogue.REQWebTutorial(1, 1, "Kelmarks/UI/Game/UICodingWindow", nullptr)) << "no video";
  ASSERT_EQ(ToastTexts().size(), toasts + 1);
  EXPECT_EQ(ToastTexts().back(), "此关卡暂时没有教程");
  EXPECT_FALSE(catalogue.REQWebTutorial(1, 3, "Kelmarks/UI/Game/UICodingWindow", nullptr)) << "paid, not bought";
  EXPECT_TRUE(Opened(AdventureWindowsRoad::kTutorialExchangePanel));
  EXPECT_TRUE(catalogue.REQWebTutorial(1, 2, "Kelmarks/UI/Game/UICodingWindow", nullptr)) << "free";
  // The return value comes before the windows are checked; two steps give the host time to bring
  // both up.
  host().Step(2);
  EXPECT_TRUE(Opened(AdventureWindowsRoad::kLoadingWindow));
  EXPECT_TRUE(Opened(AdventureWindowsRoad::kWebTutorialPanel));
}

// Spends learning cards on level 104 of section 1: with a price of 2 and 3 cards held, 1 is left.
// The answer then has to reach the held level list, the toast and the start panel. The second half
// sends a success for a level that is not held.
TEST_F(CatalogueTest, UnlockingByLearningCards) {
  StoreLogin();
  bool listed = false;
  // The unlock result is written into the held list, so section 1 must be loaded before level 104
  // can be found and changed.
  CommonNetRequest::Singleton().RequestToLevel(1, [&] { listed = true; }, true);
  ASSERT_TRUE(PumpUntil([&] { return listed; }, 20));
  GameData::mapData().set_openMapLearningCardNum(2);
  GameData::growthNumData().set_LearningCard(3);
  GameData::growthNumData().set_GoldCoins(100);
  // Counts answers across both unlocks, so the waits look for 1 and then 2 and a callback that ran
  // twice would not go unnoticed in the first wait.
  int answered = 0;
  CommonNetRequest::Singleton().REQUnLockMap(UNLOCKMAPTYPE::LEARNINGCARD, 104, [&](UnLockMapRsp&) { ++answered; }, "");
  ASSERT_TRUE(PumpUntil([&] { return answered == 1; })) << host().log().Dump();
  // The callback alone does not show that the toast and the panel have followed, so the host takes
  // one more step before they are checked.
  host().Step(1);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 1);
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 100) << "a coinCount of 0 keeps the coins";
  EXPECT_EQ(GameData::mapData().GetLevelDataByID(1, 104)->Islock, 0);
  EXPECT_EQ(ToastTexts().back(), "解锁关卡成功!");
  EXPECT_TRUE(Opened(AdventureWindowsRoad::kLevelsStartPanel));
  // A level the list does not hold opens nothing.
  host().log().Clear();
  // The code is a success, so the handler runs and answered reaches 2; what is missing is level
  // 999 in the list, which must end in a log line and no panel.
  peer().faults().Add({"/api/user/unLockMap", "body", R"({"code":99999,"mapId":999,"coinCount":0})", 1});
  CommonNetRequest::Singleton().REQUnLockMap(UNLOCKMAPTYPE::COIN, 999, [&](UnLockMapRsp&) { ++answered; }, "");
  ASSERT_TRUE(PumpUntil([&] { return answered == 2; }));
  EXPECT_FALSE(Opened(AdventureWindowsRoad::kLevelsStartPanel));
  EXPECT_TRUE(Logged("is not in the list of section"));
}

TEST_F(CatalogueTest, PushIdAndBindingChecksThatSendNothing) {
  StoreLogin(PLAYERLOGINTYPE::WX_LOGIN);
  // The journal must hold nothing but the calls below, since the final check is that it is empty.
  peer().journal().Clear();
  auto& catalogue = CommonNetRequest::Singleton();
  // Four calls that must stop before sending: an empty push id, a binding offer to a player logged
  // in by WeChat, the same offer with no login kind, and a student id that is not a number. Only
  // the last is checked in the log.
  catalogue.REQPushClientId("");
  catalogue.REQWXBING(nullptr);
  LoginSession::Current().SetKind(PLAYERLOGINTYPE::NONE);
  catalogue.REQWXBING(nullptr);
  catalogue.REQUserProfile("abc", nullptr);
  // A request wrongly started would need some steps to reach the peer, so the journal is not
  // judged straight after the calls.
  host().Step(5);
  EXPECT_TRUE(peer().journal().all().empty());
  EXPECT_TRUE(Logged("the student id is not a whole number: abc"));
}

// The binding has two stages: the catalogue first asks the kit for a WeChat login, and only the
// kit's answer leads to the request. The test keeps its own pointer to the kit so that it can give
// that answer by hand.
TEST_F(CatalogueTest, BindingWeChatForAMobilePlayerUsesTheKit) {
  StoreLogin(PLAYERLOGINTYPE::MP_LOGIN);
  auto kit = std::make_shared<engine::FakeWeChatKit>();
  engine::WeChatKit::Install(kit);
  bool bound = false;
  CommonNetRequest::Singleton().REQBindCourse([&] { bound = true; });
  // Nothing has been pumped yet, so the kit must have been asked inside REQBindCourse itself.
  ASSERT_EQ(kit->waiting(), 1u);
  ASSERT_TRUE(kit->Answer("test-wechat-access-token", "union-1", "open-1"));
  ASSERT_TRUE(PumpUntil([&] { return bound; })) << host().log().Dump();
  auto sent = peer().journal().For("/api/coding/bindWechat");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(*sent[0].First("access_token"), "test-wechat-access-token");
  EXPECT_EQ(*sent[0].First("unionid"), "union-1");
  EXPECT_EQ(ToastTexts().back(), "绑定微信成功");
  // The toast belongs to the binding answer; the player's isBindWeChat mark is checked only after
  // the remaining traffic has finished.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GameData::UserInfoData()->isBindWeChat, 1);
  // A refused binding opens the purchase introduction.
  peer().faults().Add({"/api/coding/bindWechat", "body", R"({"code":20008,"msg":"x"})", 1});
  CommonNetRequest::Singleton().REQBindCourse(nullptr);
  // Answer returning true shows that the second call asked the kit again instead of reusing the
  // first login.
  ASSERT_TRUE(kit->Answer("test-wechat-access-token", "union-1", "open-1"));
  ASSERT_TRUE(PumpUntil([&] { return Opened(AccountWindowsRoad::kPayIntroPanel); }));
}

TEST_F(CatalogueTest, LivesForThePanelSetTheTaskRewards) {
  StoreLogin();
  // Settings are plain strings. "3" is read and replaces the share reward; "many" is no whole
  // number, so the invite reward keeps the 5 it had and the log names the key.
  peer().db().SetSetting("life.sharePrizeLife", "3");
  peer().db().SetSetting("life.invitePrizeLife", "many");
  CommonNetRequest::Singleton().REQLifeTaskInfo(false);
  // The panel is the last effect awaited, so the rewards and the life count must be in place by
  // the time it opens.
  ASSERT_TRUE(PumpUntil([&] { return Opened(AdventureWindowsRoad::kLifeInfoPanel); })) << host().log().Dump();
  EXPECT_EQ(LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::SHARE)->rewardHeart, 3);
  EXPECT_EQ(LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::INVITE)->rewardHeart, 5) << "kept";
  EXPECT_TRUE(Logged("\"invitePrizeLife\" is not a whole number: many"));
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 5);
}

// Without the adventure's road the life answer is still stored; the panel it
// would lead to is logged as missed.
TEST_F(CatalogueTest, WithoutARoadTheAnswerIsStoredAndTheMissedOutcomeLogged) {
  StoreLogin();
  // An empty pointer takes the road away. The catalogue then has no way to the panel but must
  // still handle the answer.
  CommonNetRequest::Singleton().Install(std::unique_ptr<AdventureRoad>());
  CommonNetRequest::Singleton().REQLifeTaskInfo(false);
  // Waits for the log line and for idle workers together, so that no request is still under way
  // when the road is put back.
  ASSERT_TRUE(PumpUntil([&] { return Logged("no adventure road: the life panel goes no further") && AllFree(); }))
      << host().log().Dump();
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 5);
  EXPECT_FALSE(Opened(AdventureWindowsRoad::kLifeInfoPanel));
  // The catalogue is a singleton, so without this the following tests would run without a road.
  CommonNetRequest::Singleton().Install(std::make_unique<AdventureWindowsRoad>());
}

// A value of the wrong kind ends the reading of an answer: the keys read
// before it are used and the handler runs; the later ones keep their defaults.
TEST_F(CatalogueTest, AMistypedKeyKeepsTheKeysReadBeforeIt) {
  StoreLogin();
  GameData::growthNumData().set_GoldCoins(100);
  GameData::growthNumData().set_LifeCount(4);
  GameData::growthNumData().set_LearningCard(3);
  // The order of the keys is the point: coin is read and turns 100 into 120, the array under
  // lifeCount stops the reading, and the 9 behind it is never reached. Lives stay at 4 and cards
  // at 3.
  peer().faults().Add({"/api/user/getPrize", "body", R"({"code":99999,"coin":120,"lifeCount":[1],"learningCard":9})", 1});
  bool completed = false;
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::SYSTEM, 1, 0, [&] { completed = true; });
  ASSERT_TRUE(PumpUntil([&] { return completed; })) << host().log().Dump();
  EXPECT_EQ(GameData::growthNumData().GoldCoins(), 120);
  EXPECT_EQ(GameData::growthNumData().LifeCount(), 4);
  EXPECT_EQ(GameData::growthNumData().LearningCard(), 3) << "read after the mistyped key: not read";
  EXPECT_TRUE(Logged("read only in part"));
}

TEST_F(CatalogueTest, BrokenAnswersChangeNothing) {
  StoreLogin();
  GameData::growthNumData().set_GoldCoins(42);
  // Three ways an answer can be broken: text that cannot be parsed, a valid array where an object
  // is expected, and an object whose code is a string.
  for (const char* body : {"not json", "[]", R"({"code":"x"})"}) {
    SCOPED_TRACE(body);
    peer().faults().Add({"/api/user/openApp", "body", body, 1});
    int calls = 0;
    CommonNetRequest::Singleton().REQOpenApp([&](bool) { ++calls; });
    // The callback may or may not run for these bodies, so idle workers are the end signal; the
    // extra steps then leave room for a second callback to show itself.
    ASSERT_TRUE(PumpUntil([&] { return AllFree(); }));
    host().Step(2);
    EXPECT_LE(calls, 1);
  }
  for (const char* fault : {"status", "drop"}) {
    // The "500" serves the status case. Both failures must hold the callback back, because it
    // stands for a loaded map.
    peer().faults().Add({"/api/user/myScenes", fault, "500", 1});
    bool ran = false;
    CommonNetRequest::Singleton().RequestToMainMap([&] { ran = true; }, false);
    ASSERT_TRUE(PumpUntil([&] { return AllFree(); }));
    EXPECT_FALSE(ran);
  }
  EXPECT_EQ(GameData::mapData().myScenesRspData(), nullptr);
  // A failed open-app outside the login chain leaves the session alone, unlike the same failure
  // under REQLoginGame.
  EXPECT_TRUE(LoginSession::Current().Token().size() == 32u);
}

// Runs one table over the prize kinds with the same answer, lifeCount 6, and compares three
// outputs: the reward panel's parameter, the messages on the bus and whether the lives are fetched
// again. The week sign-in follows separately because its rewards come from the sign-in record.
TEST_F(CatalogueTest, PrizeKindsShowTheirRewardsAndPostTheirMessages) {
  StoreLogin();
  RecordingWindow* reward = Record(AdventureWindowsRoad::kRewardPanel);
  ASSERT_NE(reward, nullptr);
  // Subscribed before the first request, because the messages are posted while the answer is
  // handled.
  IntMessages bus({"update_lifeCount", "update_inviteFriend"});
  auto lifeUi = MessageBusManager::Subscribe<std::shared_ptr<LifeRsp>>("update_life_ui");
  struct Case {
    PRIZETYPE type;
    REWARDITEMTYPE item;
    int count;  // the hearts of the task, or the day's prize count
    std::vector<std::pair<std::string, int>> messages;
    bool lifeUiPosted;
    bool asksForLives;
  };
  // A number unlike the answer's 6 shows the source of the panel's count: for INVITE the panel
  // must say 7, from the task, while "update_lifeCount" carries the new total of 6.
  LifeConfigData::Instance().GetTaskDateByType(TASKTYPE::INVITE)->rewardHeart = 7;
  const std::vector<Case> cases = {
      {PRIZETYPE::INVITE, REWARDITEMTYPE::LIFE, 7, {{"update_lifeCount", 6}}, true, false},
      {PRIZETYPE::BIND, REWARDITEMTYPE::LIFE, 10, {{"update_inviteFriend", 2}, {"update_lifeCount", 6}}, false, false},
      {PRIZETYPE::SHARE, REWARDITEMTYPE::LIFE, 1, {{"update_lifeCount", 6}}, true, true},
      {PRIZETYPE::IOSEVAL, REWARDITEMTYPE::LIFE, 2, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    reward->params.clear();
    // Drop what the previous pass left on the bus, or an old "update_inviteFriend" would be taken
    // for this row's.
    bus.Take();
    while (lifeUi->HasMessages()) lifeUi->GetNextMessage();
    // Cleared for each row so that the count of life requests below is 0 or 1 for this prize
    // alone.
    peer().journal().Clear();
    peer().faults().Add({"/api/user/getPrize", "body", R"({"code":99999,"lifeCount":6})", 1});
    bool completed = false;
    CommonNetRequest::Singleton().REQGetPrizeByType(c.type, 0, 0, [&] { completed = true; });
    ASSERT_TRUE(PumpUntil([&] { return completed; })) << host().log().Dump();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(reward->params.size(), 1u);
    // The pointer form of any_cast gives null on another type, which fails the assertion instead
    // of throwing.
    const auto* param = std::any_cast<RewardItemParam>(&reward->params[0]);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->TYPE, REWARDTYPE::GETREWARD);
    ASSERT_EQ(param->PrizeDatas->size(), 1u);
    EXPECT_EQ((*param->PrizeDatas)[0]->type, static_cast<int>(c.item));
    EXPECT_EQ((*param->PrizeDatas)[0]->count, c.count);
    // The catalogue's own messages (the life counter's setter posts "update_lifeCount" as well).
    auto messages = bus.Take();
    // Expected messages must be present but others are tolerated, which is why the IOSEVAL row can
    // list none.
    for (const auto& m : c.messages) EXPECT_NE(std::find(messages.begin(), messages.end(), m), messages.end()) << m.first;
    const bool invited = std::any_of(messages.begin(), messages.end(), [](auto& m) { return m.first == "update_inviteFriend"; });
    // Checked apart because the tolerant search above would let "update_inviteFriend" slip through
    // for a prize other than BIND.
    EXPECT_EQ(invited, c.type == PRIZETYPE::BIND);
    if (c.asksForLives) EXPECT_TRUE(PumpUntil([&] { return Sent("/api/user/life") == 1; }, 5));
    else EXPECT_EQ(Sent("/api/user/life"), 0u);
    EXPECT_EQ(lifeUi->HasMessages(), c.lifeUiPosted);
  }
  EXPECT_EQ(GameData::lifeData().MylifeResData()->inviteState, 0) << "the life record was fetched again";

  // The week sign-in prize shows the current day's prizes; without a sign-in record nothing opens.
  reward->params.clear();
  peer().faults().Add({"/api/user/getPrize", "body", R"({"code":99999})", 1});
  bool completed = false;
  // No sign-in record is held yet. The callback still has to run, with a log line in place of the
  // panel.
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::WEEKSIGN, 12, 0, [&] { completed = true; });
  ASSERT_TRUE(PumpUntil([&] { return completed; }));
  EXPECT_TRUE(reward->params.empty());
  EXPECT_TRUE(Logged("week sign-in prize: no prizes held"));
  // Load the week first; the same prize request can then find the current day's prizes.
  CommonNetRequest::Singleton().REQWeekSgin();
  ASSERT_TRUE(PumpUntil([&] { return GameData::WeekSign().UserSign() != nullptr; }));
  completed = false;
  CommonNetRequest::Singleton().REQGetPrizeByType(PRIZETYPE::WEEKSIGN, 12, 0, [&] { completed = true; });
  ASSERT_TRUE(PumpUntil([&] { return completed; }));
  ASSERT_EQ(reward->params.size(), 1u);
  const auto& day = *std::any_cast<RewardItemParam>(reward->params[0]).PrizeDatas;
  ASSERT_EQ(day.size(), 1u);
  EXPECT_EQ(day[0]->type, 1);
  EXPECT_EQ(day[0]->count, 5) << "day 1 of the seeded week";
  auto sent = peer().journal().For("/api/user/getPrize");  // the peer's own route answered the second
  // Three prize requests went out since the journal was last cleared, the last table row and two
  // for the week. The first two were answered by a fault, and the one that reached the route is
  // the one counted.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].First("prizeType"), "6");
  EXPECT_EQ(sent[0].First("id"), "12");
  EXPECT_EQ(sent[0].First("inviteId"), "0");
}

TEST_F(CatalogueTest, PromptsOfThePrizesAndTheWeChatBinding) {
  StoreLogin(PLAYERLOGINTYPE::MP_LOGIN);
  RecordingWindow* prizes = Record(AccountWindowsRoad::kUserPrizePanel);
  RecordingWindow* bind = Record(AccountWindowsRoad::kWXBindPanel);
  ASSERT_NE(prizes, nullptr);
  ASSERT_NE(bind, nullptr);
  PromptManager::Singleton().Init();
  CommonNetRequest::Singleton().RequestUserPrize();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(PromptManager::Singleton().GameCount(), 1u);
  // The answer only queued a prompt; running it opens the panel with the whole answer as its
  // parameter.
  PromptManager::Singleton().DoNext();
  ASSERT_EQ(prizes->params.size(), 1u);
  auto answer = std::any_cast<std::shared_ptr<UserPrizeRsp>>(prizes->params[0]);
  ASSERT_EQ(Items(answer->data).size(), 2u);
  EXPECT_EQ(Items(answer->data)[0]->Title, "新手礼包");
  EXPECT_EQ(Items(answer->data)[1]->Title, "周末礼物");

  // A mobile player without WeChat is offered the binding at once.
  bool offered = false;
  CommonNetRequest::Singleton().REQWXBING([&] { offered = true; });
  ASSERT_TRUE(Settle());
  ASSERT_EQ(bind->params.size(), 1u);
  // The panel is handed the caller's callback as a std::function<void()>. Calling it here plays
  // the player's part and proves that it is the one passed to REQWXBING.
  std::any_cast<std::function<void()>>(bind->params[0])();
  EXPECT_TRUE(offered);
}

TEST_F(CatalogueTest, AbilityRankAndShare) {
  StoreLogin();
  IntMessages bus({"update_abilityIcon"});
  CommonNetRequest::Singleton().REQMyAlibityRank(true);
  ASSERT_TRUE(Settle());
  // Compared as a whole list, so a second icon message fails as well as a wrong value.
  EXPECT_EQ(bus.Take(), (std::vector<std::pair<std::string, int>>{{"update_abilityIcon", 1}}));
  EXPECT_TRUE(Opened(AdventureWindowsRoad::kAbilityPanel));
  ASSERT_NE(GameData::playerInfoData().myAlibityRankRsp(), nullptr);
  CommonNetRequest::Singleton().REQShare();
  // Sharing has to lead to a new life request, which is the sign to wait for here.
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/life") == 1; }));
  ASSERT_TRUE(Settle());
  CommonNetRequest::Singleton().REQGuideProgress("7");
  ASSERT_TRUE(Settle());
  auto modify = peer().journal().For("/api/user/modifyInfo");
  ASSERT_EQ(modify.size(), 1u);
  EXPECT_EQ(modify[0].First("guideProgress"), "7");
  // The field is sent, but empty: a progress update carries the name field without a name in it.
  EXPECT_EQ(modify[0].First("userName"), "");
  // The progress went to the peer as the text "7"; a new open-app brings it back, which tests the
  // stored value and not a local copy.
  CommonNetRequest::Singleton().REQOpenApp(nullptr);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(GuideConfig::Progress, 7) << "read back as a whole number";
}

}  // namespace
}  // namespace Client::test
