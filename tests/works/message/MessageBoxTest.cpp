// The message box against the peer (202600001 has 25 new and 25 older praise
// and reviews of the community data), and the review row's cut and expansion.

#include <gtest/gtest.h>

#include "../community/CommunityFixture.h"
#include "engine/ui/FontFace.h"
#include "resource/RBlueprint.h"
#include "works/message/RegisterTypes.h"
#include "works/message/UIMessageMoreLoadItem.h"
#include "works/message/UIMessageNoticePanel.h"
#include "works/message/UIReviewItem.h"

namespace Client::test {
namespace {

using Works::UIMessageNoticePanel;
using Works::UIReviewItem;

// The journal and the fault list both look requests up by these paths. Each test can count what
// was asked and also make the next request to the same path fail, stall or answer something else.
constexpr const char* kNewPraise = "/api3/littleApp/getNewPraiseList";
constexpr const char* kOldPraise = "/api3/littleApp/getPraiseList";
constexpr const char* kNewReviews = "/api3/display/getNewCommentMsgList";
constexpr const char* kOldReviews = "/api3/display/getCommentMsgList";
constexpr const char* kCounts = "/api3/display/getNewMsgNum";

class MessageBoxTest : public CommunityFixture {
 protected:
  void SetUp() override {
    CommunityFixture::SetUp();
    Works::RegisterMessageTypes();
  }
  // Uses EXPECT because a fatal assertion compiles only in a function returning void, so a null
  // window goes back to the caller. Settle() lets the first page arrive, and tests start from a
  // filled list.
  UIMessageNoticePanel* Open() {
    auto* w = UIManager::ShowWindow<UIMessageNoticePanel>(UIMessageNoticePanel::kPath);
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(Settle());
    return w;
  }
  // Pulls the list `distance` units past its end and lets go.
  void Pull(UIMessageNoticePanel* w, float distance) {
    engine::LoopListView* list = w->listView();
    // A failure here leaves only this helper; the calling test carries on with no pull made.
    ASSERT_TRUE(list && list->ListViewInited());
    // The index one past the entries is the tip row, so this brings the end of the list into view.
    // The frame after it runs before the heights are read.
    list->MovePanelToItemIndex(w->mTotalItemCount(), 0);
    host().Step(1);
    const float view = list->viewPort()->rect().height;
    const float content = list->content()->rect().height;
    // The offset at which the list's end meets the bottom of the view is content minus view, or 0
    // when the content is shorter. With a content of 2000, a view of 800 and a distance of 100,
    // the list is put at 1300.
    list->content()->set_anchoredPosition({0, std::max(0.0f, content - view) + distance});
    list->UpdateListView();
    // The handlers are called directly, in the order of a real gesture: the drag sees the distance
    // first, and the release then acts on it.
    w->OnDraging();
    w->OnEndDrag();
  }
  engine::LoopListViewItem* TipRow(UIMessageNoticePanel* w) {
    return w->listView()->GetShownItemByItemIndex(w->mTotalItemCount());
  }
  // The tip row's text: at the index of the entry count, or the list's last row as shown.
  std::string TipText(UIMessageNoticePanel* w, bool lastShown = false) {
    // The list's own count can differ from the panel's entry count, so the last shown row is found
    // from the list alone: 22 items give index 21.
    engine::LoopListViewItem* row =
        lastShown ? w->listView()->GetShownItemByItemIndex(w->listView()->ItemTotalCount() - 1) : TipRow(w);
    auto* tip = row ? row->sceneObject().GetComponent<Works::UIMessageMoreLoadItem>() : nullptr;
    // A missing row and a hidden tip give different strings, so a failed comparison shows which of
    // the two happened.
    if (!tip) return "<no tip row>";
    if (!tip->mRoot->activeSelf()) return "";
    return tip->mText->text();
  }
};

TEST_F(MessageBoxTest, EachPageAddsItsNewRowsADividerAndItsOlderRows) {
  UIMessageNoticePanel* w = Open();
  ASSERT_EQ(w->currentTab(), Works::NOTICEPANELTYPE::GIVEGOOD);
  EXPECT_EQ(Sent(kCounts), 0u) << "the counts come with a tab switch, not with Show";
  // This is a reference to the panel's own list, so the later size checks see the appended pages
  // without fetching it again.
  auto& rows = w->praiseRows();
  // Ten new rows, one divider and ten older rows make 21, which puts the divider at index 10.
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_TRUE(UIMessageNoticePanel::IsDivider(*rows[10]));
  EXPECT_EQ(w->listView()->ItemTotalCount(), 22) << "the tip row is the last row";
  EXPECT_EQ(peer().journal().For(kOldPraise)[0].First("praiseId"), "0");

  // Pulled 99 units: nothing; 100: "Release to Load More", then "Loading ...".
  Pull(w, 99);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  EXPECT_EQ(Sent(kNewPraise), 1u);
  Pull(w, 100);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitLoad);
  EXPECT_EQ(TipText(w), "Loading ...");
  // The older list continues from the id of the last row held before the load, here index 20,
  // while the new list continues by page number. The two requests are therefore checked by
  // different fields.
  const int32_t lastId = rows[20]->PraiseId;
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  EXPECT_EQ(peer().journal().For(kOldPraise)[1].First("praiseId"), std::to_string(lastId));
  EXPECT_EQ(peer().journal().For(kNewPraise)[1].First("pageNum"), "2");
  ASSERT_EQ(rows.size(), 42u);
  // The second page starts at index 21, and its ten new rows put the divider at 31.
  EXPECT_TRUE(UIMessageNoticePanel::IsDivider(*rows[31]));

  Pull(w, 150);
  ASSERT_TRUE(Settle());
  // Page 3: the new ones left (five of the data and the seed's one), a divider, then the older page.
  size_t divider = 42;
  while (divider < rows.size() && !UIMessageNoticePanel::IsDivider(*rows[divider])) ++divider;
  // The search stops at the end of the list when it meets no divider, so this tells a found
  // divider from a search that ran out.
  ASSERT_LT(divider, rows.size());
  // There are 26 new praises, 25 of the data and one of the seed. Two pages of ten leave six, at
  // indices 42 to 47.
  EXPECT_EQ(divider - 42, 6u);
  EXPECT_GT(rows.size(), divider + 1) << "the older page after the divider";
  EXPECT_EQ(w->listView()->ItemTotalCount(), static_cast<int>(rows.size()) + 1);
  // Both counters hold the page to ask next. They start at 1, so three completed loads leave them
  // at 4.
  EXPECT_EQ(w->newPage(), 4);
  EXPECT_EQ(w->oldPage(), 4);
}

TEST_F(MessageBoxTest, APullAfterADividerAsksTheOlderPageWithPraiseIdZero) {
  // An older page that comes empty leaves a divider as the last row (a faulted request is not journalled).
  peer().faults().Add({kOldPraise, "body", R"({"code":99999,"msg":"","data":[]})", 1});
  UIMessageNoticePanel* w = Open();
  ASSERT_TRUE(UIMessageNoticePanel::IsDivider(*w->praiseRows().back()));
  EXPECT_EQ(w->oldPage(), 2) << "an empty list is data";
  Pull(w, 120);
  ASSERT_TRUE(Settle());
  const auto older = peer().journal().For(kOldPraise);
  // The fault was used up by the opening request, so the pull's request is the first one in the
  // journal.
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(older[0].First("praiseId"), "0");
}

TEST_F(MessageBoxTest, EmptyListsAndTheEmptyText) {
  // The reviews tab of a child without reviews: the divider counts as a row.
  UIMessageNoticePanel* w = Open();
  // The window was opened under the other account. The reviews are asked at the tab switch below,
  // after this login, so they are this child's.
  Login("202600002");
  auto* toggle2 = w->transform().Find("Animation/bg/group/Toggle2")->sceneObject().GetComponent<engine::Toggle>();
  toggle2->set_isOn(true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w->currentTab(), Works::NOTICEPANELTYPE::RECIVEW);
  ASSERT_EQ(w->reviewRows().size(), 1u);
  EXPECT_TRUE(UIMessageNoticePanel::IsDivider(*w->reviewRows()[0]));
  auto* numText = w->transform().Find("Animation/bg/NumText");
  EXPECT_FALSE(numText->sceneObject().activeSelf());

  // A failed new page and an empty older one: the empty text.
  peer().faults().Add({kNewReviews, "status", "500", 1});
  // The second toggle is already on, so the test goes through the first one to make the reviews
  // load again. That step asks for praise and leaves the fault waiting for the reviews request.
  auto* toggle1 = w->transform().Find("Animation/bg/group/Toggle1")->sceneObject().GetComponent<engine::Toggle>();
  toggle1->set_isOn(true);
  ASSERT_TRUE(Settle());
  toggle2->set_isOn(true);
  ASSERT_TRUE(Settle());
  // Here not even a divider is added, unlike the successful empty load above, so the list is
  // really empty and the text appears.
  EXPECT_TRUE(w->reviewRows().empty());
  EXPECT_TRUE(numText->sceneObject().activeSelf());
  EXPECT_EQ(numText->sceneObject().GetComponent<engine::Text>()->text(), "还没有老师点评哦！快去创作作品吧！");
  EXPECT_EQ(w->newPage(), 1) << "a failed new page does not advance";
}

TEST_F(MessageBoxTest, BadgesShowTheNewCountsOnATabSwitch) {
  UIMessageNoticePanel* w = Open();
  auto badge = [&](const char* n) -> std::string {
    auto* go = w->transform().Find(std::string("Animation/bg/group/") + n);
    if (!go->sceneObject().activeSelf()) return "hidden";
    return go->Find("NumText")->sceneObject().GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(badge("numImg1"), "hidden");
  EXPECT_EQ(badge("numImg2"), "hidden");
  auto* toggle2 = w->transform().Find("Animation/bg/group/Toggle2")->sceneObject().GetComponent<engine::Toggle>();
  auto* toggle1 = w->transform().Find("Animation/bg/group/Toggle1")->sceneObject().GetComponent<engine::Toggle>();
  // Only the comment count is non-zero, so the "3" below shows which badge it feeds, and the
  // hidden one shows that a count of zero hides its badge.
  peer().faults().Add({kCounts, "body", R"({"code":99999,"msg":"","data":{"praiseNum":0,"commentNum":3}})", 1});
  toggle2->set_isOn(true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(badge("numImg1"), "3");
  EXPECT_EQ(badge("numImg2"), "hidden");
  peer().faults().Add({kCounts, "body", R"({"code":99999,"msg":"","data":{"praiseNum":0,"commentNum":0}})", 1});
  toggle1->set_isOn(true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(badge("numImg1"), "hidden");
  EXPECT_EQ(badge("numImg2"), "hidden");
}

TEST_F(MessageBoxTest, ATabSwitchDuringAPullCompletesBothLoadsIntoTheirOwnLists) {
  UIMessageNoticePanel* w = Open();
  // The delay keeps the praise load open while the tab changes; without it the load could finish
  // before the switch.
  peer().faults().Add({kNewPraise, "delay", "300", 1});
  Pull(w, 120);
  ASSERT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitLoad);
  w->transform().Find("Animation/bg/group/Toggle2")->sceneObject().GetComponent<engine::Toggle>()->set_isOn(true);
  ASSERT_TRUE(Settle());
  // The first 21 rows and the 21 of the pulled page make 42, although the praise tab was no longer
  // the current one when they arrived.
  EXPECT_EQ(w->praiseRows().size(), 42u) << "the praise load appended to the praise list";
  EXPECT_EQ(w->reviewRows().size(), 21u);
  EXPECT_EQ(w->listView()->ItemTotalCount(), 22) << "the reviews are shown";
}

TEST_F(MessageBoxTest, AFailedOlderPageLeavesLoadingUntilALaterLoadCompletes) {
  UIMessageNoticePanel* w = Open();
  const int shownRows = w->listView()->ItemTotalCount();
  // Only the older request fails. The new one of the same pull succeeds, so this shows that a load
  // needs both answers to complete.
  peer().faults().Add({kOldPraise, "status", "500", 1});
  Pull(w, 120);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitLoad);
  EXPECT_EQ(w->listView()->ItemTotalCount(), shownRows) << "the load did not complete";
  EXPECT_EQ(TipText(w, true), "Loading ...");
  // Further pulls are blocked.
  const size_t asked = Sent(kNewPraise);
  Pull(w, 120);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kNewPraise), asked);
  EXPECT_EQ(TipText(w, true), "Loading ...");
  // A successful load of the other tab completes and frees the pull again.
  ASSERT_TRUE(TapOn(&w->transform(), "Animation/bg/group/Toggle2"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
  ASSERT_TRUE(TapOn(&w->transform(), "Animation/bg/group/Toggle1"));
  ASSERT_TRUE(Settle());
  // Counted after the return to the praise tab, so that requests made by the switch itself are not
  // taken for the pull's.
  const size_t again = Sent(kNewPraise);
  Pull(w, 120);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::WaitLoad);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kNewPraise), again + 1);
  EXPECT_EQ(w->loadingTipStatus(), LoadingTipStatus::None);
}

// ---- the review row ----

class ReviewRowTest : public MessageBoxTest {
 protected:
  void SetUp() override {
    MessageBoxTest::SetUp();
    // Shown without waiting for the lists, as these tests need only the row template and bring
    // their own reviews.
    panel_ = UIManager::ShowWindow<UIMessageNoticePanel>(UIMessageNoticePanel::kPath);
    ASSERT_TRUE(panel_);
    engine::Transform* templ = panel_->transform().Find("Animation/ScrollView/Viewport/Content/ItemReview");
    ASSERT_TRUE(templ);
    engine::SceneObject* copy = RBlueprint::Instantiate(&templ->sceneObject(), templ->parent());
    copy->SetActive(true);
    row_ = &copy->AddComponent<UIReviewItem>();
    // InitUI() comes before the first use of desText(), from which the font and size for the width
    // sums are taken.
    row_->InitUI();
    font_ = row_->desText()->font();
    ASSERT_NE(font_, nullptr);
    size_ = row_->desText()->fontSize();
  }
  void Show(const std::string& comment) {
    auto data = std::make_shared<CommentMsgListData>();
    data->workId = 1;
    data->teacherName = "王老师";
    data->comment = comment;
    row_->SetConten(data);
    // Called by hand after the data is set, so that the text and heights checked afterwards belong
    // to this comment.
    row_->OnExpandChanged();
  }
  // Repeats a whole string, because an ideograph takes three bytes in UTF-8 and the std::string
  // fill constructor repeats a single one.
  static std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
  UIMessageNoticePanel* panel_ = nullptr;
  UIReviewItem* row_ = nullptr;
  const engine::FontFace* font_ = nullptr;
  int size_ = 0;
};

TEST_F(ReviewRowTest, CollapsedTextsAreCutByTheFontsAdvances) {
  // By hand: the text box is 600 wide and an ideograph at size 24 advances 24,
  // so a line holds 25 and 1.8 lines hold 45.
  ASSERT_EQ(size_, 24);
  ASSERT_EQ(static_cast<int>(font_->Advance(U'一', 24)), 24);
  EXPECT_EQ(UIReviewItem::GetStringLengthInText(Repeat("一", 10), font_, 24), 240);

  Show("很好");
  // A text that fits on one line still gets the dots, on a line of their own.
  EXPECT_EQ(row_->desText()->text(), "很好\n...");
  Show(Repeat("一", 62) + "\n第二行");
  // The first line is 62 x 24 = 1488 wide, over the 1080 of 1.8 lines, so it is cut to 45
  // characters. The second line follows directly, without its line feed.
  EXPECT_EQ(row_->desText()->text(), Repeat("一", 45) + "第二行...");
  Show("短\n" + Repeat("二", 30));  // a long second line: 0.8 of a line, 20 characters
  EXPECT_EQ(row_->desText()->text(), "短\n" + Repeat("二", 20) + "...");
  Show("1\n2\n3\n4\n5");
  EXPECT_EQ(row_->desText()->text(), "1\n2...");

  // The crossing character stays when it overshoots by no more than the space left.
  EXPECT_EQ(UIReviewItem::StripLength(Repeat("一", 50), row_->desText(), 1090), Repeat("一", 45));
  EXPECT_EQ(UIReviewItem::StripLength(Repeat("一", 50), row_->desText(), 1095), Repeat("一", 46));
  EXPECT_EQ(UIReviewItem::StripLength("", row_->desText(), 10), "");
}

TEST_F(ReviewRowTest, ExpandingGrowsTheRowAndAReusedRowShowsTheNextReviewCollapsed) {
  // Both heights are read before a review is shown, so they are the collapsed sizes that the
  // expanded ones are worked out from.
  const float H = row_->desTextRect()->rect().height, R = row_->rowRect()->rect().height;
  Show("1\n2\n3\n4\n5");
  EXPECT_EQ(row_->LineCount(), 5);
  row_->OnExpandBtnClicked();
  EXPECT_TRUE(row_->expanded());
  // Each line counts for half the collapsed text height, so five lines give 2.5 H. The row keeps
  // its other parts, R - H: with H 60 and R 100 the text becomes 150 and the row 190.
  EXPECT_FLOAT_EQ(row_->desTextRect()->rect().height, 5 * H * 0.5f);
  EXPECT_FLOAT_EQ(row_->rowRect()->rect().height, 5 * H * 0.5f + (R - H));
  EXPECT_EQ(row_->desText()->text(), "1\n2\n3\n4\n5");
  EXPECT_EQ(row_->transform().Find("DesText/BtnText")->sceneObject().GetComponent<engine::Text>()->text(), "收起");
  // A line 2.5 lines wide counts 3.
  Show(Repeat("一", 62));
  // 62 x 24 = 1488 units over a width of 600 is 2.48 lines, rounded up. The row was still expanded
  // when this review came in, so the next checks show that new data collapses it.
  EXPECT_EQ(row_->LineCount(), 3);
  EXPECT_FALSE(row_->expanded());
  EXPECT_FLOAT_EQ(row_->rowRect()->rect().height, R);
  EXPECT_EQ(row_->transform().Find("DesText/BtnText")->sceneObject().GetComponent<engine::Text>()->text(), "展开");
  row_->OnExpandBtnClicked();
  row_->OnExpandBtnClicked();
  EXPECT_FALSE(row_->expanded());
}

}  // namespace
}  // namespace Client::test
