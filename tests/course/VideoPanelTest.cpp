// The lesson video window on its own: the start rule, the labels, the screen
// fit, the holiday lesson, the controls, the idle switch to full screen and
// back, the end of a video, section cells and the homework page.

#include <gtest/gtest.h>

#include "core/session/LoginSession.h"
#include "core/utils/AES.h"
#include "course/CourseCells.h"
#include "course/UIVideoPanel.h"
#include "engine/assets/AssetKinds.h"
#include "engine/ui/RectTransform.h"
#include "resource/RTexture.h"
#include "course/CourseFixture.h"

namespace Client::test {
namespace {

// One row of the start rule: finished holds zero-based positions in the lesson, not section ids,
// sections is how many the lesson has, and start is the position expected to play first.
struct StartCase {
  std::vector<int> finished;
  size_t sections;
  int start;
};

// StartIndex takes plain numbers and needs no window, so the rule is tested without the fixture.
TEST(VideoStartRule, FirstUnfinishedOfTheFirstThree) {
  // With 0 and 1 finished of four, the first gap is 2. A gap counts even if a later section is
  // finished: 1 alone gives 0. When 0, 1 and 2 are all finished the answer falls back to 0,
  // although section 3 is still open, because only the first three positions count. A lesson of
  // two finished sections has no position 2 to offer and also gives 0.
  const StartCase cases[] = {
      {{0, 1}, 4, 2}, {{0, 1, 2}, 4, 0}, {{1}, 4, 0}, {{0}, 4, 1}, {{0, 1}, 2, 0}, {{}, 4, 0}, {{0, 1, 3}, 5, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UIVideoPanel::StartIndex(c.finished, c.sections), c.start) << c.finished.size() << " of " << c.sections;
}

// Both labels are minutes and seconds with two digits at least. Minutes do not roll over into
// hours: 3725 s is 62 * 60 + 5, so "62:05". A fraction of a second is dropped, so 65.4 reads
// "01:05".
TEST(VideoLabels, PositionAndLength) {
  EXPECT_EQ(UIVideoPanel::PositionText(65.4f), "01:05");
  EXPECT_EQ(UIVideoPanel::PositionText(600), "10:00");
  EXPECT_EQ(UIVideoPanel::PositionText(3725), "62:05");
  EXPECT_EQ(UIVideoPanel::PositionText(187), "03:07");
  EXPECT_EQ(UIVideoPanel::LengthText(59), "00:59");
  EXPECT_EQ(UIVideoPanel::LengthText(600), "10:00");
  EXPECT_EQ(UIVideoPanel::LengthText(61), "01:01");
  EXPECT_EQ(UIVideoPanel::LengthText(3725), "62:05");
}

// Shows the window directly with a holiday lesson whose section data is already filled in, so the
// tests reach a playing video without going through the hub or waiting for section answers.
class VideoPanelTest : public CourseFixture {
 protected:
  // Sections carry their address enciphered and the window deciphers it before opening, which is
  // why checks on opens() use the plain address and checks on the section's own data use this one.
  static std::string Address(int id) { return AES::Encrypt(kVideoHost + std::to_string(id) + ".mp4"); }
  // Length is 120 s, which the end label shows as "02:00". A workId of 0 means no homework has
  // been handed in: the button then offers to do it, and the page gets no workId.
  static std::shared_ptr<LessonSectionData> Section(int id, const std::string& name, int workId = 0) {
    auto s = std::make_shared<LessonSectionData>();
    s->sectionId = id;
    s->sectionName = name;
    s->videoTime = 120;
    s->videoUrl2 = Address(id);
    s->workId = workId;
    return s;
  }
  // The sections are moved into the lesson before the window is shown, because the window starts
  // its first section while opening. The two steps let that start and its first picture come
  // through before a test looks.
  UIVideoPanel* ShowHoliday(RecordList<LessonSectionData> sections) {
    auto lesson = std::make_shared<SingleLessonCallBackData>();
    lesson->LESSONVIDEOTYPE = LESSONVIDEOTYPE::HOLIDAY;
    lesson->LessonName = "寒假特训";
    lesson->LessonSectionDatas = std::move(sections);
    UIManager::ShowWindow(UIVideoPanel::kPath, lesson);
    host().Step(2);
    return Window<UIVideoPanel>(UIVideoPanel::kPath);
  }
  // Only the middle section has a work, id 5, so switching from index 0 to index 1 covers both
  // homework labels and both forms of the page's parameters.
  UIVideoPanel* ShowThree() { return ShowHoliday({Section(9011, "第1节"), Section(9012, "第2节", 5), Section(9013, "第3节")}); }
  // The path is relative to the window's root; null if nothing lies there.
  static engine::SceneObject* Child(UIVideoPanel* w, const std::string& path) {
    engine::Transform* t = w->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  // Gives null for a missing object or one without an Image, so a check against a loaded sprite
  // fails there instead of crashing.
  static engine::Object* SpriteOf(const engine::Ref<engine::SceneObject>& obj) {
    auto* image = obj ? obj->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : nullptr;
  }
  // Asks the player itself, not the button's picture; the tests check the two separately because
  // they could disagree.
  static bool Playing(UIVideoPanel* w) { return w->MediaPlayer->Control()->IsPlaying(); }
};

// Three sections are given but only the first may be opened. The 65.5 s run goes past the idle
// switch to full screen, so the position label has to keep counting there too; the half second
// keeps the check off a whole-second border.
TEST_F(VideoPanelTest, AHolidayLessonPlaysItsFirstSectionAtOnceWithoutRequests) {
  UIVideoPanel* w = ShowThree();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(host().video().opens().size(), 1u);
  EXPECT_EQ(host().video().opens()[0], kVideoHost + std::string("9011.mp4"));
  EXPECT_TRUE(Playing(w));
  EXPECT_EQ(w->TitleName->text(), "第1节");
  EXPECT_EQ(w->EndTime->text(), "02:00");
  EXPECT_EQ(Label(w->HomeWork.get(), "Text"), "去做作业");
  EXPECT_TRUE(Active(w->VideoObj)) << "the first frame shows the picture";
  EXPECT_EQ(Sent("/api3/course/getSection"), 0u);
  host().Advance(65.5);
  EXPECT_EQ(w->CurrentTime->text(), "01:05");
}

TEST_F(VideoPanelTest, AHolidayLessonWithoutSectionsPlaysNothing) {
  UIVideoPanel* w = ShowHoliday({});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(host().video().opens().empty());
  EXPECT_TRUE(Logged("has no section to play"));
}

// Two failures at different depths: the first address fails before the player is asked, so there
// is no open and only a log entry; the second deciphers well but is unknown to the player, so the
// error comes back from there.
TEST_F(VideoPanelTest, AnAddressThatCannotBeDecipheredPlaysNothingAndAPlayerErrorShowsTheToast) {
  auto broken = Section(9011, "第1节");
  broken->videoUrl2 = "not base64 at all";
  UIVideoPanel* w = ShowHoliday({broken, Section(7777, "第2节")});
  EXPECT_TRUE(host().video().opens().empty());
  EXPECT_TRUE(Logged(UIVideoPanel::kEmptyAddressLog));
  // A section the player cannot open: its error event brings the toast.
  w->VideoPartCallBack(w->_sectionDataList[1], 1);
  host().Step(2);
  EXPECT_EQ(LastToast(), UIVideoPanel::kLoadErrorToast);
}

// The first two screens have ratios of about 1.33 and 1.34 and get the tall box with the side
// effects moved; the third, about 2.17, keeps the low box. The test does not fix where between
// them the change lies.
TEST_F(VideoPanelTest, TheScreenRatioFitsTheVideoBox) {
  struct Case {
    int w, h;
    float height;
    bool moved;
  };
  for (const Case& c : {Case{2048, 1536, 758, true}, Case{1340, 1000, 758, true}, Case{2340, 1080, 532, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The old window has to go before the screen changes, so that each case builds its own window
    // at its own size.
    UIManager::Singleton().Clear();
    host().SetScreen(c.w, c.h);
    UIVideoPanel* w = ShowThree();
    ASSERT_NE(w, nullptr);
    auto* box = dynamic_cast<engine::RectTransform*>(&w->VideoKuang->transform());
    EXPECT_FLOAT_EQ(box->rect().height, c.height);
    auto* bottom = dynamic_cast<engine::RectTransform*>(&w->VideoBottom->transform());
    EXPECT_FLOAT_EQ(bottom->rect().height, c.height);
    auto* left = dynamic_cast<engine::RectTransform*>(&Child(w, "VideoRoot/VideoKuang/Frame/imgEffectLeft")->transform());
    auto* right = dynamic_cast<engine::RectTransform*>(&Child(w, "VideoRoot/VideoKuang/Frame/imgEffectRight")->transform());
    if (c.moved) {
      EXPECT_EQ(left->anchoredPosition(), engine::Vec2(-495, 70));
      EXPECT_EQ(right->anchoredPosition(), engine::Vec2(475, 70));
    } else {
      EXPECT_EQ(left->anchoredPosition(), engine::Vec2(-560, 0));
    }
  }
}

// Follows one full-screen visit from the idle switch to the return. The timed checks stand just
// before and just after each limit: 9.5 s and 10.1 s for the switch, then 2.1 s for the controls.
TEST_F(VideoPanelTest, TenSecondsWithoutInputEnterFullScreenAndTheControlsHideTwoSecondsLater) {
  UIVideoPanel* w = ShowThree();
  auto* video = dynamic_cast<engine::RectTransform*>(&w->VideoObj->transform());
  // Taken before the switch, because full screen moves these objects under other parents; the way
  // back is compared with these values.
  const engine::Vec2 offsetMin = video->offsetMin(), offsetMax = video->offsetMax();
  const engine::Vec3 controlPos = w->ControlObj->transform().position();
  host().Advance(9.5);
  EXPECT_FALSE(w->_isFull);
  host().Advance(0.6);
  ASSERT_TRUE(w->_isFull);
  EXPECT_EQ(w->VideoObj->transform().parent()->sceneObject().name(), "VideoKuangFullScreen");
  EXPECT_EQ(&w->ControlObj->transform().parent()->sceneObject(), w->ControlMoveTo.get());
  EXPECT_FALSE(Active(w->HomeWork));
  EXPECT_TRUE(Active(w->GoToWorkFull));
  EXPECT_FALSE(Active(w->RightObj));
  EXPECT_EQ(Child(w, "VideoRoot/VideoKuang/Frame/BG")->GetComponent<engine::Image>()->color(), engine::Color(0, 0, 0, 1));
  EXPECT_FALSE(Child(w, "VideoRoot/VideoKuang/Frame/imgEffectLeft")->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(SpriteOf(w->BigBtn), RTexture::LoadSprite("Kelmarks/Textures/Video/Video_Small"));
  EXPECT_TRUE(Active(w->ControlObj));
  host().Advance(2.1);
  EXPECT_FALSE(Active(w->ControlObj));
  EXPECT_FALSE(Active(w->BackBtn));
  // The catcher and the controls take turns: it is active while they are hidden and goes when they
  // return.
  EXPECT_TRUE(Active(Child(w, "ShowUIBtn")));
  // A tap on the full-screen catcher shows them; they hide again 2 s later.
  w->ShowUI();
  EXPECT_TRUE(Active(w->ControlObj));
  EXPECT_FALSE(Active(Child(w, "ShowUIBtn")));
  host().Advance(1.5);
  EXPECT_TRUE(Active(w->ControlObj));
  host().Advance(0.6);
  EXPECT_FALSE(Active(w->ControlObj));
  // Leaving restores the normal view: places, colours, sprites.
  w->ShowUI();
  // FullScreen is a toggle: called in full screen it leaves, called in the normal view it enters.
  w->FullScreen();
  EXPECT_FALSE(w->_isFull);
  EXPECT_EQ(&w->VideoObj->transform().parent()->sceneObject(), w->VideoKuang.get());
  EXPECT_EQ(video->offsetMin(), offsetMin);
  EXPECT_EQ(video->offsetMax(), offsetMax);
  EXPECT_EQ(&w->ControlObj->transform().parent()->sceneObject(), w->VideoKuang.get());
  const engine::Vec3 back = w->ControlObj->transform().position();
  // A world position passes through the parents' transforms on the way out and back, so a small
  // rounding difference is allowed; the offsets above must match exactly.
  EXPECT_NEAR(back.x, controlPos.x, 1e-3);
  EXPECT_NEAR(back.y, controlPos.y, 1e-3);
  EXPECT_TRUE(Active(w->HomeWork));
  EXPECT_FALSE(Active(w->GoToWorkFull));
  EXPECT_TRUE(Active(w->RightObj));
  EXPECT_EQ(Child(w, "VideoRoot/VideoKuang/Frame/imgMask")->GetComponent<engine::Image>()->color(),
            engine::Color(93.0f / 255.0f, 169.0f / 255.0f, 1, 1));
  EXPECT_TRUE(Child(w, "VideoRoot/VideoKuang/Frame/imgEffectLeft")->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(SpriteOf(w->BigBtn), RTexture::LoadSprite("Kelmarks/Textures/Video/Video_Big"));
  EXPECT_TRUE(w->ControlObj->GetComponent<engine::Image>()->enabled());
  // Leaving allows the idle switch again.
  host().Advance(10.2);
  EXPECT_TRUE(w->_isFull);
}

// The two runs of 8 s add up to 16 s, well past the 10 s limit, so staying in the normal view
// shows that the tap reset the count. The 15 s after the pause would be enough on their own if the
// video were playing.
TEST_F(VideoPanelTest, TouchesResetTheIdleCountAndAPausedVideoNeverSwitches) {
  UIVideoPanel* w = ShowThree();
  host().Advance(8);
  host().Tap(engine::Vec2(5, 5));
  host().Advance(8);
  EXPECT_FALSE(w->_isFull) << "the tap started the count again";
  w->OnPlayButton();
  EXPECT_FALSE(Playing(w));
  EXPECT_EQ(SpriteOf(w->PlayBtn), RTexture::LoadSprite("Kelmarks/Textures/Video/Video_Start"));
  host().Advance(15);
  EXPECT_FALSE(w->_isFull);
}

TEST_F(VideoPanelTest, TheEndOfAVideoInFullScreenLeavesItPausedWithThePlayLook) {
  // The length must be set before the window is shown, since showing it opens this video at once.
  host().video().Add(kVideoHost + std::string("9011.mp4"), 12000);
  UIVideoPanel* w = ShowThree();
  host().Advance(10.2);
  ASSERT_TRUE(w->_isFull);
  // This brings the clock to about 12.7 s, past the end of the 12 s video. The controls were due
  // to hide at about the same moment, so finding them active shows that the end leaves them
  // visible.
  host().Advance(2.5);
  EXPECT_FALSE(w->_isFull);
  EXPECT_TRUE(Active(w->ControlObj));
  EXPECT_FALSE(Playing(w));
  EXPECT_EQ(SpriteOf(w->PlayBtn), RTexture::LoadSprite("Kelmarks/Textures/Video/Video_Start"));
  EXPECT_FLOAT_EQ(w->VideoSeekSlider->value(), 1.0f);
  // The time comes from the player's 12 s, not from the section's videoTime of 120.
  EXPECT_EQ(w->CurrentTime->text(), "00:12");
  host().Advance(1);
  EXPECT_FALSE(Playing(w)) << "the end is handled once; nothing plays the video again";
}

// The window passes on the sum of position and jump without limiting it to the video; staying
// within the length is left to the player.
TEST_F(VideoPanelTest, JumpsAskThePlayerForTheTimeAsItIs) {
  UIVideoPanel* w = ShowThree();
  auto tap = [&](const char* button) {
    // Tap wants the whole path from the root, so names are put in front while walking up from the
    // button.
    std::string path;
    for (engine::Transform* t = w->transform().Find(std::string("VideoRoot/VideoKuang/ControlObj/") + button); t;
         t = t->parent())
      path = t->sceneObject().name() + (path.empty() ? "" : "/" + path);
    ASSERT_TRUE(host().Tap(path)) << button;
  };
  w->MediaPlayer->Control()->Seek(5000);
  // Forgets the seek that set up the position, so the only one left is the button's.
  host().video().ClearCalls();
  tap("Back15");
  ASSERT_EQ(host().video().seeks().size(), 1u);
  // The tap's frames play on for a few milliseconds before the click.
  EXPECT_NEAR(host().video().seeks()[0].timeMs, -10000, 100) << "15 s back from 5 s";
  EXPECT_LT(w->MediaPlayer->Control()->GetCurrentTimeMs(), 1000) << "the player starts the video again";
  EXPECT_TRUE(Playing(w));
  w->MediaPlayer->Control()->Seek(30000);
  tap("Forward15");
  EXPECT_NEAR(host().video().seeks().back().timeMs, 45000, 100);
  w->MediaPlayer->Control()->Seek(110000);
  tap("Forward15");
  // 110 s + 15 s = 125 s, passed on as it is although the video has 120 s.
  EXPECT_NEAR(host().video().seeks().back().timeMs, 125000, 100) << "past the end of the 120 s video";
  // The window notices the end in its own frames, so the end state needs a step before it can be
  // checked.
  host().Step(2);
  EXPECT_EQ(w->MediaPlayer->Control()->GetCurrentTimeMs(), 120000) << "the player stops at the end";
  EXPECT_TRUE(w->_endStop) << "the window's end handling";
  EXPECT_FALSE(Playing(w));
  EXPECT_EQ(w->CurrentTime->text(), "02:00");
  // Moves away from the end first, so that the play button has something left to play.
  w->MediaPlayer->Control()->Seek(30000);
  w->OnPlayButton();
  ASSERT_TRUE(Playing(w));
  // The slider seeks by its share of the length; the window's own setting does not.
  host().video().ClearCalls();
  host().Step(1);
  EXPECT_TRUE(host().video().seeks().empty());
  // Holding the slider pauses the video and letting go resumes it; in between, half of 120 s must
  // give a seek to 60000 ms.
  w->OnVideoSliderDown();
  EXPECT_FALSE(Playing(w));
  w->VideoSeekSlider->set_value(0.5f);
  EXPECT_EQ(host().video().seeks().back().timeMs, 60000);
  w->OnVideoSliderUp();
  EXPECT_TRUE(Playing(w));
}

TEST_F(VideoPanelTest, TappingACellSwitchesTheSectionAndHidesThePictureHalfASecond) {
  UIVideoPanel* w = ShowThree();
  host().Step(3);
  ASSERT_EQ(w->_videoPartList.size(), 3u);
  // The mask lies on each cell except the one being played, so it has to move when the section
  // changes.
  for (auto& cell : w->_videoPartList) EXPECT_EQ(Active(cell->Mask), cell->index() != 0);
  auto* display = w->VideoObj->GetComponent<engine::MediaDisplay>();
  w->_videoPartList[1]->VideoPartOnClick();
  // Only the display component is switched off. Title, address and label change at once, and the
  // picture comes back between 0.3 s and 0.6 s after the tap.
  EXPECT_FALSE(display->enabled());
  EXPECT_EQ(w->TitleName->text(), "第2节");
  EXPECT_EQ(host().video().opens().back(), kVideoHost + std::string("9012.mp4"));
  EXPECT_EQ(Label(w->HomeWork.get(), "Text"), "查看作业") << "a holiday section with a work";
  for (auto& cell : w->_videoPartList) EXPECT_EQ(Active(cell->Mask), cell->index() != 1);
  host().Advance(0.3);
  EXPECT_FALSE(display->enabled());
  host().Advance(0.3);
  EXPECT_TRUE(display->enabled());
}

// Login comes first because the token is among the page's parameters, and the recording window has
// to be in place before the button opens the page.
TEST_F(VideoPanelTest, TheHomeworkButtonOpensTheProgrammingPageAndPausesTheVideo) {
  Login();
  RecordingWindow* page = Record("Kelmarks/UI/Main/WebIDEPanel");
  UIVideoPanel* w = ShowThree();
  const std::string token = LoginSession::Current().Token();
  w->GoToWork();
  ASSERT_TRUE(PageShown(page, 1));
  ASSERT_EQ(page->params.size(), 1u);
  // The parameter travels as std::any, so the cast must name exactly this shared_ptr type or it
  // throws.
  auto param = std::any_cast<std::shared_ptr<WebUrlParam>>(page->params[0]);
  EXPECT_EQ(param->m_params, (std::vector<std::string>{"file:///android_asset/build/index.html", "sectionId", "9011",
                                                       "worksType", "1", "token", token}));
  EXPECT_FALSE(param->isCombinParams == false);
  EXPECT_FALSE(param->isNeedNav);
  // The page receives the address still enciphered, unlike the player.
  EXPECT_EQ(param->ideVideoUrl, Address(9011));
  EXPECT_FALSE(Playing(w));
  // Closing the page shows the controls; a section with a work sends its id.
  w->FullScreen();
  // Waits past the 2 s after which full screen hides the controls, so that the close callback has
  // to show them.
  host().Advance(2.1);
  param->CloseCallBack();
  EXPECT_TRUE(Active(w->ControlObj));
  // Switches to the section with work 5; the workId pair then stands between worksType and the
  // token, where the first call had none.
  w->VideoPartCallBack(w->_sectionDataList[1], 1);
  w->GoToWork();
  ASSERT_TRUE(PageShown(page, 2));
  param = std::any_cast<std::shared_ptr<WebUrlParam>>(page->params.back());
  EXPECT_EQ(param->m_params, (std::vector<std::string>{"file:///android_asset/build/index.html", "sectionId", "9012",
                                                       "worksType", "1", "workId", "5", "token", token}));
}

// Exit stops the video at once but hides the window only after a delay, so the window is still
// shown right after the call and gone 0.5 s later.
TEST_F(VideoPanelTest, LeavingStopsTheVideoAndGoesBackAfterAMoment) {
  UIVideoPanel* w = ShowThree();
  w->Exit();
  EXPECT_FALSE(Playing(w));
  EXPECT_TRUE(Shown(UIVideoPanel::kPath));
  host().Advance(0.5);
  EXPECT_FALSE(Shown(UIVideoPanel::kPath));
  // In full screen the first leave only leaves full screen; ExitAll does both.
  w = ShowThree();
  w->FullScreen();
  w->Exit();
  EXPECT_FALSE(w->_isFull);
  EXPECT_TRUE(Shown(UIVideoPanel::kPath));
  w->FullScreen();
  // A single call has to leave full screen at once and then close the window after the same delay.
  w->ExitAll();
  EXPECT_FALSE(w->_isFull);
  host().Advance(0.5);
  EXPECT_FALSE(Shown(UIVideoPanel::kPath));
}

}  // namespace
}  // namespace Client::test
