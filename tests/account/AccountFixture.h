#pragma once
// The account windows against the local test peer: the client's types
// registered, the stored records loaded, the main loop's scene step and the
// records' save queue run each frame, a begin window helper, and the peer's
// accounts, codes and scanned QR tickets made by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/RegisterTypes.h"
#include "account/UIBeginGamePanel.h"
#include "account/WeiXinUtl.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "app/ClientTypes.h"
#include "startup/RegisterTypes.h"
#include "core/Scene.h"
#include "core/TimeTaskManager.h"
#include "engine/device/IJavaBridge.h"
#include "engine/fakes/FakeJava.h"
#include "engine/fakes/FakeWeChatKit.h"
#include "engine/ui/InputField.h"
#include "engine/kits/WeChatKit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "net/messages/CommonNetRequest.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "peer/AccountStore.h"
#include "platform/Platform.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "support/FakeAndroidApp.h"
#include "support/PeerFixture.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"

namespace Client::test {

// The client's main loop as far as these windows need it.
class AccountMainLoop : public engine::SceneBehaviour {
 public:
  void OnFrame() override {
    Scene::Singleton().Tick(22);
    DataManager::Singleton().Tick(22);
    TimeTaskManager::Tick();
  }
};

class AccountFixture : public PeerFixture {
 protected:
  static constexpr const char* kMobile = "13800138000";

  // The whole client from the first scene (its own main loop) instead of the
  // scene "Start" with the fixture's loop.
  virtual bool RunsApplication() const { return false; }
  bool LoadStartScene() const override { return !RunsApplication(); }

  void SetUp() override {
    PeerFixture::SetUp();
    RegisterClientTypes();
    startup::RegisterTypes();
    Account::RegisterTypes();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    RBundle::Singleton().Init();
    if (!RunsApplication()) {
      auto& loop = engine::SceneObject::Create("AccountMainLoop");
      loop.AddComponent<AccountMainLoop>();
      engine::DontDestroyOnLoad(loop);
    }
    DataManager::Singleton().Init();
    Global::set_IsDeliverIOS(false);
    Global::set_IsTourist(false);
    Global::VsitorToken.clear();
    PrefsSystem::Singleton().SetInt(UIBeginGamePanel::kAgreementPref, 0, true);
    android = std::make_unique<test::FakeAndroidApp>(host().java());
  }

  void TearDown() override {
    engine::WeChatKit::Install(nullptr);
    if (auto p = DataManager::Singleton().playerData()) p->Clear();
    DataManager::Singleton().SaveData<PlayerSetting>(true);
    GameData::playerInfoData().set_userProfileRsp(nullptr);
    Global::Clear();
    PeerFixture::TearDown();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
  }

  static void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
    ASSERT_TRUE(field);
    field->set_text(text);
  }
  // Answers of that API path the client logged (a faulted answer is not in the peer's journal).
  size_t Answers(const std::string& apiPath) {
    const std::string log = host().log().Dump();
    const std::string mark = "api=" + apiPath + ", resp=";
    size_t n = 0;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++n;
    return n;
  }
  std::string ActiveScene() { return engine::Engine::Get().scenes().activeSceneName(); }

  UIBeginGamePanel* ShowBegin() {
    auto* begin = dynamic_cast<UIBeginGamePanel*>(UIManager::ShowWindow(UIBeginGamePanel::kPath));
    host().Step(2);
    return begin;
  }
  void Agree() { PrefsSystem::Singleton().SetInt(UIBeginGamePanel::kAgreementPref, 1, true); }

  // The newest text-message code of that mobile and kind.
  std::string CodeOf(const std::string& mobile, const std::string& kind) {
    auto rows = peer().db().Query("SELECT code FROM sms_code WHERE mobile = ? AND kind = ? ORDER BY id DESC LIMIT 1",
                                  {mobile, kind});
    return rows.empty() ? "" : peer::Database::Text(rows[0]["code"]);
  }
  // A new account of the peer; its id.
  int64_t MakeAccount(const std::string& studentNo, const std::string& password, const std::string& mobile,
                      bool bought = false) {
    int64_t id = peer::accounts::Create(peer().db(), studentNo, password, "小明", mobile);
    if (bought) peer().db().Query("UPDATE account SET is_buy = 1 WHERE id = ?", {id});
    return id;
  }
  // The QR ticket scanned by that account: the next poll answers its token.
  std::string Scan(const std::string& ticket, int64_t account) {
    std::string token = peer().sessions().Issue(account);
    peer().db().SetSetting("ticket." + ticket, token);
    return token;
  }
  // Game time in steps with the peer's answers let in between.
  void AdvanceWithNet(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      host().Advance(0.25);
      Settle();
    }
  }

  // The app's Android side (tablet check, dialling, pictures).
  std::unique_ptr<test::FakeAndroidApp> android;
};

}  // namespace Client::test
