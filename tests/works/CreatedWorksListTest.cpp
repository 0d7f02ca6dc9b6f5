// The created works list against the peer: pages of ten in rows of four with
// the pull-up tip row, the four tabs with their counts, the empty state and
// the refresh when the child comes back from a web page.

#include <gtest/gtest.h>

#include "OwnWorksFixture.h"
#include "core/GlobalEvent.h"
#include "works/DIYCreateWorksManageAllItem.h"
#include "works/DIYCreateWorksManageItem.h"
#include "works/DIYCreateWorksPanel.h"

namespace Client::test {
namespace {

using Works::DIYCreateWorksPanel;
using Tab = DIYCreateWorksPanel::Tab;

constexpr const char* kList = "/api3/display/getCreateWorkList";
constexpr const char* kCounts = "/api3/display/getWorkStateCount";

class CreatedWorksListTest : public OwnWorksFixture {
 protected:
  DIYCreateWorksPanel* Open() { return OpenCreatedWorks(); }
  // Rounds the works up to full rows of four, so 10 works give (10 + 3) / 4 = 3 and 8 give 2. Rows
  // count from 0, so this number of works rows is also the index of the tip row below them. Once
  // the list has no further page, no row exists at that index.
  static int TipIndex(DIYCreateWorksPanel* p, Tab tab) {
    return static_cast<int>((p->cachedWorks(tab).size() + 3) / 4);
  }
  // The cards shown in each works row of the tab (rows in sight only).
  static std::vector<int> CardsPerRow(DIYCreateWorksPanel* p, Tab tab) {
    // The result can be shorter than the number of works rows: counting stops at the first row the
    // list has not laid out, or one without the row component. Ten works all in sight give 4, 4,
    // 2.
    std::vector<int> rows;
    engine::LoopListView* list = p->listView(tab);
    for (int i = 0; i < TipIndex(p, tab); ++i) {
      engine::LoopListViewItem* row = list->GetShownItemByItemIndex(i);
      auto* cards = row ? row->sceneObject().GetComponent<Works::DIYCreateWorksManageAllItem>() : nullptr;
      if (!cards) break;
      int shown = 0;
      for (int c = 0; c < 4; ++c) shown += cards->card(c)->sceneObject().activeSelf() ? 1 : 0;
      rows.push_back(shown);
    }
    return rows;
  }
  // Ends a drag that DragPast has begun: DragPast places the list and calls OnDrag, this calls
  // OnEndDrag. What the release does depends on the tip status left by that last OnDrag.
  void Release(DIYCreateWorksPanel* p) { p->OnEndDrag(); }
  std::string Last(const char* path, const char* field) {
    auto sent = peer().journal().For(path);
    return sent.empty() ? "<none>" : sent.back().First(field).value_or("<absent>");
  }
  // Each work keeps the defaults of OwnWork: a finished, unpublished free creation.
  static std::vector<OwnWork> Unpublished(int n) { return std::vector<OwnWork>(static_cast<size_t>(n), OwnWork{}); }
};

TEST_F(CreatedWorksListTest, FirstPagesOfTenAndEightGiveRowsOfFourAndATipRowOnlyWhenMoreMayCome) {
  struct Case {
    int works;
    bool more;
    int rows;
    std::vector<int> cards;
  };
  // Ten works fill the page, so more may follow: three works rows and the tip row make 4, with
  // only two cards in the third. Eight are a short page, which ends the list with two full rows
  // and no tip row.
  for (const Case& c : {Case{10, true, 4, {4, 4, 2}}, Case{8, false, 2, {4, 4}}}) {
    SCOPED_TRACE(c.works);
    SignInWith(Unpublished(c.works));
    DIYCreateWorksPanel* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cachedWorks(Tab::All).size(), static_cast<size_t>(c.works));
    EXPECT_EQ(p->hasNextData(Tab::All), c.more);
    EXPECT_EQ(p->listView(Tab::All)->ItemTotalCount(), c.rows);
    EXPECT_EQ(CardsPerRow(p, Tab::All), c.cards);
    EXPECT_EQ(Last(kList, "num"), "10");
    EXPECT_EQ(Last(kList, "showState"), "2");
    EXPECT_EQ(Last(kList, "lastId"), "0");
    // The panel goes and the host steps once before the next case signs in a new account and opens
    // a panel of its own.
    engine::Destroy(p->sceneObject());
    host().Step(1);
  }
}

TEST_F(CreatedWorksListTest, APullOfFiftyUnitsShowsTheTipAndReleasingItLoadsThePageAfterTheLastWork) {
  DIYCreateWorksPanel* p = Open();  // 202600001: more than ten works of every kind
  ASSERT_TRUE(p);
  engine::LoopListView* list = p->listView(Tab::All);
  ASSERT_EQ(p->cachedWorks(Tab::All).size(), 10u);
  const int tip = TipIndex(p, Tab::All);

  // 49 and 50 lie on either side of the threshold, which itself counts as pulled far enough.
  DragPast(p, list, tip, 49);
  EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None);
  EXPECT_EQ(TipText(list, tip), "");
  DragPast(p, list, tip, 50);
  EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::WaitRelease);
  EXPECT_EQ(TipText(list, tip), Works::kReleaseToLoadText);
  // The pointer is read again after the release below, so the tip row has to keep the same item
  // while the list is moved about.
  auto* tipItem = list->GetShownItemByItemIndex(tip)->sceneObject().GetComponent<DragItem>();
  EXPECT_TRUE(tipItem->mArrow->activeSelf());
  EXPECT_FALSE(tipItem->mWaitingIcon->activeSelf());
  // Pushed back below 50: hidden again, and letting go there asks nothing.
  DragPast(p, list, tip, 20);
  EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None);
  EXPECT_EQ(TipText(list, tip), "");
  const size_t asked = Sent(kList);
  Release(p);
  EXPECT_EQ(Sent(kList), asked);

  DragPast(p, list, tip, 80);
  Release(p);
  // The waiting state is checked before Settle, because the arriving answer sets the status back
  // to None.
  EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::WaitLoad);
  EXPECT_EQ(TipText(list, tip), Works::kLoadingText);
  EXPECT_TRUE(tipItem->mWaitingIcon->activeSelf());
  EXPECT_FALSE(tipItem->mArrow->activeSelf());
  // Taken before the answer is in. Afterwards back() would be the last work of the second page and
  // no longer the id the request carried.
  const int lastId = p->cachedWorks(Tab::All).back()->workId;
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Last(kList, "lastId"), std::to_string(lastId));
  EXPECT_EQ(Last(kList, "showState"), "2");
  EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None);
  EXPECT_EQ(p->cachedWorks(Tab::All).size(), 20u);
  // The second page is full as well, so the tip row stays: 20 works in five rows, plus one.
  EXPECT_EQ(list->ItemTotalCount(), 6) << "five works rows and the tip row";
  // The ids fall down the list, so the first work of the new page lies below the last one of the
  // page before it.
  EXPECT_LT(p->cachedWorks(Tab::All)[10]->workId, lastId);
}

TEST_F(CreatedWorksListTest, ThePublishedAndDraftTabsPullTheirOwnListWithTheirShowState) {
  DIYCreateWorksPanel* p = Open();
  ASSERT_TRUE(p);
  for (auto [tab, state] : {std::pair{Tab::Published, "1"}, std::pair{Tab::Drafts, "3"}}) {
    SCOPED_TRACE(state);
    const int count = tab == Tab::Published ? p->mPublishCount : p->mCraftCount;
    // A count between 11 and 19 makes the first page full and the second one short. With 11 works,
    // the pull brings just one more and the tip row goes.
    ASSERT_GT(count, 10);
    ASSERT_LT(count, 20);
    // Switching the toggle is what asks for the tab's first page; the panel is not shown again.
    p->toggle(tab)->set_isOn(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Last(kList, "showState"), state);
    EXPECT_EQ(Last(kList, "lastId"), "0");
    EXPECT_TRUE(p->listView(tab)->sceneObject().activeSelf());
    EXPECT_FALSE(p->listView(Tab::All)->sceneObject().activeSelf());
    ASSERT_EQ(p->cachedWorks(tab).size(), 10u);
    // The expected value turns with the tab: each published work must be finished and shown, and
    // no draft may be both.
    for (const auto& w : p->cachedWorks(tab)) EXPECT_EQ(w->status == 1 && w->showState == 1, tab == Tab::Published);
    const int tip = TipIndex(p, tab);
    DragPast(p, p->listView(tab), tip, 60);
    Release(p);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Last(kList, "showState"), state);
    // The second page is appended, so index 9 is still the last work of the first page, whose id
    // the pull has to send.
    EXPECT_EQ(Last(kList, "lastId"), std::to_string(p->cachedWorks(tab)[9]->workId));
    EXPECT_EQ(p->cachedWorks(tab).size(), static_cast<size_t>(count)) << "the short page ends the list";
    EXPECT_FALSE(p->hasNextData(tab));
    EXPECT_EQ(p->listView(tab)->ItemTotalCount(), (count + 3) / 4);
    EXPECT_EQ(p->cachedWorks(Tab::All).size(), 10u) << "the all tab kept its rows";
  }
}

TEST_F(CreatedWorksListTest, ExactlyTenWorksLoadAnEmptyPageAndTheTipRowGoes) {
  // A full page cannot tell whether anything follows, so ten works still promise more until the
  // empty second page proves otherwise. The works take rows 0 to 2, which puts the tip row at
  // index 3.
  SignInWith(Unpublished(10));
  DIYCreateWorksPanel* p = Open();
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->hasNextData(Tab::All));
  DragPast(p, p->listView(Tab::All), 3, 50);
  Release(p);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(p->hasNextData(Tab::All));
  EXPECT_EQ(p->cachedWorks(Tab::All).size(), 10u);
  EXPECT_EQ(p->listView(Tab::All)->ItemTotalCount(), 3);
  EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None);
  // No tip row, no more pulls.
  const size_t asked = Sent(kList);
  DragPast(p, p->listView(Tab::All), 2, 80);
  Release(p);
  EXPECT_EQ(Sent(kList), asked);
}

TEST_F(CreatedWorksListTest, AFailedOrRefusedFurtherPageHidesTheTipKeepsTheRowsAndTheNextPullAsksAgain) {
  // The two ways a page can fail: the HTTP status is an error, or the request goes through and the
  // body carries a refusing code.
  for (const char* kind : {"status", "body"}) {
    SCOPED_TRACE(kind);
    DIYCreateWorksPanel* p = Open();
    ASSERT_TRUE(p);
    engine::LoopListView* list = p->listView(Tab::All);
    const int tip = TipIndex(p, Tab::All);
    // Added after Open, so the first page loads undisturbed and the pull meets the failure. The
    // pull after that is answered normally.
    peer().faults().Add({kList, kind, std::string(kind) == "status" ? "500" : R"({"code":40002,"msg":"参数错误"})", 1});
    DragPast(p, list, tip, 60);
    Release(p);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None) << "no longer waiting for the page";
    EXPECT_EQ(TipText(list, tip), "");
    EXPECT_EQ(p->cachedWorks(Tab::All).size(), 10u);
    EXPECT_EQ(list->ItemTotalCount(), 4);
    EXPECT_TRUE(p->hasNextData(Tab::All));

    // The same tip index still holds, since the failed page left the three works rows and the tip
    // row in place.
    DragPast(p, list, tip, 60);
    Release(p);
    EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::WaitLoad);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(p->cachedWorks(Tab::All).size(), 20u);
    EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None);
    engine::Destroy(p->sceneObject());
    host().Step(1);
  }
}

TEST_F(CreatedWorksListTest, TheTabsCarryTheServersCountsAndAChildWithoutWorksSeesTheEmptyState) {
  DIYCreateWorksPanel* p = Open();
  ASSERT_TRUE(p);
  // Captures the variable p by reference, so after p is reassigned below the same helper reads the
  // labels of the new panel.
  auto label = [&](const char* toggle, const char* child) {
    engine::Transform* t = p->transform().Find(std::string("parents/TopPanel/TitleToggleGroud/") + toggle + child);
    auto* text = t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  };
  // Takes the expected number from the database, in the brackets the tab shows, so the test
  // follows the seeded data. The student number is fixed, so it only fits the first half of the
  // test.
  auto count = [&](const char* sql) {
    auto rows = peer().db().Query(std::string("SELECT COUNT(*) AS n FROM work w JOIN account a ON a.id = w.account_id"
                                              " WHERE a.student_no = '202600001' AND w.deleted = 0 AND ") + sql);
    return "[" + std::to_string(peer::Database::Int(rows[0]["n"])) + "]";
  };
  EXPECT_EQ(label("Toggle1", "/Label"), "全部");
  EXPECT_EQ(label("Toggle2", "/Label"), "未发布");
  EXPECT_EQ(label("Toggle2", "/Label/textNum"), count("w.status = 1 AND w.show_state = 0"));
  EXPECT_EQ(label("Toggle3", "/Label"), "已发布");
  EXPECT_EQ(label("Toggle3", "/Label/textNum"), count("w.status = 1 AND w.show_state = 1"));
  EXPECT_EQ(label("Toggle4", "/Label"), "草稿");
  EXPECT_EQ(label("Toggle4", "/Label/textNum"), count("w.status <> 1"));
  EXPECT_FALSE(p->emptyBlueprint()->activeSelf());
  EXPECT_EQ(Last(kCounts, "token"), token_);
  engine::Destroy(p->sceneObject());
  host().Step(1);

  SignInWith({});
  // Noted before the panel opens, because opening it with no works already sends the draft
  // request.
  const size_t drafts = Sent("/api3/homework/getFreeWorkDraft");
  p = Open();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->emptyBlueprint()->activeSelf());
  EXPECT_EQ(Sent("/api3/homework/getFreeWorkDraft"), drafts + 1) << "the empty state asks for the free-creation draft";
  EXPECT_EQ(label("Toggle1", "/Label"), "全部");
  for (const char* t : {"Toggle2", "Toggle3", "Toggle4"}) EXPECT_EQ(label(t, "/Label/textNum"), "[0]");
}

TEST_F(CreatedWorksListTest, ComingBackFromAWebPageRefreshesOnlyWhileThePanelIsShown) {
  DIYCreateWorksPanel* p = Open();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->listensToBackToApp());
  p->Show();  // shown again: still one listener
  // Lets the requests of the second Show finish, so that they are part of the numbers noted next.
  // A listener added twice would then show as two more requests for one event.
  ASSERT_TRUE(Settle());
  size_t counts = Sent(kCounts), lists = Sent(kList);
  GlobalEvent::OnBackToAppEvent.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCounts), counts + 1);
  EXPECT_EQ(Sent(kList), lists + 1) << "the all tab's first page";
  EXPECT_EQ(Last(kList, "showState"), "2");

  p->Hide();  // the homework tab is shown instead
  EXPECT_FALSE(p->listensToBackToApp());
  counts = Sent(kCounts);
  GlobalEvent::OnBackToAppEvent.Invoke();
  // Gives an unwanted request the time to be sent before the count is compared.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCounts), counts);
}

}  // namespace
}  // namespace Client::test
