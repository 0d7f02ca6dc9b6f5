// A child's road through the courses on a tablet, by taps, against the test
// peer: the course hub, a bought lesson's video window fetching its sections
// and starting at the first unfinished one, full screen after 10 s without a
// touch, the homework page and back, and the next section after the page
// asks for it.

#include <gtest/gtest.h>

#include "course/CourseFixture.h"
#include "course/UICodeEntrancePanel.h"
#include "course/UIVideoPanel.h"

namespace Client::test {
namespace {

class CourseRoadTest : public CourseFixture {
 protected:
  static std::string PathOf(engine::SceneObject* o) {
    std::string path;
    for (engine::Transform* t = &o->transform(); t; t = t->parent())
      path = t->sceneObject().name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  void TapOn(engine::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(host().Tap(PathOf(o))) << PathOf(o);
  }
  // Frames until pred holds with no game time passing: however long the peer
  // takes to answer on a loaded machine, the 10 s without a touch that brings
  // full screen does not run out while the child waits for the answer.
  bool PumpStill(const std::function<bool()>& pred) { return PumpHostUntilClockStill(host(), pred, 30.0); }
  static engine::SceneObject* CellAt(UIVideoPanel* w, int index) {
    for (auto& cell : w->_videoPartList)
      if (cell && cell->index() == index && cell->sceneObject().activeInHierarchy()) return &cell->sceneObject();
    return nullptr;
  }
  std::shared_ptr<WebUrlParam> LastPage(RecordingWindow* page) {
    return page->params.empty() ? nullptr : std::any_cast<std::shared_ptr<WebUrlParam>>(page->params.back());
  }
  // What the page's "next section" command does: both flags, then the close
  // and refresh callbacks; the page window goes.
  static void PageAsksForTheNextSection(UIVideoPanel* w, const std::shared_ptr<WebUrlParam>& param) {
    w->IsNeedRefresh = true;
    w->IsLearnNext = true;
    param->CloseCallBack();
    param->RefreshCallBack();
  }
};

TEST_F(CourseRoadTest, FromTheHubThroughALessonToItsNextSection) {
  const std::string token = Login();
  RecordingWindow* page = Record("Kelmarks/UI/Main/WebIDEPanel");
  UIManager::ShowWindow(UICodeEntrancePanel::kPath);
  auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
  ASSERT_TRUE(PumpUntil([&] { return hub->_singleLessonList.size() == 2 && Active(hub->LessonObj); }));
  ASSERT_TRUE(Settle());
  ASSERT_EQ(hub->_singleCourseList.size(), 3u);
  EXPECT_TRUE(hub->_singleCourseList[0]->_lightStage->sceneObject().activeSelf());

  // Lesson 2 (nothing finished): the video window fetches the three sections
  // one by one and plays the first.
  peer().journal().Clear();
  TapOn(&hub->_singleLessonList[1]->sceneObject());
  auto* w = Window<UIVideoPanel>(UIVideoPanel::kPath);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return w->_sectionDataList.size() == 3 && w->_loadSectionList.empty(); }))
      << host().log().Dump();
  const auto asked = peer().journal().For("/api3/course/getSection");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].First("sectionId"), "1021");
  EXPECT_EQ(asked[2].First("sectionId"), "1023");
  EXPECT_EQ(w->_playIndex, 0);
  ASSERT_FALSE(host().video().opens().empty());
  EXPECT_EQ(host().video().opens().back(), PeerVideo("lesson-b"));
  EXPECT_TRUE(w->MediaPlayer->Control()->IsPlaying());
  EXPECT_EQ(w->TitleName->text(), "第1节");
  EXPECT_EQ(Label(w->HomeWork.get(), "Text"), "去做作业");

  // 10 s without a touch: full screen; the controls hide 2 s later; a tap
  // brings them back, and the full-screen homework button opens the page.
  host().Advance(10.2);
  ASSERT_TRUE(w->_isFull);
  host().Advance(2.1);
  EXPECT_FALSE(Active(w->ControlObj));
  TapOn(&w->transform().Find("ShowUIBtn")->sceneObject());
  EXPECT_TRUE(Active(w->ControlObj));
  TapOn(w->GoToWorkFull.get());
  ASSERT_TRUE(PageShown(page, 1));
  auto param = LastPage(page);
  ASSERT_TRUE(param);
  EXPECT_EQ(param->m_params, (std::vector<std::string>{"file:///android_asset/build/index.html", "sectionId", "1021",
                                                       "worksType", "1", "token", token}));
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());

  // The page closes without change: no reload, the video resumes, full screen ends.
  peer().journal().Clear();
  param->CloseCallBack();
  param->RefreshCallBack();
  ASSERT_TRUE(PumpStill([&] { return w->MediaPlayer->Control()->IsPlaying(); }));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(w->_isFull);
  EXPECT_EQ(peer().journal().For("/api3/course/getSection").size(), 0u) << "no reload";
  EXPECT_EQ(peer().journal().For("/api3/course/getCourseList").size(), 1u) << "the hub asked again";

  // Again, now the homework is done in the peer and the page asks for the next section.
  TapOn(w->HomeWork.get());
  ASSERT_TRUE(PageShown(page, 2));
  param = LastPage(page);
  FinishHomework(1021);
  PageAsksForTheNextSection(w, param);
  ASSERT_TRUE(PumpStill([&] { return w->_sectionDataList.size() == 3 && w->_playIndex == 1 && w->_loadSectionList.empty(); }));
  EXPECT_EQ(w->_callBackData->StarNum, "1");
  EXPECT_EQ(w->_backUpPlayIndex, 0);
  EXPECT_FALSE(w->IsNeedRefresh);
  EXPECT_EQ(host().video().opens().back(), PeerVideo("lesson-a"));
  EXPECT_EQ(w->TitleName->text(), "第2节");
  // The marks move from the section played before to the new one.
  host().Advance(0.7);
  EXPECT_FALSE(w->_startAnim);
  for (auto& cell : w->_videoPartList) {
    if (cell && cell->_section) {
      EXPECT_EQ(Active(cell->Mask), cell->_section->sectionId != 1022) << cell->_section->sectionId;
    }
  }

  // The finished section 1, tapped in the side panel: its homework goes with its work id.
  if (!w->_isVideoVisible) {
    TapOn(&w->RightObj->transform().Find("BackUpBtn")->sceneObject());
    host().Advance(0.4);
  }
  TapOn(CellAt(w, 0));
  EXPECT_EQ(w->TitleName->text(), "第1节");
  EXPECT_EQ(Label(w->HomeWork.get(), "Text"), "查看作业");
  TapOn(w->HomeWork.get());
  ASSERT_TRUE(PageShown(page, 3));
  param = LastPage(page);
  const std::string work = std::to_string(w->_sectionDataList[0]->workId);
  EXPECT_NE(work, "0");
  EXPECT_EQ(param->m_params, (std::vector<std::string>{"file:///android_asset/build/index.html", "sectionId", "1021",
                                                       "worksType", "1", "workId", work, "token", token}));
}

TEST_F(CourseRoadTest, TheNextSectionRequestPrefersTheSectionAfterTheOnePlayed) {
  // Sections 1 and 3 are finished; after section 2's homework the list holds 1, 2, 3.
  FinishHomework(1021);
  FinishHomework(1023);
  Login();
  RecordingWindow* page = Record("Kelmarks/UI/Main/WebIDEPanel");
  auto lesson = std::make_shared<SingleLessonCallBackData>();
  lesson->IsBuy = 1;
  lesson->IsStart = 1;
  lesson->CourseID = 57;
  lesson->LessonName = "第二课";
  lesson->StarNum = "1,3";
  for (int id : {1021, 1022, 1023}) {
    auto s = std::make_shared<LessonSection>();
    s->sectionId = id;
    lesson->Sections.push_back(s);
  }
  UIManager::ShowWindow(UIVideoPanel::kPath, lesson);
  auto* w = Window<UIVideoPanel>(UIVideoPanel::kPath);
  ASSERT_TRUE(PumpUntil([&] { return w->_sectionDataList.size() == 3 && w->_loadSectionList.empty(); }));
  EXPECT_EQ(w->_playIndex, 1);
  w->GoToWork();
  ASSERT_TRUE(PageShown(page, 1));
  FinishHomework(1022);
  PageAsksForTheNextSection(w, LastPage(page));
  ASSERT_TRUE(PumpUntil([&] { return w->_callBackData->StarNum == "1,2,3" && w->_sectionDataList.size() == 3 && w->_loadSectionList.empty(); }));
  EXPECT_EQ(w->_playIndex, 2) << "the section after the one played (1 + 1), finished";
  EXPECT_FALSE(w->IsLearnNext);
}

}  // namespace
}  // namespace Client::test
