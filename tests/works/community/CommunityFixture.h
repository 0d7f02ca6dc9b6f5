#pragma once
// The works community's tests against the local test peer: the seeded
// account 202600001 logged in, the peer's community data added (three
// banners, 56 more works with praise counts from 9990, the message box's
// praise and reviews), frame timers ticking, and a recording window where the
// web-page window opens.

#include <memory>
#include <string>

#include "BuildPaths.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/TimerManager.h"
#include "net/CatalogueFixture.h"
#include "net/messages/AccountMessages.h"
#include "peer/WorksSeed.h"
#include "startup/SingleManager.h"
#include "support/PeerFixture.h"
#include "ui/WebUrlParam.h"
#include "works/community/RegisterTypes.h"

namespace Client::test {

// Steps the frame timers as the client's main loop does.
class TimerTicker : public engine::SceneBehaviour {
 public:
  void OnFrame() override {
    if (TimerManager* timers = TimerManager::Singleton()) timers->Update();
  }
};

class CommunityFixture : public PeerFixture {
 protected:
  static constexpr const char* kWebUrlPanel = "Kelmarks/UI/Main/WebUrlPanel";
  static constexpr const char* kPreviewUrl = "https://preview.example/work";

  void SetUp() override {
    PeerFixture::SetUp();
    Works::RegisterCommunityTypes();
    SingleManager::Singleton().Init("");
    TimerManager::Clear();
    auto& ticker = engine::SceneObject::Create("Timers");
    ticker.AddComponent<TimerTicker>();
    engine::DontDestroyOnLoad(ticker);
    DataManager::Singleton().Init();
    auto setting = DataManager::Singleton().GetData<PlayerSetting>();
    if (!setting->playerData) setting->playerData = std::make_shared<PlayerData>();
    ASSERT_TRUE(peer::SeedCommunity(peer().db(), std::string(MIRVEX_DATA_DIR) + "/Peer"));
    token_ = Login("202600001");
    ASSERT_FALSE(token_.empty());
    GameData::ConfigData().set_BianChengApiH5WorkPreviewUrl(kPreviewUrl);
    ResetWorksStore();
  }

  void TearDown() override {
    EndStandIns();
    TimerManager::Clear();
    ResetWorksStore();
    if (auto p = DataManager::Singleton().playerData()) p->Clear();
    PeerFixture::TearDown();
  }

  static void ResetWorksStore() {
    auto& works = GameData::DIYClassData();
    works.set_BannerData(nullptr);
    works.set_PopularListData(nullptr);
    works.set_TopNewListData(nullptr);
    works.set_TopPraiseRankListData(nullptr);
    works.set_configData(nullptr);
  }

  std::string Login(const char* studentNo) {
    auto req = std::make_shared<StudentNoLoginReq>(studentNo, kPassword);
    bool done = false;
    req->SetCallBack([&](Framework::NHSender&) { done = true; });
    Framework::NLoader::Send(req);
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    const auto data = req->receiver()->weixinLoginData();
    std::string token = data ? data->token.value_or("") : "";
    WeixinLoginData login;
    login.token = token;
    login.userId = 1;
    DataManager::Singleton().SetPlayerData(login, PLAYERLOGINTYPE::WX_LOGIN);
    return token;
  }

  // The window at the path of the web-page window, recording what it is shown with.
  RecordingWindow* RecordWebPages() { return RecordWindowAt(kWebUrlPanel); }
  // The window at the path, recording what it is shown with.
  RecordingWindow* RecordWindowAt(const char* path) { return StandInAt(path); }
  static std::shared_ptr<WebUrlParam> PageOf(const std::any& shown) {
    const auto* page = std::any_cast<std::shared_ptr<WebUrlParam>>(&shown);
    return page ? *page : nullptr;
  }

  // The window settings of a page, where the page parameter carries them.
  template <class Page>
  static void ExpectLook(const Page& page, bool portrait, bool navigationBar) {
    if constexpr (requires { page.isProtrait; page.isNeedNav; }) {
      EXPECT_EQ(page.isProtrait, portrait);
      EXPECT_EQ(page.isNeedNav, navigationBar);
    }
  }
  template <class Page>
  static void ExpectHomeMusicOnExit(const Page& page) {
    if constexpr (requires { page.isExitNeedPlayAudio; }) {
      EXPECT_TRUE(page.isExitNeedPlayAudio);
    }
  }
  template <class Page>
  static void ExpectCloseCallBack(const Page& page) {
    if constexpr (requires { page.CloseCallBack; }) {
      EXPECT_TRUE(static_cast<bool>(page.CloseCallBack));
    }
  }

  // A tap at the screen place of the object at the path under root, as a child taps it.
  bool TapOn(engine::Transform* root, const std::string& path = "") {
    engine::Transform* t = path.empty() ? root : (root ? root->Find(path) : nullptr);
    if (!t) return false;
    std::string full;
    for (; t; t = t->parent()) full = t->sceneObject().name() + (full.empty() ? "" : "/" + full);
    return host().Tap(full);
  }

  // Frames until every call in flight has ended (its answer handled), then one more.
  // The wait itself takes no game time: the banner's timer runs on game time.
  bool Settle() {
    host().Step(1);
    bool ok = PumpHostUntilClockStill(host(), AllFree, 30.0);
    host().Step(1);
    return ok;
  }

  std::string token_;
};

}  // namespace Client::test
