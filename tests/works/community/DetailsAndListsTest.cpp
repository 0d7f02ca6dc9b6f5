// The work details and share windows against the peer, and the longer works
// lists: the section panels, DIYWorksPanel and DIYRankPanel, and the cards'
// texts.

#include <gtest/gtest.h>

#include <algorithm>

#include "CommunityFixture.h"
#include "engine/fakes/FakeShareKit.h"
#include "engine/kits/ShareKit.h"
#include "engine/ui/RectTransform.h"
#include "resource/RBlueprint.h"
#include "ui/DialogBox.h"
#include "works/community/DIYRankPanel.h"
#include "works/community/DIYSharePanel.h"
#include "works/community/DIYWorksInfoPanel.h"
#include "works/community/DIYWorksPanel.h"
#include "works/community/MoreWorks.h"
#include "works/community/WCNewWorksBaseItem.h"
#include "works/community/WCRecommendedPanel.h"
#include "works/community/WCWorksRankItem.h"
#include "works/community/WorkCardTexts.h"

namespace Client::test {
namespace {

using namespace Works;

// Checks the details and share windows and the longer works lists, mostly with work records built
// by hand. The details tests open the window on such a record, let the peer's answer arrive, then
// use the buttons and compare three things: which buttons show, which toasts appeared and which
// operation the peer received. The list tests fill cards and panels directly, often several times
// on one object, because reuse is where old listeners, medals and records could linger. Both
// groups start from the store that the fixture has emptied, so a test that needs the works
// configuration sets it itself.
constexpr const char* kOperate = "/api/coding/operateMyWork";

// Fills only what the cards print and leaves the other fields at their defaults. The author is
// made from the id, so work 7 is by 作者7 and a card's author line shows which record filled it.
std::shared_ptr<WorkInfoData> Work(int id, const std::string& name, int praise = 0) {
  auto w = std::make_shared<WorkInfoData>();
  w->workId = id;
  w->workName = name;
  w->authorName = "作者" + std::to_string(id);
  w->praiseCount = praise;
  return w;
}

std::string TextUnder(engine::Component* root, const std::string& path) {
  auto* t = root ? root->transform().Find(path) : nullptr;
  auto* text = t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

class DetailsTest : public CommunityFixture {
 protected:
  // Looks the id up by name, so the tests do not depend on the numbers given out by the seeding.
  // An unknown name gives -1.
  int64_t WorkId(const std::string& name) {
    auto rows = peer().db().Query("SELECT id FROM work WHERE name = ?", {name});
    return rows.empty() ? -1 : std::get<int64_t>(rows[0]["id"]);
  }
  // Returns after the details request has been answered, so the checks that follow see the record
  // together with what the peer said about it.
  DIYWorksInfoPanel* OpenDetails(bool isWork, std::shared_ptr<WorkInfoData> work) {
    auto* w = UIManager::ShowWindow<DIYWorksInfoPanel>(DIYWorksInfoPanel::kPath, DIYWorksInfoParam{isWork, work});
    EXPECT_NE(w, nullptr);
    host().Step(2);
    EXPECT_TRUE(Settle());
    return w;
  }
  // The dialog answered by a tap on its button once it is shown.
  void Answer(void (DialogBox::*button)()) {
    // The dialog needs frames to appear before it can be tapped, and frames after the tap to close
    // and run its answer.
    host().Step(20);
    DialogBox* box = DialogBoxNew::Instance();
    ASSERT_NE(box, nullptr);
    // The member pointer only selects which button to tap and is never called. The tap goes to the
    // button's place on the screen, so the dialog's own wiring is tested too.
    engine::SceneObject* shown = button == &DialogBox::OnConfirm ? box->confirm.get() : box->cancel.get();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(TapOn(&shown->transform()));
    host().Step(20);
  }
  // A failed assertion leaves only this helper, not the test that called it; the path in the
  // message tells which tap it was.
  void Tap(WWindow* w, const std::string& path) { ASSERT_TRUE(TapOn(&w->transform(), path)) << path; }
  // Reads the object's own switch, not its parents'. A button inside manualArea still counts as
  // shown while the area itself is hidden, so tests of the edit mode ask for the area.
  bool Shown(WWindow* w, const std::string& path) {
    engine::Transform* t = w->transform().Find(path);
    return t && t->sceneObject().activeSelf();
  }
};

TEST_F(DetailsTest, PublishAndTakeDownSwapTheButtonsAtOnce) {
  auto work = Work(static_cast<int>(WorkId("迷宫探险")), "迷宫探险");
  work->createDate = "2026-12-03 09:05:00";
  work->praiseCount = 7;
  DIYWorksInfoPanel* w = OpenDetails(true, work);
  EXPECT_EQ(TextUnder(w, "Animation/courseBg/goodText"), "点赞：7");
  // The day loses its leading zero and the seconds are dropped, while the time keeps its two
  // digits: 2026-12-03 09:05:00 becomes 2026.12.3 09:05.
  EXPECT_EQ(TextUnder(w, "Animation/courseBg/timeText"), "创作日期：2026.12.3 09:05");
  // Finding the prefix at position 0 is a starts-with test; the rank itself comes from the peer
  // and is left open.
  EXPECT_EQ(TextUnder(w, "Animation/courseBg/RankText").rfind("排名：", 0), 0u) << "from the details answer";
  EXPECT_EQ(TextUnder(w, "Animation/background/descName"), "课程名称");
  EXPECT_EQ(TextUnder(w, "Animation/background/descInfo"), "课程简介");
  EXPECT_EQ(TextUnder(w, "Animation/inputFieldDes/Placeholder"), "快来介绍你的作品吧～");
  EXPECT_TRUE(Shown(w, "Animation/uploadImg"));
  EXPECT_TRUE(Shown(w, "Animation/manualArea/upBtn"));
  EXPECT_FALSE(Shown(w, "Animation/manualArea/lowerBtn"));
  EXPECT_TRUE(Shown(w, "Animation/editBtn"));
  EXPECT_TRUE(Shown(w, "Animation/manualArea/deleteBtn"));

  // The delay keeps the answer away while the next checks run, which proves that toast and buttons
  // change on the tap and do not wait for the server.
  peer().faults().Add({kOperate, "delay", "300", 1});
  Tap(w, "Animation/manualArea/upBtn");
  EXPECT_EQ(ToastTexts().back(), "发布成功") << "before the answer";
  EXPECT_FALSE(Shown(w, "Animation/uploadImg"));
  EXPECT_FALSE(Shown(w, "Animation/manualArea/upBtn"));
  EXPECT_TRUE(Shown(w, "Animation/manualArea/lowerBtn"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(peer().journal().For(kOperate).back().First("operation"), "1");

  // Take down: cancelled, then confirmed.
  Tap(w, "Animation/manualArea/lowerBtn");
  Answer(&DialogBox::OnCancel);
  ASSERT_TRUE(Settle());
  // The one entry is the publish from before. Cancelling sent nothing, so the buttons stay as they
  // were.
  EXPECT_EQ(peer().journal().For(kOperate).size(), 1u);
  EXPECT_TRUE(Shown(w, "Animation/manualArea/lowerBtn"));
  peer().faults().Add({kOperate, "delay", "300", 1});
  Tap(w, "Animation/manualArea/lowerBtn");
  Answer(&DialogBox::OnConfirm);
  EXPECT_EQ(ToastTexts().back(), "作品已下架");
  EXPECT_TRUE(Shown(w, "Animation/uploadImg"));
  EXPECT_TRUE(Shown(w, "Animation/manualArea/upBtn"));
  EXPECT_FALSE(Shown(w, "Animation/manualArea/lowerBtn"));
  ASSERT_TRUE(Settle());
  // The operations the peer receives are 1 for publishing, 0 for taking down and, in the delete
  // test below, 2 for deleting.
  EXPECT_EQ(peer().journal().For(kOperate).back().First("operation"), "0");
}

TEST_F(DetailsTest, ARefusedPublishSwapsTheButtonsAllTheSameUntilTheNextOpening) {
  // Another child's work: the server refuses.
  auto other = Work(static_cast<int>(WorkId("花园")), "花园");
  // Marks the record as unpublished, so the window offers the publish button although the account
  // does not own the work.
  other->isPublish = 0;
  DIYWorksInfoPanel* w = OpenDetails(true, other);
  Tap(w, "Animation/manualArea/upBtn");
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Shown(w, "Animation/manualArea/upBtn"));
  EXPECT_TRUE(Shown(w, "Animation/manualArea/lowerBtn"));
  const auto toasts = ToastTexts();
  // The success toast was shown on the tap and is no longer the last one, so it is searched for in
  // the whole list.
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "发布成功"), toasts.end());
  EXPECT_NE(toasts.back(), "发布成功") << "the request layer's toast for the refusal follows";
  // The next opening shows the server's state again.
  w->Hide();
  host().Step(2);
  // Opening again asks the server again. That is what corrects the buttons, since the refusal
  // alone does not turn them back.
  w = OpenDetails(true, other);
  EXPECT_TRUE(Shown(w, "Animation/manualArea/upBtn"));
  EXPECT_FALSE(Shown(w, "Animation/manualArea/lowerBtn"));
}

TEST_F(DetailsTest, EditCancelRestoresAndDeleteConfirmedHides) {
  auto work = Work(static_cast<int>(WorkId("迷宫探险")), "迷宫探险");
  work->summary = "走迷宫";
  DIYWorksInfoPanel* w = OpenDetails(true, work);
  auto* name = w->transform().Find("Animation/inputFieldName")->sceneObject().GetComponent<engine::InputField>();
  auto* desc = w->transform().Find("Animation/inputFieldDes")->sceneObject().GetComponent<engine::InputField>();
  // The fields are read-only until the edit button is pressed, which also swaps manualArea for
  // editArea.
  EXPECT_FALSE(name->interactable());
  w->OnEditBtnClick();
  EXPECT_TRUE(name->interactable());
  EXPECT_TRUE(Shown(w, "Animation/editArea"));
  EXPECT_FALSE(Shown(w, "Animation/manualArea"));
  name->set_text("新名字");
  desc->set_text("新简介");
  // Both typed texts are dropped and the fields go back to the record's name and summary; nothing
  // is sent for the cancel.
  w->OnCancelBtnClick();
  EXPECT_EQ(name->text(), "迷宫探险");
  EXPECT_EQ(desc->text(), "走迷宫");
  EXPECT_FALSE(Shown(w, "Animation/editArea"));
  w->OnEditBtnClick();
  name->set_text("新名字");
  // Only the name was typed again after the cancel, so the request has to carry the second edit,
  // not what the first one left behind.
  w->OnConfirmBtnClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(peer().journal().For("/api/coding/editMyWork").back().First("workName"), "新名字");

  w->OnDeleteClick();
  Answer(&DialogBox::OnConfirm);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(peer().journal().For(kOperate).back().First("operation"), "2");
  // Deleting hides the window by itself, unlike publishing and taking down, which leave it open
  // with the buttons swapped.
  EXPECT_FALSE(w->sceneObject().activeSelf());
}

TEST_F(DetailsTest, AReviewedWorkIsNotEditable) {
  auto work = Work(static_cast<int>(WorkId("小猫回家")), "小猫回家");
  // A picture name that is no web address and a date that cannot be read: the window still has to
  // open and show its other texts.
  work->workImage = "no-address.png";
  work->createDate = "not a date";
  DIYWorksInfoPanel* w = OpenDetails(false, work);
  EXPECT_FALSE(Shown(w, "Animation/editBtn"));
  EXPECT_FALSE(Shown(w, "Animation/manualArea/deleteBtn"));
  // The first field of the window's parameter picks the wording: true gives the course
  // introduction with editing, false the teacher's review without it.
  EXPECT_EQ(TextUnder(w, "Animation/background/descInfo"), "老师点评");
  EXPECT_EQ(TextUnder(w, "Animation/inputFieldDes/Placeholder"), "老师点评的内容");
  EXPECT_EQ(TextUnder(w, "Animation/courseBg/timeText"), "") << "an unreadable date leaves the line";
}

TEST_F(DetailsTest, TheThreeSharesCarryTheWorksPage) {
  // The share kit sits on an object with a fixed name, and that object has to exist before the
  // first share button is pressed.
  engine::SceneObject::Create(engine::ShareKit::kObjectName).AddComponent<engine::ShareKit>();
  auto work = Work(424242, "雪人");  // no such work on the peer: the window keeps this record
  work->authorName = "小明";
  work->workImage = "https://img.example/4.png";
  work->workViewUrl = "https://view.example/works?id=4";
  DIYWorksInfoPanel* w = OpenDetails(true, work);
  w->OnShareClick();
  host().Step(2);
  auto* share = dynamic_cast<DIYSharePanel*>(UIManager::GetWWindow(DIYWorksInfoPanel::kSharePath));
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->shareTitle(), "小明-雪人");
  EXPECT_EQ(share->momentsTitle(), "这是小明小朋友在【Mirvex】的新作品，为他点赞吧！");
  // The work's address already has a query, so the share mark is joined to it with an ampersand.
  EXPECT_EQ(share->url(), "https://view.example/works?id=4&share=true");

  // Before the works configuration came: an empty text, logged.
  share->OnShareWeChatBtnClick();
  EXPECT_NE(host().log().Dump().find("the share text is empty"), std::string::npos);
  auto config = std::make_shared<GetConfigData>();
  config->shareContent = "来看看我的作品";
  // Set while the share window is already open: the next shares carry this text, so it is read at
  // each share and not once at the opening.
  GameData::DIYClassData().set_configData(config);
  share->OnShareFriendZoneBtnClick();
  share->OnShareQQBtnClick();
  const auto& shares = host().share().shares();
  // The share with the empty text counts too: a missing configuration is logged but does not stop
  // the share.
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_EQ(shares[0].content.text, "");
  EXPECT_EQ(shares[0].content.title, "小明-雪人");
  EXPECT_EQ(shares[1].content.text, "来看看我的作品");
  // Sharing to the friend zone uses the longer sentence as its title, where the WeChat share uses
  // author and work name.
  EXPECT_EQ(shares[1].content.title, "这是小明小朋友在【Mirvex】的新作品，为他点赞吧！");
  EXPECT_EQ(shares[2].content.url, "https://view.example/works?id=4&share=true");
  EXPECT_EQ(shares[2].content.imageUrl, "https://img.example/4.png");
}

// ---- the longer lists and the cards ----

class ListsTest : public CommunityFixture {};

TEST_F(ListsTest, SectionCardLines) {
  struct Case {
    int praise;
    std::string line;
  };
  // The short form starts above 10000, not at it: 10000 is printed in full and 10001 becomes 1万.
  // Halves round up, so 15000 / 10000 = 1.5 gives 2万.
  for (const Case& c : std::vector<Case>{{10000, "10000赞"}, {10001, "1万赞"}, {15000, "2万赞"}, {0, "0赞"}})
    EXPECT_EQ(SectionPraiseLine(c.praise), c.line) << c.praise;
  EXPECT_EQ(NameLine("一二三四五六"), " 一二三四五六 ");
  // Six characters are kept and the seventh becomes three dots. The limit counts characters, not
  // bytes, as each of these takes three bytes in UTF-8. The author line is cut the same way but
  // has no leading space.
  EXPECT_EQ(NameLine("一二三四五六七"), " 一二三四五六... ");
  EXPECT_EQ(AuthorLine("一二三四五六七"), "一二三四五六... ");
  auto page = PreviewPage(42);
  EXPECT_EQ(page->m_params, (std::vector<std::string>{kPreviewUrl, "workId", "42", "worksType", "1", "token", token_}));
  ExpectLook(*page, false, false);
}

TEST_F(ListsTest, ASectionCardRefilledManyTimesOpensOnePagePerTap) {
  RecordingWindow* pages = RecordWebPages();
  engine::SceneObject* obj = RBlueprint::Instantiate("Kelmarks/UI/Main/Item/WCRecommendedItem",
                                                    &WindowRoot::Current()->transform());
  ASSERT_NE(obj, nullptr);
  WCNewWorksBaseItem* card = nullptr;
  // Fills one object four times, as a list does when it reuses a card. If each fill left its click
  // listener behind, the single click below would open four pages.
  for (int i = 0; i < 4; ++i) {
    card = WObject::Create<WCNewWorksBaseItem>(obj);
    card->SetItemData(Work(7, "小猫", 10001));
  }
  EXPECT_EQ(TextUnder(card, "Zan/goodText"), "1万赞");
  obj->transform().Find("courseBg")->sceneObject().GetComponent<UIButtonExtension>()->onClick().Invoke();
  ASSERT_EQ(pages->params.size(), 1u);
  auto page = PageOf(pages->params[0]);
  ASSERT_TRUE(page);
  ExpectCloseCallBack(*page);
  // Entry 0 is the address and entry 1 the word workId, so entry 2 is the id of the work that was
  // tapped.
  EXPECT_EQ(page->m_params[2], "7");
}

TEST_F(ListsTest, RankCardsShowTheirMedals) {
  engine::SceneObject* obj =
      RBlueprint::Instantiate("Kelmarks/UI/Main/Item/WCRankItem", &WindowRoot::Current()->transform());
  ASSERT_NE(obj, nullptr);
  for (int rank = 1; rank <= 4; ++rank) {
    SCOPED_TRACE(rank);
    auto* card = WObject::Create<WCWorksRankItem>(obj);
    // The second argument counts from 0 while the printed rank counts from 1: index 0 shows as 1
    // and lights star1.
    card->SetItemData(Work(rank, "作品", 3), rank - 1);
    // The object is reused for every rank, so each fill also has to switch off the star of the
    // rank before. At rank 4 none of the three may be lit.
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(obj->transform().Find("star" + std::to_string(k))->sceneObject().activeSelf(), k == rank);
    EXPECT_EQ(TextUnder(card, "indexText"), std::to_string(rank));
    // 作者 appears twice because the label's prefix is followed by the test author's name, which
    // starts with the same word.
    EXPECT_EQ(TextUnder(card, "AnameHor/autherText"), "作者：作者" + std::to_string(rank) + " ");
    EXPECT_EQ(TextUnder(card, "TNameHor/courseNameText"), "作品 ");
  }
}

TEST_F(ListsTest, APopularPanelOfFourFillsFourOfItsSixCards) {
  engine::SceneObject& obj = engine::SceneObject::Create("WCRecommendedPanel");
  obj.transform().SetParent(&WindowRoot::Current()->transform(), false);
  engine::SceneObject::Create("WCRecommendedRoot").transform().SetParent(&obj.transform(), false);
  // Two bare objects are enough here: the panel makes its six cards itself.
  auto* panel = WObject::Create<WCRecommendedPanel>(&obj);
  ASSERT_EQ(panel->cards().size(), 6u);
  auto six = std::make_shared<RecordList<WorkInfoData>>();
  for (int i = 0; i < 6; ++i) six->push_back(Work(i, "旧" + std::to_string(i)));
  panel->SetData(six);
  auto four = std::make_shared<RecordList<WorkInfoData>>();
  for (int i = 0; i < 4; ++i) four->push_back(Work(10 + i, "新" + std::to_string(i)));
  panel->SetData(four);
  EXPECT_EQ(panel->cards()[3]->itemData()->workName, "新3");
  // Four records reach cards 0 to 3. The last two cards keep the records of the longer list
  // before, so a shorter list does not clear what lies beyond its end.
  EXPECT_EQ(panel->cards()[4]->itemData()->workName, "旧4");
  EXPECT_EQ(panel->cards()[5]->itemData()->workName, "旧5");
}

TEST_F(ListsTest, TheLongerListsWindowsTitlesNamesAndCopies) {
  OpenMoreWorks(WorkType::LATEST, kDIYWorksPanel);
  ASSERT_TRUE(Settle());
  host().Step(2);
  auto* works = dynamic_cast<DIYWorksPanel*>(UIManager::GetWWindow(kDIYWorksPanel));
  ASSERT_NE(works, nullptr);
  EXPECT_EQ(TextUnder(works, "parents/title"), "最新作品");
  EXPECT_EQ(works->works().size(), 50u);
  // Guards the reads of the cell at index 1 below, which exists only if more than one cell is on
  // show.
  ASSERT_GT(works->grid()->ShownItemCount(), 1);
  EXPECT_EQ(works->grid()->GetShownItemByIndex(1)->sceneObject().name(), "ItemBlueprint_1");
  auto* cell = dynamic_cast<engine::RectTransform*>(&works->grid()->GetShownItemByIndex(1)->transform());
  ASSERT_NE(cell, nullptr);
  EXPECT_FLOAT_EQ(cell->size().x, 350) << "two columns of 350";

  // Shows the window that is already open once more. The same object is filled again, so the
  // pointer taken above stays valid and shows the new title and the empty list.
  UIManager::ShowWindow(kDIYWorksPanel, WorkTypeData{std::make_shared<RecordList<WorkInfoData>>(), WorkType::POPULAR});
  host().Step(2);
  EXPECT_EQ(TextUnder(works, "parents/title"), "我的作品");
  EXPECT_EQ(works->grid()->ItemTotalCount(), 0) << "an empty list";

  // The rank window shows the parameter's list itself and empties it at its next opening.
  auto list = std::make_shared<RecordList<WorkInfoData>>();
  for (int i = 0; i < 5; ++i) list->push_back(Work(i + 1, "榜" + std::to_string(i), 100 - i));
  UIManager::ShowWindow(kDIYRankPanel, WorkTypeData{list, WorkType::PRAISE});
  host().Step(2);
  auto* ranks = dynamic_cast<DIYRankPanel*>(UIManager::GetWWindow(kDIYRankPanel));
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->listView()->ItemTotalCount(), 5);
  // Compares pointers: the window holds the caller's list and makes no copy.
  EXPECT_EQ(ranks->works(), list);
  EXPECT_EQ(ranks->listView()->GetShownItemByIndex(0)->sceneObject().name(), "ItemBlueprint_0");
  ranks->Hide();
  host().Step(2);
  auto next = std::make_shared<RecordList<WorkInfoData>>();
  next->push_back(Work(9, "新榜", 50));
  UIManager::ShowWindow(kDIYRankPanel, WorkTypeData{next, WorkType::PRAISE});
  host().Step(2);
  // The five entries are gone although the test still holds the list. Whoever passes a list to
  // this window cannot count on its contents after the next opening.
  EXPECT_TRUE(list->empty()) << "the list shown before";
  EXPECT_EQ(ranks->works(), next);
  EXPECT_EQ(ranks->listView()->ItemTotalCount(), 1);
}

}  // namespace
}  // namespace Client::test
