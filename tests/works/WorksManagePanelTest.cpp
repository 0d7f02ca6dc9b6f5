// The older works and homework panel against the peer: rows of three with the
// add slot, the cards' texts, paging with the tip row, the empty row, the edit
// button and the add slot, and the refresh on coming back from a web page.

#include <gtest/gtest.h>

#include <set>

#include "OwnWorksFixture.h"
#include "core/GlobalEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UITools.h"
#include "works/DIYMyWorksManageItem.h"
#include "works/DIYMyWorksManagePanel.h"

namespace Client::test {
namespace {

using Works::DIYMyWorksManageAllItem;
using Works::DIYMyWorksManagePanel;

// Opens the panel as a signed-in child and compares three views of the same state: the rows the
// list views show, the panel's own cache and paging values, and the requests in the peer's
// journal. The account has to be chosen before Open, because showing the panel sends the first
// requests. Open then settles, so rows are read after the answers came. A tab change needs a frame
// and a pull needs another settle before the next reading. Faults are queued before the pull that
// is to meet them.
constexpr const char* kMyWork = "/api/coding/getMyWork";

class WorksManagePanelTest : public OwnWorksFixture {
 protected:
  // Creates the panel directly under the UI root, so a test that opens a second one destroys the
  // first itself. The checks are EXPECT because gtest's ASSERT cannot be used in a function that
  // returns a value; callers therefore test the result for null.
  DIYMyWorksManagePanel* Open() {
    auto* panel =
        WObject::Create<DIYMyWorksManagePanel>(DIYMyWorksManagePanel::kPath, UIManager::Singleton().rootTransform());
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panel->Show();
    EXPECT_TRUE(Settle());
    return panel;
  }
  // Null when the list does not currently show item i, or when the item's object has no
  // DIYMyWorksManageAllItem.
  static DIYMyWorksManageAllItem* Row(DIYMyWorksManagePanel* p, bool works, int i) {
    engine::LoopListViewItem* row = p->listView(works)->GetShownItemByItemIndex(i);
    return row ? row->sceneObject().GetComponent<DIYMyWorksManageAllItem>() : nullptr;
  }
  // Each works row as its places: "+" the add slot, else the shown card's work name.
  static std::vector<std::vector<std::string>> Rows(DIYMyWorksManagePanel* p, bool works) {
    std::vector<std::vector<std::string>> rows;
    // The tip row comes after the card rows, so its index is also their number: eleven places give
    // rows 0 to 3 and tip index 4. The walk stops at the first row not on show, so a list longer
    // than its view yields only the leading rows.
    for (int i = 0; i < p->TipIndex(works); ++i) {
      DIYMyWorksManageAllItem* row = Row(p, works, i);
      if (!row) break;
      std::vector<std::string> places;
      // When the add slot shows, card 0 is hidden and the first work sits on card 1. Two works
      // thus read as the slot, card 1 and card 2.
      if (row->addSlot()->sceneObject().activeSelf()) places.push_back("+");
      for (int c = 0; c < 3; ++c)
        if (row->card(c)->sceneObject().activeSelf()) places.push_back(row->card(c)->workInfoData()->workName);
      rows.push_back(places);
    }
    return rows;
  }
  // The path is relative to the card and must name a child with a Text, as neither lookup is
  // checked.
  static std::string TextAt(Works::DIYMyWorksManageItem* card, const char* path) {
    return card->transform().Find(path)->sceneObject().GetComponent<engine::Text>()->text();
  }
  // Works come first and homework after them, the leading true marking homework. Names follow this
  // order across both kinds, so Of(3, 4) makes works 1 to 3 and homework 4 to 7.
  static std::vector<OwnWork> Of(int works, int homework) {
    std::vector<OwnWork> all(static_cast<size_t>(works), OwnWork{});
    all.insert(all.end(), static_cast<size_t>(homework), OwnWork{true, false, 1});
    return all;
  }
};

// The add slot takes a place in the works list but not in the homework list. Three works and the
// slot are four places, so they need a second row, just as four homework do without a slot.
TEST_F(WorksManagePanelTest, RowsOfThreeStartTheWorksListWithTheAddSlot) {
  using Places = std::vector<std::vector<std::string>>;
  struct Case {
    int works, homework;
    Places worksRows, homeworkRows;
  };
  // Made in order 作品1, 作品2, ...; listed newest first.
  const Case cases[] = {
      {2, 0, Places{{"+", "作品2", "作品1"}}, Places{}},
      {3, 4, Places{{"+", "作品3", "作品2"}, {"作品1"}}, Places{{"作品7", "作品6", "作品5"}, {"作品4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.works);
    SignInWith(Of(c.works, c.homework));
    DIYMyWorksManagePanel* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(Rows(p, true), c.worksRows);
    // Fewer works than a page of ten means nothing is left to load, so there is no tip row and the
    // item count equals the card rows.
    EXPECT_FALSE(p->hasNext(true));
    EXPECT_EQ(p->listView(true)->ItemTotalCount(), static_cast<int>(c.worksRows.size()));
    p->toggle(false)->set_isOn(true);
    host().Step(1);
    EXPECT_TRUE(p->listView(false)->sceneObject().activeSelf());
    EXPECT_FALSE(p->listView(true)->sceneObject().activeSelf());
    if (!c.homeworkRows.empty()) {
      EXPECT_EQ(Rows(p, false), c.homeworkRows);
    }
    // The panel of this case has to go before the next account signs in, or two panels would stand
    // under the root.
    engine::Destroy(p->sceneObject());
    host().Step(1);
  }
  auto sent = peer().journal().For(kMyWork);
  ASSERT_GE(sent.size(), 2u);
  // A lastId of 0 asks for the first page. pageNum carries the number of works per page, not a
  // page index: the paging test receives ten at a time.
  EXPECT_EQ(sent.back().First("isSelf"), "1");
  EXPECT_EQ(sent.back().First("pageNum"), "10");
  EXPECT_EQ(sent.back().First("lastId"), "0");
}

// The single work is on card 1, after the add slot, and the single homework on card 0 of its own
// tab.
TEST_F(WorksManagePanelTest, CardsShowNamePraiseAndTheMarkOfTheirKind) {
  SignInWith(Of(1, 1));
  DIYMyWorksManagePanel* p = Open();
  ASSERT_TRUE(p);
  struct Case {
    bool works;
    int card;
    const char* editText;
    engine::Color outline;
    bool mark;
  };
  for (const Case& c : {Case{true, 1, "改程序", UITools::redEffectColor, false},
                        Case{false, 0, "改作业", UITools::greenEffectColor, true}}) {
    SCOPED_TRACE(c.editText);
    p->toggle(c.works)->set_isOn(true);
    host().Step(1);
    Works::DIYMyWorksManageItem* card = Row(p, c.works, 0)->card(c.card);
    ASSERT_TRUE(card && card->sceneObject().activeSelf());
    EXPECT_EQ(TextAt(card, "goodText"), "点赞：0");
    EXPECT_EQ(TextAt(card, "dateText"), "") << "the date stays as on the template";
    // Both kinds share one button; its text, its outline colour and the homework image tell them
    // apart.
    EXPECT_EQ(TextAt(card, "changeCodeBtn/Text"), c.editText);
    EXPECT_EQ(card->transform().Find("changeCodeBtn/Text")->sceneObject().GetComponent<engine::Outline>()->effectColor(),
              c.outline);
    EXPECT_EQ(card->transform().Find("changeCodeBtn/homeworkImage")->sceneObject().activeSelf(), c.mark);
    // Despite its name this text holds the work's name.
    EXPECT_EQ(TextAt(card, "courseNameText"), c.works ? "作品1" : "作品2");
  }
}

TEST_F(WorksManagePanelTest, AnEmptyTabShowsOneEmptyRowWithoutTheAddSlot) {
  SignInWith({});
  DIYMyWorksManagePanel* p = Open();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->listView(true)->ItemTotalCount(), 1);
  engine::LoopListViewItem* row = p->listView(true)->GetShownItemByItemIndex(0);
  ASSERT_NE(row, nullptr);
  // The template name is the proof here: a row with nothing but the add slot would also give an
  // item count of one.
  EXPECT_EQ(row->ItemPrefabName(), DIYMyWorksManagePanel::kEmptyTemplate);
}

TEST_F(WorksManagePanelTest, PagesLoadOnAPullAndAFailedPageLetsTheNextPullAskAgain) {
  DIYMyWorksManagePanel* p = Open();  // 202600001: more than ten own works and homework
  ASSERT_TRUE(p);
  ASSERT_EQ(p->cachedWorks(true).size(), 10u);
  ASSERT_TRUE(p->hasNext(true));
  EXPECT_EQ(p->TipIndex(true), 4) << "eleven places: the add slot and ten works";
  EXPECT_EQ(p->listView(true)->ItemTotalCount(), 5);

  // A page that failed, then one the server refused: the tip hides, the rows stay.
  for (const char* kind : {"status", "body"}) {
    SCOPED_TRACE(kind);
    // The status fault replaces the HTTP status and the body fault the JSON answer. The final 1
    // limits it to one firing, so the next request gets through.
    peer().faults().Add({kMyWork, kind, std::string(kind) == "status" ? "500" : R"({"code":40002,"msg":"参数错误"})", 1});
    // The pull counts from 50: at 49 nothing changes, at 50 the tip offers to load. The loading
    // text appears when the drag ends.
    DragPast(p, p->listView(true), 4, 49);
    EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None);
    DragPast(p, p->listView(true), 4, 50);
    EXPECT_EQ(TipText(p->listView(true), 4), Works::kReleaseToLoadText);
    p->OnEndDrag();
    EXPECT_EQ(TipText(p->listView(true), 4), Works::kLoadingText);
    ASSERT_TRUE(Settle());
    // Without this check an unchanged list could also mean that no request was sent.
    EXPECT_EQ(peer().faults().FiredCount(kind), 1);
    EXPECT_EQ(p->loadingTipStatus(), LoadingTipStatus::None);
    EXPECT_EQ(TipText(p->listView(true), 4), "");
    EXPECT_EQ(p->cachedWorks(true).size(), 10u);
    // Ten works and the add slot fill four rows, and the fifth item is the tip row. It stays with
    // an empty text, so it can be pulled again.
    EXPECT_EQ(p->listView(true)->ItemTotalCount(), 5);
  }

  // The next page is asked for by the id of the last work loaded. It is read before the pull,
  // which appends to the cache.
  const int32_t lastId = p->cachedWorks(true).back()->workId;
  DragPast(p, p->listView(true), 4, 60);
  p->OnEndDrag();
  ASSERT_TRUE(Settle());
  auto sent = peer().journal().For(kMyWork);
  EXPECT_EQ(sent.back().First("lastId"), std::to_string(lastId));
  EXPECT_EQ(sent.back().First("worksType"), "2");
  EXPECT_EQ(p->cachedWorks(true).size(), 20u);
  // The add slot and twenty works are 21 places, exactly seven rows of three.
  EXPECT_EQ(p->listView(true)->ItemTotalCount(), 8) << "seven works rows and the tip row";

  // The homework tab pulls its own list with worksType 1.
  p->toggle(false)->set_isOn(true);
  host().Step(1);
  DragPast(p, p->listView(false), p->TipIndex(false), 60);
  p->OnEndDrag();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(peer().journal().For(kMyWork).back().First("worksType"), "1");
  auto homework = peer().db().Query(
      "SELECT COUNT(*) AS n FROM work w JOIN account a ON a.id = w.account_id WHERE a.student_no = '202600001' AND"
      " w.deleted = 0 AND w.works_type = 1");
  // The expected number comes from the database, so the seed may change, but it should stay
  // between eleven and nineteen for the second page to come back short.
  EXPECT_EQ(p->cachedWorks(false).size(), static_cast<size_t>(peer::Database::Int(homework[0]["n"])))
      << "the short page ends the list";
  EXPECT_FALSE(p->hasNext(false));
}

TEST_F(WorksManagePanelTest, TheEditButtonOpensAnEmptyPageAndTheAddSlotOpensFreeCreation) {
  SignInWith(Of(1, 0));
  // The recorder has to be in place before the first tap, as it collects the parameters of each
  // page opened.
  RecordingWindow* pages = RecordWebPages();
  DIYMyWorksManagePanel* p = Open();
  ASSERT_TRUE(p);
  DIYMyWorksManageAllItem* row = Row(p, true, 0);
  ASSERT_TRUE(row);
  ASSERT_TRUE(TapOn(&row->card(1)->transform(), "courseBg"));
  ASSERT_TRUE(TapOn(&row->card(1)->transform(), "moreBtn"));
  EXPECT_TRUE(pages->params.empty()) << "the cover and more do nothing";
  ASSERT_TRUE(TapOn(&row->card(1)->transform(), "changeCodeBtn"));
  ASSERT_EQ(pages->params.size(), 1u);
  auto page = PageOf(pages->params[0]);
  // The first entry is the page's address; names and values follow in pairs.
  EXPECT_EQ(page->m_params, (std::vector<std::string>{"", "token", token_})) << "which page edits is not settled";
  EXPECT_FALSE(page->isProtrait);
  // The add slot: the free-creation page, also before the works configuration came (then its address is empty).
  ASSERT_TRUE(TapOn(&row->addSlot()->transform(), "addBtn"));
  ASSERT_EQ(pages->params.size(), 2u);
  EXPECT_EQ(PageOf(pages->params[1])->m_params, (std::vector<std::string>{"", "token", token_}));
  auto config = std::make_shared<GetConfigData>();
  config->freeCreationUrl = "https://free.example/create";
  GameData::DIYClassData().set_configData(config);
  // The same slot in the same open panel now gives the new address, so it is read at the tap and
  // not when the panel is shown.
  ASSERT_TRUE(TapOn(&row->addSlot()->transform(), "addBtn"));
  ASSERT_EQ(pages->params.size(), 3u);
  page = PageOf(pages->params[2]);
  EXPECT_EQ(page->m_params, (std::vector<std::string>{"https://free.example/create", "token", token_}));
  EXPECT_FALSE(page->isProtrait);
}

TEST_F(WorksManagePanelTest, ComingBackFromAWebPageReloadsBothTabsFromTheirFirstPages) {
  DIYMyWorksManagePanel* p = Open();
  ASSERT_TRUE(p);
  // Counted after opening, so the panel's first requests stay out of the comparison.
  const size_t asked = Sent(kMyWork);
  GlobalEvent::OnBackToAppEvent.Invoke();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Sent(kMyWork), asked + 2);
  auto sent = peer().journal().For(kMyWork);
  // A set, because the order in which the two tabs ask does not matter.
  std::set<std::string> types;
  for (size_t i = asked; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].First("lastId"), "0");
    types.insert(sent[i].First("worksType").value_or(""));
  }
  EXPECT_EQ(types, (std::set<std::string>{"1", "2"}));
  EXPECT_EQ(p->cachedWorks(true).size(), 10u) << "made anew, not appended";
  p->Hide();
  GlobalEvent::OnBackToAppEvent.Invoke();
  ASSERT_TRUE(Settle());
  // A hidden panel does not answer the event. The settle before this gives a stray request time to
  // reach the journal.
  EXPECT_EQ(Sent(kMyWork), asked + 2);
}

}  // namespace
}  // namespace Client::test
