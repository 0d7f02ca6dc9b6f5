// The stand-alone start against the local test peer, headless: the first
// scene, the scene "Start" with the application object, the resource-load
// window, the version check and the window it leads to.

#include <gtest/gtest.h>

#include "adventure/RegisterTypes.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "core/ClientApp.h"
#include "core/RegisterTypes.h"
#include "engine/device/Application.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "net/CommonNetRequest.h"
#include "startup/RegisterTypes.h"
#include "startup/VersionUpdateView.h"
#include "support/PeerFixture.h"
#include "ui/LoadingWindows.h"

namespace Client::test {
namespace {

class StartUpTest : public PeerFixture {
 protected:
  bool LoadStartScene() const override { return false; }
  void SetUp() override {
    PeerFixture::SetUp();
    Client::core::RegisterTypes();
    Client::startup::RegisterTypes();
    Client::Adventure::RegisterTypes();
  }
  bool Shown(const std::string& path) const {
    WWindow* w = UIManager::GetWWindow(path);
    return w && w->sceneObject().activeInHierarchy();
  }
  // From the first scene to the end of the version check's road.
  void StartFromInit() {
    ASSERT_TRUE(host().LoadScene("Init"));
    ASSERT_TRUE(PumpUntil([&] { return host().engine().scenes().activeSceneName() == "Start"; }, 10));
  }
  engine::Button* RetryButton() const {
    WWindow* load = UIManager::GetWWindow(UIResourceLoadWindow::kPath);
    engine::Transform* t = load ? load->transform().Find(VersionUpdateView::kRetryButton) : nullptr;
    return t && t->sceneObject().activeInHierarchy() ? t->sceneObject().GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(StartUpTest, FromTheFirstSceneToTheBeginWindow) {
  StartFromInit();
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIResourceLoadWindow::kPath); }, 5)) << host().log().Dump();
  ASSERT_TRUE(PumpUntil([&] { return Shown(VersionUpdateView::kBeginWindow); }, 20)) << host().log().Dump();
  auto events = host().analytics().events();
  EXPECT_NE(std::find(events.begin(), events.end(), "code_app_star"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "code_app_addresend"), events.end());
  EXPECT_EQ(peer().journal().For("/api/version/getVersionUrl").size(), 1u);
  ASSERT_EQ(peer().journal().For("/api/base/getVersion").size(), 1u);
  EXPECT_EQ(Global::Version(), Framework::NHSender::AppVersionNumber());
  EXPECT_EQ(Global::VsitorToken.size(), 32u) << "the visitor token of the answer";
  EXPECT_EQ(GameConfig::Singleton().MirvexInterfaceBaseUrl(), peer().root() + "/api");
  EXPECT_FALSE(Shown(VersionUpdateView::kPath));
  EXPECT_TRUE(peer().journal().For("/api/user/openApp").empty()) << "no login chain without a stored login";
}

TEST_F(StartUpTest, ANewerClientOpensTheUpdateWindowWhoseOtherButtonGoesOn) {
  peer().db().SetSetting("Versionnum", std::to_string(Framework::NHSender::AppVersionNumber() + 1));
  peer().db().SetSetting("Newfeature", "更快了\\n更好玩");
  StartFromInit();
  ASSERT_TRUE(PumpUntil([&] { return Shown(VersionUpdateView::kPath); }, 20)) << host().log().Dump();
  EXPECT_FALSE(Shown(VersionUpdateView::kBeginWindow));
  auto* view = static_cast<VersionUpdateView*>(UIManager::GetWWindow(VersionUpdateView::kPath));
  ASSERT_TRUE(view->m_text);
  EXPECT_EQ(view->m_text->text(), "更快了\n更好玩");
  view->OnOkClick();
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{peer().root() + "/files/mirvex.apk"});
  EXPECT_TRUE(Shown(VersionUpdateView::kPath)) << "the update button leaves the window open";
  view->OnNoClick();
  ASSERT_TRUE(PumpUntil([&] { return Shown(VersionUpdateView::kBeginWindow); }, 5));
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(StartUpTest, ACompulsoryUpdateQuitsAndOpensOnlyWebAddresses) {
  peer().db().SetSetting("Versionnum", std::to_string(Framework::NHSender::AppVersionNumber() + 1));
  peer().db().SetSetting("Isforceupdate", "1");
  peer().db().SetSetting("Downloadurl", "javascript:alert(1)");
  StartFromInit();
  ASSERT_TRUE(PumpUntil([&] { return Shown(VersionUpdateView::kPath); }, 20)) << host().log().Dump();
  auto* view = static_cast<VersionUpdateView*>(UIManager::GetWWindow(VersionUpdateView::kPath));
  view->OnOkClick();
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  view->OnNoClick();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(Shown(VersionUpdateView::kBeginWindow));
}

TEST_F(StartUpTest, AFailedCheckShowsTheRetryButtonWhichRunsItAgain) {
  peer().faults().AddSpec("/api/version/getVersionUrl=status:500x1");
  StartFromInit();
  ASSERT_TRUE(PumpUntil([&] { return RetryButton() != nullptr; }, 20)) << host().log().Dump();
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"请求失败，请稍后再试"});
  EXPECT_FALSE(Shown(VersionUpdateView::kBeginWindow));
  host().Step(30);  // no loop of its own
  EXPECT_EQ(peer().journal().For("/api/version/getVersionUrl").size(), 1u);
  RetryButton()->onClick().Invoke();
  ASSERT_TRUE(PumpUntil([&] { return Shown(VersionUpdateView::kBeginWindow); }, 10)) << host().log().Dump();
  EXPECT_EQ(RetryButton(), nullptr);
  EXPECT_EQ(peer().journal().For("/api/version/getVersionUrl").size(), 2u);
}

TEST_F(StartUpTest, AStoredLoginSendsTheLoginGameRequestUnlessAnUpdateIsPending) {
  DataManager::Singleton().Init();
  auto setting = DataManager::Singleton().GetData<PlayerSetting>();
  setting->playerData = std::make_shared<PlayerData>();
  setting->playerData->UserToken = "0123456789abcdef0123456789abcdef";
  DataManager::Singleton().SaveData<PlayerSetting>(true);
  StartFromInit();
  ASSERT_TRUE(PumpUntil([&] { return peer().journal().For("/api/user/openApp").size() == 1; }, 20)) << host().log().Dump();
  EXPECT_FALSE(Shown(VersionUpdateView::kBeginWindow));
  setting->playerData = std::make_shared<PlayerData>();  // no login again
  DataManager::Singleton().SaveData<PlayerSetting>(true);
}

}  // namespace
}  // namespace Client::test
