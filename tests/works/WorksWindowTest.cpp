// The works window against the peer: the homework tab one frame after the
// show, the course, lesson and homework chain, the cells' taps, the empty
// view and the back key.

#include <gtest/gtest.h>

#include "WorksFixture.h"

#include "platform/web/RegisterTypes.h"
#include "platform/web/WebUrlPanel.h"
#include "resource/AudioManager.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "support/HomeMusic.h"

#include "works/DIYClassinCreateWorksWindow.h"
#include "works/DIYClassinItem.h"
#include "works/DIYClassinRows.h"
#include "works/DIYClassinWorksPanel.h"
#include "works/DIYCreateWorksPanel.h"
#include "core/GlobalEvent.h"
#include "works/HomeworkGrid.h"

namespace Client::test {
namespace {

using namespace Works;

// Follows the homework tab through its chain of requests: the courses' answer leads to a lesson
// list, and a lesson leads to the homework that fills the grid. The helpers wait for the last link
// by comparing the number of homework requests with homeworkAsked_, then settle so that the answer
// is in. A selection that should bring new homework goes through OpenWindow or Select; made
// directly, it would leave the count behind and let the next wait end too early. Taps on cells are
// checked by the pages they open or the toast they leave.
constexpr const char* kCourses = "/api3/course/getCourseList";
constexpr const char* kLessons = "/api3/course/getLessonList";
constexpr const char* kHomework = "/api3/display/getHomeworkList";
constexpr const char* kCounts = "/api3/display/getWorkStateCount";
constexpr const char* kIdeUrl = "https://ide.example/ide";

class WorksWindowTest : public WorksFixture {
 protected:
  // The shipped seed's class homework: 202600002 bought course 790, whose first
  // lesson's sections hold 0, 3 and 4 works and one has no homework, and whose
  // second lesson has not begun; course 791 is not bought.
  void SetUp() override {
    WorksFixture::SetUp();
    // The address of the programming page comes from this setting, so the taps can be compared
    // with a known value.
    GameData::ConfigData().set_BianChengApiH5IdeUrl(kIdeUrl);
    // Kept because the pages opened from the window carry this token as their last parameter.
    token_ = Login("202600002");
    ASSERT_FALSE(token_.empty());
  }
  void TearDown() override {
    WorksFixture::TearDown();
    // Both are singletons that outlive the fixture, so what one test loaded would still be there
    // for the next.
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
  }
  void LoadMusic() { LoadHomeMusic(host()); }

  // Ids are looked up by name instead of being written into the tests. The name must exist, since
  // at(0) throws on an empty result, and should be unique, since the first row is taken.
  int64_t WorkIdOf(const std::string& name) {
    return std::get<int64_t>(peer().db().Query("SELECT id FROM work WHERE name = ?", {name}).at(0)["id"]);
  }

  // Fits only an opening that gets as far as the homework request. A test whose course request
  // fails has to show the window itself, or the wait here would fail.
  DIYClassinCreateWorksWindow* OpenWindow() {
    auto* w = UIManager::ShowWindow<DIYClassinCreateWorksWindow>(DIYClassinCreateWorksWindow::kPath);
    EXPECT_NE(w, nullptr);
    host().Step(3);
    // On a second opening homeworkAsked_ still holds the earlier total, so old requests do not
    // satisfy the wait.
    EXPECT_TRUE(PumpUntil([&] { return Sent(kHomework) > homeworkAsked_; })) << host().log().Dump();
    // The journal shows the request before the panel has necessarily handled its answer, hence the
    // settle. The total is read again only after it.
    EXPECT_TRUE(Settle());
    homeworkAsked_ = Sent(kHomework);
    return w;
  }
  // Runs a selection and waits for the homework it asks for.
  void Select(const std::function<void()>& click) {
    click();
    // A course click reaches the homework only by way of its lessons, so the wait is for the
    // homework request itself. A failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(PumpUntil([&] { return Sent(kHomework) > homeworkAsked_; }));
    ASSERT_TRUE(Settle());
    homeworkAsked_ = Sent(kHomework);
  }
  // Finds the position by id, as clicks take a position in the answered order. It gives -1 for an
  // absent course, and callers pass the result straight on.
  static int IndexOfCourse(DIYClassinWorksPanel* p, int courseId) {
    for (size_t i = 0; i < p->courses().size(); ++i)
      if (p->courses()[i]->courseId == courseId) return static_cast<int>(i);
    return -1;
  }
  // Grid items and entries() share their indices. A cell scrolled out of view gives null, so tests
  // move the grid and step before reading a distant one.
  static DIYClassinItem* CellOf(DIYClassinWorksPanel* p, int entry) {
    auto* item = p->sectionListView()->GetShownItemByItemIndex(entry);
    return item ? item->sceneObject().GetComponent<DIYClassinItem>() : nullptr;
  }
  static bool Active(engine::Component* c) { return c && c->sceneObject().activeInHierarchy(); }
  // A missing root or child counts as inactive, as does a child under a hidden parent.
  static bool Active(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t && t->sceneObject().activeInHierarchy();
  }

  // Homework requests already waited for. gtest builds a new fixture for each test, so it starts
  // at zero.
  size_t homeworkAsked_ = 0;
};

TEST_F(WorksWindowTest, TheHomeworkTabWalksCourseLessonAndSections) {
  DIYClassinCreateWorksWindow* w = OpenWindow();
  ASSERT_TRUE(w->classinTab()->isOn()) << "one frame after the show";
  DIYClassinWorksPanel* p = w->classinWorksPanel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Field(peer().journal().For(kCourses).at(0), "terminalId"), "2");
  const auto lessonAsk = peer().journal().For(kLessons).at(0);
  EXPECT_EQ(Field(lessonAsk, "terminalType"), "2");
  EXPECT_EQ(Field(lessonAsk, "needStarInfo"), "1");
  EXPECT_EQ(Field(lessonAsk, "needPrizeInfo"), "1");
  ASSERT_GE(p->courses().size(), 3u);
  EXPECT_TRUE(p->courses()[0]->isSelect);
  EXPECT_EQ(p->courses()[0]->courseId, 790) << "the class courses come first";
  EXPECT_EQ(Field(peer().journal().For(kHomework).at(0), "lessonId"), "7901") << "their first lesson at once";
  // This row is kept and read again after each selection, so the checks below also show that the
  // row losing the selection is redrawn.
  auto* firstRow = p->courseListView()->GetShownItemByItemIndex(0)->sceneObject().GetComponent<DIYCourseTitleItem>();
  ASSERT_NE(firstRow, nullptr);
  EXPECT_EQ(firstRow->titleText()->text(), p->courses()[0]->stage + " " + p->courses()[0]->courseName);
  EXPECT_EQ(firstRow->titleText()->color(), ClassinSelectColor());
  EXPECT_TRUE(Active(&firstRow->transform(), "Toggle/Checkmark"));

  // The selection moves to another course, and back to the first.
  Select([&] { p->OnCourseClick(IndexOfCourse(p, 57)); });
  EXPECT_FALSE(Active(&firstRow->transform(), "Toggle/Checkmark")) << "the selection moved";
  EXPECT_EQ(firstRow->titleText()->color(), ClassinUnSelectColor());
  Select([&] { p->OnCourseClick(IndexOfCourse(p, 790)); });
  EXPECT_TRUE(Active(&firstRow->transform(), "Toggle/Checkmark"));
  ASSERT_EQ(p->lessons().size(), 2u);
  EXPECT_EQ(Field(peer().journal().For(kHomework).back(), "lessonId"), "7901");
  // 0 works: nothing; 3: three cells; 4: four and two fillers; no work list: one "not done" and two fillers.
  std::vector<int> ids;
  for (auto& e : p->entries()) ids.push_back(e->workId);
  // Only the first work of each section is looked up; the others follow from the seed's
  // consecutive ids.
  const int a = static_cast<int>(WorkIdOf("三的作品0")), d = static_cast<int>(WorkIdOf("四的作品0"));
  // The grid has three cells to a row and each section is filled up to whole rows: 3 + (4 + 2) +
  // (1 + 2) = 12 entries. Entry 3 is therefore the first of the four works, entry 7 a filler and
  // entry 9 the cell for homework not done. A workId of -1 marks a filler and -2 the not-done
  // cell.
  EXPECT_EQ(ids, (std::vector<int>{a, a + 1, a + 2, d, d + 1, d + 2, d + 3, -1, -1, -2, -1, -1}));
  // Back to the top, so that the first cells are on show when they are read.
  p->sectionListView()->MovePanelToItemIndex(0);
  host().Step(2);
  DIYClassinItem* unfinished = CellOf(p, 0);
  ASSERT_NE(unfinished, nullptr);
  EXPECT_EQ(unfinished->data()->sectionName, "三");
  EXPECT_TRUE(Active(&unfinished->transform(), "draft"));
  EXPECT_FALSE(Active(&CellOf(p, 1)->transform(), "draft"));
  EXPECT_EQ(p->sectionListView()->GetShownItemByItemIndex(7)->ItemPrefabName(), "ItemBlueprint1");
  EXPECT_NEAR(p->sectionListView()->GetShownItemByItemIndex(4)->CachedRectTransform()->rect().width, 276, 0.01f);

  // Taps: the programming page of an unfinished work's section, the preview of a finished one.
  RecordingWindow* pages = RecordWebPages();
  unfinished->OnItemClick();
  CellOf(p, 3)->OnItemClick();
  ASSERT_EQ(pages->params.size(), 2u);
  auto ide = PageOf(pages->params[0]);
  ASSERT_TRUE(ide);
  // An unfinished work is opened by its section's id, while the preview of a finished one goes by
  // the work's id.
  EXPECT_EQ(ide->m_params, (std::vector<std::string>{kIdeUrl, "sectionId", "79012", "worksType", "1", "token", token_}));
  EXPECT_FALSE(ide->isProtrait);
  EXPECT_FALSE(ide->isNeedNav);
  EXPECT_TRUE(ide->isCombinParams);
  auto preview = PageOf(pages->params[1]);
  EXPECT_EQ(preview->m_params,
            (std::vector<std::string>{kPreviewUrl, "workId", std::to_string(d), "worksType", "1", "token", token_}));

  // Entry 9 begins the fourth row, which need not be on show yet.
  p->sectionListView()->MovePanelToItemIndex(9);
  host().Step(2);
  ASSERT_NE(CellOf(p, 9), nullptr);
  EXPECT_EQ(p->sectionListView()->GetShownItemByItemIndex(9)->ItemPrefabName(), "ItemBlueprint3");
  CellOf(p, 9)->OnItemClick();
  EXPECT_EQ(LastToast(), "作业还未完成呦，快去完成作业吧！");

  // The lesson that has not begun tells its start time.
  Select([&] { p->OnLessonClick(1); });
  // A lesson not begun gives one explaining cell without fillers, and its workId holds a marker
  // instead of an id.
  ASSERT_EQ(p->entries().size(), 1u);
  host().Step(2);
  DIYClassinItem* later = CellOf(p, 0);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->data()->workId, kNotBegun);
  auto* start = later->transform().Find("startTime")->sceneObject().GetComponent<engine::Text>();
  // Month and day have no leading zeros. The distant year keeps the lesson in the future whenever
  // the test runs.
  EXPECT_EQ(start->text(), "2099/9/1 18:00");
  later->OnItemClick();
  EXPECT_EQ(LastToast(), "开课时间未到，请耐心等待！");

  // A course not bought.
  Select([&] { p->OnCourseClick(IndexOfCourse(p, 791)); });
  host().Step(2);
  // Select has passed, so the homework request goes out even for a course not bought. Its answer
  // becomes a single marker cell.
  ASSERT_EQ(p->entries().size(), 1u);
  ASSERT_NE(CellOf(p, 0), nullptr);
  EXPECT_EQ(CellOf(p, 0)->data()->workId, kNotBought);
  CellOf(p, 0)->OnItemClick();
  EXPECT_EQ(LastToast(), "尚未获得此课程，请购买课程！");
  EXPECT_EQ(pages->params.size(), 2u) << "the explaining cells open nothing";
}

TEST_F(WorksWindowTest, ALaterAnswerWithCoursesFillsTheListsButDoesNotShowThemAgain) {
  // The fault fires once: the first course request gets an answer without courses, and the one
  // after reopening gets the real list.
  peer().faults().Add({kCourses, "body", R"({"code":99999,"msg":""})", 1});
  auto* w = UIManager::ShowWindow<DIYClassinCreateWorksWindow>(DIYClassinCreateWorksWindow::kPath);
  host().Step(3);
  ASSERT_TRUE(PumpUntil([&] { return peer().faults().FiredCount("body") == 1; }));
  ASSERT_TRUE(Settle());
  DIYClassinWorksPanel* p = w->classinWorksPanel();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Active(&p->transform(), "parents/EmptyBlueprint"));
  EXPECT_FALSE(Active(p->courseListView()));
  EXPECT_FALSE(Active(p->lessonListView()));
  EXPECT_FALSE(Active(p->sectionListView()));
  // With no course to select the chain stops at its first link.
  EXPECT_EQ(Sent(kLessons), 0u);

  // Closing and showing again is what asks for the courses a second time. The window is kept while
  // hidden, so p stays valid.
  UIManager::Singleton().OnEscPress();
  host().Step(2);
  OpenWindow();
  EXPECT_FALSE(p->courses().empty());
  EXPECT_FALSE(p->entries().empty()) << "the chain runs on to the homework";
  // Filling the lists and showing them are separate: the data is there, yet the empty view stays
  // and the lists remain hidden.
  EXPECT_TRUE(Active(&p->transform(), "parents/EmptyBlueprint"));
  EXPECT_FALSE(Active(p->courseListView()));
  EXPECT_FALSE(Active(p->lessonListView()));
  EXPECT_FALSE(Active(p->sectionListView()));
}

TEST_F(WorksWindowTest, TheBackKeyClosesOnceAndTheTabsSwitchPanels) {
  // Loaded first, because closing the window is to start the home music.
  LoadMusic();
  DIYClassinCreateWorksWindow* w = OpenWindow();
  DIYClassinWorksPanel* p = w->classinWorksPanel();
  ASSERT_NE(p, nullptr);
  int backs = 0;
  // The handler holds backs by reference, so the counter must live as long as the window may still
  // call it.
  w->onToBackAction().Add(Delegate<WWindow*>([&backs](WWindow*) { ++backs; }));
  // Silent at first, so the home music found after the back key was started by closing.
  ASSERT_FALSE(AudioManager::Singleton()->IsPlay("game_start_main_bg"));
  int musicEnded = 0;
  // Another music with an end callback, to tell a stop from a natural end: the stop must leave
  // musicEnded at 0.
  ASSERT_NE(AudioManager::Singleton()->Play("Sound/Music/game_start_plot_bg", true, false, [&] { ++musicEnded; }, false, 0),
            nullptr);
  UIManager::Singleton().OnEscPress();
  host().Step(2);
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(AudioManager::Singleton()->IsPlay("game_start_plot_bg")) << "every music stopped";
  EXPECT_EQ(musicEnded, 0) << "without its end callback";
  EXPECT_TRUE(AudioManager::Singleton()->IsPlay("game_start_main_bg")) << "the home music";
  EXPECT_FALSE(w->sceneObject().activeSelf());
  EXPECT_FALSE(w->classinTab()->isOn()) << "hiding turns the homework tab off";
  EXPECT_FALSE(p->sceneObject().activeSelf());

  // Each opening starts on the homework tab and asks for the courses again.
  const size_t courses = Sent(kCourses);
  OpenWindow();
  EXPECT_TRUE(w->classinTab()->isOn());
  EXPECT_EQ(Sent(kCourses), courses + 1);
  EXPECT_TRUE(p->sceneObject().activeSelf());
  w->createTab()->set_isOn(true);
  host().Step(2);
  EXPECT_FALSE(w->classinTab()->isOn()) << "the tabs exclude each other";
  EXPECT_FALSE(p->sceneObject().activeSelf());

  // The created works refresh when the child comes back from a web page, not while the homework tab is shown.
  auto* created = dynamic_cast<DIYCreateWorksPanel*>(w->createWorksPanel());
  ASSERT_NE(created, nullptr);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(created->sceneObject().activeSelf());
  // Taken after the settle, so the requests the panel sent on being shown are not mistaken for the
  // refresh.
  size_t counts = Sent(kCounts);
  GlobalEvent::OnBackToAppEvent.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCounts), counts + 1);
  w->classinTab()->set_isOn(true);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(created->sceneObject().activeSelf());
  // Counted afresh after the tab change, so the comparison covers the event alone.
  counts = Sent(kCounts);
  GlobalEvent::OnBackToAppEvent.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCounts), counts);
}

// A page opened over the window closes: the back stack gives the window back
// over the window it was opened from, on the tab it showed, without asking again.
TEST_F(WorksWindowTest, APageClosedOverTheCreatedTabLeavesTheWindowOnTopOnThatTab) {
  // A real page window is opened here instead of the recorder, so its types have to be registered
  // first.
  Web::RegisterTypes();
  WWindow* beneath = UIManager::ShowWindow("Kelmarks/UI/Test/UITestWindowA");  // a stacked window, as the course hub
  ASSERT_NE(beneath, nullptr);
  host().Advance(1);
  DIYClassinCreateWorksWindow* w = OpenWindow();
  w->createTab()->set_isOn(true);
  ASSERT_TRUE(Settle());
  const size_t courses = Sent(kCourses);
  auto page = std::make_shared<WebUrlParam>();
  page->m_params = {kPreviewUrl, "workId", "1", "worksType", "1", "token", token_};
  auto* pageWindow = UIManager::ShowWindow<Web::WebUrlPanel>(Web::WebUrlPanel::kPath, page);
  ASSERT_NE(pageWindow, nullptr);
  host().Step(2);
  pageWindow->OnExitClick();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(w->activeInHierarchy());
  // Being active does not tell which window is in front; the higher sibling index does, as later
  // siblings are drawn on top.
  EXPECT_GT(w->transform().GetSiblingIndex(), beneath->transform().GetSiblingIndex()) << "drawn over the window beneath";
  EXPECT_TRUE(w->createTab()->isOn());
  EXPECT_FALSE(w->classinTab()->isOn());
  // A fresh opening would ask for the courses and start on the homework tab. An unchanged count
  // shows that the window was given back as it was.
  EXPECT_EQ(Sent(kCourses), courses);
}

}  // namespace
}  // namespace Client::test
