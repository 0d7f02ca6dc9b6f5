// The popups of the prompt queue: holiday and reminder (pictures, dates,
// marks per user and day, jumps, the next prompt) and the course offers
// (growing and shrinking, purchase limits, the class prompt's kinds,
// listeners and acknowledgement, the zero-basis offer); and the plain video
// window.

#include <gtest/gtest.h>

#include "config/TextConfig.h"
#include "core/session/LoginSession.h"
#include "core/utils/LocalDateTime.h"
#include "course/CommonPopups.h"
#include "course/CourseFixture.h"
#include "course/CourseOfferPopups.h"
#include "course/UIPlayVideoPanel.h"
#include "engine/fakes/FakeShareKit.h"
#include "engine/kits/ShareKit.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/RewardMessages.h"
#include "ui/WindowRoot.h"

namespace Client::test {
namespace {

// Checks the popups that the prompt queue brings up one after another, and the plain video window,
// through the real windows on a test host. Each test logs in, fixes the user id and initialises
// the queue, then opens a popup with a record built by hand. Results are read from three places:
// the window's own objects, the marks stored in the preferences, and the requests, shares and
// video calls that the peer and the host record. A popup that goes back has to release the next
// action in the queue, so several tests add an action and see whether it ran.
class CoursePopupsTest : public CourseFixture {
 protected:
  // The fixture's own set-up comes first, since the login needs its host and peer. The user id is
  // set after the login, so that the mark keys start with a known "77". The prompt queue is a
  // singleton and is initialised again for each test.
  void SetUp() override {
    CourseFixture::SetUp();
    token = Login();
    LoginSession::Current().SetUserId("77");
    PromptManager::Singleton().Init();
  }
  // The default of -1 tells a mark never written from one written as 0, which is what unticking a
  // reminder stores.
  static int Mark(const std::string& key) { return PrefsSystem::Singleton().GetInt(key, -1); }
  // A picture is given as a path on the peer, and an empty one stays empty instead of becoming the
  // bare root. The start is a date alone and the end has a time as well, so the popup has to cope
  // with both forms.
  std::shared_ptr<GetConfData> Holiday(const std::string& picture = "/files/holiday/bg.png") {
    auto conf = std::make_shared<GetConfData>();
    conf->lessonId = 901;
    conf->backgroundImage = picture.empty() ? "" : peer().root() + picture;
    conf->startTime = "2026-12-20";
    conf->endTime = "2027-02-28 10:00:00";
    return conf;
  }
  // As the tests here show, jumpPlat 1 leads to a mini program, 2 to a web page and 3 to no jump,
  // and type 2 is the one marked on showing. The jump address and the mini program's user name are
  // left for the test to fill in.
  static std::shared_ptr<RemindListData> Remind(int id, int type, int jumpPlat) {
    auto r = std::make_shared<RemindListData>();
    r->id = id;
    r->remindType = type;
    r->jumpPlat = jumpPlat;
    r->image = "http://127.0.0.1:1/remind.png";
    return r;
  }
  std::string token;
};

TEST_F(CoursePopupsTest, TheHolidayPictureFallsBackToTheAddressAsGivenAndShowsItsDates) {
  UIManager::ShowWindow(UICommonHolidayPanel::kPath, Holiday());
  auto* w = Window<UICommonHolidayPanel>(UICommonHolidayPanel::kPath);
  // The popup first asks for the name with "@app" before the extension, and only when that
  // download fails for the plain name. Waiting for the plain one therefore makes sure that the
  // first attempt is over and logged.
  ASSERT_TRUE(PumpUntil([&] { return FileAsked("/files/holiday/bg.png"); }));
  EXPECT_TRUE(FileAsked("/files/holiday/bg@app.png"));
  EXPECT_TRUE(Logged("下载失败 " + peer().root() + "/files/holiday/bg@app.png"));
  EXPECT_EQ(w->mTimeText->text(), "2026/12/20-2027/02/28");
  EXPECT_FALSE(w->mFlagToggle->isOn());
  // Without a picture there is no time text either.
  w->mTimeText->set_text("");
  UIManager::ShowWindow(UICommonHolidayPanel::kPath, Holiday(""));
  EXPECT_EQ(w->mTimeText->text(), "");
  // A parameter of another kind leaves the popup without a record: the toggle writes nothing.
  UIManager::ShowWindow(UICommonHolidayPanel::kPath, std::string("x"));
  EXPECT_EQ(w->mConfData, nullptr);
  // Ticking the toggle would normally store a mark under the lesson's id; with no record there is
  // no id, so the handler has to return before it builds a key.
  w->mFlagToggle->set_isOn(true);
  EXPECT_EQ(Mark(CommonNetRequest::HolidayMarkKey(901)), -1);
}

TEST_F(CoursePopupsTest, MarksArePerUserAndDayAndTheHolidayMarkStaysOnceTicked) {
  UIManager::ShowWindow(UICommonHolidayPanel::kPath, Holiday());
  auto* holiday = Window<UICommonHolidayPanel>(UICommonHolidayPanel::kPath);
  const std::string key = CommonNetRequest::HolidayMarkKey(901);
  // rfind with position 0 tests for a prefix: the key has to begin with the user id.
  EXPECT_EQ(key.rfind("77", 0), 0u);
  holiday->mFlagToggle->set_isOn(true);
  EXPECT_EQ(Mark(key), 1);
  // The holiday mark goes one way only. The reminder further down differs: its toggle stores 1 or
  // 0 each time it changes.
  holiday->mFlagToggle->set_isOn(false);
  EXPECT_EQ(Mark(key), 1) << "unticking the holiday toggle leaves the mark";
  // The key is built from the current session's user, so changing the id alone makes the same
  // lesson unmarked. The id is put back for the reminder part.
  LoginSession::Current().SetUserId("78");
  EXPECT_EQ(Mark(CommonNetRequest::HolidayMarkKey(901)), -1) << "another child still gets the popup";
  LoginSession::Current().SetUserId("77");

  // A reminder of type 2 is marked the moment it shows; unticking writes 0.
  UIManager::ShowWindow(UICommonRemindPanel::kPath, Remind(3, 2, 3));
  auto* remind = Window<UICommonRemindPanel>(UICommonRemindPanel::kPath);
  EXPECT_TRUE(remind->mFlagToggle->isOn());
  EXPECT_EQ(Mark(CommonNetRequest::RemindMarkKey(3)), 1);
  remind->mFlagToggle->set_isOn(false);
  EXPECT_EQ(Mark(CommonNetRequest::RemindMarkKey(3)), 0);
  // Shown in the same window after a type 2 reminder. Type 1 has to start unticked and write
  // nothing, so its key still reads -1 and not 0.
  UIManager::ShowWindow(UICommonRemindPanel::kPath, Remind(4, 1, 3));
  EXPECT_FALSE(remind->mFlagToggle->isOn());
  EXPECT_EQ(Mark(CommonNetRequest::RemindMarkKey(4)), -1);
}

TEST_F(CoursePopupsTest, TheReminderShowsItsClassPeriodOnlyWithBothTimes) {
  struct Case {
    int start, end;
    bool shown;
    std::string text;
  };
  // 1767225600 s: 2026-01-01 00:00 UTC (the test host's zone).
  const Case cases[] = {{1767225600, 1767830400, true, "2026/01/01-2026/01/08"},
                        {1767225600, 0, false, ""},
                        {0, 1767225600, false, ""}};
  // The window is reused from case to case, so the two cases with a missing time also show that
  // the period of the first one is cleared. The times in that case are 604800 s apart, which is
  // seven days: 2026/01/01 to 2026/01/08.
  for (const Case& c : cases) {
    auto r = Remind(5, 1, 3);
    r->classStarTime = c.start;
    r->classEndTime = c.end;
    UIManager::ShowWindow(UICommonRemindPanel::kPath, r);
    auto* w = Window<UICommonRemindPanel>(UICommonRemindPanel::kPath);
    EXPECT_EQ(Active(&w->mBgImage->sceneObject()), c.shown) << c.start << " " << c.end;
    EXPECT_EQ(w->mTimeText->text(), c.text);
  }
}

TEST_F(CoursePopupsTest, ReminderJumps) {
  RecordingWindow* page = Record("Kelmarks/UI/Main/WebUrlPanel");
  // Opens the reminder and presses its jump at once. The window has to be shown again for each
  // jump, because jumping closes it.
  auto show = [&](std::shared_ptr<RemindListData> r) {
    UIManager::ShowWindow(UICommonRemindPanel::kPath, r);
    Window<UICommonRemindPanel>(UICommonRemindPanel::kPath)->OpenWindow();
  };
  auto mini = Remind(6, 1, 1);
  // The path is checked before the user name. With both missing only the path is reported, and the
  // second round, with the path filled in, gets as far as the user name.
  show(mini);
  EXPECT_TRUE(Logged("缺少 微信小程序 path"));
  mini->jumpUrl = "pages/index";
  show(mini);
  EXPECT_TRUE(Logged("缺少 微信小程序 UserName"));
  EXPECT_FALSE(Shown(UICommonRemindPanel::kPath)) << "the popup has gone back first";
  auto& kitObject = engine::SceneObject::Create("ShareKit");
  // The share component is created only now, as the first two attempts end before anything is
  // shared. The third has both values and reaches the kit.
  kitObject.AddComponent<engine::ShareKit>();
  mini->littleAppUserName = "gh_works";
  show(mini);
  EXPECT_EQ(host().share().miniProgram().userName, "gh_works");
  EXPECT_EQ(host().share().miniProgram().path, "pages/index");
  EXPECT_EQ(host().share().miniProgram().miniProgramType, 0);

  auto h5 = Remind(7, 1, 2);
  h5->jumpUrl = "https://activity.mirvex.test/class";
  show(h5);
  ASSERT_EQ(page->params.size(), 1u);
  auto param = std::any_cast<std::shared_ptr<WebUrlParam>>(page->params[0]);
  // The page gets the address followed by the login token as a name and a value.
  EXPECT_EQ(param->m_params, (std::vector<std::string>{"https://activity.mirvex.test/class", "token", token}));
  EXPECT_TRUE(param->isExitNeedPlayAudio);
  EXPECT_FALSE(param->isProtrait);
  show(Remind(8, 1, 3));
  EXPECT_EQ(page->params.size(), 1u) << "APP: no jump";
}

// Leaves the three popups in three ways, by exit button, Esc key and ToBack, since each way has to
// release the queue. DoNext is called by hand only once. The next window is expected straight
// away, with no frames run in between.
TEST_F(CoursePopupsTest, EachPopupGoingBackBringsTheNextPrompt) {
  auto& prompts = PromptManager::Singleton();
  prompts.AddGameAction([&] { UIManager::ShowWindow(UICommonHolidayPanel::kPath, Holiday()); });
  prompts.AddGameAction([&] { UIManager::ShowWindow(UICommonRemindPanel::kPath, Remind(9, 1, 3)); });
  prompts.AddGameAction([&] { UIManager::ShowWindow(UIZoreCoursePanel::kPath); });
  prompts.DoNext();
  ASSERT_TRUE(Shown(UICommonHolidayPanel::kPath));
  Window<UICommonHolidayPanel>(UICommonHolidayPanel::kPath)->mExitBtn->onClick().Invoke();
  ASSERT_TRUE(Shown(UICommonRemindPanel::kPath));
  UIManager::Singleton().OnEscPress();
  ASSERT_TRUE(Shown(UIZoreCoursePanel::kPath));
  Window<UIZoreCoursePanel>(UIZoreCoursePanel::kPath)->ToBack();
  EXPECT_EQ(prompts.GameCount(), 0u);
}

TEST_F(CoursePopupsTest, TheHolidayGoButtonOpensItsLessonWithTheHomeMusicFlag) {
  RecordingWindow* video = Record(UIVideoPanel::kPath);
  UIManager::ShowWindow(UICommonHolidayPanel::kPath, Holiday());
  Window<UICommonHolidayPanel>(UICommonHolidayPanel::kPath)->mGOBtn->onClick().Invoke();
  // The popup closes at once, before the lesson has been fetched; the video window follows when
  // the answer arrives.
  EXPECT_FALSE(Shown(UICommonHolidayPanel::kPath));
  ASSERT_TRUE(PumpUntil([&] { return !video->params.empty(); }));
  auto lesson = std::any_cast<std::shared_ptr<SingleLessonCallBackData>>(video->params[0]);
  EXPECT_EQ(lesson->LESSONVIDEOTYPE, LESSONVIDEOTYPE::HOLIDAY);
  EXPECT_TRUE(lesson->IsNeedPlayAudio);
  EXPECT_EQ(lesson->LessonName, "寒假特训");
  EXPECT_EQ(lesson->LessonSectionDatas.size(), 3u);
}

// ---- course offers ----

std::shared_ptr<BuyCourseRsp> Purchase(int buy, int limit, int payStatus = 1) {
  auto rsp = std::make_shared<BuyCourseRsp>();
  rsp->data = std::make_shared<BuyCourseData>();
  // Course 57 is one the peer accepts. The acknowledgement test changes this id to get a refusal.
  rsp->data->CourseId = 57;
  rsp->data->Stage = "L1";
  // The purchase is refused when the number bought reaches the limit: 5 of 5 gives a toast, 4 of 5
  // goes on to payment.
  rsp->data->BuyNum = buy;
  rsp->data->LimitNum = limit;
  rsp->payStatus = payStatus;
  rsp->remindMsg = "明天上课，请准备好电脑";
  return rsp;
}

TEST_F(CoursePopupsTest, TheOfferGrowsAndShrinksWithInputBlockedAndReleasesTheNextPrompt) {
  int next = 0;
  UIManager::ShowWindow(UICoursePanel::kPath);
  auto* w = Window<UICoursePanel>(UICoursePanel::kPath);
  // Input is blocked from the opening until the growth ends, and again while the window shrinks.
  // Each block has to be released exactly when its animation ends, or the whole interface would
  // stay dead.
  EXPECT_GT(WindowRoot::BlockCount(), 0u);
  host().Step(2);
  EXPECT_LT(w->parent->transform().localScale().x, 0.5f) << "growing from the point";
  EXPECT_GT(WindowRoot::BlockCount(), 0u);
  host().Advance(0.4);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_FLOAT_EQ(w->parent->transform().localScale().x, 1.0f);
  // Added only after the offer has opened, so that the count can rise through ToBack alone.
  PromptManager::Singleton().AddGameAction([&] { ++next; });
  w->ToBack();
  // The next prompt is released before the window is gone: at this point the offer is still shown
  // and input is blocked once more.
  EXPECT_EQ(next, 1) << "released when the shrinking starts";
  EXPECT_GT(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(Shown(UICoursePanel::kPath));
  host().Advance(0.4);
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_FALSE(Shown(UICoursePanel::kPath));
}

TEST_F(CoursePopupsTest, ThePurchaseCheckHonoursTheLimit) {
  RecordingWindow* pay = Record(UICoursePanel::kPayPanel);
  UIManager::ShowWindow(UICoursePanel::kPath);
  auto* w = Window<UICoursePanel>(UICoursePanel::kPath);
  // Lets the growing finish first, so that the clicks meet an offer at full size with input free.
  host().Advance(0.4);
  w->OnBuyCourseClick();
  EXPECT_TRUE(pay->params.empty()) << "the course-info request sends nothing yet";
  w->CheckPurchase();
  EXPECT_TRUE(pay->params.empty()) << "no purchase answer: nothing";
  GameData::playerInfoData().set_buyCourseRsp(Purchase(5, 5));
  w->CheckPurchase();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1062));
  EXPECT_TRUE(pay->params.empty());
  // One place is left, so payment opens. The offer is gone straight after the call, without the
  // shrinking that ToBack goes through.
  GameData::playerInfoData().set_buyCourseRsp(Purchase(4, 5));
  w->CheckPurchase();
  EXPECT_EQ(pay->params.size(), 1u);
  EXPECT_FALSE(Shown(UICoursePanel::kPath));
}

// The prompt's text needs the purchase answer, so without one the window closes itself while
// opening. It still has to release the queue, or every later prompt would be stuck behind it.
TEST_F(CoursePopupsTest, AClassPromptWithoutAPurchaseAnswerIsSkippedAndTheQueueGoesOn) {
  int next = 0;
  PromptManager::Singleton().AddGameAction([&] { ++next; });
  UIManager::ShowWindow(UICoursePromptPanel::kPath, CoursePromptType::STAR);
  EXPECT_FALSE(Shown(UICoursePromptPanel::kPath));
  EXPECT_EQ(next, 1);
}

TEST_F(CoursePopupsTest, TheStarPromptAnswersByPaymentStatusWithOneListener) {
  auto* w = static_cast<UICoursePromptPanel*>(nullptr);
  struct Case {
    int payStatus;
    std::string toast;
  };
  // Status 0 and status 2 each have their own toast. Status 1 comes last and has none, so the
  // toast count must not move.
  for (const Case& c : {Case{0, TextConfig::GetString(1064)}, Case{2, TextConfig::GetString(1065)}, Case{1, ""}}) {
    SCOPED_TRACE(c.payStatus);
    GameData::playerInfoData().set_buyCourseRsp(Purchase(1, 5, c.payStatus));
    UIManager::ShowWindow(UICoursePromptPanel::kPath, CoursePromptType::STAR);
    w = Window<UICoursePromptPanel>(UICoursePromptPanel::kPath);
    ASSERT_TRUE(Shown(UICoursePromptPanel::kPath));
    EXPECT_EQ(w->desText->text(), "L1即将开课");
    EXPECT_EQ(*w->okBtn->text(), "开始上课");
    // The same window is opened three times. If each opening added a click listener without
    // removing the old one, the second case would give two toasts instead of one, so the count is
    // compared and not just the last text.
    const size_t before = ToastTexts().size();
    w->okBtn->onClick().Invoke();
    EXPECT_EQ(ToastTexts().size(), before + (c.toast.empty() ? 0 : 1)) << "one listener";
    if (!c.toast.empty()) {
      EXPECT_EQ(LastToast(), c.toast);
    }
    w->ToBack();
    // Lets the shrinking end before the next case opens the same window.
    host().Advance(0.5);
  }
}

TEST_F(CoursePopupsTest, ThePreparationNoticeIsAcknowledgedForTheLocalDay) {
  GameData::playerInfoData().set_buyCourseRsp(Purchase(1, 5));
  UIManager::ShowWindow(UICoursePromptPanel::kPath, CoursePromptType::PREPARE);
  auto* w = Window<UICoursePromptPanel>(UICoursePromptPanel::kPath);
  EXPECT_EQ(w->desText->text(), "明天上课，请准备好电脑");
  EXPECT_EQ(*w->okBtn->text(), "知道啦");
  const std::string key = UICoursePromptPanel::PromptMarkKey();
  EXPECT_EQ(key, "77" + LocalTime::Format(LocalTime::Now(), "yyyy-MM-dd"));
  // A refused acknowledgement keeps the prompt and writes no mark.
  GameData::playerInfoData().buyCourseRsp()->data->CourseId = 999;
  w->okBtn->onClick().Invoke();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/course/reciveRemind") == 1; }));
  // The request having been sent is not enough: the refusal has to be handled before the missing
  // mark means anything.
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shown(UICoursePromptPanel::kPath));
  EXPECT_EQ(Mark(key), -1);
  GameData::playerInfoData().buyCourseRsp()->data->CourseId = 57;
  w->okBtn->onClick().Invoke();
  // The mark is written only after the peer has accepted, and the prompt then shrinks away, which
  // the 0.5 s below allow for.
  ASSERT_TRUE(PumpUntil([&] { return Mark(key) == 1; }));
  host().Advance(0.5);
  EXPECT_FALSE(Shown(UICoursePromptPanel::kPath));
}

TEST_F(CoursePopupsTest, TheZeroBasisOfferOpensTheWorksMiniProgramAndRecordsIt) {
  auto& kitObject = engine::SceneObject::Create("ShareKit");
  // Opening a mini program goes through this component, so it has to exist before the button is
  // used.
  kitObject.AddComponent<engine::ShareKit>();
  UIManager::ShowWindow(UIZoreCoursePanel::kPath);
  auto* w = Window<UIZoreCoursePanel>(UIZoreCoursePanel::kPath);
  w->OpenWXMini();
  EXPECT_EQ(host().share().miniProgram().userName, GameConfig::Singleton().Share().worksMiniProgram);
  EXPECT_TRUE(Shown(UIZoreCoursePanel::kPath)) << "the popup stays";
  // The usage record travels to the peer as a request of its own, so it is waited for and not
  // checked at once.
  ASSERT_TRUE(PumpUntil([&] {
    return !peer().db().Query("SELECT 1 FROM collected WHERE line LIKE '%qrvt011%'").empty();
  }));
}

// ---- plain video window ----

TEST_F(CoursePopupsTest, ThePlainVideoPlaysWithItsLabelAndLeavingWhilePausedStopsAndHides) {
  // Registers a video of 300000 ms, five minutes, before the window asks for it. The length
  // matters below, where a jump goes past the end.
  host().video().Add("https://video.mirvex.test/plain.mp4", 300000);
  auto video = std::make_shared<VideoData>();
  video->Url = "https://video.mirvex.test/plain.mp4";
  UIManager::ShowWindow(UIPlayVideoPanel::kPath, video);
  auto* w = Window<UIPlayVideoPanel>(UIPlayVideoPanel::kPath);
  EXPECT_TRUE(Active(w->MediaRenderTexture));
  // 187.2 s is three minutes and seven seconds; the label drops the fraction.
  host().Advance(187.2);
  EXPECT_EQ(w->CurrentTime->text(), "03:07");
  // The jumps ask the player for the time as it is: 15 s back from 5 s is minus 10 s.
  w->MediaPlayer->Control()->Seek(5000);
  // Forgets the seek just made, so that the list holds only what the button causes.
  host().video().ClearCalls();
  ASSERT_TRUE(host().Tap("UIWindowRoot/UIPlayVideoPanel/Controls/Back15")) << host().log().Dump();
  ASSERT_EQ(host().video().seeks().size(), 1u);
  EXPECT_NEAR(host().video().seeks()[0].timeMs, -10000, 100) << "the tap's frames play on a little";
  EXPECT_LT(w->MediaPlayer->Control()->GetCurrentTimeMs(), 1000);
  // 295000 + 15000 asks for 310000, beyond the end at 300000. The window passes the sum on as it
  // is; it is the player that holds the time at 05:00.
  w->MediaPlayer->Control()->Seek(295000);
  ASSERT_TRUE(host().Tap("UIWindowRoot/UIPlayVideoPanel/Controls/Forward15"));
  EXPECT_NEAR(host().video().seeks().back().timeMs, 310000, 100);
  host().Step(2);
  EXPECT_EQ(w->CurrentTime->text(), "05:00") << "the player keeps the time inside the video";
  w->MediaPlayer->Control()->Seek(187000);
  // Started explicitly, so that OnPlayButton finds a playing video and pauses it. Exit then has to
  // rewind to 0 from the paused state too, not only from a playing one.
  w->MediaPlayer->Control()->Play();
  w->OnPlayButton();
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());
  w->Exit();
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());
  EXPECT_EQ(w->MediaPlayer->Control()->GetCurrentTimeMs(), 0);
  EXPECT_FALSE(Active(w->MediaRenderTexture));
}

}  // namespace
}  // namespace Client::test
