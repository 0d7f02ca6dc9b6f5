#pragma once
// A client test against the local test peer: the headless host on the scene
// "Start" (window root, toasts, every type registered, the text tables and
// game.xml read), the libcurl transport, and a peer on free ports with an
// in-memory database, the client's configured addresses pointed at it.
//
//   class MyTest : public Client::test::PeerFixture {};
//   TEST_F(MyTest, X) {
//     peer().db().SetSetting("Versionnum", "232");
//     NLoader::Send(req);
//     ASSERT_TRUE(PumpUntil([&] { return done; }));
//   }
//
// Link the test with `peer net ui engine_testing ...`. A test that needs other
// peer options (TLS, faults from the start) overrides PeerSetup.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "app/LowerLayerWiring.h"
#include "base/LogManager.h"
#include "config/GameConfig.h"
#include "config/TextConfig.h"
#include "core/SingletonComponentBase.h"
#include "core/TimeTaskManager.h"
#include "engine/anim/RegisterTypes.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/Reachability.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/RegisterTypes.h"
#include "net/NLoader.h"
#include "net/http/HttpKit.h"
#include "peer/Peer.h"
#include "support/PumpUntil.h"
#include "support/RequestsFree.h"
#include "support/WindowQueries.h"
#include "ui/LoadingWindows.h"
#include "ui/PromptManager.h"
#include "ui/RegisterTypes.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client::test {

class PeerFixture : public ::testing::Test {
 protected:
  // Options of the peer before it starts.
  virtual void PeerSetup(peer::PeerOptions&) {}
  // Whether the host loads the scene "Start" (window root and toasts) before the test.
  virtual bool LoadStartScene() const { return true; }

  void SetUp() override {
    // Nothing of an earlier test's host: its timed tasks, its requests still counted as in flight.
    TimeTaskManager::Reset();
    Framework::NLoader::requests.clear();
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    engine::TestHostOptions options;
    options.realHttp = true;
    host_ = std::make_unique<engine::TestHost>(std::move(options));
    engine::ui::RegisterTypes();
    engine::anim::RegisterTypes();
    engine::render::RegisterTypes();
    Client::ui::RegisterTypes();
    // What the client hands the lower layers: the loading window, the input block, the channel.
    WireLowerLayers();
    TextConfig::Init();
    LogManager::Singleton()->set_IsShowLog(true);
    engine::Time::set_targetFrameRate(45);
    engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    peer::PeerOptions peerOptions;
    peerOptions.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    PeerSetup(peerOptions);
    peer_ = std::make_unique<peer::Peer>(std::move(peerOptions));
    peer_->Start();
    ASSERT_TRUE(GameConfig::Singleton().Init());
    ASSERT_TRUE(GameConfig::SetServerOverride(peer_->root(), false));
    if (LoadStartScene()) {
      // The scene's start-up waits at its resource bar. It is built only once an earlier test in the
      // process has registered the client's types; then its road (the version check, a stored login)
      // would change scenes and take the windows under test along in the middle of a test.
      UIResourceLoadWindow::set_startResourcesLoaded([] { return false; });
      ASSERT_TRUE(host_->LoadScene("Start"));
      host_->Step(2);
      ASSERT_NE(WindowRoot::Current(), nullptr);
    }
  }

  void TearDown() override {
    // Answers still in flight are dropped with the transport before the peer goes.
    engine::Http::Install(nullptr);
    peer_.reset();
    GameConfig::ClearServerOverride();
    Framework::HttpKitSettings::connectTimeoutSeconds = 10;
    Framework::HttpKitSettings::requestTimeoutSeconds = 20;
    engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    PromptManager::Singleton().Init();
    host_.reset();
    Framework::NLoader::requests.clear();
    SingletonComponentBase::ResetAllSingletons();
    // Timed tasks (a life countdown, a code's resend wait) end with the test that started them.
    TimeTaskManager::Reset();
    UIResourceLoadWindow::set_startResourcesLoaded(nullptr);
  }

  engine::TestHost& host() { return *host_; }
  peer::Peer& peer() { return *peer_; }

  // Frames (with short real sleeps: the peer runs in real time) until pred
  // holds or realSeconds pass. The bound is generous: a sanitized build on a
  // loaded machine can take seconds for one answer, and a pass returns at once.
  bool PumpUntil(const std::function<bool()>& pred, double realSeconds = 30.0) {
    return PumpHostUntil(*host_, pred, realSeconds);
  }
  // Whether a line the client logged holds the text.
  bool Logged(const std::string& part) { return host().log().Dump().find(part) != std::string::npos; }
  // How many requests of the API path the peer received.
  size_t Sent(const std::string& path) { return peer().journal().For(path).size(); }
  // Frames until every call in flight has ended.
  bool Settle() {
    host_->Step(1);
    return PumpUntil(AllFree);
  }


 public:
  // The texts of the toasts shown so far, oldest first.
  static std::vector<std::string> ToastTexts() {
    Toast* t = Toast::Singleton();
    return t ? t->shownTexts : std::vector<std::string>{};
  }
  // The newest toast's text; "" when none was shown.
  static std::string LastToast() {
    auto t = ToastTexts();
    return t.empty() ? "" : t.back();
  }

 protected:
  std::unique_ptr<engine::TestHost> host_;
  std::unique_ptr<peer::Peer> peer_;
};

}  // namespace Client::test
