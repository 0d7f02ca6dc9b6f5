#pragma once
// The whole client against the local test peer, started from the first scene
// with its own main loop, in a writable folder and with a peer database on
// disk that a second client process can start again from.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "account/AccountWindowsRoad.h"
#include "BuildPaths.h"
#include "account/RegisterTypes.h"
#include "account/UIBeginGamePanel.h"
#include "account/UIUserLoginWindow.h"
#include "account/UIUserProtocolPanel.h"
#include "app/ClientTypes.h"
#include "base/LogManager.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/data/DataManager.h"
#include "config/data/PrefsSystem.h"
#include "core/Scene.h"
#include "core/SingletonComponentBase.h"
#include "engine/anim/RegisterTypes.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/IJavaBridge.h"
#include "engine/device/Reachability.h"
#include "engine/fakes/FakeJava.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/RegisterTypes.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NHttp.h"
#include "net/NLoader.h"
#include "net/http/HttpKit.h"
#include "peer/Peer.h"
#include "platform/Platform.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "startup/RegisterTypes.h"
#include "support/PumpUntil.h"
#include "support/RequestsFree.h"
#include "support/WindowQueries.h"
#include "ui/PromptManager.h"
#include "ui/RegisterTypes.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client::test {

class RoadFixture : public ::testing::Test {
 protected:
  // What the peer holds for the child after login: nothing, or the seed's
  // system prizes, week sign-in, holiday lesson and class reminders.
  enum class Prompts { None, Seeded };

  // Starts the peer on `folder`/peer.db and the client host on `folder`/writable.
  void Open(const std::filesystem::path& folder, Prompts prompts = Prompts::None) {
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    std::filesystem::create_directories(folder / "writable");
    engine::TestHostOptions options;
    options.realHttp = true;
    options.persistentDir = folder / "writable";
    host_ = std::make_unique<engine::TestHost>(std::move(options));
    engine::ui::RegisterTypes();
    engine::anim::RegisterTypes();
    engine::render::RegisterTypes();
    Client::ui::RegisterTypes();
    RegisterClientTypes();
    startup::RegisterTypes();
    Account::RegisterTypes();
    TextConfig::Init();
    LogManager::Singleton()->set_IsShowLog(true);
    engine::Time::set_targetFrameRate(45);
    engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    peer::PeerOptions peerOptions;
    peerOptions.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    peerOptions.dbPath = (folder / "peer.db").string();
    peer_ = std::make_unique<peer::Peer>(std::move(peerOptions));
    peer_->Start();
    if (prompts == Prompts::None) {
      // No system prizes or week sign-in for the road: their prompt windows would
      // stand over the hub after login.
      peer_->db().Query("DELETE FROM prize");
      peer_->db().Query("DELETE FROM week_sign");
      // Nor the holiday lesson or class reminders, whose popups would stand there too.
      peer_->db().Query("DELETE FROM holiday");
      peer_->db().Query("DELETE FROM remind");
    }
    ASSERT_TRUE(GameConfig::Singleton().Init());
    ASSERT_TRUE(GameConfig::SetServerOverride(peer_->root(), false));
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    RBundle::Singleton().Init();
    host_->java().DefineStaticResult(Platform::kJavaClassName, "IsPad", false);
    host_->java().DefineStaticResult(Platform::kJavaClassName, "TelPhoneNumber", engine::JavaValue{});
  }

  // Also called by a test that starts a second client on the same folder; then again by the framework.
  void TearDown() override {
    if (!host_) return;
    engine::Http::Install(nullptr);
    peer_.reset();
    GameConfig::ClearServerOverride();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    PromptManager::Singleton().Init();
    host_.reset();
    Framework::NLoader::requests.clear();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    Global::Clear();
    SingletonComponentBase::ResetAllSingletons();
  }

  engine::TestHost& host() { return *host_; }
  peer::Peer& peer() { return *peer_; }

  // Frames with short real sleeps (the peer answers in real time) until pred holds.
  bool PumpUntil(const std::function<bool()>& pred, double realSeconds = 20.0) {
    return PumpHostUntil(*host_, pred, realSeconds);
  }
  // Frames until every call in flight has been answered.
  bool Settle() {
    host_->Step(1);
    return PumpUntil(AllFree);
  }
  // The first start: the version check, the begin window, the agreement gate
  // and the mobile login with the code the peer made, into the Begin scene
  // with the hub shown.
  void FirstLogin(const std::string& mobile) {
    ASSERT_TRUE(host().LoadScene("Init"));
    ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Start"; }, 10));
    ASSERT_TRUE(PumpUntil([&] { return Shown(UIBeginGamePanel::kPath); }, 20)) << host().log().Dump();
    auto* begin = Window<UIBeginGamePanel>(UIBeginGamePanel::kPath);
    ASSERT_NE(begin, nullptr);

    // The agreement gate: the login opens the privacy page; agreeing there.
    begin->OnLoginClick();
    host().Step(2);
    auto* protocol = Window<UIUserProtocolPanel>(UIUserProtocolPanel::kPath);
    ASSERT_TRUE(protocol && Shown(UIUserProtocolPanel::kPath));
    ASSERT_TRUE(PumpUntil([&] { return protocol->mContent && !protocol->mContent->text().empty(); }));
    protocol->Agree();
    host().Advance(0.5);
    EXPECT_EQ(PrefsSystem::Singleton().GetInt("protoceToggle", 0), 1);

    // The mobile login with the code the peer made.
    begin->OnLoginClick();
    host().Step(2);
    auto* login = Window<UIUserLoginWindow>(UIUserLoginWindow::kPath);
    ASSERT_TRUE(login && Shown(UIUserLoginWindow::kPath));
    login->mobileNumber->set_text(mobile);
    login->OnSendCodeClick();
    ASSERT_TRUE(PumpUntil([&] { return login->CoolDownRunning(); })) << host().log().Dump();
    auto code = peer().db().Query("SELECT code FROM sms_code WHERE mobile = ? ORDER BY id DESC LIMIT 1", {mobile});
    ASSERT_FALSE(code.empty());
    login->codeNumber->set_text(peer::Database::Text(code[0]["code"]));
    login->OnNextClick();
    ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(AccountWindowsRoad::kMainHudWindow); }, 20))
        << host().log().Dump();
  }

  // This test binary again, as a second client process: only the test
  // `name` ("Suite.Test") runs, with the environment variable `env` naming
  // `folder`. Success when the process ended with status 0 and its report
  // names that one test, run to its end (not skipped) without a failure: a
  // filter that matches nothing also ends with status 0.
  static ::testing::AssertionResult RunAgain(const std::string& name, const char* env,
                                             const std::filesystem::path& folder) {
    const std::filesystem::path report = folder / "second-run.json";
    std::error_code ec;
    std::filesystem::remove(report, ec);
    const std::string command = "env " + std::string(env) + "='" + folder.string() + "' /proc/" +
                                std::to_string(getpid()) + "/exe --gtest_filter=" + name + " --gtest_output=json:'" +
                                report.string() + "'";
    const int status = std::system(command.c_str());
    if (status != 0) return ::testing::AssertionFailure() << name << " ended with status " << status;
    std::ifstream in(report);
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded()) return ::testing::AssertionFailure() << name << ": no readable report at " << report;
    std::vector<std::string> ran;
    for (const auto& suite : parsed.value("testsuites", nlohmann::json::array()))
      for (const auto& test : suite.value("testsuite", nlohmann::json::array())) {
        const std::string full = suite.value("name", "") + "." + test.value("name", "");
        if (test.value("status", "") != "RUN") continue;
        if (test.value("result", "") != "COMPLETED")
          return ::testing::AssertionFailure() << full << " did not run to its end: " << test.value("result", "");
        if (!test.value("failures", nlohmann::json::array()).empty())
          return ::testing::AssertionFailure() << full << " failed";
        ran.push_back(full);
      }
    if (ran != std::vector<std::string>{name}) {
      std::string names;
      for (const auto& n : ran) names += " " + n;
      return ::testing::AssertionFailure() << "the second process ran" << (names.empty() ? " no test" : names)
                                           << " instead of " << name;
    }
    return ::testing::AssertionSuccess();
  }

  std::string ActiveScene() { return engine::Engine::Get().scenes().activeSceneName(); }
  size_t Sent(const std::string& path) { return peer().journal().For(path).size(); }

  std::unique_ptr<engine::TestHost> host_;
  std::unique_ptr<peer::Peer> peer_;
};

}  // namespace Client::test
