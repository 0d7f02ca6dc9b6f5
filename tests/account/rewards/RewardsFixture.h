#pragma once
// The lives and reward windows against the local test peer: the account
// fixture (client types, main loop, records) with one of the seeded accounts
// logged in, a collector of the bus's int messages, the faults of a route,
// and a test window standing at a path whose window comes with another feature.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/AccountFixture.h"
#include "adventure/LifeConfigData.h"
#include "adventure/RewardPanel.h"
#include "config/data/GameData.h"
#include "core/messaging/MessageBusManager.h"
#include "engine/base/TypeRegistry.h"
#include "peer/AccountStore.h"
#include "resource/ResourceLookup.h"

namespace Client::test {

// The course star prize window of the address form: it counts the calls of
// its "next gift" action.
class GiftWindowStandIn : public WWindow {
 public:
  void GetNextChapterGiftData() { ++nextGiftCalls; }
  int nextGiftCalls = 0;
};

class RewardsFixture : public AccountFixture {
 protected:
  static constexpr const char* kFirst = "202600001";
  static constexpr const char* kSecond = "202600002";
  static constexpr const char* kSecondCode = "MX2026HONG";

  void SetUp() override {
    AccountFixture::SetUp();
    GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
    GameData::WeekSign().set_UserSign(nullptr);
    GameData::playerInfoData().set_inviteRsp(nullptr);
    LifeConfigData::Instance().Init();
    engine::TypeRegistry::Get()
        .Add<GiftWindowStandIn, WWindow>("Client.test.GiftWindowStandIn")
        .Method("GetNextChapterGiftData", &GiftWindowStandIn::GetNextChapterGiftData);
  }
  void TearDown() override {
    subs_.clear();
    Global::set_IsDeliverIOS(false);
    AccountFixture::TearDown();
  }

  // The seeded account logged in as a mobile login; its peer id.
  int64_t LogIn(const char* studentNo = kFirst) {
    const int64_t id = *peer::accounts::ByStudentNo(peer().db(), studentNo);
    WeixinLoginData data;
    data.token = peer().sessions().Issue(id);
    data.userId = static_cast<int32_t>(id);
    data.userName = "小明";
    DataManager::Singleton().SetPlayerData(data, PLAYERLOGINTYPE::MP_LOGIN);
    return id;
  }
  void SetPeerNumber(int64_t id, const char* column, int64_t value) {
    peer::accounts::SetNumber(peer().db(), id, column, value);
  }

  // Starts collecting the int messages of a bus key.
  void Watch(const std::string& key) { subs_.push_back({key, MessageBusManager::Subscribe<int>(key)}); }
  // The payloads of that key collected since the last call.
  std::vector<int> Posted(const std::string& key) {
    std::vector<int> out;
    for (auto& [k, sub] : subs_)
      if (k == key)
        while (sub->HasMessages()) out.push_back(sub->GetNextMessage().MessageObject);
    return out;
  }

  // Every answer of the route's path broken in turn: not JSON, an HTTP 500, a
  // dropped connection, a refusal code. Runs `send` under each and `check` after.
  template <class Send, class Check>
  void UnderEachFault(const std::string& route, Send send, Check check) {
    const std::pair<const char*, const char*> faults[] = {
        {"body", "not json"}, {"status", "500"}, {"drop", ""}, {"body", R"({"code":40003,"msg":"no"})"}};
    for (const auto& [kind, arg] : faults) {
      SCOPED_TRACE(std::string(kind) + ":" + arg);
      peer().faults().Add({route, kind, arg, 1});
      send();
      ASSERT_TRUE(Settle());
      check();
      peer().faults().Clear();
    }
  }

  RewardPanel* Reward() { return Window<RewardPanel>(RewardPanel::kPath); }
  std::vector<std::string> RewardRows() {
    std::vector<std::string> rows;
    if (RewardPanel* r = Reward())
      for (const auto& row : r->userPrizeItems()) rows.push_back(row && row->count ? row->count->text() : "?");
    return rows;
  }
  void CloseReward() {
    if (RewardPanel* r = Reward(); r && Shown(RewardPanel::kPath)) r->ToBack();
    host().Step(2);
  }

 private:
  using MessageBusManager = Messaging::Bus::MessageBusManager;
  std::vector<std::pair<std::string, MessageBusManager::SubscriptionPtr<int>>> subs_;
};

}  // namespace Client::test
