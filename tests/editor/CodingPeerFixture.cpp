/*
 * Starts a local peer, points the client's configuration at it, logs an account in over real HTTP
 * and loads the level lists, so a derived test begins with player data in place. Waits go through
 * PumpUntil, which runs host frames until a flag set by a reply callback holds. TearDown clears
 * the singletons and static data that would otherwise carry over into the next test.
 */
#include "CodingPeerFixture.h"


#include "BuildPaths.h"
#include "config/GameConfig.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/Reachability.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NHttp.h"
#include "net/NLoader.h"
#include "net/http/HttpKit.h"
#include "net/messages/AccountMessages.h"
#include "support/PumpUntil.h"
#include "support/RequestsFree.h"

namespace Client::test {

engine::TestHostOptions CodingPeerTest::HostOptions() const {
  engine::TestHostOptions options;
  options.realHttp = true;
  return options;
}

void CodingPeerTest::SetUp() {
  CodingWindowTest::SetUp();
  // A failed ASSERT in the base SetUp returns only from that function, so the failure is checked
  // again here before a peer is started.
  if (HasFatalFailure()) return;
  engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  peer::PeerOptions options;
  options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
  peer_ = std::make_unique<peer::Peer>(std::move(options));
  peer_->Start();
  // No system prizes or week sign-in for the road: their prompt windows would
  // stand over the hub after login.
  peer_->db().Query("DELETE FROM prize");
  peer_->db().Query("DELETE FROM week_sign");
  // Nor the holiday lesson or class reminders, whose popups would stand there too.
  peer_->db().Query("DELETE FROM holiday");
  peer_->db().Query("DELETE FROM remind");
  ASSERT_TRUE(GameConfig::Singleton().Init());
  ASSERT_TRUE(GameConfig::SetServerOverride(peer_->root(), false));

  auto login = std::make_shared<StudentNoLoginReq>("202600001", "mirvex2026");
  bool done = false;
  login->SetCallBack([&](NHSender&) { done = true; });
  Framework::NLoader::Send(login);
  ASSERT_TRUE(PumpUntil([&] { return done; })) << host().log().Dump();
  ASSERT_TRUE(login->receiver()->weixinLoginData());
  WeixinLoginData data;
  data.token = login->receiver()->weixinLoginData()->token.value_or("");
  data.userId = 1;
  DataManager::Singleton().SetPlayerData(data, PLAYERLOGINTYPE::WX_LOGIN);
  DataManager::Singleton().playerData()->selectedSection = 1;
  // The life record first: storing it copies its lives into the counters.
  GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
  GameData::growthNumData().set_LifeCount(5);
  GameData::growthNumData().set_GoldCoins(100);
  FetchLevels(1);
}

void CodingPeerTest::TearDown() {
  // The transport is taken out while the peer still exists, and the peer is destroyed after it.
  engine::Http::Install(nullptr);
  peer_.reset();
  GameConfig::ClearServerOverride();
  // The request list is static, so a call left open by this test would still be in it when the
  // next one starts.
  Framework::NLoader::requests.clear();
  if (auto p = DataManager::Singleton().playerData()) p->Clear();
  GameMapData& map = GameData::mapData();
  map.mapLevelList().clear();
  map.cacheMapLevelList().clear();
  map.set_myScenesRspData(nullptr);
  GameData::playerInfoData().set_myAlibityRankRsp(nullptr);
  CodingWindowTest::TearDown();
}

bool CodingPeerTest::PumpUntil(const std::function<bool()>& pred, double realSeconds) {
  return PumpHostUntil(host(), pred, realSeconds);
}

bool CodingPeerTest::Settle() {
  // One frame runs before the first check, so a call that is sent on the next frame is not missed.
  host().Step(1);
  return PumpUntil(AllFree, 30);
}

void CodingPeerTest::FetchLevels(int section) {
  bool scenes = false, levels = false;
  CommonNetRequest::Singleton().RequestToMainMap([&] { scenes = true; }, false);
  CommonNetRequest::Singleton().RequestToLevel(section, [&] { levels = true; }, false);
  // Both requests are already out, and their replies may come in either order, so the wait needs
  // both flags.
  ASSERT_TRUE(PumpUntil([&] { return scenes && levels; })) << host().log().Dump();
}

size_t CodingPeerTest::Reports() { return peer().journal().For("/api/user/addThrough").size(); }

std::string CodingPeerTest::Reported(const std::string& field, size_t fromEnd) {
  auto reports = peer().journal().For("/api/user/addThrough");
  // Counts back from the newest report: with 3 reports, fromEnd 0 reads index 2 and fromEnd 2
  // reads index 0. With fromEnd 3 this check returns "" before the unsigned subtraction could
  // wrap.
  if (reports.size() <= fromEnd) return "";
  return reports[reports.size() - 1 - fromEnd].First(field).value_or("");
}

void CodingPeerTest::SetPeerLives(int lives) {
  // Changes only the peer's row; the client's own life counter is not touched here.
  peer().db().Query("UPDATE account SET lives = ?, next_life_ms = 0 WHERE id = 1", {int64_t{lives}});
}

}  // namespace Client::test
