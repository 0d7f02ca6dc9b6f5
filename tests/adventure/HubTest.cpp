// The home hub: the player bar and its bus keys, the message badge and the
// pop-up queue, the corner groups, the carousel and its entries, the quit
// dialog, the activity page and the adventure intro.

#include <memory>
#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "adventure/MainSkeletonItem.h"
#include "adventure/RotationModel.h"
#include "adventure/UIMainHudWindow.h"
#include "config/AudioType.h"
#include "config/ToolsFunctions.h"
#include "config/data/GameSetting.h"
#include "config/data/PrefsSystem.h"
#include "engine/device/Application.h"
#include "engine/fakes/FakeJava.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "net/messages/AccountMessages.h"
#include "platform/Platform.h"
#include "resource/AudioManager.h"
#include "support/FakeAndroidApp.h"
#include "ui/DialogBox.h"
#include "ui/UITools.h"
#include "ui/WebUrlParam.h"

namespace Client::test {

namespace {
// Prefix of every path that Text and Shown look up. It ends in a slash, so callers pass only the
// part below the window.
const std::string kHub = "UIWindowRoot/UIMainHudWindow/";

// Walks up the parents and puts each name in front, which gives the slash-separated form that
// host().Find and Tap take. The path is made of names only, so two siblings with the same name
// yield the same string.
std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.name();
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->sceneObject().name() + "/" + path;
  return path;
}
}  // namespace

// Opens the hub on a fixed player state and drives it through three channels: bus messages,
// recorded requests whose callbacks a test runs itself, and taps or drags on the fake host. Time
// moves only when a test calls Step or Advance, so each expectation belongs to the moment reached
// just before it.
class HubTest : public AdventureTest {
 protected:
  void SetUp() override {
    AdventureTest::SetUp();
    // The record is edited in place and must be ready before Open, because the hub reads it while
    // it builds. The three counts differ from each other, so a value shown in the wrong label
    // would be noticed.
    auto record = DataManager::Singleton().playerData();
    record->UserName = "Mia";
    record->HeadPhoto = "";
    GameData::growthNumData().set_LearningCard(3);
    GameData::growthNumData().set_GoldCoins(120);
    GameData::growthNumData().set_LifeCount(7);
    // With -1 the first adventure entry plays the intro. When the intro ends, the value becomes 2
    // and later entries skip it.
    DataManager::Singleton().gameSetting()->FirstEnterGame = -1;
    Global::set_IsDeliverIOS(false);
    GameData::ConfigData().set_SwitchInfoData(nullptr);
  }
  // Both settings are global and outlive the window, so they are put back here as well as in
  // SetUp. Otherwise an iOS-delivery or switch setting from one test would change the corners in
  // the next.
  void TearDown() override {
    Global::set_IsDeliverIOS(false);
    GameData::ConfigData().set_SwitchInfoData(nullptr);
    AdventureTest::TearDown();
  }
  // Half a second lets the window finish opening. A test that has to see the very first frame
  // calls ShowWindow itself and steps once.
  UIMainHudWindow* Open() {
    auto* hub = UIManager::ShowWindow<UIMainHudWindow>(UIMainHudWindow::kPath);
    host().Advance(0.5);
    return hub;
  }
  std::string Text(const std::string& path) { return host().TextOf(kHub + path); }
  // False both for an inactive object and for a path that does not exist. A hidden parent also
  // makes it false, so tests that care about an object's own flag use Find and activeSelf instead.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = host().Find(kHub + path);
    return o && o->activeInHierarchy();
  }
  // Taps the entry's own button where it is on screen.
  void TapEntry(UIMainHudWindow& hub, int index) {
    // Null when the carousel has no such entry on show. An ASSERT that fails here leaves only this
    // helper and the calling test goes on.
    MainSkeletonItem* entry = hub.ShownEntry(index);
    ASSERT_NE(entry, nullptr) << index;
    ASSERT_NE(entry->button(), nullptr);
    ASSERT_TRUE(host().Tap(PathOf(entry->button()->sceneObject())));
  }
  // Frames until the carousel has come to rest on an entry.
  int Settled(UIMainHudWindow& hub) {
    host().Advance(2);
    return hub.currentSelected();
  }
};

TEST_F(HubTest, PlayerBarShowsTheRecordAndFollowsItsBusKeys) {
  // Thirteen letters are cut to twelve plus "...", and seven ideographs to six, which fits a limit
  // of twelve where an ideograph counts as two. Eight letters stay whole, and an empty name gives
  // way to the configured text with four spaces behind it.
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"", TextConfig::GetString(TEXT_TYPE::TAVREL_CODE) + "    "},
      {"小明小明小明小", "小明小明小明..."},  // seven ideographs: the first six and "..."
      {"Santiago", "Santiago"},
      {"Maximilianoss", "Maximilianos..."},
  };
  UIMainHudWindow* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Text("LTopGroup/Numbers/CardBtn/Count"), "3");
  EXPECT_EQ(Text("LTopGroup/Numbers/LifeBtn/Count"), "7");
  EXPECT_EQ(Text("LTopGroup/Numbers/CoinBtn/Count"), "120");
  EXPECT_EQ(Text("LTopGroup/AbilityBtn/Text"), "0/0");  // filled only by its keys
  // Opening sends the rank request once, with its flag false.
  ASSERT_EQ(Count("REQMyAlibityRank"), 1);
  EXPECT_FALSE(Last("REQMyAlibityRank")->flag);
  for (const Case& c : cases) {
    // The same window is refilled for each name, so a label left over from the case before would
    // fail the comparison.
    DataManager::Singleton().playerData()->UserName = c.name;
    hub->InitPlayerUI();
    EXPECT_EQ(Text("LTopGroup/Name"), c.shown) << c.name;
  }
  DataManager::Singleton().playerData()->UserName = "Santiago";
  // The payload 0 plays no part in the text: the label takes the name from the record. This path
  // appends four spaces, while InitPlayerUI showed the same name without them.
  WObject::AddMessage<int>("update_userName", 0);
  EXPECT_EQ(Text("LTopGroup/Name"), "Santiago    ");

  // No message is sent by hand here. Setting the two numbers is enough to bring the label from
  // "0/0" to "30/120".
  GameData::growthNumData().set_Ability(30);
  GameData::growthNumData().set_AbilityNext(120);
  EXPECT_EQ(Text("LTopGroup/AbilityBtn/Text"), "30/120");
  WObject::AddMessage<int>("update_abilityIcon", 4);
  // The medal sprite is compared with the lookup for level 4. The null check after it matters,
  // because two failed lookups would also compare equal.
  auto* medal = host().Find(kHub + "LTopGroup/AbilityBtn/Medal")->GetComponent<engine::Image>();
  EXPECT_EQ(medal->sprite(), UITools::GetAbilityIconSpriteByLevel(4));
  ASSERT_NE(medal->sprite(), nullptr);

  // The other keys, one table: key, payload, the text that shows it.
  struct Key {
    const char* key;
    int value;
    const char* path;
  } keys[] = {{"update_lifeCount", 9, "LTopGroup/Numbers/LifeBtn/Count"},
              {"update_goldCoin", 450, "LTopGroup/Numbers/CoinBtn/Count"},
              {"update_learningCard", 12, "LTopGroup/Numbers/CardBtn/Count"}};
  // The payload itself is shown: growthNumData still holds 7, 120 and 3 from SetUp, yet the labels
  // read 9, 450 and 12.
  for (const Key& k : keys) {
    WObject::AddMessage<int>(k.key, k.value);
    EXPECT_EQ(Text(k.path), std::to_string(k.value)) << k.key;
  }
  // The countdown box: shown for a countdown of 0 or more while the lives panel is closed.
  auto life = std::make_shared<LifeRsp>();
  // The message only says that the countdown changed, and its payload 0 is not the time. The hub
  // reads lifeCountDown from this shared object, so the test changes the field in place and sends
  // the key again.
  life->lifeCountDown = 65;
  GameData::lifeData().set_MylifeResData(life);
  WObject::AddMessage<int>("update_lifeCountDown", 0);
  EXPECT_TRUE(Shown("LTopGroup/Numbers/LifeBtn/CountDown"));
  EXPECT_EQ(Text("LTopGroup/Numbers/LifeBtn/CountDown/Text"), ToolsFunctions::SecondToHour(65, true));
  life->lifeCountDown = -1;
  WObject::AddMessage<int>("update_lifeCountDown", 0);
  EXPECT_FALSE(Shown("LTopGroup/Numbers/LifeBtn/CountDown"));
}

TEST_F(HubTest, WithoutAPlayerRecordTheTemplateStays) {
  auto setting = DataManager::Singleton().GetData<PlayerSetting>();
  auto record = setting->playerData;
  // The record is missing only while the window builds and is put back before the first ASSERT, so
  // a failure cannot leave the shared setting without it.
  setting->playerData = nullptr;
  UIMainHudWindow* hub = Open();
  setting->playerData = record;
  ASSERT_NE(hub, nullptr);
  // SetUp stored 7 lives, so "0" is the text the window came with. The rank request and the
  // carousel's list are skipped as well.
  EXPECT_EQ(Text("LTopGroup/Numbers/LifeBtn/Count"), "0");
  EXPECT_EQ(Count("REQMyAlibityRank"), 0);
  EXPECT_FALSE(hub->listView()->ListViewInited());
}

TEST_F(HubTest, BuildAsksForTheLoginPromptsOnceAndSetsTheCorners) {
  // The platform answer, the delivery flag and the switch are all in place before Open, because
  // the corners are set while the window builds. The pad answer is what moves the groups: compare
  // the zero offset of the bottom group in the phone test.
  test::FakeAndroidApp android(host().java());
  android.platformAnswers["IsPad"] = true;
  Global::set_IsDeliverIOS(true);
  auto switches = std::make_shared<SwitchInfoData>();
  switches->codeMatchSwitch = false;
  GameData::ConfigData().set_SwitchInfoData(switches);
  UIMainHudWindow* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Count("ReqGetConf"), 1);
  EXPECT_EQ(Count("ReqRemind"), 1);
  auto pos = [&](const char* group) {
    return host().Find(kHub + group)->GetComponent<engine::RectTransform>()->anchoredPosition();
  };
  EXPECT_EQ(pos("LTopGroup"), engine::Vec2(0, -12));
  EXPECT_EQ(pos("RTopGroup"), engine::Vec2(0, -12));
  EXPECT_EQ(pos("RBottGroup"), engine::Vec2(-52, 86));
  // iOS delivery hides the invitation, the switch the activity: the bottom group goes with both.
  EXPECT_FALSE(host().Find(kHub + "RBottGroup/HGroup/InvitationBtn")->activeSelf());
  EXPECT_FALSE(host().Find(kHub + "RBottGroup/HGroup/ActivityBtn")->activeSelf());
  EXPECT_FALSE(host().Find(kHub + "RBottGroup")->activeSelf());
  // Showing a hidden hub again reuses the built window, so the configuration request must not be
  // repeated.
  hub->Hide();
  host().Advance(0.5);
  Open();
  EXPECT_EQ(Count("ReqGetConf"), 1);  // built once
}

TEST_F(HubTest, PhoneCornersAndTheBottomGroupFollowTheSwitches) {
  auto switches = std::make_shared<SwitchInfoData>();
  // The opposite of the case above: the switch is on, SetUp left iOS delivery off and no pad
  // answer is given. One visible button would be enough to keep the group, and here both are
  // visible.
  switches->codeMatchSwitch = true;
  GameData::ConfigData().set_SwitchInfoData(switches);
  Open();
  EXPECT_EQ(host().Find(kHub + "RBottGroup")->GetComponent<engine::RectTransform>()->anchoredPosition(),
            engine::Vec2(0, 0));
  EXPECT_TRUE(host().Find(kHub + "RBottGroup/HGroup/InvitationBtn")->activeSelf());
  EXPECT_TRUE(host().Find(kHub + "RBottGroup/HGroup/ActivityBtn")->activeSelf());
  EXPECT_TRUE(host().Find(kHub + "RBottGroup")->activeSelf());
}

TEST_F(HubTest, MessageBadgeIsPolledWhileActiveAndPromptsAdvanceAfterEachActivation) {
  // Two actions are queued so that running one for each activation can be told from running both
  // at once.
  int prompts = 0;
  PromptManager::Singleton().AddGameAction([&] { ++prompts; });
  PromptManager::Singleton().AddGameAction([&] { ++prompts; });
  // Open is not used, because its half second would hide that the first poll goes out in the first
  // frame, before any prompt.
  UIMainHudWindow* hub = UIManager::ShowWindow<UIMainHudWindow>(UIMainHudWindow::kPath);
  host().Step(1);
  ASSERT_EQ(Count("GetNewMsgNum"), 1);  // at once
  EXPECT_EQ(prompts, 0);
  host().Advance(1.1);
  EXPECT_EQ(prompts, 1);  // one prompt a second after it became active
  // The answer is delivered by hand with two counts, and the badge shows their sum: 2 + 3 = 5. A
  // sum of zero hides it further down.
  Last("GetNewMsgNum")->messages(2, 3);
  EXPECT_TRUE(Shown("RTopGroup/MsgBtn/NumImage"));
  EXPECT_EQ(Text("RTopGroup/MsgBtn/NumImage/Text"), "5");
  // With the 1.1 s already spent this comes to just over 60 s, enough for the second poll and not
  // for a third.
  host().Advance(59);
  EXPECT_EQ(Count("GetNewMsgNum"), 2);  // every 60 s
  Last("GetNewMsgNum")->messages(0, 0);
  EXPECT_FALSE(Shown("RTopGroup/MsgBtn/NumImage"));
  // The second prompt is still queued after a whole minute, so elapsed time alone does not advance
  // the queue.
  EXPECT_EQ(prompts, 1);

  hub->Hide();
  // 130 s would fit two more polls if the timer went on while the hub is hidden.
  host().Advance(130);
  EXPECT_EQ(Count("GetNewMsgNum"), 2);  // stopped while hidden
  // Activation starts both again: the poll goes out at once rather than after the rest of the old
  // interval, and the second prompt follows a second later.
  UIManager::ShowWindow(UIMainHudWindow::kPath);
  host().Advance(1.2);
  EXPECT_EQ(Count("GetNewMsgNum"), 3);
  EXPECT_EQ(prompts, 2);
  // A badge tap hides it and opens the message box.
  Last("GetNewMsgNum")->messages(1, 0);
  hub->OnMessageClick();
  EXPECT_FALSE(Shown("RTopGroup/MsgBtn/NumImage"));
  EXPECT_TRUE(host().log().Contains("ShowWindow path=" + std::string(UIMainHudWindow::kMessagePanel)));
}

TEST_F(HubTest, BackKeyShowsOneQuitDialogAndOnlyConfirmQuits) {
  Open();
  // Two presses come before any frame passes, so the hub has to remember that its dialog is open
  // before the dialog has had time to appear.
  UIManager::Singleton().OnEscPress();
  UIManager::Singleton().OnEscPress();
  host().Advance(0.3);
  auto* hub = dynamic_cast<UIMainHudWindow*>(UIManager::GetWWindow(UIMainHudWindow::kPath));
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->quitDialogOpen());
  DialogBoxNew* box = DialogBoxNew::Instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->dialogDatas.empty());  // the second press queued no second dialog
  box->OnCancel();
  host().Advance(0.3);
  // Cancel must clear the open flag. If it stayed set, the third press below would be taken for a
  // repeat and show nothing.
  EXPECT_FALSE(hub->quitDialogOpen());
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(UIMainHudWindow::kPath));  // back never takes the hub away
  UIManager::Singleton().OnEscPress();
  host().Advance(0.3);
  EXPECT_TRUE(hub->quitDialogOpen());
  // The dialog box is one shared instance, so the pointer taken for the first dialog also serves
  // the second.
  box->OnConfirm();
  host().Advance(0.3);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(HubTest, ActivityPageCarriesTheTokenOnlyOverHttps) {
  UIMainHudWindow* hub = Open();
  // Only the length of params is read: three entries stand for a page opened with the token, one
  // for a page opened without it. The upper-case scheme shows that letter case does not turn plain
  // HTTP into a page that gets the token.
  struct Case {
    std::string page;
    std::vector<std::string> params;
  } cases[] = {
      {"https://match.example/h5", {"https://match.example/h5", "token", "token"}},
      {"HTTP://match.example/h5", {"HTTP://match.example/h5"}},
  };
  for (const Case& c : cases) {
    GameData::ConfigData().set_BianChengApiH5CodeMatchUrl(c.page);
    // Cleared for each page, otherwise the ShowWindow line of the first case would satisfy the
    // second.
    host().log().Clear();
    hub->OnActivityClick();
    ASSERT_TRUE(host().log().Contains("ShowWindow path=Kelmarks/UI/Main/WebUrlPanel")) << c.page;
    EXPECT_EQ(host().log().Contains("without the login token"), c.params.size() == 1) << c.page;
  }
}

TEST_F(HubTest, CarouselStartsOnTheCoursesAndATapOffCentreOnlyMovesIt) {
  UIMainHudWindow* hub = Open();
  ASSERT_TRUE(hub->listView()->ListViewInited());
  EXPECT_EQ(Settled(*hub), 1);
  MainSkeletonItem* course = hub->ShownEntry(1);
  ASSERT_NE(course, nullptr);
  EXPECT_TRUE(course->IsSelected);
  EXPECT_EQ(course->animationType(), MainSkeletonItem::AnimationType::Work);  // "click" once, then "work"
  EXPECT_EQ(course->skeleton()->animationState().GetCurrent(0)->animationName(), "work");
  MainSkeletonItem* adventure = hub->ShownEntry(2);
  ASSERT_NE(adventure, nullptr);
  EXPECT_FALSE(adventure->IsSelected);
  EXPECT_EQ(adventure->skeleton()->animationState().GetCurrent(0)->animationName(), "rest");
  EXPECT_EQ(adventure->skeleton()->color(), MainSkeletonItem::GrayColor);

  // The first tap on a side entry only brings it to the centre. It takes a second tap, once the
  // entry has settled there, to run its action.
  TapEntry(*hub, 2);
  EXPECT_EQ(Count("RequestToMainMap"), 0);  // only moved
  EXPECT_EQ(Settled(*hub), 2);
  EXPECT_TRUE(hub->ShownEntry(2)->IsSelected);
  EXPECT_FALSE(hub->ShownEntry(1)->IsSelected);
  EXPECT_EQ(hub->ShownEntry(1)->skeleton()->animationState().GetCurrent(0)->animationName(), "rest");

  // Entry 0 and 3 open the works windows once centred.
  TapEntry(*hub, 3);
  EXPECT_EQ(Settled(*hub), 3);
  TapEntry(*hub, 3);
  EXPECT_TRUE(host().log().Contains("ShowWindow path=" + std::string(UIMainHudWindow::kWorksCollection)));
}

TEST_F(HubTest, ReleaseTargetsFollowTheSpeedAndTheNearestCorner) {
  // All cases start from entry 2. A speed of 50 or more to the left goes to 3 and a fast release
  // to the right goes to 1, but only if the offset x is zero or on the same side. With 120 and -30
  // the two oppose each other and the carousel stays on 2, as it does at 49.9.
  struct Case {
    float speed;
    float x;
    int target;
  } cases[] = {
      {-120, -30, 3}, {20, -30, 2}, {-20, 30, 2}, {120, 30, 1}, {120, -30, 2},
      {-120, 30, 2},  {120, 0, 1},  {-120, 0, 3}, {49.9f, 0, 2}, {-50, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIMainHudWindow::ReleaseTarget(c.speed, 2, c.x), c.target) << c.speed << " at " << c.x;
}

TEST_F(HubTest, ADragReleasedFastGoesOnToTheNextEntry) {
  UIMainHudWindow* hub = Open();
  ASSERT_EQ(Settled(*hub), 1);
  const engine::Vec2 centre = host().ScreenPointOf(kHub + "Carousel");
  // 120 units in a quarter of a second is 480 a second on screen, against 10 a second for the
  // second drag. The two therefore end on different rules: the next entry, and the nearest one.
  host().Drag(centre, centre + engine::Vec2(-120, 0), 0.25);
  EXPECT_EQ(Settled(*hub), 2);
  host().Drag(centre, centre + engine::Vec2(10, 0), 1.0);  // slow: back to the nearest
  EXPECT_EQ(Settled(*hub), 2);
}

TEST_F(HubTest, EntryLooksFollowTheScale) {
  UIMainHudWindow* hub = Open();
  ASSERT_EQ(Settled(*hub), 1);
  // Entry 0 is beside the centre at this point, so it starts out unselected and the first call has
  // to switch it.
  MainSkeletonItem* entry = hub->ShownEntry(0);
  ASSERT_NE(entry, nullptr);
  hub->set_enabled(false);  // the carousel no longer scales it
  auto name = [&] { return entry->skeleton()->animationState().GetCurrent(0)->animationName(); };
  entry->SetAnimation(0.95f);
  EXPECT_TRUE(entry->IsSelected);
  EXPECT_EQ(entry->skeleton()->color(), engine::Color::white());
  EXPECT_TRUE(entry->node()->transform().Find("bg1")->sceneObject().activeSelf());
  EXPECT_FALSE(entry->node()->transform().Find("bg2")->sceneObject().activeSelf());
  EXPECT_EQ(entry->node()->transform().localScale(), engine::Vec3(0.95f, 0.95f, 1));
  // Selection has a dead point: above 0.9 selects, below deselects, and 0.9 itself changes
  // nothing. It is tried from both sides, here while selected and again after 0.85, so an entry
  // resting on the limit cannot flicker.
  entry->SetAnimation(0.9f);  // exactly 0.9 keeps the state
  EXPECT_TRUE(entry->IsSelected);
  entry->SetAnimation(0.85f);
  EXPECT_FALSE(entry->IsSelected);
  EXPECT_EQ(name(), "rest");
  EXPECT_EQ(entry->skeleton()->color(), MainSkeletonItem::GrayColor);
  auto* title = entry->node()->transform().Find("title")->sceneObject().GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(title->color().a, 0.5f);
  entry->SetAnimation(0.9f);
  EXPECT_FALSE(entry->IsSelected);
  // A click on an unselected entry plays "click"; selected before it ends, it goes on with "work".
  entry->ChangeAnimationType(MainSkeletonItem::AnimationType::Click);
  EXPECT_EQ(name(), "click");
  // The scale changes while "click" is still playing. What follows is decided when the animation
  // ends, from the selection at that time, so the same click leads to "work" here and to "rest" at
  // 0.8.
  entry->SetAnimation(1.0f);
  host().Advance(1);
  EXPECT_EQ(name(), "work");
  entry->SetAnimation(0.8f);
  entry->ChangeAnimationType(MainSkeletonItem::AnimationType::Click);
  host().Advance(1);
  EXPECT_EQ(name(), "rest");
}

TEST_F(HubTest, CoursesEntryHidesTheHubAndOpensTheCourseEntrance) {
  UIMainHudWindow* hub = Open();
  ASSERT_EQ(Settled(*hub), 1);
  // The courses are centred from the start, so one tap is enough to run the action.
  TapEntry(*hub, 1);
  host().Advance(0.5);
  EXPECT_TRUE(host().log().Contains("ShowWindow path=" + std::string(UIMainHudWindow::kCourseEntrance))) << host().log().Dump();
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UIMainHudWindow::kPath));
}

TEST_F(HubTest, FirstAdventureEntryPlaysTheIntroOnceUnderWhichTheMapOpens) {
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  UIMainHudWindow* hub = Open();
  ASSERT_EQ(Settled(*hub), 1);
  TapEntry(*hub, 2);
  ASSERT_EQ(Settled(*hub), 2);
  TapEntry(*hub, 2);
  // The intro exists as soon as the tap is handled, and the main camera has already been given the
  // intro's depth and background colour. The depth returns to -1 when the intro is over.
  ASSERT_NE(hub->intro(), nullptr);
  EXPECT_EQ(cam->depth(), 3);
  EXPECT_EQ(cam->backgroundColor(), engine::Color::FromBytes(123, 243, 246));
  host().Step(1);
  ASSERT_EQ(Count("RequestToMainMap"), 1);  // as the intro starts
  EXPECT_TRUE(Last("RequestToMainMap")->flag);
  // Running the stored callback stands in for the map's answer. It reports the opened app and lets
  // the hub close while the intro is still playing.
  Last("RequestToMainMap")->action();
  EXPECT_EQ(Count("REQOpenApp"), 1);
  host().Advance(0.5);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UIMainHudWindow::kPath));
  // Still -1 in the middle of the intro: the record changes only when the intro has finished, so
  // one that is cut short would play again.
  EXPECT_EQ(DataManager::Singleton().gameSetting()->FirstEnterGame, -1);

  host().Advance(4);
  EXPECT_EQ(hub->intro(), nullptr);
  EXPECT_EQ(cam->depth(), -1);
  EXPECT_EQ(DataManager::Singleton().gameSetting()->FirstEnterGame, 2);
  DataManager::Singleton().Tick(0);  // the queued record is written
  // Read back from the stored text into a fresh object, which shows that the value was saved and
  // not merely set in memory.
  GameSetting stored;
  stored.Deserialize(PrefsSystem::Singleton().GetString("GameSetting", ""));
  EXPECT_EQ(stored.FirstEnterGame, 2);

  // Back on the hub the next entry goes straight to the map.
  UIManager::ShowWindow(UIMainHudWindow::kPath);
  host().Advance(0.5);
  // The hub was hidden and not destroyed, so the pointer from the start of the test is still good.
  hub->OnPlayeGameClick();
  EXPECT_EQ(hub->intro(), nullptr);
  EXPECT_EQ(Count("RequestToMainMap"), 2);
}

TEST_F(HubTest, RotationModelRaisesTheDoubleTapWithinTheIntervalOfTheFirstTap) {
  engine::SceneObject& model = engine::SceneObject::Create("model");
  auto& rotation = model.AddComponent<RotationModel>();
  host().Step(1);
  int raised = 0;
  rotation.doubleClick.Add([&] { ++raised; });
  // The interval runs from the first tap, not from the previous one. 10.4 and 10.45 both count
  // against 10.0 and each raises the event. 10.75 is only 0.3 after the tap before it but 0.75
  // after the first, so it raises nothing and becomes the new first tap, against which 11.0
  // counts.
  struct Tap {
    float at;
    int raisedAfter;
  } taps[] = {{10.0f, 0}, {10.4f, 1}, {10.45f, 2}, {10.75f, 2}, {11.0f, 3}};
  for (const Tap& t : taps) {
    rotation.PressAt(t.at);
    EXPECT_EQ(raised, t.raisedAfter) << t.at;
  }
  EXPECT_FLOAT_EQ(rotation.firstClicked, 10.75f);
  // Facing the viewer: half a turn about the leaning axis.
  const engine::Vec3 axis = rotation.rotateAxis;
  EXPECT_NEAR(axis.y, std::cos(15 * 3.14159265f / 180), 1e-4);
  EXPECT_NEAR(engine::Quat::Angle(model.transform().rotation(), engine::Quat::identity()), 180, 0.01);
}

}  // namespace Client::test
