#pragma once
// The fixture of the request catalogue's tests against the local test peer:
// a stored login, a recording window put at a catalogue window's path (its
// template is looked up at a plain test template), the scene's frame step
// as the main loop runs it, and waiting for the calls in flight.

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "account/AccountWindowsRoad.h"
#include "adventure/guide/GuideConfig.h"
#include "adventure/LifeConfigData.h"
#include "adventure/RegisterTypes.h"
#include "app/RegisterTypes.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "config/Global.h"
#include "course/CoursePromptsRoad.h"
#include "core/Scene.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/fakes/FakeWeChatKit.h"
#include "engine/scene/SceneManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NLoader.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "resource/ResourceLookup.h"
#include "support/PeerFixture.h"
#include "support/RecordingWindow.h"
#include "ui/PromptManager.h"
#include "ui/RewardItemParam.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"

namespace Client::test {

inline constexpr const char* kStudentNo = "202600001";

using Messaging::Bus::MessageBusManager;

// Collects the int messages posted under some keys.
struct IntMessages {
  explicit IntMessages(std::vector<std::string> keys) {
    for (auto& k : keys) subs.push_back({k, MessageBusManager::Subscribe<int>(k)});
  }
  std::vector<std::pair<std::string, int>> Take() {
    std::vector<std::pair<std::string, int>> out;
    for (auto& [key, sub] : subs)
      while (sub->HasMessages()) {
        auto m = sub->GetNextMessage();
        out.emplace_back(m.MessageKey, m.MessageObject);
      }
    return out;
  }
  std::vector<std::pair<std::string, MessageBusManager::SubscriptionPtr<int>>> subs;
};

// Runs the scene's frame step as the client's main loop does.
class MainLoopTicker : public engine::SceneBehaviour {
 public:
  void OnFrame() override { Scene::Singleton().Tick(22); }
};
inline constexpr const char* kPassword = "mirvex2026";

class CatalogueTest : public PeerFixture {
 protected:
  bool LoadStartScene() const override { return false; }
  void SetUp() override {
    PeerFixture::SetUp();
    Client::core::RegisterTypes();
    Client::Adventure::RegisterTypes();
    // The login's, the binding's and the course's answers lead on as in the
    // client, without the account's and the course's window types.
    CommonNetRequest::Singleton().Install(std::make_unique<AccountWindowsRoad>());
    CommonNetRequest::Singleton().Install(std::make_unique<CoursePromptsRoad>());
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    RBundle::Singleton().Init();
    // The scene "Start" loads once the client's types are registered, so
    // that its start-up (ClientApp) runs alike in every test.
    ASSERT_TRUE(host().LoadScene("Start"));
    host().Step(2);
    ASSERT_NE(WindowRoot::Current(), nullptr);
    auto& ticker = engine::SceneObject::Create("MainLoop");
    ticker.AddComponent<MainLoopTicker>();
    engine::DontDestroyOnLoad(ticker);
    DataManager::Singleton().Init();
    // A test of the request layer may have left the process's player record out.
    auto setting = DataManager::Singleton().GetData<PlayerSetting>();
    if (!setting->playerData) setting->playerData = std::make_shared<PlayerData>();
    ResetHolders();
    Global::set_IsDeliverIOS(false);
    Global::PushClientId.clear();
    AwaitStartUp();
  }
  // The scene "Start" runs the client's own start-up: its version check's
  // answer logs a stored player in, and the login's scene switch destroys
  // every window of the scene (a test's recording window among them). The
  // start-up is over once it shows the begin window (no player is stored
  // yet); a test stores its login only then.
  void AwaitStartUp() {
    ASSERT_TRUE(PumpUntil([&] { return Opened(AccountWindowsRoad::kBeginGameWindow) && AllFree(); }, 20))
        << host().log().Dump();
    UIManager::HideWindow(AccountWindowsRoad::kBeginGameWindow);
    host().log().Clear();
  }
  void TearDown() override {
    if (detail::ResourceLookupSlot() == &TestTemplateLookup) detail::ResourceLookupSlot() = g_storeLookup;
    engine::WeChatKit::Install(nullptr);
    if (auto p = DataManager::Singleton().playerData()) p->Clear();
    DataManager::Singleton().SaveData<PlayerSetting>(true);
    ResetHolders();
    PeerFixture::TearDown();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
  }
  static void ResetHolders() {
    auto& g = GameData::growthNumData();
    g.set_GoldCoins(0);
    g.set_LifeCount(0);
    g.set_LearningCard(0);
    GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
    GameData::WeekSign().set_UserSign(nullptr);
    GameData::mapData().mapLevelList().clear();
    GameData::mapData().cacheMapLevelList().clear();
    GameData::mapData().set_myScenesRspData(nullptr);
    LifeConfigData::Instance().Init();
    GuideConfig::Progress = 0;
  }

  // Logs the seeded account in by student number: the token of the answer.
  std::string StudentLogin(const char* studentNo = kStudentNo) {
    auto req = std::make_shared<StudentNoLoginReq>(studentNo, kPassword);
    bool done = false;
    req->SetCallBack([&](NHSender&) { done = true; });
    Framework::NLoader::Send(req);
    EXPECT_TRUE(PumpUntil([&] { return done; })) << host().log().Dump();
    EXPECT_TRUE(req->recevieSuccess()) << req->receiver()->msg;
    return req->receiver()->weixinLoginData() ? req->receiver()->weixinLoginData()->token.value_or("") : "";
  }
  // A stored login without the road through the windows.
  std::string StoreLogin(PLAYERLOGINTYPE type = PLAYERLOGINTYPE::WX_LOGIN) {
    std::string token = StudentLogin();
    WeixinLoginData data;
    data.token = token;
    data.userId = 1;
    DataManager::Singleton().SetPlayerData(data, type);
    return token;
  }
  // The recording window at a catalogue window's path.
  RecordingWindow* Record(const char* path) { return StandInAt(path); }
  bool Opened(const std::string& path) { return Logged("ShowWindow path=" + path); }
};

}  // namespace Client::test
