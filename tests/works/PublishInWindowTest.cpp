// The programming page in a window on the private X server: the peer's page
// shows the work's name; its publish button (a page command) brings the
// release window, where the child types a name, picks a cover with the
// desktop's file chooser (a file that is no picture gives no cover) and
// releases: the work is published at the peer.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "OwnWorksFixture.h"
#include "engine/assets/Texture2D.h"
#include "platform/MediaLibrary.h"
#include "platform/RegisterTypes.h"
#include "engine/kits/EmbeddedWebView.h"
#include "platform/web/RegisterTypes.h"
#include "platform/web/WebUrlPanel.h"
#include "support/DesktopWindow.h"
#include "support/FakeAndroidApp.h"
#include "support/VirtualDisplay.h"
#include "ui/UIWindowType.h"
#include "works/DIYWorkReleaseSettingPanel.h"
#include "works/WorkPages.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;
// The fixture sets up a desktop window over the test host, plants a known name in one of the
// peer's works and points the IDE address at the peer's own page. The test then acts by clicks and
// typed text, with the file chooser answered in advance and the upload answered by hand. Results
// are read from the release window, from the calls that reached the fake Android app and from the
// peer's database. Page, record and picture arrive some frames after the action that asks for
// them, so the steps wait for a state before they go on.
constexpr const char* kReleaseItem = "Animation/Scroll View/Viewport/Content/ItemPanel/";

class PublishInWindowTest : public OwnWorksFixture {
 protected:
  void SetUp() override {
    auto& display = mirvex::test::VirtualDisplay::Get();
    // Skipping comes before the base SetUp, so nothing is built without a display. GoogleTest
    // still runs TearDown after a skip, with desk and app_ null.
    if (!display.ready()) GTEST_SKIP() << display.reason();
    OwnWorksFixture::SetUp();
    Bridges::RegisterTypes();
    Web::RegisterTypes();
    SignInWith({{true, false, 2}});
    auto rows = peer().db().Query("SELECT id FROM work ORDER BY id DESC LIMIT 1");
    ASSERT_FALSE(rows.empty());
    workId = static_cast<int32_t>(peer::Database::Int(rows[0]["id"]));
    // The name is set before the page opens, so the test has a known text to wait for and a new
    // name at the end shows as a change.
    peer().db().Query("UPDATE work SET name = ? WHERE id = ?", {std::string("会飞的猫"), int64_t{workId}});
    GameData::ConfigData().set_BianChengApiH5IdeUrl(peer().root() + "/h5/ide/index.html");
    app_ = std::make_unique<FakeAndroidApp>(host().java());
    // The process id keeps the folders of test runs going on at the same time apart.
    folder_ = fs::temp_directory_path() / ("mirvex-publish-" + std::to_string(getpid()));
    desk = std::make_unique<mirvex::test::DesktopWindow>(host().engine(), folder_);
    ASSERT_NE(desk->web(), nullptr) << "WebKitGTK did not start";
  }
  void TearDown() override {
    // The window was built on the host's engine and the fake app on its Java side, so both go
    // before the base takes the host down. The folder goes last, once the window that was given it
    // is gone.
    desk.reset();
    app_.reset();
    OwnWorksFixture::TearDown();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  engine::EmbeddedWebView* View() {
    auto* w = dynamic_cast<Web::WebUrlPanel*>(UIManager::Singleton().GetWindow(Web::WebUrlPanel::kPath));
    return w ? w->webView() : nullptr;
  }
  // The answer comes through an event, so the listener is added before the script starts and
  // frames are pumped until it fires. It captures locals by reference and must be removed before
  // returning. An empty result can also mean no view or no answer in time.
  std::string Evaluate(const std::string& script) {
    engine::EmbeddedWebView* v = View();
    if (!v) return {};
    std::string answer;
    bool came = false;
    const int id = v->OnScriptFinished.AddListener([&](engine::EmbeddedWebView*, const std::string& result) {
      answer = result;
      came = true;
    });
    v->EvaluateJavaScript(script);
    desk->Until([&] { return came; }, 20);
    v->OnScriptFinished.RemoveListener(id);
    return answer;
  }
  // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs
  // on.
  void ClickIn(engine::Transform& root, const std::string& path) {
    engine::Transform* t = root.Find(path);
    ASSERT_NE(t, nullptr) << path;
    ASSERT_TRUE(desk->Click(t)) << path;
    desk->Frames(2);
  }

  int32_t workId = 0;
  std::unique_ptr<FakeAndroidApp> app_;
  std::unique_ptr<mirvex::test::DesktopWindow> desk;
  fs::path folder_;
};

TEST_F(PublishInWindowTest, ThePagesPublishButtonReleasesTheWorkAtThePeer) {
  UIManager::ShowWindow(UIWindowType::UI_WEB_URL_PANEL, Works::IdePage(workId));
  ASSERT_TRUE(desk->Until([&] { return View() && desk->Shown(View()->viewName()); })) << "the programming page";
  // A shown view does not mean a filled page, so the script is asked again until the name is
  // there.
  ASSERT_TRUE(desk->Until([&] { return Evaluate("document.getElementById('name').textContent") == "会飞的猫"; }, 20))
      << "the page shows the work's name";

  std::optional<engine::Vec2> publish =
      desk->OnPage(View()->viewName(), "publish", [this](const std::string& js) { return Evaluate(js); });
  ASSERT_TRUE(publish);
  desk->Click(*publish);
  Works::DIYWorkReleaseSettingPanel* release = nullptr;
  ASSERT_TRUE(desk->Until(
      [&] {
        // The window is looked up afresh on each try. It can be showing before its record has
        // come, so the wait also asks for currentData, which is read next.
        release = dynamic_cast<Works::DIYWorkReleaseSettingPanel*>(UIManager::Singleton().GetWindow(kReleaseWindow));
        return release && release->activeInHierarchy() && release->currentData();
      },
      30))
      << "the release window for the page's work";
  EXPECT_EQ(release->currentData()->workId, workId);

  ClickIn(release->transform(), std::string(kReleaseItem) + "NameInputField");
  desk->Type("会飞的猫二号");
  desk->Frames(2);

  // A file that is no picture: no cover, the add button stays.
  const fs::path notes = folder_ / "notes.png", cover = folder_ / "cover.png";
  // The ending fits the chooser's filter, so only reading the content can turn this file down.
  std::ofstream(notes) << "not a picture";
  auto png = engine::Texture2D(64, 48, engine::Color(0.2f, 0.6f, 0.9f, 1)).EncodeToPNG();
  std::ofstream(cover, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
  desk->AnswerChooser(notes.string());
  ClickIn(release->transform(), std::string(kReleaseItem) + "Img/addButtonEx");
  // A refused picture gives no state to wait for, so a fixed time passes before checking that
  // nothing changed.
  desk->Wait(0.5);
  EXPECT_FALSE(release->imageData().has_value());
  EXPECT_TRUE(release->transform().Find(std::string(kReleaseItem) + "Img/addButtonEx")->sceneObject().activeSelf());
  EXPECT_TRUE(app_->CallsOf("PickImage").empty()) << "the desktop's chooser, not the phone's album";

  desk->AnswerChooser(cover.string());
  ClickIn(release->transform(), std::string(kReleaseItem) + "Img/addButtonEx");
  ASSERT_TRUE(desk->Until([&] { return release->imageData().has_value(); }, 10));
  EXPECT_NE(desk->ChooserCalls().find("open|选择图片|||*.png *.jpg *.jpeg|"), std::string::npos) << desk->ChooserCalls();

  ClickIn(release->transform(), std::string(kReleaseItem) + "ReleaseBtn");
  // The fake app only records the upload call. The test sends the phone's answer itself, and the
  // update request follows from it.
  ASSERT_TRUE(desk->Until([&] { return !app_->CallsOf("UpLoadImage").empty(); }, 30));
  host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "UpLoadImageFinished", "True");
  ASSERT_TRUE(desk->Until([&] { return Sent("/api3/homework/updateWork") == 1; }, 30));
  desk->Wait(0.5);
  auto rows = peer().db().Query("SELECT name, show_state FROM work WHERE id = ?", {int64_t{workId}});
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(peer::Database::Int(rows[0]["show_state"]), 1) << "published at the peer";
  EXPECT_EQ(peer::Database::Text(rows[0]["name"]), "会飞的猫二号");
}

}  // namespace
}  // namespace Client::test
