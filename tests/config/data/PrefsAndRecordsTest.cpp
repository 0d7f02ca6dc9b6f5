/*
 * Checks how player values survive between runs: typed preferences, the JSON text of the stored
 * records, and the DataManager that loads, queues and writes them. The login's token, user id and
 * kind live in the process-wide LoginSession; the player record reads them when formatting and
 * sets them when reading, so tests that touch the login depend on shared state and set or clear it
 * first. A manager's run goes from Init, which loads, through SaveData, which queues or writes at
 * once, and Tick, which writes the queue, to Clear. Most cases use a memory store that counts its
 * saves; the restart case uses a database file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/LogManager.h"
#include "base/LogText.h"
#include "config/data/DataManager.h"
#include "config/data/GameSetting.h"
#include "config/data/PlayerData.h"
#include "config/data/PrefsSystem.h"
#include "config/data/RecordJson.h"
#include "core/session/LoginSession.h"
#include "engine/device/MemoryPrefsStore.h"
#include "engine/device/SqlitePrefsStore.h"
#include "engine/testing/TestHost.h"

namespace Client {

// A manager apart from the process's one, so that each test starts a new run.
struct DataManagerTestPeer {
  // The constructor is called directly because make_unique would call it from outside this struct
  // and so without its access.
  static std::unique_ptr<DataManager> NewRun() { return std::unique_ptr<DataManager>(new DataManager()); }
  template <class T>
  static void Put(DataManager& m, std::shared_ptr<T> record, bool save) {
    m.SetData<T>(std::move(record), save);
  }
};

namespace {

// The exact text of an untouched record with nobody signed in. It is compared as a whole, so
// adding, renaming or reordering a key means changing it here too. InviteCode, StudentNo and
// TeacherQrCode are null when unset, while the other texts are empty.
const char* kDefaultPlayerJson =
    "{\"UserToken\":\"\",\"UserId\":\"\",\"UserName\":\"\",\"Mobile\":\"\",\"HeadPhoto\":\"\",\"InviteCode\":null,"
    "\"Sex\":0,\"FromUserName\":\"\",\"GameSpeed\":1,\"LoginType\":0,\"ParentMobile\":\"\",\"MasterWeixin\":\"\","
    "\"StudentNo\":null,\"StudentId\":0,\"IsBuy\":false,\"TeacherQrCode\":null,\"GroupId\":0,"
    "\"selectedSection\":-1,\"selectedLevel\":-1}";

class PrefsTest : public ::testing::Test {
 protected:
  // The store is installed in the base constructor, so it is already in place when a derived
  // fixture creates its manager.
  PrefsTest() : store_(std::make_shared<engine::MemoryPrefsStore>()) { engine::Prefs::Install(store_); }
  ~PrefsTest() override { engine::Prefs::Install(nullptr); }
  PrefsSystem& prefs() { return PrefsSystem::Singleton(); }
  engine::TestHost host_;
  std::shared_ptr<engine::MemoryPrefsStore> store_;
};

TEST_F(PrefsTest, TypedValuesWithDefaults) {
  // The default is only returned, not stored: the next read gives 3 because SetInt put it there.
  EXPECT_EQ(prefs().GetInt("never", 7), 7);
  prefs().SetInt("never", 3, false);
  EXPECT_EQ(prefs().GetInt("never", 7), 3);
  // The last argument decides whether the store is saved. The value can be read back at once
  // either way, but only the two calls with true count below.
  EXPECT_EQ(store_->saveCount(), 0);
  prefs().SetFloat("f", 0.5f, true);
  EXPECT_FLOAT_EQ(prefs().GetFloat("f", 1.0f), 0.5f);
  prefs().SetString("s", "文本", true);
  EXPECT_EQ(prefs().GetString("s", ""), "文本");
  EXPECT_EQ(store_->saveCount(), 2);
  EXPECT_TRUE(prefs().HasPref("s"));
  prefs().DeletePref("s");
  EXPECT_FALSE(prefs().HasPref("s"));
  prefs().Clear();
  EXPECT_FALSE(prefs().HasPref("f"));
}

TEST_F(PrefsTest, ListsUseOneKeyPerElement) {
  // The elements go to "k0" and "k1", with no length stored, so the reader has to pass the count
  // it wants.
  std::vector<int32_t> first{5, 6};
  prefs().SetValueList("k", &first, true);
  EXPECT_TRUE(prefs().HasPref("k0"));
  EXPECT_TRUE(prefs().HasPref("k1"));
  EXPECT_FALSE(prefs().HasPref("k"));
  EXPECT_EQ(store_->saveCount(), 1);
  // A shorter list overwrites only the keys it has. Writing {9} replaces "k0" and leaves the 6 in
  // "k1", so reading two elements gives {9, 6}. Callers must keep the real length themselves.
  std::vector<int32_t> second{9};
  prefs().SetValueList("k", &second, false);
  EXPECT_EQ(prefs().GetValueList("k", 2, 0), (std::vector<int32_t>{9, 6}));
  // Asking for no elements gives no list at all rather than an empty one.
  EXPECT_FALSE(prefs().GetValueList("k", 0, 0).has_value());
  // Nothing was written under "k2", so the third element is the default.
  EXPECT_EQ(prefs().GetValueList("k", 3, -1), (std::vector<int32_t>{9, 6, -1}));
  std::vector<std::string> texts{"a", "b"};
  prefs().SetValueList("t", &texts, false);
  EXPECT_EQ(prefs().GetValueList("t", 3, std::string("-")), (std::vector<std::string>{"a", "b", "-"}));

  // A null list is ignored completely, without even a save, while an empty list writes no keys but
  // still saves the store, taking the count from 1 to 2.
  const std::vector<float>* missing = nullptr;
  prefs().SetValueList("m", missing, true);
  EXPECT_EQ(store_->saveCount(), 1);
  std::vector<float> empty;
  prefs().SetValueList("m", &empty, true);
  EXPECT_EQ(store_->saveCount(), 2);
  EXPECT_FALSE(prefs().HasPref("m0"));
}

TEST(StoredRecordFormat, PlayerRecordHasTheNineteenKeysInOrder) {
  // Format takes the token, user id and kind from the session, so a login left by an earlier test
  // would change the text.
  LoginSession::Current().Clear();  // nobody signed in
  PlayerSetting record;
  EXPECT_EQ(record.Format(), kDefaultPlayerJson);
  PlayerData& p = *record.playerData;
  // The quote in the token checks that texts are escaped on writing and restored on reading.
  LoginSession::Current().SetToken("tok\"en");
  p.UserName = "小明";
  p.InviteCode = "ABC";
  LoginSession::Current().SetKind(PLAYERLOGINTYPE::WX_LOGIN);
  p.IsBuy = true;
  p.selectedSection = 2;
  std::string text = record.Format();
  EXPECT_NE(text.find("\"UserToken\":\"tok\\\"en\""), std::string::npos);
  EXPECT_NE(text.find("\"InviteCode\":\"ABC\""), std::string::npos);
  EXPECT_NE(text.find("\"LoginType\":2"), std::string::npos);
  // Clearing the session first means that the login checked below can only have come from the
  // stored text.
  LoginSession::Current().Clear();
  PlayerSetting back;
  back.Deserialize(std::any(text));
  EXPECT_EQ(back.Format(), text);
  EXPECT_TRUE(back.hasLogin());
  EXPECT_EQ(LoginSession::Current().Token(), "tok\"en") << "the stored login is the session's again";
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::WX_LOGIN);
}

TEST(StoredRecordFormat, GameSettingBeginsWithItsType) {
  GameSetting g;
  EXPECT_EQ(g.Format(), "{\"RecordType\":1,\"MusicOn\":1,\"AudioOn\":1,\"FirstEnterGame\":-1}");
  GameSetting read;
  // The stored type 0 differs from the record's own type on purpose: the record keeps its own. The
  // unknown key is skipped and the missing AudioOn keeps its default.
  read.Deserialize(std::any(std::string("{\"RecordType\":0,\"MusicOn\":0,\"FirstEnterGame\":2,\"Extra\":5}")));
  EXPECT_EQ(read.RecordType(), Record_Type::GameSetting);
  EXPECT_EQ(read.MusicOn, 0);
  EXPECT_EQ(read.AudioOn, 1);  // missing: the default
  EXPECT_EQ(read.FirstEnterGame, 2);
  // The type is not read at all: a value of another kind does not spoil the switches.
  for (const char* type : {"\"GameSetting\"", "1.5", "null", "[1]"}) {
    SCOPED_TRACE(type);
    GameSetting g;
    g.Deserialize(std::any("{\"RecordType\":" + std::string(type) + ",\"MusicOn\":0,\"AudioOn\":0}"));
    EXPECT_EQ(g.RecordType(), Record_Type::GameSetting);
    EXPECT_EQ(g.MusicOn, 0);
    EXPECT_EQ(g.AudioOn, 0);
  }
}

TEST(StoredRecordFormat, UnreadablePlayerTextsResetTheRecord) {
  // Each text fails in its own way: not an object, broken syntax, a text for a number, an array, a
  // number for a truth value, and a number too large for the field.
  const char* texts[] = {"null", "{not json", "{\"Sex\":\"one\"}", "[1,2]", "{\"IsBuy\":1}", "{\"GroupId\":1e99}"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    PlayerSetting record;
    // The old login is set on every pass so that the reset can be seen; a bad player record signs
    // the user out.
    LoginSession::Current().SetToken("old");
    LoginSession::Current().SetUserId("7");
    record.playerData->StudentNo = "S1";
    record.Deserialize(std::any(std::string(t)));
    ASSERT_TRUE(record.playerData);
    EXPECT_EQ(LoginSession::Current().Token(), "");
    EXPECT_EQ(LoginSession::Current().UserId(), "");
    EXPECT_EQ(record.playerData->StudentNo, "S1");  // Clear keeps it
  }
  PlayerSetting notText;
  LoginSession::Current().SetToken("old");
  // The value must hold a std::string. Anything else, such as this int, is treated like unreadable
  // text and also resets the login.
  notText.Deserialize(std::any(42));
  EXPECT_FALSE(notText.hasLogin());
  // Missing keys keep their defaults; unknown ones are skipped.
  PlayerSetting partial;
  partial.Deserialize(std::any(std::string("{\"UserToken\":\"t\",\"Unknown\":[1],\"StudentNo\":null}")));
  EXPECT_EQ(LoginSession::Current().Token(), "t");
  EXPECT_EQ(partial.playerData->GameSpeed, 1);
  EXPECT_FALSE(partial.playerData->StudentNo.has_value());
}

TEST(StoredRecordFormat, BadGameSettingTextsLeaveTheRecord) {
  // Unlike the player record, the settings are not reset by bad text. MusicOn is set to 0, away
  // from its default of 1, so that a reset would show. A true where a number belongs rejects the
  // text too.
  for (const char* t : {"", "null", "{broken", "{\"AudioOn\":true}"}) {
    SCOPED_TRACE(t);
    GameSetting g;
    g.MusicOn = 0;
    g.Deserialize(std::any(std::string(t)));
    EXPECT_EQ(g.MusicOn, 0);
    EXPECT_EQ(g.AudioOn, 1);
  }
}

// A deep value before a later key was copied recursively while parsing and ran
// the stack out; such stored texts now read as unreadable.
std::string DeepValueThenKey(const char* key) {
  std::string text = "{\"deep\":";
  for (int i = 0; i < 100000; ++i) text += "[";
  for (int i = 0; i < 100000; ++i) text += "]";
  // The closing key has a valid value of 0, so the nesting alone makes the text unreadable.
  return text + ",\"" + key + "\":0}";
}

TEST(StoredRecordFormat, DeeplyNestedStoredTextsAreUnreadable) {
  PlayerSetting player;
  LoginSession::Current().SetToken("old");
  player.Deserialize(std::any(DeepValueThenKey("Sex")));
  EXPECT_FALSE(player.hasLogin());
  // A text that does not read leaves the session alone; the record's reset clears it.
  LoginSession::Current().SetToken("kept");
  // The new token stands before the bad value. That "kept" survives shows the session is written
  // only after the whole text has been read, not key by key.
  EXPECT_THROW(PlayerData::FromJson("{\"UserToken\":\"x\",\"Sex\":\"one\"}", LoginSession::Current()),
               RecordJson::RecordJsonError);
  EXPECT_THROW(PlayerData::FromJson(DeepValueThenKey("Sex"), LoginSession::Current()), RecordJson::RecordJsonError);
  EXPECT_EQ(LoginSession::Current().Token(), "kept");

  GameSetting setting;
  setting.MusicOn = 0;
  setting.Deserialize(std::any(DeepValueThenKey("AudioOn")));
  EXPECT_EQ(setting.MusicOn, 0);
  // The text ends with AudioOn 0, so the remaining 1 shows that nothing was taken from it.
  EXPECT_EQ(setting.AudioOn, 1);
}

TEST(PlayerDataClear, KeepsTheAccountFields) {
  LoginSession::Current().SetToken("t");
  LoginSession::Current().SetUserId("9");
  LoginSession::Current().SetKind(PLAYERLOGINTYPE::MP_LOGIN);
  PlayerData p;
  // Creating a record leaves the shared session alone, but Clear on any record wipes the session's
  // token, user id and kind.
  EXPECT_EQ(LoginSession::Current().Token(), "t") << "a new record does not sign out";
  p.StudentNo = "S9";
  p.GroupId = 4;
  p.GameSpeed = 3;
  // Clear works on two sets of fields: the speed goes back to 1, while the student number and the
  // group stay.
  p.Clear();
  EXPECT_EQ(LoginSession::Current().Token(), "");
  EXPECT_EQ(LoginSession::Current().UserId(), "");
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::NONE);
  EXPECT_EQ(p.GameSpeed, 1);
  EXPECT_EQ(p.StudentNo, "S9");
  EXPECT_EQ(p.GroupId, 4);
}

class DataManagerTest : public PrefsTest {
 protected:
  // Logins register their tokens as log secrets; each test starts without any.
  ~DataManagerTest() override { LogText::ClearSecrets(); }
  std::unique_ptr<DataManager> run_ = DataManagerTestPeer::NewRun();
};

TEST_F(DataManagerTest, FirstRunOnANewDevice) {
  run_->Init();
  EXPECT_FALSE(run_->GetData<PlayerSetting>()->hasLogin());
  EXPECT_EQ(run_->playerData()->GameSpeed, 1);
  EXPECT_EQ(run_->playerData()->selectedSection, -1);
  EXPECT_EQ(run_->gameSetting()->MusicOn, 1);
  EXPECT_EQ(run_->gameSetting()->AudioOn, 1);
  EXPECT_EQ(run_->gameSetting()->FirstEnterGame, -1);
  // Reading the defaults queues nothing, so a first run without changes leaves the device's
  // preferences untouched.
  run_->Tick(16);
  EXPECT_FALSE(prefs().HasPref("playerSetting"));
  EXPECT_FALSE(prefs().HasPref("GameSetting"));
  EXPECT_EQ(store_->saveCount(), 0);
}

TEST_F(DataManagerTest, RecordsBeforeInitAreThrowAway) {
  // Before Init each call hands out a new record, so the change made through this pointer is lost
  // and the save that follows has nothing to write.
  auto a = run_->GetData<GameSetting>();
  a->MusicOn = 0;
  EXPECT_EQ(run_->GetData<GameSetting>()->MusicOn, 1);
  run_->SaveData<GameSetting>(false);
  run_->Tick(0);
  EXPECT_FALSE(prefs().HasPref("GameSetting"));
}

TEST_F(DataManagerTest, ThreeQueuedSavesInOneFrameWriteOnce) {
  run_->Init();
  run_->gameSetting()->AudioOn = 0;
  run_->SaveData<GameSetting>(false);
  run_->SaveData<GameSetting>(false);
  run_->gameSetting()->MusicOn = 0;
  run_->SaveData<GameSetting>(false);
  // The queue holds a record once however often it is saved, and the one write carries both
  // changes, including the one made after the first two saves.
  EXPECT_EQ(run_->QueuedCount(), 1u);
  EXPECT_FALSE(prefs().HasPref("GameSetting"));
  run_->Tick(16);
  EXPECT_EQ(store_->saveCount(), 1);
  EXPECT_EQ(prefs().GetString("GameSetting", ""), "{\"RecordType\":1,\"MusicOn\":0,\"AudioOn\":0,\"FirstEnterGame\":-1}");
  // The first Tick emptied the queue, so this one must not save again.
  run_->Tick(16);
  EXPECT_EQ(store_->saveCount(), 1);
}

TEST_F(DataManagerTest, QueuedRecordsAreWrittenInFirstQueuedOrderAndImmediateSavesSkipTheQueue) {
  run_->Init();
  run_->SaveData<GameSetting>(false);
  run_->SaveData<PlayerSetting>(false);
  run_->Tick(0);
  // Each queued record is saved on its own, hence two saves for one Tick.
  EXPECT_EQ(store_->saveCount(), 2);
  EXPECT_EQ(prefs().GetString("playerSetting", ""), kDefaultPlayerJson);
  run_->playerData()->GameSpeed = 2;
  // With true the record is written inside the call, so the save count goes up without a Tick and
  // nothing is left in the queue.
  run_->SaveData<PlayerSetting>(true);
  EXPECT_EQ(store_->saveCount(), 3);
  EXPECT_EQ(run_->QueuedCount(), 0u);
  EXPECT_NE(prefs().GetString("playerSetting", "").find("\"GameSpeed\":2"), std::string::npos);
}

TEST_F(DataManagerTest, StoredRecordsLoadAndInitRunsOnce) {
  // Written straight into the preferences, as an earlier run would have left them. Keys missing
  // from the texts get their defaults.
  prefs().SetString("playerSetting", "{\"UserToken\":\"abc\",\"selectedLevel\":4}", false);
  prefs().SetString("GameSetting", "{\"RecordType\":1,\"MusicOn\":0}", false);
  run_->Init();
  EXPECT_TRUE(run_->GetData<PlayerSetting>()->hasLogin());
  EXPECT_EQ(run_->playerData()->selectedLevel, 4);
  EXPECT_EQ(run_->gameSetting()->MusicOn, 0);
  EXPECT_EQ(run_->gameSetting()->AudioOn, 1);
  // If the second Init read the store again, "null" would reset the record and end the login. That
  // the login is still there shows Init only loads once.
  prefs().SetString("playerSetting", "null", false);
  run_->Init();
  EXPECT_TRUE(run_->GetData<PlayerSetting>()->hasLogin());
}

struct MemoryOnlyRecord : DataBase {
  // The type none marks a record without a place in the store, so neither a queued nor an
  // immediate save may write it.
  MemoryOnlyRecord() : DataBase(Record_Type::none) {}
  DataBase& Deserialize(const std::any&) override { return *this; }
};

TEST_F(DataManagerTest, MemoryOnlyRecordsAreNeverWrittenAndGoAtClear) {
  run_->Init();
  auto mem = std::make_shared<MemoryOnlyRecord>();
  DataManagerTestPeer::Put(*run_, mem, true);
  EXPECT_EQ(run_->QueuedCount(), 0u);
  run_->SaveData<MemoryOnlyRecord>(false);
  run_->SaveData<MemoryOnlyRecord>(true);
  run_->Tick(0);
  EXPECT_EQ(store_->saveCount(), 0);
  EXPECT_EQ(run_->GetData<MemoryOnlyRecord>(), mem);
  run_->Clear();
  // Clear drops the manager's hold on the record, so the next request creates a different object,
  // while the stored kinds can still be had afterwards.
  EXPECT_NE(run_->GetData<MemoryOnlyRecord>(), mem);
  EXPECT_TRUE(run_->GetData<GameSetting>()->RecordType() == Record_Type::GameSetting);
}

TEST_F(DataManagerTest, SetPlayerDataCopiesTheLoginAndQueuesIt) {
  run_->Init();
  LoginSession::Current().SetToken("kept-token");
  run_->playerData()->StudentNo = "S1";
  WeixinLoginData login;
  login.token = "";
  login.userId = 0;
  login.userName = "小红";
  login.inviteCode = "INV7";
  login.groupId = 0;
  login.studentId = 12;
  // A group of 0 in the login does not overwrite the 5 set here, but a user id of 0 is taken over
  // as the text "0". The student number is not part of what the login changes.
  run_->playerData()->GroupId = 5;
  run_->SetPlayerData(login, PLAYERLOGINTYPE::MP_LOGIN);
  const PlayerData& p = *run_->playerData();
  EXPECT_EQ(LoginSession::Current().Token(), "kept-token");
  EXPECT_EQ(LoginSession::Current().UserId(), "0");
  EXPECT_EQ(p.UserName, "小红");
  EXPECT_EQ(p.InviteCode, "INV7");
  EXPECT_EQ(p.StudentNo, "S1");
  EXPECT_EQ(p.GroupId, 5);
  EXPECT_EQ(p.StudentId, 12);
  EXPECT_EQ(LoginSession::Current().Kind(), PLAYERLOGINTYPE::MP_LOGIN);
  EXPECT_EQ(p.MasterWeixin, "");
  EXPECT_EQ(run_->QueuedCount(), 1u);

  login.token = "fresh-secret-token";
  run_->SetPlayerData(login, PLAYERLOGINTYPE::WX_LOGIN);
  EXPECT_EQ(LoginSession::Current().Token(), "fresh-secret-token");
  EXPECT_FALSE(host_.log().Contains("fresh-secret-token"));
  EXPECT_FALSE(host_.log().Contains("kept-token"));
}

// A login that arrives before the records were loaded is kept on top of the
// stored record and written at the next Tick.
TEST_F(DataManagerTest, ALoginBeforeInitIsKept) {
  // The stored text has both an old token and a level: the login must replace the first and keep
  // the second. Init must then not load the old text over the login.
  prefs().SetString("playerSetting", "{\"UserToken\":\"old\",\"selectedLevel\":4}", false);
  WeixinLoginData login;
  login.token = "early-token";
  login.userId = 31;
  run_->SetPlayerData(login, PLAYERLOGINTYPE::WX_LOGIN);
  EXPECT_EQ(LoginSession::Current().Token(), "early-token");
  EXPECT_EQ(run_->playerData()->selectedLevel, 4);
  run_->Init();
  EXPECT_EQ(LoginSession::Current().Token(), "early-token");
  // The early login waits in the queue and reaches the store here, not when it arrives.
  run_->Tick(0);
  EXPECT_NE(prefs().GetString("playerSetting", "").find("\"UserToken\":\"early-token\""), std::string::npos);
}

// The token of a login, or of the stored record, is masked in every later log
// line, whoever writes it.
TEST_F(DataManagerTest, TheLoginTokenIsMaskedInLaterLogLines) {
  // This token becomes a log secret when Init reads the record, the other when the login is set.
  // Registering the second must not drop the first, so the line below mentions both.
  store_->SetString("playerSetting", R"({"UserToken":"stored-tok-5521","UserId":"7"})");
  run_->Init();
  WeixinLoginData login;
  login.token = "login-tok-9034";
  run_->SetPlayerData(login, PLAYERLOGINTYPE::WX_LOGIN);
  LogManager::LogError("request failed for login-tok-9034 after stored-tok-5521");
  EXPECT_TRUE(host_.log().Contains("request failed for ***"));
  EXPECT_FALSE(host_.log().Contains("login-tok-9034"));
  EXPECT_FALSE(host_.log().Contains("stored-tok-5521"));
}

// A save queued after the last Tick of a run, then the client quits: the
// record is in the file store when the next run starts.
TEST(DataManagerRestart, ASaveQueuedJustBeforeQuitIsOnDiskAfterRestart) {
  engine::TestHost host;
  // Both runs open this same file, so the second store object can only know what the first one
  // really wrote to disk.
  const std::string path = (host.persistentDir() / "prefs.db").string();
  {
    engine::Prefs::Install(std::make_shared<engine::SqlitePrefsStore>(path));
    auto run = DataManagerTestPeer::NewRun();
    run->Init();
    // This Tick comes before the changes, so the two saves below are still queued when the run
    // ends.
    run->Tick(16);
    run->gameSetting()->MusicOn = 0;
    run->playerData()->selectedSection = 3;
    run->SaveData<GameSetting>(false);
    run->SaveData<PlayerSetting>(false);
    // No further Tick comes, so Clear itself has to write the queue and save the store; otherwise
    // both changes would be lost.
    run->Clear();  // quit
    // The process ends without another save of the store.
    engine::Prefs::Install(nullptr);
  }
  engine::Prefs::Install(std::make_shared<engine::SqlitePrefsStore>(path));
  auto next = DataManagerTestPeer::NewRun();
  next->Init();
  EXPECT_EQ(next->gameSetting()->MusicOn, 0);
  EXPECT_EQ(next->playerData()->selectedSection, 3);
  engine::Prefs::Install(nullptr);
}

}  // namespace
}  // namespace Client
