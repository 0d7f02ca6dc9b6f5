// The created works cards against the peer: the buttons of each state, the
// pages a card opens, take down, delete with its question, publish through
// the release window, and the empty state's free creation.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "OwnWorksFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/RegisterTypes.h"
#include "works/DIYCreateWorksManageAllItem.h"
#include "works/DIYCreateWorksManageItem.h"
#include "works/DIYDialogBox.h"
#include "works/DIYWorkReleaseSettingPanel.h"
#include "ui/WorkReleaseSetting.h"

namespace Client::test {
namespace {

using Works::DIYCreateWorksManageItem;
using Works::DIYCreateWorksPanel;
using Tab = DIYCreateWorksPanel::Tab;

// The same route serves two actions, told apart by its "operation" field: "0" takes a work down
// and "2" deletes it.
constexpr const char* kOperate = "/api/coding/operateMyWork";
// Asked once per refresh of the panel, so the tests count these requests to see that a refresh
// happened.
constexpr const char* kCounts = "/api3/display/getWorkStateCount";
constexpr const char* kDraft = "/api3/homework/getFreeWorkDraft";

class CreatedWorkCardsTest : public OwnWorksFixture {
 protected:
  // A child with a draft, an unpublished and a published work: the row shows
  // them newest first (published, unpublished, draft) and hides the fourth card.
  void SetUp() override {
    OwnWorksFixture::SetUp();
    // The three pairs are, in order, the draft, the unpublished and the published work. They are
    // named 作品1 to 作品3, so newest first puts 作品3 on card 0 and the draft on card 2.
    SignInWith({{false, false}, {true, false}, {true, true}});
    // Recording starts before the panel opens so that a page opened by a card lands in pages_.
    pages_ = RecordWebPages();
    panel_ = OpenCreatedWorks();
    ASSERT_TRUE(panel_);
  }
  // Looked up anew at each call, because a refresh may refill or drop the row. Gives null when row
  // 0 of the all tab is not shown, so waits on a card must allow for null.
  DIYCreateWorksManageItem* Card(int i) {
    engine::LoopListViewItem* row = panel_->listView(Tab::All)->GetShownItemByItemIndex(0);
    auto* cards = row ? row->sceneObject().GetComponent<Works::DIYCreateWorksManageAllItem>() : nullptr;
    return cards ? cards->card(i) : nullptr;
  }
  // Gives null for a path that the card does not have; hidden parts are found too, which lets the
  // tests check activeSelf().
  static engine::SceneObject* Part(DIYCreateWorksManageItem* card, const char* path) {
    engine::Transform* t = card->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  // Fires the button's event directly, without a tap going through the screen. A failed ASSERT
  // leaves only this helper; the test itself goes on.
  static void Click(DIYCreateWorksManageItem* card, const char* path) {
    auto* button = Part(card, path)->GetComponent<UIButtonExtension>();
    ASSERT_NE(button, nullptr) << path;
    button->onClick().Invoke();
  }
  std::vector<std::string> LastPage() {
    if (pages_->params.empty()) return {};
    auto page = PageOf(pages_->params.back());
    return page ? page->m_params : std::vector<std::string>{};
  }
  // Builds the full parameter list, since the tests compare the order of the pairs as well as
  // their values. Kind "1" goes with the preview page and "2" with the kIdeUrl page.
  std::vector<std::string> WorkPage(const char* address, int32_t workId, const char* kind) {
    return {address, "workId", std::to_string(workId), "worksType", kind, "token", token_};
  }
  // Read before an action that hides the card or reloads the list, as the card may show another
  // work afterwards.
  int32_t IdOf(int card) { return Card(card)->workInfoData()->workId; }

  RecordingWindow* pages_ = nullptr;
  DIYCreateWorksPanel* panel_ = nullptr;
};

TEST_F(CreatedWorkCardsTest, EachStateShowsItsButtonsAndColours) {
  const engine::Color select = DIYCreateWorksManageItem::selectColor;
  const engine::Color unselect = DIYCreateWorksManageItem::unSelectColor;
  struct Case {
    const char* name;
    bool draftLabel, publish, takeDown;
    // Empty for the draft: its text colours are not compared.
    std::optional<engine::Color> textColour;
  };
  const Case cases[] = {{"作品3", false, false, true, unselect},
                        {"作品2", false, true, false, select},
                        {"作品1", true, false, false, std::nullopt}};
  // Card i is compared with row i of the table, so the table must stay newest first.
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    DIYCreateWorksManageItem* card = Card(i);
    ASSERT_TRUE(card && card->sceneObject().activeSelf());
    EXPECT_EQ(Part(card, "courseNameText")->GetComponent<engine::Text>()->text(), c.name);
    EXPECT_FALSE(Part(card, "dateText")->GetComponent<engine::Text>()->text().empty());
    EXPECT_EQ(Part(card, "draft")->activeSelf(), c.draftLabel);
    EXPECT_TRUE(Part(card, "BtnPanel/editBtn")->activeSelf());
    EXPECT_TRUE(Part(card, "BtnPanel/deleteBtn")->activeSelf());
    EXPECT_EQ(Part(card, "BtnPanel/publishBtn")->activeSelf(), c.publish);
    EXPECT_EQ(Part(card, "BtnPanel/downBtn")->activeSelf(), c.takeDown);
    if (c.textColour) {
      EXPECT_EQ(Part(card, "BtnPanel/editBtn/Text")->GetComponent<engine::Text>()->color(), *c.textColour);
      EXPECT_EQ(Part(card, "BtnPanel/deleteBtn/Text")->GetComponent<engine::Text>()->color(), *c.textColour);
    }
  }
  EXPECT_FALSE(Card(3)->sceneObject().activeSelf()) << "three works: the fourth card hides";
}

TEST_F(CreatedWorkCardsTest, CoversAndEditOpenThePageOfTheStateAndPublishedWorksRefuseEditAndDelete) {
  // Toasts add up over the test, SetUp included, so just those after this count are compared.
  const size_t toasts = ToastTexts().size();
  // Card 0 is published and refuses both buttons; card 1 is unpublished and its cover has no page
  // to preview yet. The three refusals come back as toasts in click order.
  Click(Card(0), "BtnPanel/editBtn");
  Click(Card(0), "BtnPanel/deleteBtn");
  Click(Card(1), "courseBg");
  const std::vector<std::string> shown = ToastTexts();
  EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(toasts), shown.end()),
            (std::vector<std::string>{"下架后再编辑", "下架后再删除", "请先发布作品"}));
  EXPECT_TRUE(pages_->params.empty());
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(Works::DIYDialogBox::kPath));
  EXPECT_EQ(Sent(kOperate), 0u);

  struct Case {
    int card;
    const char* button;
    const char* address;
    const char* kind;
  };
  // The cover of the published work opens the preview with kind "1". The draft's cover and the
  // edit buttons of both other works open kIdeUrl with kind "2".
  for (const Case& c : {Case{0, "courseBg", kPreviewUrl, "1"}, Case{2, "courseBg", kIdeUrl, "2"},
                        Case{1, "BtnPanel/editBtn", kIdeUrl, "2"}, Case{2, "BtnPanel/editBtn", kIdeUrl, "2"}}) {
    SCOPED_TRACE(std::to_string(c.card) + " " + c.button);
    const size_t opened = pages_->params.size();
    Click(Card(c.card), c.button);
    ASSERT_EQ(pages_->params.size(), opened + 1);
    EXPECT_EQ(LastPage(), WorkPage(c.address, IdOf(c.card), c.kind));
    auto page = PageOf(pages_->params.back());
    ExpectLook(*page, false, false);
  }
}

TEST_F(CreatedWorkCardsTest, TakeDownAsksNoQuestionRefreshesAndHidesTheCardOrSaysItFailed) {
  // Fails one request, so the first click shows the failure path and the second succeeds with no
  // further set-up.
  peer().faults().Add({kOperate, "status", "500", 1});
  Click(Card(0), "BtnPanel/downBtn");
  ASSERT_TRUE(Settle());
  const std::vector<std::string> shown = ToastTexts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "下架失败"), shown.end()) << "besides the request layer's own";
  EXPECT_TRUE(Card(0)->sceneObject().activeSelf());

  // Taken now because the card is hidden once the take-down succeeds.
  const int32_t id = IdOf(0);
  const size_t counts = Sent(kCounts);
  Click(Card(0), "BtnPanel/downBtn");
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(Works::DIYDialogBox::kPath));
  ASSERT_TRUE(PumpUntil([&] { return !Card(0) || !Card(0)->sceneObject().activeSelf(); }));
  EXPECT_EQ(ToastTexts().back(), "下架成功");
  auto sent = peer().journal().For(kOperate);
  EXPECT_EQ(sent.back().First("workId"), std::to_string(id));
  EXPECT_EQ(sent.back().First("operation"), "0");
  // The count request follows the success, so it has to finish before the counts are read.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCounts), counts + 1);
  // Published goes from 1 to 0 and unpublished from 1 to 2; the draft is in neither count.
  EXPECT_EQ(panel_->mPublishCount, 0);
  EXPECT_EQ(panel_->mUnpublishCount, 2);
}

TEST_F(CreatedWorkCardsTest, DeleteAsksFirstCancelAndCloseKeepTheWorkConfirmDeletesIt) {
  const int32_t id = IdOf(1);
  // Both ways of declining have to leave the work alone without sending anything; the question is
  // opened afresh for each.
  for (const char* button : {"A_Container/Layout/CancelButton", "A_Container/CloseButton"}) {
    SCOPED_TRACE(button);
    Click(Card(1), "BtnPanel/deleteBtn");
    auto* box = dynamic_cast<Works::DIYDialogBox*>(UIManager::GetWWindow(Works::DIYDialogBox::kPath));
    ASSERT_TRUE(box && box->sceneObject().activeInHierarchy());
    box->transform().Find(button)->sceneObject().GetComponent<UIButtonExtension>()->onClick().Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent(kOperate), 0u);
    EXPECT_TRUE(Card(1)->sceneObject().activeSelf());
  }
  Click(Card(1), "BtnPanel/deleteBtn");
  auto* box = dynamic_cast<Works::DIYDialogBox*>(UIManager::GetWWindow(Works::DIYDialogBox::kPath));
  ASSERT_TRUE(box);
  box->transform().Find("A_Container/Layout/ComfirmButton")->sceneObject().GetComponent<UIButtonExtension>()->onClick().Invoke();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Sent(kOperate), 1u);
  EXPECT_EQ(peer().journal().For(kOperate)[0].First("workId"), std::to_string(id));
  EXPECT_EQ(peer().journal().For(kOperate)[0].First("operation"), "2");
  EXPECT_EQ(panel_->mAllCount, 2);
  EXPECT_EQ(panel_->cachedWorks(Tab::All).size(), 2u) << "the all tab reloaded without it";
}

TEST_F(CreatedWorkCardsTest, ACardFilledManyTimesOpensOnePage) {
  // Filling a card again must not add another click listener. If each fill added one, these five
  // refreshes and the first fill would open six pages for one click.
  for (int i = 0; i < 5; ++i) panel_->listView(Tab::All)->RefreshAllShownItem();
  Click(Card(0), "courseBg");
  EXPECT_EQ(pages_->params.size(), 1u);
}

TEST_F(CreatedWorkCardsTest, PublishOpensTheReleaseWindowWhoseReleaseRefreshesHidesTheCardAndOpensThePreview) {
  // Stands in for the real release window and keeps the setting it is given, so the test can call
  // its callback itself.
  RecordingWindow* release = RecordReleaseWindow();
  const int32_t id = IdOf(1);
  Click(Card(1), "BtnPanel/publishBtn");
  ASSERT_EQ(release->params.size(), 1u);
  const auto* setting = std::any_cast<std::shared_ptr<WorkReleaseSetting>>(&release->params[0]);
  ASSERT_TRUE(setting && *setting);
  EXPECT_EQ((*setting)->WorkId, std::to_string(id));
  ASSERT_TRUE((*setting)->ReleaseCallBack);
  const size_t counts = Sent(kCounts);
  (*setting)->ReleaseCallBack();
  // Checked before Settle(): the card hides and the preview opens inside the callback, without
  // waiting for the peer.
  EXPECT_FALSE(Card(1)->sceneObject().activeSelf());
  EXPECT_EQ(LastPage(), WorkPage(kPreviewUrl, id, "1"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCounts), counts + 1);
}

TEST_F(CreatedWorkCardsTest, TheEmptyStatesFreeButtonOpensAFreeCreationAndItsClosingRefreshes) {
  // SetUp's panel belongs to a child with works. It is destroyed and a frame is run before signing
  // in without works and opening a new one.
  engine::Destroy(panel_->sceneObject());
  host().Step(1);
  SignInWith({});
  panel_ = OpenCreatedWorks();
  ASSERT_TRUE(panel_ && panel_->emptyBlueprint()->activeSelf());
  panel_->emptyBlueprint()->transform().Find("horizon/freeBtn")->sceneObject().GetComponent<UIButtonExtension>()->onClick().Invoke();
  ASSERT_EQ(pages_->params.size(), 1u);
  auto page = PageOf(pages_->params[0]);
  // No workId pair, as the work does not exist yet.
  EXPECT_EQ(page->m_params, (std::vector<std::string>{kIdeUrl, "worksType", "2", "token", token_}));
  ExpectLook(*page, false, false);
  ASSERT_TRUE(page->CloseCallBack);
  const size_t drafts = Sent(kDraft), counts = Sent(kCounts);
  page->CloseCallBack();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kDraft), drafts + 1);
  EXPECT_EQ(Sent(kCounts), counts + 1);
}

}  // namespace
}  // namespace Client::test

namespace Client::test {
namespace {

// From the card's publish button through the release window: the update
// carries the typed name and show state 1, "发布成功", the list refreshes and
// the preview page of the work opens.
TEST_F(CreatedWorkCardsTest, PublishingThroughTheReleaseWindowRefreshesTheListAndOpensThePreview) {
  Bridges::RegisterTypes();
  const int32_t id = IdOf(1);
  Click(Card(1), "BtnPanel/publishBtn");
  auto* release = dynamic_cast<Works::DIYWorkReleaseSettingPanel*>(UIManager::GetWWindow(Works::DIYWorkReleaseSettingPanel::kPath));
  ASSERT_TRUE(release);
  host().Step(2);
  ASSERT_TRUE(Settle());
  ASSERT_NE(release->currentData(), nullptr) << "the work's record came";
  const std::string item = "Animation/Scroll View/Viewport/Content/ItemPanel/";
  release->transform().Find(item + "NameInputField")->sceneObject().GetComponent<engine::InputField>()->set_text("新火箭");
  std::string full;
  // Walks up through the parents to build the path that Tap needs, putting each name in front:
  // "ItemPanel/ReleaseBtn" becomes "Content/ItemPanel/ReleaseBtn", and so on to the root.
  for (engine::Transform* t = release->transform().Find(item + "ReleaseBtn"); t; t = t->parent())
    full = t->sceneObject().name() + (full.empty() ? "" : "/" + full);
  const size_t counts = Sent(kCounts);
  // A real tap, so the button has to be reachable on screen, unlike with Click().
  ASSERT_TRUE(host().Tap(full));
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api3/homework/updateWork") == 1; }));
  ASSERT_TRUE(Settle());
  const peer::ApiRequest sent = peer().journal().For("/api3/homework/updateWork").back();
  EXPECT_EQ(sent.First("workId"), std::to_string(id));
  EXPECT_EQ(sent.First("workName"), "新火箭");
  EXPECT_EQ(sent.First("showState"), "1");
  const std::vector<std::string> toasts = ToastTexts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "发布成功"), toasts.end());
  EXPECT_EQ(LastPage(), WorkPage(kPreviewUrl, id, "1"));
  EXPECT_EQ(Sent(kCounts), counts + 1) << "the list refreshed";
  // One work was published in SetUp and this one joins it.
  EXPECT_EQ(panel_->mPublishCount, 2);
  // The refreshed all tab shows the work published, with its take-down button.
  ASSERT_TRUE(PumpUntil([&] {
    DIYCreateWorksManageItem* card = Card(1);
    return card && card->sceneObject().activeSelf() && card->workInfoData()->showState == 1;
  }));
  EXPECT_EQ(IdOf(1), id);
  EXPECT_TRUE(Part(Card(1), "BtnPanel/downBtn")->activeSelf());
  EXPECT_EQ(Part(Card(1), "courseNameText")->GetComponent<engine::Text>()->text(), "新火箭");
}

}  // namespace
}  // namespace Client::test
