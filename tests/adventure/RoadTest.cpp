// The road from the chapter map to a level against the local test peer, with
// the seeded account logged in and only taps after the first request, and the
// adventure's own requests against the peer's faults.

#include <memory>
#include <string>

#include "adventure/AdventureRequests.h"
#include "adventure/LevelPanel.h"
#include "adventure/RegisterTypes.h"
#include "adventure/UILevelListPanel.h"
#include "adventure/UILevelsStartPanel.h"
#include "adventure/UIMainMapPanel.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "core/Scene.h"
#include "engine/assets/RegisterTypes.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NHttp.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "puzzle/vision/RegisterTypes.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "support/PeerFixture.h"

namespace Client::test {

namespace {
// Drives the windows through the host while the peer answers their requests. SetUp registers the
// component types, empties the scene and resource singletons and puts the shared game data into a
// known state. LogIn turns the peer's login answer into the player record, and both tests call it
// before asking for the main map. They then wait with PumpUntil for a window to become active, and
// settle before reading texts or holders. Global and GameData outlive a test, so Reset runs before
// and after it.
const std::string kMap = "UIWindowRoot/UIMainMapWindow/";
const std::string kStart = "UIWindowRoot/UILevelsStartPanel/";
}  // namespace

class RoadTest : public PeerFixture {
 protected:
  // The singletons are emptied before their Init calls, so nothing from an earlier test is carried
  // in. Reset comes last so that its values, not those left by the initialisation, are what the
  // test starts with.
  void SetUp() override {
    PeerFixture::SetUp();
    engine::assets::RegisterTypes();
    Adventure::RegisterTypes();
    Game::Vision::RegisterTypes();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    RBundle::Singleton().Init();
    DataManager::Singleton().Init();
    AdventureRequests::Install(nullptr);
    Reset();
  }
  void TearDown() override {
    // The record may be absent, for instance when a test stopped before LogIn stored one.
    if (auto p = DataManager::Singleton().playerData()) p->Clear();
    Reset();
    PeerFixture::TearDown();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
  }
  // Does not touch the player record, which TearDown clears separately.
  static void Reset() {
    Global::set_IsTourist(false);
    Global::set_IsLevelFristLoad(false);
    Global::set_IsLevelScrollFristLoad(false);
    Global::CurrentLevel = -1;
    GameMapData& map = GameData::mapData();
    map.mapLevelList().clear();
    map.cacheMapLevelList().clear();
    map.set_myScenesRspData(nullptr);
    GameData::growthNumData().set_LifeCount(5);
    GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
  }
  void LogIn() {
    auto req = std::make_shared<StudentNoLoginReq>("202600001", "mirvex2026");
    bool done = false;
    // The callback holds a reference to the local flag, so LogIn has to stay in PumpUntil until it
    // has run.
    req->SetCallBack([&](NHSender&) { done = true; });
    Framework::NLoader::Send(req);
    ASSERT_TRUE(PumpUntil([&] { return done; })) << host().log().Dump();
    // A finished request alone does not prove a login: the answer must also have yielded login
    // data.
    ASSERT_TRUE(req->receiver()->weixinLoginData());
    WeixinLoginData data;
    data.token = req->receiver()->weixinLoginData()->token.value_or("");
    data.userId = 1;
    DataManager::Singleton().SetPlayerData(data, PLAYERLOGINTYPE::WX_LOGIN);
    DataManager::Singleton().playerData()->selectedSection = 1;
  }
  bool Active(const char* path) { return UIManager::Singleton().GetWindowActive(path); }
};

TEST_F(RoadTest, ChapterMapToTheCodingScene) {
  LogIn();
  bool stored = false;
  // The wait below is for the window, not for this callback; the flag then shows that the callback
  // had run by the time the map was up.
  CommonNetRequest::Singleton().RequestToMainMap([&] { stored = true; }, true);
  ASSERT_TRUE(PumpUntil([&] { return Active(UIMainMapPanel::kPath); }, 20)) << host().log().Dump();
  EXPECT_TRUE(stored);
  ASSERT_TRUE(Settle());
  host().Step(2);
  EXPECT_EQ(host().TextOf(kMap + "Sections/Section1/Stars"), "0/24");
  EXPECT_EQ(host().TextOf(kMap + "Total/Text"), "0");
  EXPECT_TRUE(host().Find(kMap + "Clouds/Cloud2")->activeSelf());
  EXPECT_TRUE(host().Find(kMap + "Sections/Section1/Player")->activeSelf());

  ASSERT_TRUE(host().Tap(kMap + "Sections/Section1/Open"));
  ASSERT_TRUE(PumpUntil([&] { return Active(UILevelListPanel::kPath); }, 20)) << host().log().Dump();
  auto* list = dynamic_cast<UILevelListPanel*>(UIManager::GetWWindow(UILevelListPanel::kPath));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->levelPanel(), nullptr) << host().log().Dump();
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test:
  // "Scenes1(Clone)" passes, "MyScenes1" gives npos.
  EXPECT_EQ(list->levelPanel()->sceneObject().name().rfind("Scenes1", 0), 0u);
  // The list can be active while the map is still closing, so the map's end is awaited separately.
  ASSERT_TRUE(PumpUntil([&] { return !Active(UIMainMapPanel::kPath); }, 10));

  // Level 1 plays its unlock animation and its start panel opens by itself.
  ASSERT_TRUE(PumpUntil([&] { return Active(UILevelsStartPanel::kPath); }, 10)) << host().log().Dump();
  ASSERT_TRUE(Settle());
  host().Step(1);
  EXPECT_EQ(host().TextOf(kStart + "StartBtn/Text"), "开始关卡");
  EXPECT_EQ(peer().journal().For("/api/user/bestThroughResult").size(), 0u);

  ASSERT_TRUE(host().Tap(kStart + "StartBtn"));
  auto record = DataManager::Singleton().playerData();
  EXPECT_EQ(record->selectedSection, 1);
  // LogIn sets only the section, so the level in the record must come from the road taken here.
  EXPECT_EQ(record->selectedLevel, 1);
  EXPECT_EQ(Scene::Singleton().sceneParam(), (SceneParam{1, 1}));
}

TEST_F(RoadTest, FaultsLeaveWindowsAndHoldersUnchanged) {
  LogIn();
  CommonNetRequest::Singleton().RequestToMainMap(nullptr, true);
  ASSERT_TRUE(PumpUntil([&] { return Active(UIMainMapPanel::kPath); }, 30));
  ASSERT_TRUE(Settle());
  auto* map = dynamic_cast<UIMainMapPanel*>(UIManager::GetWWindow(UIMainMapPanel::kPath));
  ASSERT_NE(map, nullptr);
  for (const char* kind : {"body:not json", "status:500", "drop"}) {
    const std::string spec(kind);
    // Splits at the first colon: "status:500" becomes "status" and "500", while "drop" has no
    // colon and becomes "drop" with an empty argument.
    const size_t colon = spec.find(':');
    const std::string k = spec.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : spec.substr(colon + 1);
    peer().faults().Add({"/api/user/myMapList", k, arg, 1});
    peer().faults().Add({"/api/user/beatAllRate", k, arg, 1});
    const size_t listsBefore = GameData::mapData().mapLevelList().size();
    // Counted before the clicks, so that the wait below sees only faults fired in this round.
    const size_t firedBefore = peer().faults().fired().size();
    map->OnMapClick(0);
    map->OnStarsClick();
    host().Step(1);
    // Two faults were added, one per path, so both must have fired. Without this wait the checks
    // for unchanged state would pass before any answer had arrived.
    ASSERT_TRUE(PumpUntil([&] { return peer().faults().fired().size() >= firedBefore + 2; }, 30)) << kind;
    ASSERT_TRUE(Settle()) << kind;
    // Gives a window opened by mistake time to show before the checks.
    host().Step(2);
    EXPECT_EQ(GameData::mapData().mapLevelList().size(), listsBefore) << kind;
    EXPECT_TRUE(Active(UIMainMapPanel::kPath)) << kind;
    EXPECT_FALSE(Active("Kelmarks/UI/Main/StarTipsPanel")) << kind;
    EXPECT_FALSE(Active(UILevelListPanel::kPath)) << kind;
    peer().faults().Clear();
  }
}

}  // namespace Client::test
