// The request catalogue's works community, works management, courses and
// daily prompts against the local test peer, and against its faults.

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "core/utils/AES.h"
#include "core/utils/LocalDateTime.h"
#include "course/CoursePromptsRoad.h"
#include "net/messages/CourseMessages.h"
#include "net/messages/WorksMessages.h"

namespace Client::test {
namespace {

// 2026-12-28 16:30 UTC: already 2026-12-29 00:30 at UTC+8.
constexpr int64_t kNowUtc = 1798475400000;
// 86,400,000 ms, taken off kNowUtc to get the day before, 2026-12-27 in UTC.
constexpr int64_t kDayMs = 24 * 3600 * 1000;

// The data holders, flags and prompt queue are global and outlive a test, so the fixture resets
// them before each test and clears the flags and the draft id again after it. The base SetUp runs
// first and the base TearDown last, which keeps this work inside the base fixture's lifetime.
class WorksCatalogueTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ResetWorks();
  }
  // The works and course holders, the draft id, the flags and the prompts as at the start.
  static void ResetWorks() {
    auto& works = GameData::DIYClassData();
    // The lists start as null, so one that is filled later can only come from a request the test
    // itself made.
    works.set_BannerData(nullptr);
    works.set_PopularListData(nullptr);
    works.set_TopNewListData(nullptr);
    works.set_TopPraiseRankListData(nullptr);
    works.set_CreationListData(nullptr);
    works.set_MyWorksData(nullptr);
    // These two start as empty records, not null, so a handler that clears them leaves a change
    // that can be seen.
    GameData::set_GetConfData(std::make_shared<GetConfData>());
    GameData::set_GetSectionListData(std::make_shared<GetSectionListData>());
    Global::FreeStyleWorkID = -1;
    // Each flag lets one request a login through. Left set by an earlier test, it would make
    // ReqRemind or ReqGetConf send nothing.
    CommonNetRequest::Singleton().IsInitRemind = false;
    CommonNetRequest::Singleton().IsInitConfShow = false;
    PromptManager::Singleton().Init();
  }
  void TearDown() override {
    CommonNetRequest::Singleton().IsInitRemind = false;
    CommonNetRequest::Singleton().IsInitConfShow = false;
    Global::FreeStyleWorkID = -1;
    CatalogueTest::TearDown();
  }
  engine::ManualClock& Clock() { return *host().engine().manualClock(); }
  // Runs the queued prompts one after another, as each prompt window does when it goes back.
  void RunPrompts() {
    while (PromptManager::Singleton().GameCount() > 0) PromptManager::Singleton().DoNext();
  }
  // Formats the instant as its UTC date, whatever offset the clock has: kNowUtc gives "20261228".
  // The tests use it to build mark keys for a chosen day.
  static std::string UtcDate(int64_t utcMillis) {
    return LocalTime::Format(LocalDateTime{utcMillis}, "yyyyMMdd");
  }
};

// One operation with a counting callback, the path it sends to and whether its answer was stored.
struct Operation {
  const char* name;
  const char* path;
  // The callback keeps a reference to the counter and may run during later pumping, so the counter
  // must live until the requests have settled.
  std::function<void(int& calls)> run;
  // Looks at the shared holder when it is called, so it can be asked before or after the answer
  // arrives.
  std::function<bool()> stored;
};

std::vector<Operation> WorksOperations() {
  // The lambdas copy these pointers to global objects, not references to locals, so they stay
  // valid after the function returns. The list calls take a row count and the last row already
  // seen: (2, 1) asks for two rows after row 1, so the first one has rank 2.
  CommonNetRequest* c = &CommonNetRequest::Singleton();
  GameDIYClassData* works = &GameData::DIYClassData();
  return {
      {"banners", "/api3/advertPut/getRecommendList", [c](int& n) { c->ReqWCBannerListData([&n] { ++n; }); },
       [works] { return works->BannerData() && works->BannerData()->size() == 2; }},
      {"popular", "/api3/display/getPopWork", [c](int& n) { c->ReqPopularListData(3, 0, [&n] { ++n; }); },
       [works] { return works->PopularListData() && works->PopularListData()->size() == 3; }},
      {"newest", "/api3/display/getNewRank", [c](int& n) { c->ReqTopNewListData(4, 0, [&n] { ++n; }); },
       [works] { return works->TopNewListData() && works->TopNewListData()->size() == 4; }},
      {"most praised", "/api3/display/getPraiseRank", [c](int& n) { c->ReqTopPraiseRankListData(2, 1, [&n] { ++n; }); },
       [works] { return works->TopPraiseRankListData() && works->TopPraiseRankListData()->size() == 2; }},
      {"creation courses", "/api/course/creationList", [c](int& n) { c->ReqCreationList([&n] { ++n; }); },
       [works] { return works->CreationListData() && Items(works->CreationListData()->data).size() == 4; }},
      {"my works", "/api/works/myWorks", [c](int& n) { c->ReqMyWorks([&n] { ++n; }, -1); },
       [works] { return works->MyWorksData() && Items(works->MyWorksData()->data).size() == 2; }},
  };
}

TEST_F(WorksCatalogueTest, EachWorksListIsStoredThenCalledBackOnce) {
  StoreLogin();
  for (const Operation& op : WorksOperations()) {
    SCOPED_TRACE(op.name);
    int calls = 0;
    op.run(calls);
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; })) << host().log().Dump();
    // Checked as soon as the callback has been seen and before Settle, because a caller reads the
    // holder from its callback and the data must already be there.
    EXPECT_TRUE(op.stored());
    ASSERT_TRUE(Settle());
    // Counted again after Settle, so a second, late callback would show up as 2.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Sent(op.path), 1u);
  }
  // The newest first, ranked from the row after lastRow; the most praised from row 2 on.
  auto& works = GameData::DIYClassData();
  EXPECT_EQ((*works.TopNewListData())[0]->workName, "雪人");
  EXPECT_EQ((*works.TopPraiseRankListData())[0]->rank, "2");
  EXPECT_EQ(Items(works.MyWorksData()->data)[0]->WorksName, "迷宫探险");
  EXPECT_EQ(GameData::DIYClassData().GetMyWorksMinWorkId(), 1);
}

TEST_F(WorksCatalogueTest, TheLongerListsGoToTheCallerAndNothingIsStored) {
  StoreLogin();
  CommonNetRequest::WorkList got;
  int calls = 0;
  CommonNetRequest::Singleton().ReqMoreWorksDataByType(WorkType::LATEST, [&](const CommonNetRequest::WorkList& list) {
    got = list;
    ++calls;
  });
  // The log carries both the name and the number of the work type, and the request sends that
  // number as text.
  EXPECT_TRUE(Logged("workType = LATEST   2"));
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->size(), 4u) << "the published works of both accounts";
  EXPECT_EQ((*got)[0]->workName, "雪人");
  EXPECT_EQ(*peer().journal().For("/api/coding/getWorksMore")[0].First("workType"), "2");
  // This list is also ordered newest first, but it goes to the callback alone and the holder for
  // the newest works stays null.
  EXPECT_EQ(GameData::DIYClassData().TopNewListData(), nullptr);
}

TEST_F(WorksCatalogueTest, PraiseTogglesAndPassesTheNewState) {
  StoreLogin();
  // Looked up by name, so the test does not depend on the order in which the works were inserted.
  const int64_t garden = peer::Database::Int(peer().db().Query("SELECT id FROM work WHERE name = '花园'")[0]["id"]);
  std::vector<int32_t> states;
  for (int i = 0; i < 2; ++i) {
    CommonNetRequest::Singleton().ReqWorkPraise(static_cast<int32_t>(garden), [&](int32_t s) { states.push_back(s); });
    // The next request goes out only after this answer is in, so the two toggles cannot overlap
    // and must give 1, then 0.
    ASSERT_TRUE(PumpUntil([&] { return states.size() == static_cast<size_t>(i + 1); })) << host().log().Dump();
  }
  EXPECT_EQ(states, (std::vector<int32_t>{1, 0}));
  // An answer without its praise record: no callback.
  peer().faults().Add({"/api/coding/workPraise", "body", R"({"code":99999})", 1});
  CommonNetRequest::Singleton().ReqWorkPraise(static_cast<int32_t>(garden), [&](int32_t s) { states.push_back(s); });
  // No callback is expected, so there is no condition to pump for; Settle lets the answer arrive
  // before the count is checked.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(states.size(), 2u);
}

TEST_F(WorksCatalogueTest, TheFreeCreationDraftIdChangesOnlyOnSuccess) {
  StoreLogin();
  CommonNetRequest::Singleton().ReqFreeStyleWorkID();
  // The fixture left the id at -1, so a positive value can only be the draft from the answer.
  ASSERT_TRUE(PumpUntil([&] { return Global::FreeStyleWorkID > 0; })) << host().log().Dump();
  const int32_t draft = Global::FreeStyleWorkID;
  EXPECT_EQ(*peer().journal().For("/api3/homework/getFreeWorkDraft")[0].First("worksType"), "2");
  CommonNetRequest::Singleton().ReqFreeStyleWorkID();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Global::FreeStyleWorkID, draft) << "the same draft again";
  // A marker for the id that differs from the 5 in the refused answer. One body has a draft under
  // a code other than 99999, the other has the success code but no draft, and neither may touch
  // the 77.
  Global::FreeStyleWorkID = 77;
  for (const char* body : {R"({"code":10002,"msg":"x","data":{"workId":5}})", R"({"code":99999})"}) {
    SCOPED_TRACE(body);
    peer().faults().Add({"/api3/homework/getFreeWorkDraft", "body", body, 1});
    CommonNetRequest::Singleton().ReqFreeStyleWorkID();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Global::FreeStyleWorkID, 77);
  }
}

TEST_F(WorksCatalogueTest, WorksManagementRunsItsActionsAndGoH5ClientDoesNothing) {
  StoreLogin();
  const int32_t maze =
      static_cast<int32_t>(peer::Database::Int(peer().db().Query("SELECT id FROM work WHERE name = '迷宫探险'")[0]["id"]));
  int calls = 0;
  // Both requests are sent without waiting in between, so the test waits for the total of two
  // callbacks and does not depend on which answer comes first.
  CommonNetRequest::Singleton().ReqWorksStatus([&] { ++calls; }, maze, 1);
  CommonNetRequest::Singleton().ReqWorksModify([&] { ++calls; }, maze, "新名字", "说明");
  ASSERT_TRUE(PumpUntil([&] { return calls == 2; })) << host().log().Dump();
  // Read back from the peer's database, because the callbacks alone do not prove that the name,
  // comment and state were saved.
  auto row = peer().db().Query("SELECT name, comment, show_state FROM work WHERE id = ?", {int64_t{maze}})[0];
  EXPECT_EQ(peer::Database::Text(row["name"]), "新名字");
  EXPECT_EQ(peer::Database::Text(row["comment"]), "说明");
  EXPECT_EQ(peer::Database::Int(row["show_state"]), 1);
  // Another account's work: refused, no action.
  const int32_t garden =
      static_cast<int32_t>(peer::Database::Int(peer().db().Query("SELECT id FROM work WHERE name = '花园'")[0]["id"]));
  CommonNetRequest::Singleton().ReqWorksStatus([&] { ++calls; }, garden, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(calls, 2);

  // Everything the peer has received so far. An equal count at the end shows that neither call
  // below sent a request.
  const size_t seen = peer().journal().all().size();
  CommonNetRequest::Singleton().GoH5Client("https://example.invalid/page");
  bool ran = false;
  CommonNetRequest::Singleton().REQCourseInfo(true, [&] { ran = true; });
  ASSERT_TRUE(Settle());
  // A few more steps give work put off to a later frame a chance to run before the checks.
  host().Step(5);
  EXPECT_EQ(peer().journal().all().size(), seen) << "neither sends anything";
  EXPECT_FALSE(ran);
}

TEST_F(WorksCatalogueTest, RemindersOnceALoginEachNotMarkedTodayInListOrder) {
  StoreLogin();
  // The clock is set before any key is built, because the mark keys contain the current date.
  Clock().SetWallClock(kNowUtc);
  RecordingWindow* remind = Record(CoursePromptsRoad::kCommonRemindPanel);
  ASSERT_NE(remind, nullptr);
  // The key is "1", "Remind", the UTC date 20261228 and the reminder id 2, joined without
  // separators.
  EXPECT_EQ(CommonNetRequest::RemindMarkKey(2), "1Remind202612282");
  // Reminder 2 is marked for today and must be left out. Reminder 3 has only yesterday's mark,
  // which no longer counts, so 1 and 3 remain.
  PrefsSystem::Singleton().SetInt(CommonNetRequest::RemindMarkKey(2), 1, false);
  PrefsSystem::Singleton().SetInt("1Remind" + UtcDate(kNowUtc - kDayMs) + "3", 1, false);  // yesterday's mark
  auto& catalogue = CommonNetRequest::Singleton();
  catalogue.ReqRemind();
  // The second call comes before the first answer, so the flag must already be set when the
  // request is sent; the peer sees one request.
  catalogue.ReqRemind();
  ASSERT_TRUE(PumpUntil([&] { return PromptManager::Singleton().GameCount() == 2; })) << host().log().Dump();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api3/advertPut/getRemindList"), 1u);
  // The windows get their parameters only when the queue is run, so nothing is recorded before
  // this.
  RunPrompts();
  ASSERT_EQ(remind->params.size(), 2u);
  std::vector<int32_t> ids;
  // The cast needs the exact type that was stored, a shared_ptr to RemindListData, and throws for
  // any other.
  for (auto& p : remind->params) ids.push_back(std::any_cast<std::shared_ptr<RemindListData>>(p)->id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));

  // Logout clears the flag (as the settings window does); the next login asks again.
  catalogue.IsInitRemind = false;
  StoreLogin();
  catalogue.ReqRemind();
  ASSERT_TRUE(Settle());
  // Counts from the start of the test: one request from each of the two logins.
  EXPECT_EQ(Sent("/api3/advertPut/getRemindList"), 2u);
  // A failed request is not asked again in the same login.
  catalogue.IsInitRemind = false;
  // Empties the queue of the prompts from the second login, so that a count of 0 below speaks for
  // the failed request alone.
  PromptManager::Singleton().Init();
  peer().faults().Add({"/api3/advertPut/getRemindList", "status", "500", 1});
  catalogue.ReqRemind();
  ASSERT_TRUE(Settle());
  catalogue.ReqRemind();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PromptManager::Singleton().GameCount(), 0u);
  // A failure does not put the flag back, so the reminders stay off until something clears it.
  EXPECT_TRUE(catalogue.IsInitRemind);
}

TEST_F(WorksCatalogueTest, TheHolidayMarkComparesTheUtcDate) {
  StoreLogin();
  Clock().SetWallClock(kNowUtc);
  Clock().SetUtcOffset(8 * 3600);  // the device's date is already 2026-12-29
  RecordingWindow* holiday = Record(CoursePromptsRoad::kCommonHolidayPanel);
  ASSERT_NE(holiday, nullptr);
  // The mark still uses the UTC date 20261228, although the device, eight hours ahead, is already
  // at 20261229.
  EXPECT_EQ(CommonNetRequest::HolidayMarkKey(901), "120261228901");
  struct Case {
    std::string markedDate;  // empty: no mark
    bool shown;
  };
  // Only a mark for the UTC date hides the prompt. Yesterday's mark does not, and neither does one
  // for the device's own date.
  for (const Case& c : {Case{"", true}, Case{UtcDate(kNowUtc - kDayMs), true}, Case{"20261229", true},
                        Case{UtcDate(kNowUtc), false}}) {
    SCOPED_TRACE(c.markedDate);
    // Writes all three possible marks in every round, 1 for the chosen date and 0 for the others,
    // so no mark carries over from the round before. With an empty date all three are 0.
    for (const std::string& d : {UtcDate(kNowUtc - kDayMs), std::string("20261229"), UtcDate(kNowUtc)})
      PrefsSystem::Singleton().SetInt("1" + d + "901", d == c.markedDate ? 1 : 0, false);
    holiday->params.clear();
    PromptManager::Singleton().Init();
    CommonNetRequest::Singleton().IsInitConfShow = false;
    CommonNetRequest::Singleton().ReqGetConf();
    CommonNetRequest::Singleton().ReqGetConf();
    // Waits for the lesson id, because in the first round the holder already contains an empty
    // record and a null check alone would pass at once.
    ASSERT_TRUE(PumpUntil([&] { return GameData::GetConfData() && GameData::GetConfData()->lessonId == 901; }))
        << host().log().Dump();
    ASSERT_TRUE(Settle());
    RunPrompts();
    ASSERT_EQ(holiday->params.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      // Compares the pointers: the window receives the very record that is stored, not a copy.
      EXPECT_EQ(std::any_cast<std::shared_ptr<GetConfData>>(holiday->params[0]), GameData::GetConfData());
    }
    // Without this the next round's wait would be met by the old record, before the new answer has
    // arrived.
    GameData::set_GetConfData(nullptr);
  }
  // Four rounds with two calls each make eight calls but only four requests.
  EXPECT_EQ(Sent("/api3/featurette/getConf"), 4u) << "one request a login";

  // Without data the holiday record is cleared and nothing is queued.
  GameData::set_GetConfData(std::make_shared<GetConfData>());
  CommonNetRequest::Singleton().IsInitConfShow = false;
  peer().faults().Add({"/api3/featurette/getConf", "body", R"({"code":99999,"msg":""})", 1});
  CommonNetRequest::Singleton().ReqGetConf();
  // The holder was given an empty record just above, so null here means that the handler cleared
  // it.
  ASSERT_TRUE(PumpUntil([&] { return GameData::GetConfData() == nullptr; }));
  EXPECT_EQ(PromptManager::Singleton().GameCount(), 0u);
}

TEST_F(WorksCatalogueTest, HolidaySectionsAndTheZeroBasisCoursePrompt) {
  StoreLogin();
  std::shared_ptr<GetSectionListData> got;
  int calls = 0;
  CommonNetRequest::Singleton().ReqGetSectionList(901, [&](const std::shared_ptr<GetSectionListData>& d) {
    got = d;
    ++calls;
  });
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; })) << host().log().Dump();
  // The callback is handed the same object that is stored, so a change made through one is seen
  // through the other.
  EXPECT_EQ(got, GameData::GetSectionListData());
  ASSERT_EQ(Items(got->sections).size(), 3u);
  EXPECT_EQ(got->lessonName, "寒假特训");
  // The address is held encrypted in the record and must be decrypted before use; only then does
  // it point at the peer's file.
  EXPECT_EQ(AES::Decrypt(Items(got->sections)[0]->videoUrl2), peer().root() + "/files/video/lesson-a.mp4");
  // Without data: none stored, nothing called.
  peer().faults().Add({"/api3/featurette/getSectionList", "body", R"({"code":99999})", 1});
  CommonNetRequest::Singleton().ReqGetSectionList(901, [&](const std::shared_ptr<GetSectionListData>&) { ++calls; });
  ASSERT_TRUE(PumpUntil([&] { return GameData::GetSectionListData() == nullptr; }));
  ASSERT_TRUE(Settle());
  // The answer without data clears the stored sections but runs no callback, so the count stays at
  // 1.
  EXPECT_EQ(calls, 1);

  // The zero-basis course prompt only for a player who bought nothing.
  RecordingWindow* zero = Record(CoursePromptsRoad::kZoreCoursePanel);
  ASSERT_NE(zero, nullptr);
  // The buyer has to come first. In the other order the prompt queued for the non-buyer would
  // still be waiting, and the expected count of 0 would fail.
  for (int isBuy : {1, 0}) {
    SCOPED_TRACE(isBuy);
    peer().db().Query("UPDATE account SET is_buy = ? WHERE student_no = ?", {int64_t{isBuy}, std::string(kStudentNo)});
    CommonNetRequest::Singleton().REQCourseInfoForZero();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PromptManager::Singleton().GameCount(), isBuy == 0 ? 1u : 0u);
  }
  RunPrompts();
  EXPECT_EQ(zero->params.size(), 1u);
  EXPECT_TRUE(Opened(CoursePromptsRoad::kZoreCoursePanel));
}

TEST_F(WorksCatalogueTest, UnusableAnswersStoreNothingAndMistypedOnesRunTheirHandlers) {
  StoreLogin();
  CommonNetRequest* c = &CommonNetRequest::Singleton();
  // These two records serve as markers. The checks compare pointers, so both clearing the holder
  // and replacing the record count as a change.
  auto sentinel = std::make_shared<GetConfData>();
  auto sections = std::make_shared<GetSectionListData>();
  std::vector<Operation> ops = WorksOperations();
  ops.push_back({"more", "/api/coding/getWorksMore",
                 [c](int& n) { c->ReqMoreWorksDataByType(WorkType::PRAISE, [&n](const CommonNetRequest::WorkList&) { ++n; }); },
                 [] { return false; }});
  ops.push_back({"praise", "/api/coding/workPraise", [c](int& n) { c->ReqWorkPraise(4, [&n](int32_t) { ++n; }); },
                 [] { return false; }});
  // This request takes no callback, so its only visible effect is the global id moving away from
  // the -1 that ResetWorks sets.
  ops.push_back({"draft", "/api3/homework/getFreeWorkDraft", [c](int&) { c->ReqFreeStyleWorkID(); },
                 [] { return Global::FreeStyleWorkID != -1; }});
  ops.push_back({"status", "/api/works/worksStatus", [c](int& n) { c->ReqWorksStatus([&n] { ++n; }, 2, 1); },
                 [] { return false; }});
  ops.push_back({"holiday", "/api3/featurette/getConf",
                 [c](int&) {
                   c->IsInitConfShow = false;
                   c->ReqGetConf();
                 },
                 [sentinel] { return GameData::GetConfData() != sentinel || PromptManager::Singleton().GameCount() > 0; }});
  ops.push_back({"sections", "/api3/featurette/getSectionList",
                 [c](int& n) { c->ReqGetSectionList(901, [&n](const std::shared_ptr<GetSectionListData>&) { ++n; }); },
                 [sections] { return GameData::GetSectionListData() != sections; }});
  // Also without a callback: a queued prompt is the only sign that the answer was used, so the
  // queue must be empty when the round starts.
  ops.push_back({"reminders", "/api3/advertPut/getRemindList",
                 [c](int&) {
                   c->IsInitRemind = false;
                   c->ReqRemind();
                 },
                 [] { return PromptManager::Singleton().GameCount() > 0; }});
  ops.push_back({"zero-basis", "/api/coding/getUserInfo", [c](int&) { c->REQCourseInfoForZero(); },
                 [] { return PromptManager::Singleton().GameCount() > 0; }});
  struct Fault {
    const char* kind;
    const char* arg;
    bool toast;   // the request layer's failure toast
    bool inPart;  // a success read in part: the handler runs with what was read before
  };
  // The first two bodies are no JSON object at all and are dropped without a toast. The next two
  // have the success code but a wrongly typed data field, so handlers still run. A 500 status and
  // a dropped connection reach the failure toast.
  const std::vector<Fault> faults = {{"body", "not json", false, false},
                                     {"body", "[]", false, false},
                                     {"body", R"({"code":99999,"data":"x","status":1.5})", false, true},
                                     {"body", R"({"code":99999,"data":7,"status":1.5})", false, true},
                                     {"status", "500", true, false},
                                     {"drop", "", true, false}};
  for (const Fault& f : faults) {
    for (const Operation& op : ops) {
      SCOPED_TRACE(std::string(op.name) + " " + f.kind + " " + f.arg);
      // Needed in every round, since an answer read in part may have changed the holders or queued
      // a prompt. The markers are set after it because ResetWorks puts empty records in the same
      // two holders.
      ResetWorks();
      GameData::set_GetConfData(sentinel);
      GameData::set_GetSectionListData(sections);
      peer().faults().Add({op.path, f.kind, f.arg, 1});
      // Toasts add up over the rounds, so a new one is recognised by comparing with the count
      // taken before the request.
      const size_t toasts = ToastTexts().size();
      int calls = 0;
      op.run(calls);
      ASSERT_TRUE(Settle());
      host().Step(3);
      if (f.inPart) {
        // After a partial read some operations call back and others do not, so the round asks only
        // that none calls back twice and leaves the stored state unchecked.
        EXPECT_LE(calls, 1);
      } else {
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(op.stored());
      }
      if (f.toast) {
        EXPECT_GT(ToastTexts().size(), toasts);
      }
    }
  }
}

}  // namespace
}  // namespace Client::test
