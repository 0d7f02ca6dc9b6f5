#pragma once
// The course windows against the local test peer: the client's types, the
// seeded account logged in and stored, the main loop's scene step, the app's
// Android side (a tablet unless a test says otherwise), recording windows at
// the paths of windows that come with other features, and helpers to find
// and drive the course windows.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "app/ClientTypes.h"
#include "core/Scene.h"
#include "core/TimeTaskManager.h"
#include "course/UICodeEntrancePanel.h"
#include "course/UIVideoPanel.h"
#include "engine/assets/Resources.h"
#include "engine/fakes/FakeVideo.h"
#include "engine/scene/SceneManager.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "resource/ResourceLookup.h"
#include "support/FakeAndroidApp.h"
#include "support/PeerFixture.h"
#include "support/RecordingWindow.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"
#include "ui/WindowRoot.h"

namespace Client::test {

inline constexpr const char* kStudent = "202600001";
inline constexpr const char* kStudentPassword = "mirvex2026";
inline constexpr const char* kVideoHost = "https://video.mirvex.test/lesson/";

class CourseMainLoop : public engine::SceneBehaviour {
 public:
  void OnFrame() override {
    Scene::Singleton().Tick(22);
    DataManager::Singleton().Tick(22);
    TimeTaskManager::Tick();
  }
};

class CourseFixture : public PeerFixture {
 protected:
  virtual bool Tablet() const { return true; }

  // The scene "Start" loads once the client's types are registered, so that
  // its start-up runs alike in every test; the test logs in once that start-up
  // has ended at its begin window (a login stored before would let the
  // start-up log in and switch scenes, destroying the test's windows).
  bool LoadStartScene() const override { return false; }

  void SetUp() override {
    PeerFixture::SetUp();
    RegisterClientTypes();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    RBundle::Singleton().Init();
    ASSERT_TRUE(host().LoadScene("Start"));
    host().Step(2);
    ASSERT_NE(WindowRoot::Current(), nullptr);
    auto& loop = engine::SceneObject::Create("CourseMainLoop");
    loop.AddComponent<CourseMainLoop>();
    engine::DontDestroyOnLoad(loop);
    DataManager::Singleton().Init();
    auto setting = DataManager::Singleton().GetData<PlayerSetting>();
    if (!setting->playerData) setting->playerData = std::make_shared<PlayerData>();
    ASSERT_TRUE(PumpUntil([&] { return Logged("ShowWindow path=Kelmarks/UI/Login/UIBeginGameWindow") && AllFree(); }, 30))
        << host().log().Dump();
    UIManager::HideWindow("Kelmarks/UI/Login/UIBeginGameWindow");
    host().log().Clear();
    Global::set_IsDeliverIOS(false);
    Global::FreeStyleWorkID = -1;
    GameData::set_GetConfData(nullptr);
    GameData::set_GetSectionListData(std::make_shared<GetSectionListData>());
    GameData::playerInfoData().set_buyCourseRsp(nullptr);
    GameData::ConfigData().set_BianChengApiH5IdeUrl("file:///android_asset/build/index.html");
    // The copy packaged inside the application is the newest: the programming page opens without a download.
    peer().db().SetSetting("ide.version", "0");
    android = std::make_unique<FakeAndroidApp>(host().java());
    android->platformAnswers["IsPad"] = Tablet();
    // The peer's sample videos, and the addresses of the lessons tests make themselves.
    for (const char* name : {"lesson-a", "lesson-b"}) host().video().Add(PeerVideo(name), 120000);
    for (int id : {9011, 9012, 9013}) host().video().Add(kVideoHost + std::to_string(id) + ".mp4", 120000);
  }

  // The peer's address of one of its sample videos ("lesson-a"), as its sections name them.
  std::string PeerVideo(const std::string& name) { return peer().root() + "/files/video/" + name + ".mp4"; }

  void TearDown() override {
    EndStandIns();
    if (auto p = DataManager::Singleton().playerData()) p->Clear();
    DataManager::Singleton().SaveData<PlayerSetting>(true);
    GameData::set_GetConfData(nullptr);
    GameData::playerInfoData().set_buyCourseRsp(nullptr);
    Global::Clear();
    android.reset();
    PeerFixture::TearDown();
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
  }

  // The seeded account logged in and stored as the player; its token.
  std::string Login(const char* studentNo = kStudent) {
    auto req = std::make_shared<StudentNoLoginReq>(studentNo, kStudentPassword);
    bool done = false;
    req->SetCallBack([&](NHSender&) { done = true; });
    Framework::NLoader::Send(req);
    EXPECT_TRUE(PumpUntil([&] { return done; })) << host().log().Dump();
    std::string token =
        req->receiver()->weixinLoginData() ? req->receiver()->weixinLoginData()->token.value_or("") : "";
    WeixinLoginData data;
    data.token = token;
    data.userId = 7;
    DataManager::Singleton().SetPlayerData(data, PLAYERLOGINTYPE::WX_LOGIN);
    return token;
  }

  RecordingWindow* Record(const char* path) { return StandInAt(path); }

  // Frames until the page window has been shown `times` times: on a tablet a
  // local page opens once the programming environment check is answered.
  bool PageShown(RecordingWindow* page, size_t times) {
    return PumpUntil([&] { return page->params.size() >= times; });
  }

  static std::string Label(engine::SceneObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    auto* text = t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  // Whether the peer's file server was asked for the path.
  bool FileAsked(const std::string& path) {
    return !peer().db().Query("SELECT 1 FROM file_request WHERE path = ?", {path}).empty();
  }

  // The homework of a section finished in the peer (its star counts).
  void FinishHomework(int sectionId, const char* studentNo = kStudent) {
    peer().db().Query(
        "INSERT INTO work(account_id, name, status, works_type, section_id) SELECT id, '作业', 1, 1, ? FROM account"
        " WHERE student_no = ?",
        {int64_t{sectionId}, std::string(studentNo)});
  }

  std::unique_ptr<FakeAndroidApp> android;
};

}  // namespace Client::test
