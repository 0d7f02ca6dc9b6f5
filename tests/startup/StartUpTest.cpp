// The stand-alone start against the local test peer, headless: the first
// scene, the scene "Start" with the application object, the resource-load
// window, the version check and the window it leads to.

#include <gtest/gtest.h>

#include "account/AccountWindowsRoad.h"
#include "account/RegisterTypes.h"
#include "adventure/RegisterTypes.h"
#include "app/ClientApp.h"
#include "app/RegisterTypes.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/PrefsSystem.h"
#include "core/session/LoginSession.h"
#include "engine/device/Application.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/scene/SceneManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NLoader.h"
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
    Client::Account::RegisterTypes();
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

// A transport failure of the first request ends the check: the request
// layer's notice, and start-up goes no further (neither the begin window, the
// update window nor a login step, and no second try).
TEST_F(StartUpTest, AFailedCheckEndsTheStartSilently) {
  peer().faults().AddSpec("/api/version/getVersionUrl=status:500x1");
  StartFromInit();
  ASSERT_TRUE(PumpUntil([&] { return !ToastTexts().empty(); }, 20)) << host().log().Dump();
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"请求失败，请稍后再试"});
  host().Step(30);
  EXPECT_FALSE(Shown(VersionUpdateView::kBeginWindow));
  EXPECT_FALSE(Shown(VersionUpdateView::kPath));
  EXPECT_EQ(peer().journal().For("/api/version/getVersionUrl").size(), 1u);
  EXPECT_TRUE(peer().journal().For("/api/base/getVersion").empty());
  EXPECT_TRUE(peer().journal().For("/api/user/openApp").empty());
}

TEST_F(StartUpTest, AStoredLoginTheServerNoLongerKnowsEndsInTheBeginWindow) {
  DataManager::Singleton().Init();
  auto setting = DataManager::Singleton().GetData<PlayerSetting>();
  setting->playerData = std::make_shared<PlayerData>();
  LoginSession::Current().Clear();
  LoginSession::Current().SetToken("0123456789abcdef0123456789abcdef");
  DataManager::Singleton().SaveData<PlayerSetting>(true);
  StartFromInit();
  ASSERT_TRUE(PumpUntil([&] { return peer().journal().For("/api/user/openApp").size() == 1; }, 20)) << host().log().Dump();
  ASSERT_TRUE(PumpUntil([&] { return Shown(VersionUpdateView::kBeginWindow); }, 10)) << host().log().Dump();
  EXPECT_TRUE(LoginSession::Current().Token().empty()) << "a refused login is dropped from memory";
  setting->playerData = std::make_shared<PlayerData>();  // no login again
  LoginSession::Current().Clear();
  DataManager::Singleton().SaveData<PlayerSetting>(true);
}

// The second run of a child who logged in before: the stored record's login
// chain enters the Begin scene with the home hub; an open-app call that fails
// on the server's side (500) opens the begin window, drops the login from
// memory and keeps the stored record.
TEST_F(StartUpTest, AStoredLoginReachesTheHubAndSurvivesAFailingServer) {
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "open-app 500" : "open-app answers");
    auto login = std::make_shared<StudentNoLoginReq>("202600001", "mirvex2026");
    bool done = false;
    login->SetCallBack([&](Framework::NHSender&) { done = true; });
    Framework::NLoader::Send(login);
    ASSERT_TRUE(PumpUntil([&] { return done; })) << host().log().Dump();
    ASSERT_TRUE(login->recevieSuccess());
    DataManager::Singleton().Init();
    DataManager::Singleton().SetPlayerData(*login->receiver()->weixinLoginData(), PLAYERLOGINTYPE::WX_LOGIN);
    DataManager::Singleton().SaveData<PlayerSetting>(true);
    const std::string stored = PrefsSystem::Singleton().GetString("playerSetting", "");
    const std::string token = *login->receiver()->weixinLoginData()->token;
    if (failing) peer().faults().Add({"/api/user/openApp", "status", "500", 1});
    host().log().Clear();
    StartFromInit();
    if (!failing) {
      ASSERT_TRUE(PumpUntil([&] { return Shown(AccountWindowsRoad::kMainHudWindow); }, 20)) << host().log().Dump();
      EXPECT_EQ(host().engine().scenes().activeSceneName(), "Begin");
      EXPECT_TRUE(PumpUntil([&] { return peer().journal().For("/api/user/life").size() == 1; }, 10));
      EXPECT_TRUE(PumpUntil([&] { return peer().journal().For("/api/coding/getConfig").size() == 1; }, 10));
    } else {
      ASSERT_TRUE(PumpUntil([&] { return Shown(VersionUpdateView::kBeginWindow); }, 20)) << host().log().Dump();
      EXPECT_TRUE(LoginSession::Current().Token().empty()) << "dropped from memory";
      host().Step(2);  // the data manager's queue runs
      EXPECT_EQ(PrefsSystem::Singleton().GetString("playerSetting", ""), stored) << "kept on disk";
    }
  }
  DataManager::Singleton().playerData()->Clear();
  DataManager::Singleton().SaveData<PlayerSetting>(true);
}

}  // namespace
}  // namespace Client::test
