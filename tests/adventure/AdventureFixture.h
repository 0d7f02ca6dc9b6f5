/*
 * Runs adventure code without a server: calls made through AdventureRequests end up as records in
 * a list, and nothing is answered until the test does it. A test fills the data holders with
 * made-up sections and levels, triggers the code, looks up the resulting record by name and runs
 * its stored callback in place of the server's answer. The holders, flags and singletons are
 * global and outlive a test, so they are reset both before and after each one. The recorder writes
 * into a list owned by the fixture and must be uninstalled before the fixture goes.
 */
#pragma once
// A headless host on the scene "Start" with the client's types, a logged-in
// player record, a section list and level lists in the data holders, and a
// recording stand-in for the adventure's server calls that keeps each call's
// callback so a test can answer it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adventure/AdventureRequests.h"
#include "config/Global.h"
#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "adventure/RegisterTypes.h"
#include "core/session/LoginSession.h"
#include "engine/anim/RegisterTypes.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/ui/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"
#include "ui/RegisterTypes.h"
#include "core/SingletonComponentBase.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "ui/LoadingWindows.h"
#include "ui/PromptManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client::test {

// One shape serves all calls, and fields a call does not use keep their defaults. The recorder
// fills the first six by position, so their order matters: {"RequestToLevel", 2, "", 0, true,
// action} is section 2 with showUI set. Callbacks that were not given stay empty, and running an
// empty std::function throws std::bad_function_call.
struct RecordedCall {
  std::string name;
  int number = 0;  // section, map id or invite id
  std::string text;  // the invite id of an unlock
  int kind = 0;  // the unlock kind
  bool flag = false;  // showUI or isInitData
  std::function<void()> action;
  std::function<void()> failed;  // the failure callback of a call that takes one
  // Callbacks with arguments each have a field of their own signature; for those calls, action
  // stays empty.
  std::function<void(int)> rate;
  std::function<void(std::shared_ptr<BestThroughResultRsp>)> best;
  std::function<void(std::shared_ptr<InviteLogRsp>)> invites;
  std::function<void(int, int)> messages;
  std::function<void(std::shared_ptr<AllRankRsp>)> allRank;
  std::function<void(std::shared_ptr<WeekRankRsp>)> weekRank;
};

// No override runs a callback, so the calling code sees its request as pending for as long as the
// test likes, and a test can answer calls in a different order than they were made.
class RecordingRequests : public AdventureRequests {
 public:
  // Only the address is kept; the list must outlive the installed recorder.
  explicit RecordingRequests(std::vector<RecordedCall>* calls) : calls_(calls) {}
  void RequestToMainMap(Action action, bool showUI) override { Add({"RequestToMainMap", 0, "", 0, showUI, action}); }
  void RequestToLevel(int section, Action action, bool showUI) override {
    Add({"RequestToLevel", section, "", 0, showUI, action});
  }
  void REQOpenApp() override { Add({"REQOpenApp"}); }
  void REQLifeTaskInfo(bool isInitData) override { Add({"REQLifeTaskInfo", 0, "", 0, isInitData}); }
  void BeatAllRate(std::function<void(int)> onSuccess) override {
    RecordedCall c{"BeatAllRate"};
    c.rate = std::move(onSuccess);
    Add(std::move(c));
  }
  void BestThroughResult(int mapId, std::function<void(std::shared_ptr<BestThroughResultRsp>)> onSuccess) override {
    RecordedCall c{"BestThroughResult", mapId};
    c.best = std::move(onSuccess);
    Add(std::move(c));
  }
  // The parameters land in another order than they come: mapId in number, inviteId in text and the
  // type, as an int, in kind.
  void REQUnLockMap(UNLOCKMAPTYPE type, int mapId, Action onSuccess, const std::string& inviteId) override {
    Add({"REQUnLockMap", mapId, inviteId, static_cast<int>(type), false, onSuccess});
  }
  void InviteLog(std::function<void(std::shared_ptr<InviteLogRsp>)> onSuccess) override {
    RecordedCall c{"InviteLog"};
    c.invites = std::move(onSuccess);
    Add(std::move(c));
  }
  // Success goes to action and failure to failed, so a test chooses the outcome by the one it
  // runs.
  void REQGetInvitePrize(int inviteId, Action completeEvent, Action failed) override {
    RecordedCall c{"REQGetInvitePrize", inviteId, "", 0, false, completeEvent};
    c.failed = std::move(failed);
    Add(std::move(c));
  }
  void REQMyAlibityRank(bool isShowPanel) override { Add({"REQMyAlibityRank", 0, "", 0, isShowPanel}); }
  void ReqGetConf() override { Add({"ReqGetConf"}); }
  void ReqRemind() override { Add({"ReqRemind"}); }
  void GetNewMsgNum(std::function<void(int, int)> onSuccess) override {
    RecordedCall c{"GetNewMsgNum"};
    c.messages = std::move(onSuccess);
    Add(std::move(c));
  }
  void AllRank(std::function<void(std::shared_ptr<AllRankRsp>)> done) override {
    RecordedCall c{"AllRank"};
    c.allRank = std::move(done);
    Add(std::move(c));
  }
  void WeekRank(std::function<void(std::shared_ptr<WeekRankRsp>)> done) override {
    RecordedCall c{"WeekRank"};
    c.weekRank = std::move(done);
    Add(std::move(c));
  }

 private:
  void Add(RecordedCall c) { calls_->push_back(std::move(c)); }
  std::vector<RecordedCall>* calls_;
};

class AdventureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset is done here as well as in TearDown, since an earlier test in the same process may
    // have used another fixture and left its state behind.
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    host_ = std::make_unique<engine::TestHost>(HostOptions());
    engine::assets::RegisterTypes();
    engine::ui::RegisterTypes();
    engine::anim::RegisterTypes();
    engine::render::RegisterTypes();
    Client::ui::RegisterTypes();
    Adventure::RegisterTypes();
    Game::Vision::RegisterTypes();
    TextConfig::Init();
    LogManager::Singleton()->set_IsShowLog(true);
    engine::Time::set_targetFrameRate(45);
    // The scene's start-up (built once an earlier test has registered the client's types) waits at
    // its resource bar: its road would send the version check and change scenes.
    UIResourceLoadWindow::set_startResourcesLoaded([] { return false; });
    // A failed load ends SetUp at this point and the test body is skipped, but TearDown still
    // runs, so it has to cope with a half-finished set-up.
    ASSERT_TRUE(host_->LoadScene("Start"));
    host_->Step(2);
    DataManager::Singleton().Init();
    Toast::Create();
    AdventureRequests::Install(std::make_unique<RecordingRequests>(&calls));
    // Comes before the values below: it resets flags and map data but leaves the player record and
    // the counts alone, so those are set one by one.
    ResetRun();
    auto record = DataManager::Singleton().playerData();
    LoginSession::Current().SetToken("token");
    record->selectedSection = 1;
    record->selectedLevel = -1;
    GameData::growthNumData().set_LifeCount(5);
    GameData::growthNumData().set_GoldCoins(0);
    // An empty answer of its own keeps life data from an earlier test out of this one.
    GameData::lifeData().set_MylifeResData(std::make_shared<LifeRsp>());
  }
  // The recorder goes first, because it points into this fixture. Windows are cleared while the
  // host still exists, and the singletons are reset after it has gone.
  void TearDown() override {
    AdventureRequests::Install(nullptr);
    ResetRun();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    PromptManager::Singleton().Init();
    host_.reset();
    SingletonComponentBase::ResetAllSingletons();
    // This hook is static: left in place, it would hold the resource bar for later tests that use
    // another fixture.
    UIResourceLoadWindow::set_startResourcesLoaded(nullptr);
  }
  // SetUp calls this, not a constructor, so an override in a derived fixture takes effect. It runs
  // before the host exists and must not use host().
  virtual engine::TestHostOptions HostOptions() { return {}; }
  engine::TestHost& host() { return *host_; }

  static void ResetRun() {
    Global::set_IsTourist(false);
    Global::set_IsLevelFristLoad(false);
    Global::set_IsLevelScrollFristLoad(false);
    Global::CurrentLevel = -1;
    Global::set_Version(100);
    GameMapData& map = GameData::mapData();
    // Taken by reference, so the clearing below empties the shared lists themselves. Both lists
    // that StoreLevels fills have to be emptied, or levels of an earlier test would still be
    // found.
    map.set_myScenesRspData(nullptr);
    map.mapLevelList().clear();
    map.cacheMapLevelList().clear();
    map.set_openMapLearningCardNum(0);
    GameData::playerInfoData().set_inviteRsp(nullptr);
  }

  // A section record: number, levels, stars, passed levels, locked.
  static std::shared_ptr<MySceneData> Section(int id, int mapCount, int stars, int passed, bool locked, int needStars = 0,
                                              int version = 0) {
    // The numbers are stored as given, with no check against each other: Section(2, 10, 12, 4,
    // false) is an open section 2 with 10 levels, 12 stars and 4 levels passed. The level count
    // sits in the nested info record, the others in the section itself.
    auto s = std::make_shared<MySceneData>();
    s->Scenesid = id;
    s->ScenesInfo = std::make_shared<SceneInfoData>();
    s->ScenesInfo->Mapcount = mapCount;
    s->Stars = stars;
    s->ThroughMapCount = passed;
    s->IsLock = locked;
    s->Needstars = needStars;
    s->Version = version;
    return s;
  }
  // Replaces the whole answer, so a second call drops the earlier sections, and leaving out the
  // rule empties it.
  static void SetSections(std::vector<std::shared_ptr<MySceneData>> sections, std::string rule = {}) {
    auto rsp = std::make_shared<MyScenesRsp>();
    rsp->data = std::make_shared<RecordList<MySceneData>>(std::move(sections));
    rsp->rule = std::move(rule);
    GameData::mapData().set_myScenesRspData(rsp);
  }
  // A level list of a section: the stars of each level in order; ids section * 100 + number.
  static std::shared_ptr<GameMapData::LevelList> Levels(int section, const std::vector<int>& stars,
                                                        const std::vector<int>& openStars = {}) {
    // Levels(2, {3, 0}) gives ids 201 and 202 with numbers 1 and 2.
    auto list = std::make_shared<GameMapData::LevelList>();
    for (size_t i = 0; i < stars.size(); ++i) {
      auto level = std::make_shared<MapListData>();
      // Ids stay distinct for up to 100 levels a section; the 101st of section 1 would be 201, the
      // first of section 2.
      level->Mapid = section * 100 + static_cast<int>(i) + 1;
      level->Mapno = static_cast<int>(i) + 1;
      level->Star = stars[i];
      level->Scenesid = section;
      level->Maptitle = "第" + std::to_string(i + 1) + "关";
      // The lock follows from the stars alone: a level with 0 stars is locked, even right after a
      // passed one. A test that needs an open level without stars must set Islock itself.
      level->Islock = stars[i] > 0 ? 0 : 1;
      // openStars may be shorter than stars; levels past its end keep the field's default.
      if (i < openStars.size()) level->Openstars = openStars[i];
      list->push_back(level);
    }
    return list;
  }
  // Stores a section's list the way the level list answer does (with its first-seen copy).
  static void StoreLevels(int section, const std::shared_ptr<GameMapData::LevelList>& list) {
    GameData::mapData().AddMapLevel(section, list);
    GameData::mapData().AddCacheMapLevel(section, list);
    // Storing also selects the section, so after several calls the last one stored is the selected
    // one.
    DataManager::Singleton().playerData()->selectedSection = section;
  }

  // Gives an empty text both when nothing was shown and when there is no toast object; ToastCount
  // tells a repeated text from a single one.
  std::string LastToast() const {
    Toast* toast = Toast::Singleton();
    return toast && !toast->shownTexts.empty() ? toast->shownTexts.back() : std::string();
  }
  size_t ToastCount() const {
    Toast* toast = Toast::Singleton();
    return toast ? toast->shownTexts.size() : 0;
  }
  int Count(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& c : calls) n += c.name == name;
    return n;
  }
  // Searches from the newest call back and gives null if there is none. The pointer leads into
  // calls and holds only until the next call is recorded, since a growing vector can move its
  // elements. Copy a callback out before running it if it may send another request.
  RecordedCall* Last(const std::string& name) {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  std::unique_ptr<engine::TestHost> host_;
  std::vector<RecordedCall> calls;
};

}  // namespace Client::test
