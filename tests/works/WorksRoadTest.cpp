// The child's road through the works windows against the peer, by taps:
// from the course hub's my-works button to the homework tab and a finished
// homework's preview, then the created works tab, a card's publish through
// the release window with a new cover, and the preview of the published work;
// and the same release from the programming page's publish command.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "OwnWorksFixture.h"
#include "course/RegisterTypes.h"
#include "course/UICodeEntrancePanel.h"
#include "engine/fakes/FakeWebView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "engine/ui/Text.h"
#include "platform/RegisterTypes.h"
#include "platform/web/RegisterTypes.h"
#include "platform/web/WebUrlPanel.h"
#include "support/FakeAndroidApp.h"
#include "works/DIYClassinCreateWorksWindow.h"
#include "works/DIYClassinWorksPanel.h"
#include "works/DIYCreateWorksManageAllItem.h"
#include "works/DIYCreateWorksManageItem.h"
#include "works/DIYWorkReleaseSettingPanel.h"

namespace Client::test {
namespace {

using namespace Works;
using Tab = DIYCreateWorksPanel::Tab;

constexpr const char* kHomework = "/api3/display/getHomeworkList";
constexpr const char* kCounts = "/api3/display/getWorkStateCount";
constexpr const char* kUpToken = "/api/user/getQiniuUpToken";
constexpr const char* kUpdateWork = "/api3/homework/updateWork";
constexpr const char* kReleaseItem = "Animation/Scroll View/Viewport/Content/ItemPanel/";

std::string PathOf(const engine::Transform& t) {
  std::string path = t.sceneObject().name();
  for (engine::Transform* p = t.parent(); p; p = p->parent()) path = p->sceneObject().name() + "/" + path;
  return path;
}

class WorksRoadTest : public OwnWorksFixture {
 protected:
  void SetUp() override {
    OwnWorksFixture::SetUp();
    token_ = Login("202600002");  // the child of the seeded class course
    ASSERT_FALSE(token_.empty());
    Course::RegisterTypes();
    Bridges::RegisterTypes();
    Web::RegisterTypes();
    app_ = std::make_unique<FakeAndroidApp>(host().java());
  }
  void TearDown() override {
    app_.reset();
    OwnWorksFixture::TearDown();
  }

  template <class W>
  static W* Window(const char* path) {
    return dynamic_cast<W*>(UIManager::Singleton().GetWindow(path));
  }
  // Taps what lies at the path under the root: by its full path, or at its
  // place on the screen when that path names an earlier sibling of the same
  // name (the cells of a list).
  void TapOn(engine::Transform& root, const std::string& path) {
    engine::Transform* t = root.Find(path);
    ASSERT_NE(t, nullptr) << path;
    const std::string full = PathOf(*t);
    if (host().Find(full) == &t->sceneObject()) {
      ASSERT_TRUE(host().Tap(full)) << full;
      return;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    ASSERT_TRUE(rect && t->sceneObject().activeInHierarchy()) << full;
    host().Tap(engine::RectUtil::CenterOnScreen(*rect));
  }
  static std::string TextAt(engine::Transform& root, const std::string& path) {
    engine::Transform* t = root.Find(path);
    auto* text = t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  // The course hub, then its my-works button: the works window on its homework tab.
  DIYClassinCreateWorksWindow* OpenWorksFromTheHub() {
    UIManager::ShowWindow(UICodeEntrancePanel::kPath);
    auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
    EXPECT_NE(hub, nullptr);
    if (!hub) return nullptr;
    EXPECT_TRUE(Settle());
    const size_t asked = Sent(kHomework);
    TapOn(hub->transform(), "parents/Layout/MyWorkBtn");
    auto* works = Window<DIYClassinCreateWorksWindow>(DIYClassinCreateWorksWindow::kPath);
    EXPECT_NE(works, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return Sent(kHomework) > asked; })) << host().log().Dump();
    EXPECT_TRUE(Settle());
    return works;
  }

  Web::WebUrlPanel* PageWindow() { return Window<Web::WebUrlPanel>(Web::WebUrlPanel::kPath); }
  std::vector<std::string> ShownPage() {
    Web::WebUrlPanel* w = PageWindow();
    return w && w->activeInHierarchy() && w->webUrlParam() ? w->webUrlParam()->m_params : std::vector<std::string>{};
  }
  std::vector<std::string> WorkPage(const char* address, int64_t workId, const char* kind) {
    return {address, "workId", std::to_string(workId), "worksType", kind, "token", token_};
  }
  // The page window's page finishes loading.
  void PageLoaded() {
    Web::WebUrlPanel* w = PageWindow();
    ASSERT_TRUE(w && w->webView());
    host().webview().CompleteLoad(w->webView()->viewName());
    host().Step(1);
  }
  // The child leaves the page by its exit button.
  void ExitPage() {
    Web::WebUrlPanel* w = PageWindow();
    ASSERT_TRUE(w && w->m_Exit);
    ASSERT_TRUE(host().Tap(PathOf(w->m_Exit->transform())));
    ASSERT_TRUE(Settle());
  }

  // The first card of the all tab whose work is finished and not published (its publish button shown).
  DIYCreateWorksManageItem* UnpublishedCard(DIYCreateWorksPanel* panel) {
    for (DIYCreateWorksManageItem* card : ShownCards(panel)) {
      engine::Transform* publish = card->transform().Find("BtnPanel/publishBtn");
      if (publish && publish->sceneObject().activeInHierarchy()) return card;
    }
    return nullptr;
  }
  DIYCreateWorksManageItem* CardOf(DIYCreateWorksPanel* panel, int64_t workId) {
    for (DIYCreateWorksManageItem* card : ShownCards(panel))
      if (card->workInfoData()->workId == workId) return card;
    return nullptr;
  }
  static std::vector<DIYCreateWorksManageItem*> ShownCards(DIYCreateWorksPanel* panel) {
    std::vector<DIYCreateWorksManageItem*> shown;
    engine::LoopListView* list = panel->listView(Tab::All);
    for (int row = 0; list && row < 3; ++row) {
      engine::LoopListViewItem* item = list->GetShownItemByItemIndex(row);
      auto* cards = item ? item->sceneObject().GetComponent<DIYCreateWorksManageAllItem>() : nullptr;
      for (int i = 0; cards && i < DIYCreateWorksPanel::kCardsPerRow; ++i) {
        DIYCreateWorksManageItem* card = cards->card(i);
        if (card && card->sceneObject().activeInHierarchy() && card->workInfoData()) shown.push_back(card);
      }
    }
    return shown;
  }
  void Describe(int64_t workId, const std::string& brief) {
    peer().db().Query("UPDATE work SET works_brief = ? WHERE id = ?", {brief, workId});
  }

  // In the release window: the child types the name, picks a cover the fake
  // album answers with and taps release; the fake photo class gets the upload.
  void TypePickAndRelease(DIYWorkReleaseSettingPanel* release, const std::string& name) {
    TapOn(release->transform(), std::string(kReleaseItem) + "NameInputField");
    host().Type(name);
    host().EndEdit();
    const size_t picks = app_->CallsOf("PickImage").size();
    TapOn(release->transform(), std::string(kReleaseItem) + "Img/addButtonEx");
    ASSERT_EQ(app_->CallsOf("PickImage").size(), picks + 1) << "the album is asked";
    engine::Texture2D picture(64, 48, engine::Color(0.2f, 0.6f, 0.9f, 1));
    const std::string file = ::testing::TempDir() + "/road_cover.png";
    auto png = picture.EncodeToPNG();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "PickImageFinished",
                       R"({"image-path":")" + file + R"(","finish-reason":"pick-image-selected"})");
    ASSERT_TRUE(PumpUntil([&] { return release->imageData().has_value(); }));
    TapOn(release->transform(), std::string(kReleaseItem) + "ReleaseBtn");
  }
  // The upload the photo class got: its JPEG, key and token; it answers "True".
  std::string AcceptUpload(DIYWorkReleaseSettingPanel* release, int64_t workId) {
    const size_t uploads = app_->CallsOf("UpLoadImage").size();
    EXPECT_TRUE(PumpUntil([&] { return app_->CallsOf("UpLoadImage").size() == uploads + 1; }));
    if (app_->CallsOf("UpLoadImage").size() != uploads + 1) return {};
    const engine::FakeJava::Invocation call = app_->CallsOf("UpLoadImage").back();
    const auto& jpeg = std::get<engine::JavaBytes>(call.args.at(0));
    EXPECT_EQ(jpeg, *release->imageData());
    EXPECT_TRUE(jpeg.size() > 2 && jpeg[0] == 0xFF && jpeg[1] == 0xD8) << "a JPEG";
    const std::string key = engine::JavaValueText(call.args.at(1));
    EXPECT_TRUE(std::regex_match(key, std::regex("work_\\d+_" + std::to_string(workId) + "_\\d+\\.jpg"))) << key;
    EXPECT_FALSE(engine::JavaValueText(call.args.at(2)).empty()) << "the peer's upload token";
    host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "UpLoadImageFinished", "True");
    return key;
  }
  // The update the peer got carries the cover, the typed name, an empty description (the field was left
  // untouched) and show state 1; the peer keeps the work's description.
  void ExpectUpdate(int64_t workId, const std::string& key, const std::string& name, const std::string& brief) {
    ASSERT_FALSE(peer().journal().For(kUpdateWork).empty());
    const peer::ApiRequest sent = peer().journal().For(kUpdateWork).back();
    const std::string domain = peer().db().Setting("upload.domain").value_or(peer().root() + "/files/head");
    EXPECT_EQ(sent.First("workId"), std::to_string(workId));
    EXPECT_EQ(sent.First("worksImage"), domain + "/" + key);
    EXPECT_EQ(sent.First("workName"), name);
    EXPECT_EQ(sent.First("worksBrief"), "");
    EXPECT_EQ(sent.First("showState"), "1");
    auto row = peer().db().Query("SELECT works_brief FROM work WHERE id = ?", {workId});
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(peer::Database::Text(row[0]["works_brief"]), brief);
  }

  // The works window's created works tab, by a tap on its tab.
  DIYCreateWorksPanel* ShowCreatedTab(DIYClassinCreateWorksWindow* works) {
    TapOn(works->transform(), "parents/toggle/CreateWork");
    EXPECT_TRUE(Settle());
    auto* created = dynamic_cast<DIYCreateWorksPanel*>(works->createWorksPanel());
    return created && created->activeInHierarchy() ? created : nullptr;
  }
  // The all tab shows the work published under its new name.
  void ExpectShownPublished(DIYCreateWorksPanel* created, int64_t workId, const std::string& name) {
    DIYCreateWorksManageItem* card = CardOf(created, workId);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextAt(card->transform(), "courseNameText"), name);
    EXPECT_TRUE(card->transform().Find("BtnPanel/downBtn")->sceneObject().activeSelf());
    EXPECT_FALSE(card->transform().Find("BtnPanel/publishBtn")->sceneObject().activeSelf());
  }
  // The page the page window shows sends a command.
  void PageSends(const std::string& raw) {
    Web::WebUrlPanel* w = PageWindow();
    ASSERT_TRUE(w && w->webView());
    ASSERT_TRUE(host().webview().SendPageMessage(w->webView()->viewName(), raw)) << raw;
    host().Step(2);
  }

  std::unique_ptr<FakeAndroidApp> app_;
};

TEST_F(WorksRoadTest, FromTheHubToAFinishedHomeworkAndACardPublishedWithANewCover) {
  DIYClassinCreateWorksWindow* works = OpenWorksFromTheHub();
  ASSERT_NE(works, nullptr);
  ASSERT_TRUE(works->classinTab()->isOn()) << "one frame after the show";
  DIYClassinWorksPanel* homework = works->classinWorksPanel();
  ASSERT_NE(homework, nullptr);
  ASSERT_FALSE(homework->courses().empty());
  EXPECT_TRUE(homework->courses()[0]->isSelect);
  EXPECT_FALSE(homework->lessons().empty()) << "the first course's lessons";
  ASSERT_FALSE(homework->entries().empty()) << "the homework grid";
  int finished = 0;
  while (finished < static_cast<int>(homework->entries().size()) &&
         (homework->entries()[finished]->workId < 0 || homework->entries()[finished]->workStatus != 1))
    ++finished;
  ASSERT_LT(finished, static_cast<int>(homework->entries().size())) << "a finished homework";
  const int64_t done = homework->entries()[finished]->workId;
  engine::StaggeredGridViewItem* cell = homework->sectionListView()->GetShownItemByItemIndex(finished);
  ASSERT_NE(cell, nullptr);
  TapOn(cell->transform(), "selfImageBg");
  EXPECT_EQ(ShownPage(), WorkPage(kPreviewUrl, done, "1"));
  PageLoaded();
  ExitPage();

  // The created works tab: the counts and the all tab.
  DIYCreateWorksPanel* created = ShowCreatedTab(works);
  ASSERT_NE(created, nullptr) << "the works window is on top again after the page";
  EXPECT_FALSE(works->classinTab()->isOn());
  EXPECT_FALSE(homework->activeInHierarchy());
  const std::string tabs = "parents/TopPanel/TitleToggleGroud/";
  const int unpublished = created->mUnpublishCount, published = created->mPublishCount;
  ASSERT_GT(unpublished, 0);
  EXPECT_EQ(TextAt(created->transform(), tabs + "Toggle2/Label/textNum"), "[" + std::to_string(unpublished) + "]");
  EXPECT_EQ(TextAt(created->transform(), tabs + "Toggle3/Label/textNum"), "[" + std::to_string(published) + "]");
  EXPECT_EQ(TextAt(created->transform(), tabs + "Toggle4/Label/textNum"), "[" + std::to_string(created->mCraftCount) + "]");
  ASSERT_TRUE(created->toggle(Tab::All)->isOn());
  EXPECT_EQ(ShownCards(created).size(), static_cast<size_t>(DIYCreateWorksPanel::workNumPerPage));

  // A finished, unpublished card's publish: the release window with the work's record.
  DIYCreateWorksManageItem* card = UnpublishedCard(created);
  ASSERT_NE(card, nullptr);
  const int64_t id = card->workInfoData()->workId;
  Describe(id, "一艘会飞的船");
  const size_t counts = Sent(kCounts);
  TapOn(card->transform(), "BtnPanel/publishBtn");
  auto* release = Window<DIYWorkReleaseSettingPanel>(DIYWorkReleaseSettingPanel::kPath);
  ASSERT_TRUE(release && release->activeInHierarchy());
  ASSERT_TRUE(Settle());
  ASSERT_NE(release->currentData(), nullptr);
  ASSERT_EQ(release->currentData()->workId, id);

  TypePickAndRelease(release, "飞船一号");
  const std::string key = AcceptUpload(release, id);
  EXPECT_EQ(Sent(kUpToken), 1u);
  // The release's answer: the toast, the card hidden, the list asked again and the preview page.
  ASSERT_TRUE(PumpUntil([&] { return Sent(kCounts) == counts + 1; }));
  ASSERT_EQ(Sent(kUpdateWork), 1u);
  ExpectUpdate(id, key, "飞船一号", "一艘会飞的船");
  EXPECT_EQ(LastToast(), "发布成功");
  EXPECT_FALSE(card->sceneObject().activeSelf()) << "its card hid";
  EXPECT_FALSE(release->activeInHierarchy());
  EXPECT_EQ(ShownPage(), WorkPage(kPreviewUrl, id, "1"));
  // The refreshed list: the counts moved and the work shows published with its new name.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(created->mUnpublishCount, unpublished - 1);
  EXPECT_EQ(created->mPublishCount, published + 1);
  EXPECT_EQ(TextAt(created->transform(), tabs + "Toggle3/Label/textNum"), "[" + std::to_string(published + 1) + "]");
  ExpectShownPublished(created, id, "飞船一号");
}

// The programming page of an unpublished work asks to publish it: the page
// waits inactive under the release window, comes back when the child closes
// that window, and after a release shows the work's preview; closing the
// preview gives the works window back on its tab with the list refreshed.
TEST_F(WorksRoadTest, TheProgrammingPagesPublishCommandReleasesTheWorkAndClosingWithoutBringsThePageBack) {
  DIYClassinCreateWorksWindow* works = OpenWorksFromTheHub();
  ASSERT_NE(works, nullptr);
  DIYCreateWorksPanel* created = ShowCreatedTab(works);
  ASSERT_NE(created, nullptr);
  DIYCreateWorksManageItem* card = UnpublishedCard(created);
  ASSERT_NE(card, nullptr);
  const int64_t id = card->workInfoData()->workId;
  Describe(id, "会唱歌的机器人");
  const int published = created->mPublishCount;
  TapOn(card->transform(), "BtnPanel/editBtn");
  ASSERT_EQ(ShownPage(), WorkPage(kIdeUrl, id, "2")) << "the programming page";
  PageLoaded();
  Web::WebUrlPanel* page = PageWindow();
  const std::string publish = "hybird://method/setWorkInfoToPublish?worksType=2&workId=" + std::to_string(id);

  // Closed without a release: the page comes back as it was.
  PageSends(publish);
  auto* release = Window<DIYWorkReleaseSettingPanel>(DIYWorkReleaseSettingPanel::kPath);
  ASSERT_TRUE(release && release->activeInHierarchy());
  EXPECT_FALSE(page->sceneObject().activeSelf()) << "the page waits under the release window";
  ASSERT_TRUE(Settle());
  ASSERT_NE(release->currentData(), nullptr);
  EXPECT_EQ(release->currentData()->workId, id);
  TapOn(release->transform(), "Animation/closeBtn");
  EXPECT_FALSE(release->activeInHierarchy());
  EXPECT_TRUE(page->activeInHierarchy());
  EXPECT_TRUE(host().webview().Find(page->webView()->viewName())->visible());
  EXPECT_EQ(ShownPage(), WorkPage(kIdeUrl, id, "2"));
  EXPECT_EQ(Sent(kUpdateWork), 0u);

  // Released: the preview page of the work in the same window.
  PageSends(publish);
  ASSERT_TRUE(release->activeInHierarchy());
  ASSERT_TRUE(Settle());
  ASSERT_NE(release->currentData(), nullptr);
  TypePickAndRelease(release, "机器人二号");
  const std::string key = AcceptUpload(release, id);
  ASSERT_TRUE(PumpUntil([&] { return Sent(kUpdateWork) == 1; }));
  ASSERT_TRUE(Settle());
  ExpectUpdate(id, key, "机器人二号", "会唱歌的机器人");
  EXPECT_EQ(LastToast(), "发布成功");
  EXPECT_FALSE(release->activeInHierarchy());
  EXPECT_TRUE(page->activeInHierarchy());
  EXPECT_EQ(ShownPage(), WorkPage(kPreviewUrl, id, "2")) << "the kind the page gave";

  // The preview closed: the works window on its created works tab, refreshed.
  const size_t counts = Sent(kCounts);
  PageLoaded();
  ExitPage();
  EXPECT_EQ(Sent(kCounts), counts + 1) << "the list refreshed";
  EXPECT_TRUE(works->createTab()->isOn());
  EXPECT_TRUE(created->activeInHierarchy());
  EXPECT_EQ(created->mPublishCount, published + 1);
  ExpectShownPublished(created, id, "机器人二号");
}

}  // namespace
}  // namespace Client::test
