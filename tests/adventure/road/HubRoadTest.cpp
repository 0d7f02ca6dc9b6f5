// The child's road through the home hub against the local test peer: a
// stored login of a seeded account from the first scene into the Begin scene
// and the hub, the player bar from the peer's numbers, the courses entry, and
// the adventure entry with its one-time intro into the chapter map and back.

#include <memory>
#include <string>

#include "account/AccountFixture.h"
#include "adventure/MainSkeletonItem.h"
#include "adventure/UIMainHudWindow.h"
#include "adventure/UIMainMapPanel.h"
#include "config/AudioConfig.h"
#include "config/AudioType.h"
#include "config/data/GameSetting.h"
#include "engine/render/Camera.h"
#include "resource/AudioManager.h"
#include "ui/UITools.h"

namespace Client::test {

namespace {
std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.name();
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->sceneObject().name() + "/" + path;
  return path;
}
}  // namespace

class HubRoadTest : public AccountFixture {
 protected:
  bool RunsApplication() const override { return true; }

  // The seeded account's stored login, then the client from its first scene to the hub.
  UIMainHudWindow* StartLoggedIn() {
    // No system prizes or week sign-in: their prompt windows would stand over the hub.
    peer().db().Query("DELETE FROM prize");
    peer().db().Query("DELETE FROM week_sign");
    // Nor the holiday lesson or class reminders, whose popups would stand there too.
    peer().db().Query("DELETE FROM holiday");
    peer().db().Query("DELETE FROM remind");
    auto login = std::make_shared<StudentNoLoginReq>("202600001", "mirvex2026");
    bool done = false;
    login->SetCallBack([&](Framework::NHSender&) { done = true; });
    Framework::NLoader::Send(login);
    EXPECT_TRUE(PumpUntil([&] { return done; })) << host().log().Dump();
    if (!login->recevieSuccess()) return nullptr;
    DataManager::Singleton().SetPlayerData(*login->receiver()->weixinLoginData(), PLAYERLOGINTYPE::WX_LOGIN);
    DataManager::Singleton().SaveData<PlayerSetting>(true);
    Agree();
    EXPECT_TRUE(host().LoadScene("Init"));
    EXPECT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(UIMainHudWindow::kPath); }, 30))
        << host().log().Dump();
    EXPECT_TRUE(Settle());
    host().Step(2);
    return Window<UIMainHudWindow>(UIMainHudWindow::kPath);
  }
  bool TapEntry(UIMainHudWindow& hub, int index) {
    MainSkeletonItem* entry = hub.ShownEntry(index);
    if (!entry || !entry->button()) return false;
    return host().Tap(PathOf(entry->button()->sceneObject()));
  }
  // Frames until the carousel has come to rest.
  int Settled(UIMainHudWindow& hub) {
    host().Advance(2);
    return hub.currentSelected();
  }
  std::string Hub(const std::string& path) { return host().TextOf("UIWindowRoot/UIMainHudWindow/" + path); }
  bool DotLogged(const std::string& code) {
    for (auto& row : peer().db().Query("SELECT line FROM collected WHERE path = ?", {std::string("/data/data/dot-log")}))
      if (peer::Database::Text(row["line"]).find(code) != std::string::npos) return true;
    return false;
  }
};

TEST_F(HubRoadTest, LoginHubAndTheAdventureEntryWithItsIntroOnce) {
  UIMainHudWindow* hub = StartLoggedIn();
  ASSERT_NE(hub, nullptr) << host().log().Dump();
  // The player bar from the peer's account.
  EXPECT_EQ(Hub("LTopGroup/Name"), "小明");
  EXPECT_EQ(Hub("LTopGroup/Numbers/CardBtn/Count"), "3");
  EXPECT_EQ(Hub("LTopGroup/Numbers/CoinBtn/Count"), "100");
  EXPECT_EQ(Hub("LTopGroup/Numbers/LifeBtn/Count"), std::to_string(GameData::growthNumData().LifeCount()));
  // The ability text follows "update_Ability" (the open-app answer sets the numbers).
  WObject::AddMessage<int>("update_Ability", 0);
  EXPECT_EQ(Hub("LTopGroup/AbilityBtn/Text"), std::to_string(GameData::growthNumData().Ability()) + "/" +
                                                  std::to_string(GameData::growthNumData().AbilityNext()));
  EXPECT_EQ(Sent("/api/user/myAlibityRank"), 1u);
  auto* medal = host().Find("UIWindowRoot/UIMainHudWindow/LTopGroup/AbilityBtn/Medal")->GetComponent<engine::Image>();
  ASSERT_NE(medal->sprite(), nullptr);
  const auto ability = GameData::playerInfoData().myAlibityRankRsp();
  ASSERT_TRUE(ability);
  EXPECT_EQ(medal->sprite(), UITools::GetAbilityIconSpriteByLevel(ability->abilityLevel));
  // The message badge from the peer: the new praise and the new review of the seeded work.
  engine::SceneObject* badge = host().Find("UIWindowRoot/UIMainHudWindow/RTopGroup/MsgBtn/NumImage");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(Sent("/api3/display/getNewMsgNum"), 1u);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(Hub("RTopGroup/MsgBtn/NumImage/Text"), "2");
  // Both seen elsewhere: the next poll, a minute later, hides it.
  peer().db().Query("UPDATE praise SET seen = 1");
  peer().db().Query("UPDATE review SET seen = 1");
  AdvanceWithNet(60);
  EXPECT_EQ(Sent("/api3/display/getNewMsgNum"), 2u);
  EXPECT_FALSE(badge->activeSelf());
  // The day's reminders and the holiday lesson were asked for once.
  EXPECT_EQ(Sent("/api3/advertPut/getRemindList"), 1u);
  EXPECT_EQ(Sent("/api3/featurette/getConf"), 1u);
  engine::SceneObject* homeCamera = engine::SceneObject::Find("Home/homeCamera");
  ASSERT_NE(homeCamera, nullptr);
  EXPECT_TRUE(homeCamera->activeSelf());

  // The adventure entry: a first tap centres it, the second plays the intro.
  ASSERT_EQ(Settled(*hub), 1);
  ASSERT_TRUE(TapEntry(*hub, 2));
  ASSERT_EQ(Settled(*hub), 2);
  const size_t sections = Sent("/api/user/myScenes");
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_TRUE(TapEntry(*hub, 2));
  ASSERT_NE(hub->intro(), nullptr);
  EXPECT_EQ(hub->intro()->transform().parent()->sceneObject().name(), "aniRoot");
  EXPECT_EQ(cam->depth(), 3);
  EXPECT_EQ(cam->backgroundColor(), engine::Color::FromBytes(123, 243, 246));
  // The section list goes out as the intro starts; the map opens under it.
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIMainMapPanel::kPath); }, 10)) << host().log().Dump();
  EXPECT_EQ(Sent("/api/user/myScenes"), sections + 1);
  EXPECT_NE(hub->intro(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !Shown(UIMainHudWindow::kPath); }, 10));
  AdvanceWithNet(4.5);
  EXPECT_EQ(hub->intro(), nullptr);
  EXPECT_EQ(cam->depth(), -1);
  host().Step(2);  // the record queue is written
  GameSetting stored;
  stored.Deserialize(PrefsSystem::Singleton().GetString("GameSetting", ""));
  EXPECT_EQ(stored.FirstEnterGame, 2) << PrefsSystem::Singleton().GetString("GameSetting", "");

  // Back from the map: the hub again; the next entry goes straight to the map.
  auto* map = Window<UIMainMapPanel>(UIMainMapPanel::kPath);
  ASSERT_NE(map, nullptr);
  map->ToBack();
  ASSERT_TRUE(PumpUntil([&] { return Shown(UIMainHudWindow::kPath) && !Shown(UIMainMapPanel::kPath); }, 10));
  Settle();
  for (int run = 0; run < 2; ++run) {
    if (run == 1) {  // a second run starts from the stored record
      DataManager::Singleton().gameSetting()->FirstEnterGame = -1;
      DataManager::Singleton().gameSetting()->CopyTo(stored);
    }
    ASSERT_EQ(DataManager::Singleton().gameSetting()->FirstEnterGame, 2) << run;
    hub->OnPlayeGameClick();
    EXPECT_EQ(hub->intro(), nullptr) << run;
    ASSERT_TRUE(PumpUntil([&] { return Shown(UIMainMapPanel::kPath) && !Shown(UIMainHudWindow::kPath); }, 10)) << run;
    map->ToBack();
    ASSERT_TRUE(PumpUntil([&] { return Shown(UIMainHudWindow::kPath); }, 10)) << run;
    Settle();
  }
}

TEST_F(HubRoadTest, CoursesEntryLogsItsVisitAndHidesTheHub) {
  UIMainHudWindow* hub = StartLoggedIn();
  ASSERT_NE(hub, nullptr) << host().log().Dump();
  EXPECT_TRUE(PumpUntil([&] { return DotLogged("qrvt001") && DotLogged("qrvt013"); }, 10));
  ASSERT_EQ(Settled(*hub), 1);
  host().log().Clear();
  ASSERT_TRUE(TapEntry(*hub, 1));
  EXPECT_TRUE(Logged("ShowWindow path=" + std::string(UIMainHudWindow::kCourseEntrance)));
  ASSERT_TRUE(PumpUntil([&] { return !Shown(UIMainHudWindow::kPath); }, 5));
  EXPECT_TRUE(PumpUntil([&] { return DotLogged("qrvt002"); }, 10));
}

}  // namespace Client::test
