// The course hub against the test peer: tabs and the current course, the
// course map's stations and their locks, the lesson rules, the star missions,
// the screen fit, the map's scroll, free creation and the refresh after a
// purchase; and the cells' own rules.

#include <gtest/gtest.h>

#include "core/session/LoginSession.h"
#include "course/CourseCells.h"
#include "course/CourseFixture.h"
#include "course/UICodeEntrancePanel.h"
#include "course/UIShowGiftPanel.h"
#include "core/utils/LocalDateTime.h"
#include "engine/assets/Blueprint.h"
#include "engine/ui/RectTransform.h"
#include "resource/RTexture.h"

namespace Client::test {
namespace {

// Checks the course hub window and its lesson cells by driving the real window code against a test
// peer and reading the objects it shows. Most hub tests log in, open the window, wait until its
// lesson list has the expected size, then click or call a handler and look at labels, flags and
// sent requests. Windows the hub would open are replaced by recorders, whose parameter lists show
// how often and with what data each was asked for. Ownership of courses lies in the peer's
// database, so a change there has to come before the hub loads or be followed by a refresh. The
// cell tests need no login: they copy the station template out of the hub and initialise it with
// lessons built by hand.
TEST(CourseHubNumbers, TheStarBarHandleToOneDecimal) {
  EXPECT_FLOAT_EQ(UICodeEntrancePanel::HandleSize(5, 12), 0.4f);
  // 1 / 4 is 0.25 and has to give 0.3, so an exact half goes up; rounding half to even would give
  // 0.2. In the line above, 5 / 12 is 0.4167 and goes down to 0.4.
  EXPECT_FLOAT_EQ(UICodeEntrancePanel::HandleSize(1, 4), 0.3f);
  EXPECT_FLOAT_EQ(UICodeEntrancePanel::HandleSize(12, 12), 1.0f);
  EXPECT_FLOAT_EQ(UICodeEntrancePanel::HandleSize(3, 0), 0.0f) << "a course offering no stars";
}

class CourseHubTest : public CourseFixture {
 protected:
  // Logs in, opens the hub and returns once the lesson map is on with the expected number of
  // stations. The default of 2 fits course 57, the one the peer names as current in its initial
  // data. A test that changes ownership first does these steps itself, because the change belongs
  // between the login and the opening.
  UICodeEntrancePanel* OpenHub(size_t stations = 2) {
    Login();
    UIManager::ShowWindow(UICodeEntrancePanel::kPath);
    UICodeEntrancePanel* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
    // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. The helper
    // therefore runs on with a null hub, which is why the lambda below tests the pointer before
    // using it.
    EXPECT_NE(hub, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return hub && hub->_singleLessonList.size() == stations && Active(hub->LessonObj); }))
        << host().log().Dump();
    EXPECT_TRUE(Settle());
    return hub;
  }
  // The tab's light labels are on (the course list itself may be closed).
  static bool Light(const engine::Ref<SingleCourseObj>& tab) {
    // activeSelf is the object's own flag and does not depend on its parents; a check through the
    // whole hierarchy would be false whenever the list is closed. An empty tab or label reference
    // counts as not light.
    return tab && tab->_lightStage && tab->_lightStage->sceneObject().activeSelf();
  }
  // Writes ownership straight into the peer's database; a hub that is already open learns of it
  // only by asking again. Granting looks up the account by the test student's number and adds
  // nothing if none matches, and OR IGNORE lets a course already owned be granted again. Taking
  // away removes the course for every account.
  void Own(int courseId, bool owned) {
    if (owned)
      peer().db().Query("INSERT OR IGNORE INTO course_owned SELECT id, ? FROM account WHERE student_no = ?",
                        {int64_t{courseId}, std::string(kStudent)});
    else
      peer().db().Query("DELETE FROM course_owned WHERE course_id = ?", {int64_t{courseId}});
  }
  // Switches the hub to a tab by its index, not by course id: 0 is course 57, 1 is 59 and 2 is 60.
  // The caller passes the number of stations that course has. A failed ASSERT in here leaves only
  // this helper, and the calling test goes on.
  void Choose(UICodeEntrancePanel* hub, size_t tab, size_t stations) {
    hub->_singleCourseList[tab]->OnClickBtn();
    // Both conditions are needed. Courses 57 and 60 both have two stations, so going from one to
    // the other the count alone would already be true before the new lessons arrive.
    ASSERT_TRUE(PumpUntil([&] { return hub->_currentCourse == static_cast<int>(tab) && hub->_singleLessonList.size() == stations; }));
    ASSERT_TRUE(Settle());
  }
};

TEST_F(CourseHubTest, ThreeTabsWithTheCurrentCourseLightAndItsLessonsOnTheMap) {
  UICodeEntrancePanel* hub = OpenHub();
  ASSERT_EQ(hub->_singleCourseList.size(), 3u) << "the formal courses 57, 59 and 60";
  EXPECT_TRUE(Light(hub->_singleCourseList[0]));
  EXPECT_FALSE(Light(hub->_singleCourseList[1]));
  EXPECT_FALSE(Light(hub->_singleCourseList[2]));
  EXPECT_EQ(hub->_currentCourseID, 57);
  EXPECT_EQ(hub->_nextCourseID, 59);
  // The labels are siblings of the title picture, so they are looked up from its parent.
  engine::SceneObject* title = &hub->TitleImage->transform().parent()->sceneObject();
  EXPECT_EQ(Label(title, "txtL"), "L1");
  EXPECT_EQ(Label(title, "txtL/txtName"), "编程入门课");
  EXPECT_TRUE(Active(hub->MapList[0]));
  EXPECT_FALSE(Active(hub->MapList[1]));
  // Lesson 101: sections 1011 and 1012 finished (two filled stars), the current lesson.
  SingleLessonObj* first = hub->_singleLessonList[0].get();
  EXPECT_EQ(first->Name->text(), "第一课");
  EXPECT_EQ(first->Number->text(), "1");
  EXPECT_TRUE(Active(first->CurrentLessonObj));
  EXPECT_TRUE(Active(first->FinishStarList[0]));
  EXPECT_TRUE(Active(first->FinishStarList[1]));
  EXPECT_FALSE(Active(first->FinishStarList[2]));
  EXPECT_FALSE(first->locked());
  EXPECT_FALSE(Active(hub->_specialBtnObj)) << "no holiday lesson in the game data";
  // The star bar: 1 of 4 stars, three prizes.
  EXPECT_TRUE(Active(hub->MissionObj));
  // One star of four is 0.25, which HandleSize rounds to 0.3.
  EXPECT_FLOAT_EQ(hub->ScrollBar->size(), 0.3f);
  EXPECT_EQ(Label(hub->MissonList[0].get(), "Text"), "1");
}

// The back button is clicked where it is shown, over the lesson map and over
// the open course list alike, and leaves the hub. Each case opens the hub once:
// on a later opening the day's holiday prompt may come over it.
class CourseHubBackTest : public CourseHubTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each value of the parameter. With true, a tap on the title picture first opens the
// course list, and the test makes sure it is open before going for the back button; with false the
// lesson map stays as OpenHub left it.
TEST_P(CourseHubBackTest, TheBackButtonLeavesTheHub) {
  const bool courseList = GetParam();
  UICodeEntrancePanel* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  if (courseList) {
    ASSERT_TRUE(host().Tap("UIWindowRoot/UICodeEntrancePanel/Title/TitleImage"));
    host().Step(2);
    ASSERT_TRUE(Active(hub->CourseObj));
  }
  ASSERT_TRUE(host().Tap("UIWindowRoot/UICodeEntrancePanel/ExitBtn"));
  ASSERT_TRUE(PumpUntil([&] { return !Shown(UICodeEntrancePanel::kPath); }, 5)) << host().log().Dump();
}

// Bool() yields false and true. The naming function replaces the default index, so that a failing
// case reads CourseHubBackTest.TheBackButtonLeavesTheHub/OverTheCourseList. The returned names
// must be unique and hold only letters, digits and underscores, or the test library rejects them.
INSTANTIATE_TEST_SUITE_P(OverTheMapAndTheCourseList, CourseHubBackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("OverTheCourseList") : std::string("OverTheLessonMap");
                         });

TEST_F(CourseHubTest, TheServersCurrentCourseChoosesTheTabAndTheNextCourse) {
  Login();
  // Both changes are made before the window opens, because the hub picks its first tab from the
  // server's answer. With 57 gone and 59 owned, that answer is 59, so tab 1 is light and 60 comes
  // next.
  Own(57, false);
  Own(59, true);
  UIManager::ShowWindow(UICodeEntrancePanel::kPath);
  auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
  ASSERT_TRUE(PumpUntil([&] { return hub->_currentCourseID == 59 && hub->_singleLessonList.size() == 1; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(hub->_currentCourse, 1);
  EXPECT_TRUE(Light(hub->_singleCourseList[1]));
  EXPECT_EQ(hub->_nextCourseID, 60);
  EXPECT_GE(Sent("/api3/course/getLessonList"), 1u);
  EXPECT_FALSE(Active(hub->MissionObj)) << "course 59 has no star prizes";
  // Course 60 is the third and last tab, so no course follows it and the next id becomes -1
  // instead of an index past the end of the list.
  Choose(hub, 2, 2);
  EXPECT_EQ(hub->_nextCourseID, -1) << "the last course";
  EXPECT_TRUE(Active(hub->MapList[2]));
}

// Calls the hub's lesson handler directly with hand-made data, so that each rule is seen without
// the lock state of a station. A lesson not bought leads to the purchase window or, for an annual
// course, to a toast. A bought one goes by its start value: 1 plays the video, 0 shows the
// not-started alert, 2 opens neither.
TEST_F(CourseHubTest, LessonRulesByPurchaseStageAndStart) {
  UICodeEntrancePanel* hub = OpenHub();
  RecordingWindow* purchase = Record(UICodeEntrancePanel::kPurchaseAlert);
  RecordingWindow* video = Record(UICodeEntrancePanel::kVideoPanel);
  auto lesson = [](int isBuy, bool annual, int isStart) {
    auto d = std::make_shared<SingleLessonCallBackData>();
    d->IsBuy = isBuy;
    d->IsAnnualCourse = annual;
    d->IsStart = isStart;
    d->StartDate = "2021-09-05 18:30:00";
    return d;
  };
  hub->SingleLessonCallBack(lesson(0, false, 1));
  EXPECT_EQ(purchase->params.size(), 1u) << "stage L1 outside iOS delivery";
  hub->SingleLessonCallBack(lesson(0, true, 1));
  EXPECT_EQ(LastToast(), UICodeEntrancePanel::kNotOpenedToast);
  // The flag is global and would change the steps that follow. Only an EXPECT stands before it is
  // put back, so it is reset even when that check fails.
  Global::set_IsDeliverIOS(true);
  hub->SingleLessonCallBack(lesson(0, false, 1));
  // The count is still the 1 from the first call. The recorder keeps its entries through the whole
  // test, so each check compares with the running total.
  EXPECT_EQ(purchase->params.size(), 1u) << "never offered for purchase in iOS delivery";
  Global::set_IsDeliverIOS(false);
  hub->SingleLessonCallBack(lesson(1, false, 1));
  ASSERT_EQ(video->params.size(), 1u);
  hub->SingleLessonCallBack(lesson(1, false, 2));
  EXPECT_EQ(video->params.size(), 1u);
  EXPECT_FALSE(Shown(CourseNotStart::kPath));
  hub->SingleLessonCallBack(lesson(1, false, 0));
  ASSERT_TRUE(Shown(CourseNotStart::kPath));
  auto* alert = Window<CourseNotStart>(CourseNotStart::kPath);
  // The alert splits "2021-09-05 18:30:00" and drops the year and the seconds, which leaves
  // "09-05" and "18:30".
  EXPECT_EQ(alert->TimeDate->text(), "09-05");
  EXPECT_EQ(alert->TimeSeconds->text(), "18:30");
}

// Uses the second lesson of course 60, which the peer dates in the future. A locked station hides
// its stars and swaps its picture but still takes clicks: OnClickBtn has to reach the hub's
// handler, or the child would never see the start time.
TEST_F(CourseHubTest, ALessonStartingLaterIsLockedAndLeadsToTheNotStartedAlert) {
  UICodeEntrancePanel* hub = OpenHub();
  Choose(hub, 2, 2);
  SingleLessonObj* later = hub->_singleLessonList[1].get();
  EXPECT_TRUE(later->locked());
  EXPECT_FALSE(Active(later->StarObj));
  EXPECT_EQ(later->LessonImage->sprite(), RTexture::LoadSprite(SingleLessonObj::kLockSprite));
  later->OnClickBtn();
  ASSERT_TRUE(Shown(CourseNotStart::kPath));
  auto* alert = Window<CourseNotStart>(CourseNotStart::kPath);
  EXPECT_EQ(alert->TimeDate->text(), "09-05");
  EXPECT_EQ(alert->TimeSeconds->text(), "18:30");
}

TEST_F(CourseHubTest, MissionsHintTheirPrizeOrOpenThePrizeWindow) {
  UICodeEntrancePanel* hub = OpenHub();
  RecordingWindow* gift = Record(UICodeEntrancePanel::kGiftPanel);
  // Mission 1 needs 4 stars: "×" and the prize count for 2 s.
  engine::SceneObject* button = hub->MissonList[1].get();
  // The hint is a child of the mission button. While it shows, the button's own picture is
  // disabled, and both have to be restored together when the time is up.
  engine::SceneObject* hint = &button->transform().Find("ClickObj")->sceneObject();
  hub->MissionObjOnClick(1);
  EXPECT_TRUE(Active(hint));
  EXPECT_EQ(Label(hint, "Text (1)"), "×1");
  EXPECT_FALSE(button->GetComponent<engine::Image>()->enabled());
  // A second click while the hint is up must neither leave it standing nor open the prize window.
  // The 2.1 s that follow are just past the hint's 2 s.
  hub->MissionObjOnClick(1);
  host().Advance(2.1);
  EXPECT_FALSE(Active(hint));
  EXPECT_TRUE(button->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(gift->params.empty());
  // Mission 0 is reached: the prize window with the next course; mission 2
  // before its stars: the window without its confirm button and no next course.
  hub->MissionObjOnClick(0);
  ASSERT_EQ(gift->params.size(), 1u);
  // The recorder holds each parameter as std::any, so the cast has to name the exact shared
  // pointer type the hub passed; any other type throws.
  auto data = std::any_cast<std::shared_ptr<ShowGiftData>>(gift->params[0]);
  EXPECT_TRUE(data->CanAccept);
  EXPECT_EQ(data->CurrentCourseID, 57);
  EXPECT_EQ(data->NextCourseID, 59);
  EXPECT_EQ(data->StarPrizeData->coursePrizeId, 1);
  hub->MissionObjOnClick(2);
  ASSERT_EQ(gift->params.size(), 2u);
  data = std::any_cast<std::shared_ptr<ShowGiftData>>(gift->params[1]);
  EXPECT_FALSE(data->CanAccept);
  // A mission not yet reached passes 0 as the next course, unlike the -1 that the hub itself keeps
  // when the last course is current.
  EXPECT_EQ(data->NextCourseID, 0);
  // A taken prize marks its mission; a button without a prize does nothing.
  hub->UpdateStarListState(1, 1);
  EXPECT_FALSE(Active(hub->MissonList[0]));
  EXPECT_TRUE(Active(&hub->MissonList[0]->transform().parent()->Find("imgOver")->sceneObject()));
  hub->MissionObjOnClick(0);
  // There are three missions, so 7 lies outside the list and the handler has to check the index
  // before using it. The count staying at 2 covers this call and the one on the taken mission.
  hub->MissionObjOnClick(7);
  EXPECT_EQ(gift->params.size(), 2u);
}

// The three ratios are 1.333, 1.34 and 1.778. The first two must give the taller area of 651 and
// the last one 510, so 1.34 still counts as the squarer kind of screen. The height is read
// straight after the opening, with no wait for course data.
TEST_F(CourseHubTest, TheMapAreaFitsTheScreenRatio) {
  struct Case {
    int w, h;
    float height;
  };
  for (const Case& c : {Case{1024, 768, 651}, Case{1340, 1000, 651}, Case{1920, 1080, 510}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Clearing the windows and setting the size come before ShowWindow, so that the hub is laid
    // out for the new screen and not left as the previous case had it.
    UIManager::Singleton().Clear();
    host().SetScreen(c.w, c.h);
    UIManager::ShowWindow(UICodeEntrancePanel::kPath);
    auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
    ASSERT_NE(hub, nullptr);
    // The fitted object is the parent of the scroll view, not the scroll view itself.
    auto* area = dynamic_cast<engine::RectTransform*>(hub->MapScrollRect->transform().parent());
    EXPECT_FLOAT_EQ(area->rect().height, c.height);
  }
}

TEST_F(CourseHubTest, TheMapScrollsToItsEndForACurrentLessonFartherThanTheLimit) {
  UICodeEntrancePanel* hub = OpenHub();
  EXPECT_FLOAT_EQ(hub->MapScrollRect->horizontalNormalizedPosition(), 0.0f) << "the current lesson on place 0";
  // Sections 1011 and 1012 are already finished, so 1013 completes the first lesson and the second
  // one becomes current the next time the lessons are loaded.
  FinishHomework(1013);
  auto& places = hub->_singleMapContainsDic[0];
  const engine::Vec3 origin = places[0]->transform().position();
  // The limit is 7.8, measured between the current lesson's place and the first place; the two
  // distances lie just on either side of it. 7.7 leaves the map at its start and 7.9 sends it to
  // its end, with no position in between.
  for (float distance : {7.7f, 7.9f}) {
    SCOPED_TRACE(distance);
    places[1]->transform().set_position({origin.x + distance, origin.y, origin.z});
    // Clicking the tab that is already chosen loads its lessons again, and this makes the hub work
    // out the scroll position from the moved place.
    hub->_singleCourseList[0]->OnClickBtn();
    ASSERT_TRUE(PumpUntil([&] { return hub->_singleLessonList.size() == 2 && Active(hub->_singleLessonList[1]->CurrentLessonObj); }));
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(hub->MapScrollRect->horizontalNormalizedPosition(), distance > 7.8f ? 1.0f : 0.0f)
        << hub->MapScrollRect->content()->rect().width << " " << hub->MapScrollRect->viewport()->rect().width << " "
        << hub->MapScrollRect->content()->anchoredPosition().x << " "
        << (places[1]->transform().position().x - places[0]->transform().position().x);
  }
}

TEST_F(CourseHubTest, FreeCreationOffersTheDraftBeforeItsAnswerAndOpensThePage) {
  Login();
  RecordingWindow* page = Record("Kelmarks/UI/Main/WebIDEPanel");
  UIManager::ShowWindow(UICodeEntrancePanel::kPath);
  auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
  // Called straight after ShowWindow, without pumping, so that no draft answer has been handled
  // yet. Waiting here would test a different state.
  hub->FreeStyleClick();
  EXPECT_TRUE(Active(hub->ContinueObj)) << "the draft id is -1 until its answer";
  // The offer has to be the sibling directly after the star missions; moving either object in the
  // hierarchy breaks this.
  EXPECT_EQ(hub->MissionObj->transform().GetSiblingIndex() + 1, hub->ContinueObj->transform().GetSiblingIndex());
  ASSERT_TRUE(Settle());
  hub->FreeStyleNew();
  EXPECT_FALSE(Active(hub->ContinueObj));
  ASSERT_TRUE(PageShown(page, 1));
  ASSERT_EQ(page->params.size(), 1u);
  auto param = std::any_cast<std::shared_ptr<WebUrlParam>>(page->params[0]);
  const std::string token = LoginSession::Current().Token();
  // After the page address come names and values in pairs. The whole vector is compared, so the
  // order counts as well as the content.
  EXPECT_EQ(param->m_params, (std::vector<std::string>{"file:///android_asset/build/index.html", "worksType", "2", "token", token}));
  // The count is taken before the page closes. The close callback has to ask for the draft once
  // more, since the child may have made one on the page; the check wants exactly one further
  // request.
  const size_t drafts = Sent("/api3/homework/getFreeWorkDraft");
  param->CloseCallBack();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api3/homework/getFreeWorkDraft"), drafts + 1);
  // Sets the draft id by hand, as a server answer would. The page then gets workId 12 between
  // worksType and token, while a new work carries no workId at all.
  Global::FreeStyleWorkID = 12;
  hub->FreeStyleOld();
  ASSERT_TRUE(PageShown(page, 2));
  param = std::any_cast<std::shared_ptr<WebUrlParam>>(page->params.back());
  EXPECT_EQ(param->m_params,
            (std::vector<std::string>{"file:///android_asset/build/index.html", "worksType", "2", "workId", "12", "token", token}));
}

class CourseHubPhoneTest : public CourseHubTest {
 protected:
  // The fixture's answer is virtual, so this override is enough to send the same FreeStyleClick
  // down the phone's path.
  bool Tablet() const override { return false; }
};

TEST_F(CourseHubPhoneTest, FreeCreationOnAPhoneShowsTheTrainingWindow) {
  UIManager::ShowWindow(UICodeEntrancePanel::kPath);
  Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath)->FreeStyleClick();
  EXPECT_TRUE(Shown(UICodeEntrancePanel::kTrainPanel));
}

TEST_F(CourseHubTest, RefreshAfterAPurchaseRebuildsTheTabsAndTheBoughtLessonsOpen) {
  UICodeEntrancePanel* hub = OpenHub();
  RecordingWindow* purchase = Record(UICodeEntrancePanel::kPurchaseAlert);
  RecordingWindow* video = Record(UICodeEntrancePanel::kVideoPanel);
  Choose(hub, 1, 1);
  // The current lesson is open even in a course that is not bought, so the station does not stop
  // the click. It is the hub's handler that turns it into a purchase offer.
  EXPECT_FALSE(hub->_singleLessonList[0]->locked()) << "the current lesson of a course not bought";
  hub->_singleLessonList[0]->OnClickBtn();
  EXPECT_EQ(purchase->params.size(), 1u) << "course 59 is not bought";
  EXPECT_TRUE(video->params.empty());
  Own(59, true);
  hub->Refresh();
  // Course 59 shows one station, so waiting for two cannot be met by the old list. It is met only
  // when course 57, still the server's current course, has been loaded again.
  ASSERT_TRUE(PumpUntil([&] { return hub->_singleCourseList.size() == 3 && hub->_singleLessonList.size() == 2; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(hub->_currentCourse, 0) << "the server's current course";
  Choose(hub, 1, 1);
  // The station is read from the list anew, because the refresh has rebuilt the stations and a
  // pointer kept from before would be stale. The same click now plays the video, and the purchase
  // count stays at 1.
  hub->_singleLessonList[0]->OnClickBtn();
  ASSERT_EQ(video->params.size(), 1u);
  EXPECT_EQ(purchase->params.size(), 1u);
  auto data = std::any_cast<std::shared_ptr<SingleLessonCallBackData>>(video->params[0]);
  EXPECT_EQ(data->CourseID, 59);
  EXPECT_EQ(data->IsBuy, 1);
  EXPECT_EQ(data->Sections.size(), 2u);
}

TEST_F(CourseHubTest, TheHolidayButtonShowsTheHolidayLessonAndOpensIt) {
  Login();
  auto conf = std::make_shared<GetConfData>();
  conf->lessonId = 901;
  // Has to be set before the window opens: the button appears only with a holiday lesson in the
  // game data, and its label is the name of lesson 901.
  GameData::set_GetConfData(conf);
  RecordingWindow* video = Record(UICodeEntrancePanel::kVideoPanel);
  UIManager::ShowWindow(UICodeEntrancePanel::kPath);
  auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
  ASSERT_TRUE(PumpUntil([&] { return Active(hub->_specialBtnObj); }));
  EXPECT_EQ(Label(hub->_specialBtnObj.get(), "Text"), "寒假特训");
  hub->SpecialBtn();
  ASSERT_TRUE(PumpUntil([&] { return !video->params.empty(); }));
  auto data = std::any_cast<std::shared_ptr<SingleLessonCallBackData>>(video->params[0]);
  EXPECT_EQ(data->LESSONVIDEOTYPE, LESSONVIDEOTYPE::HOLIDAY);
  EXPECT_EQ(data->LessonSectionDatas.size(), 3u);
  // A lesson opened from the hub does not ask for the music to be played again, whereas the
  // holiday popup's go button sets this flag to true.
  EXPECT_FALSE(data->IsNeedPlayAudio);
}

// ---- the cells' own rules ----

class CourseCellsTest : public CourseFixture {
 protected:
  // Makes a fresh station from the hub's own template on each call, so that one case's picture or
  // stars cannot leak into the next. The copy is a child of the hub and lives only as long as that
  // window does.
  SingleLessonObj* Station() {
    UIManager::ShowWindow(UICodeEntrancePanel::kPath);
    auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
    engine::SceneObject* copy = engine::Instantiate(hub->SingleLessonData.get(), &hub->transform(), false);
    // Switches the copy on whatever the state of the template, so that the checks of its children
    // do not fail because of the station itself.
    copy->SetActive(true);
    return copy->GetComponent<SingleLessonObj>();
  }
  // Builds a lesson with the fixed id 5, so passing 5 as the current lesson makes it the current
  // one and 0 does not. Each entry of challenges adds one section: {0, 1, 0} gives three, the
  // middle one a challenge.
  static std::shared_ptr<LessonStruct> Lesson(const std::string& start, const std::string& stars, std::vector<int> challenges) {
    auto l = std::make_shared<LessonStruct>();
    l->lessonId = 5;
    l->lessonName = "第一课";
    l->startTime = start;
    l->isStart = 1;
    l->starSectionNumList = stars;
    l->sections = std::make_shared<RecordList<LessonSection>>();
    for (int c : challenges) {
      auto s = std::make_shared<LessonSection>();
      s->isChallenge = c;
      l->sections->push_back(s);
    }
    return l;
  }
};

TEST_F(CourseCellsTest, LockRules) {
  // Written in the server's text format. The one-minute lead keeps the lesson in the future while
  // the cases run and shows that the lock compares the time and not just the date.
  const std::string minuteAhead = LocalTime::Format(LocalTime::Now().AddMilliseconds(60000), "yyyy-MM-dd HH:mm:ss");
  struct Case {
    const char* name;
    std::string start;
    int current;
    int isBuy;
    std::string stars;
    bool locked;
    bool lockPicture;
  };
  // Being the current lesson outweighs both a later start and a missing purchase. A finished
  // section keeps the normal picture although the lesson stays locked, so the lock and the picture
  // are separate results. A start time that cannot be read counts as not started.
  const Case cases[] = {
      {"bought and started", "2021-09-05 18:30:00", 0, 1, "", false, false},
      {"bought, a minute ahead", minuteAhead, 0, 1, "", true, true},
      {"a minute ahead with a finished section", minuteAhead, 0, 1, "1", true, false},
      {"the current lesson of a course not bought", minuteAhead, 5, 0, "", false, false},
      {"not bought", "2021-09-05 18:30:00", 0, 0, "", true, true},
      {"a start time that is no date", "soon", 0, 1, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleLessonObj* s = Station();
    // Kept from before Init, to show that a station without the lock picture has its sprite left
    // alone rather than set to something else.
    engine::Object* before = s->LessonImage->sprite();
    s->Init(Lesson(c.start, c.stars, {0, 0, 0}), nullptr, c.current, 1, c.isBuy, "L1", 57);
    EXPECT_EQ(s->locked(), c.locked);
    EXPECT_EQ(Active(s->CurrentLessonObj), c.current == 5);
    EXPECT_EQ(s->LessonImage->sprite() == RTexture::LoadSprite(SingleLessonObj::kLockSprite), c.lockPicture);
    if (!c.lockPicture) {
      EXPECT_EQ(s->LessonImage->sprite(), before);
    }
  }
  EXPECT_TRUE(Logged("lesson start time \"soon\" is no date"));
}

TEST_F(CourseCellsTest, StarsSkipChallengesAndTheStageMarksAnnualCourses) {
  SingleLessonObj* s = Station();
  s->Init(Lesson("2021-09-05 18:30:00", "1,2", {0, 1, 0}), nullptr, 0, 1, 1, "L1", 57);
  EXPECT_TRUE(Active(s->StarBGList[0]));
  EXPECT_FALSE(Active(s->StarBGList[1]));
  EXPECT_TRUE(Active(s->StarBGList[2]));
  EXPECT_TRUE(Active(s->FinishStarList[0]));
  // Section 2 is in the finished list "1,2", but it is a challenge, so it gets neither a star nor
  // a star's background. The third section keeps its own place and does not move up.
  EXPECT_FALSE(Active(s->FinishStarList[1]));
  EXPECT_FALSE(Active(s->FinishStarList[2]));
  // Of these stages only "L1" is not annual; an empty stage counts as annual.
  for (const auto& [stage, annual] : std::vector<std::pair<std::string, bool>>{{"L1", false}, {"L2", true}, {"", true}}) {
    // Declared inside the loop so that it is empty in every round. If a click did not reach the
    // callback, the ASSERT would fail instead of reading the previous round's data.
    std::shared_ptr<SingleLessonCallBackData> handed;
    s->Init(Lesson("2021-09-05 18:30:00", "1", {0}), [&](const auto& d) { handed = d; }, 0, 1, 1, stage, 57);
    s->OnClickBtn();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->IsAnnualCourse, annual) << stage;
    EXPECT_EQ(handed->StarNum, "1");
    EXPECT_EQ(handed->CourseID, 57);
    EXPECT_EQ(handed->LESSONVIDEOTYPE, LESSONVIDEOTYPE::NORMAL);
  }
}

TEST_F(CourseCellsTest, TheNotStartedAlertReadsMonthDayHourAndMinute) {
  struct Case {
    std::string text, date, time;
  };
  // Only a text with both a date and a time changes the labels. With one half missing, neither
  // label is written, not even the half that is there.
  const Case cases[] = {{"2021-09-05 18:30:00", "09-05", "18:30"}, {"", "-", "-"}, {"2021-09-05", "-", "-"}, {"18:30", "-", "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UIManager::Singleton().Clear();
    UIManager::ShowWindow(CourseNotStart::kPath);
    auto* alert = Window<CourseNotStart>(CourseNotStart::kPath);
    // The dashes mark labels that have not been written. The second ShowWindow then hands the text
    // to the same open window, so a dash left over proves that the alert kept its hands off.
    alert->TimeDate->set_text("-");
    alert->TimeSeconds->set_text("-");
    UIManager::ShowWindow(CourseNotStart::kPath, c.text);
    EXPECT_EQ(alert->TimeDate->text(), c.date);
    EXPECT_EQ(alert->TimeSeconds->text(), c.time);
  }
}

}  // namespace
}  // namespace Client::test
