// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Stored records: the player record, then the game settings ("\n#--\n" between),
// as texts from the preference store. Each record reads (or resets), writes its
// text and reads that back; the record manager loads both from a store that holds them.

#include "support/FuzzHost.h"
#include "config/data/DataManager.h"
#include "base/LogText.h"
#include "engine/device/IPrefsStore.h"
#include "engine/device/MemoryPrefsStore.h"

namespace Client {
// The test build's way to make a fresh manager: one per input.
struct DataManagerTestPeer {
  static std::unique_ptr<DataManager> NewRun() { return std::unique_ptr<DataManager>(new DataManager()); }
};
}  // namespace Client

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const auto parts = fuzz::Split(fuzz::Text(data, size), 2);
  Client::PlayerSetting player;
  player.Deserialize(std::any(parts[0]));
  Client::PlayerSetting playerBack;
  playerBack.Deserialize(std::any(player.Format()));
  Client::GameSetting setting;
  setting.Deserialize(std::any(parts[1]));
  Client::GameSetting settingBack;
  settingBack.Deserialize(std::any(setting.Format()));

  auto store = std::make_shared<engine::MemoryPrefsStore>();
  store->SetString("playerSetting", parts[0]);
  store->SetString("GameSetting", parts[1]);
  engine::Prefs::Install(store);
  auto run = Client::DataManagerTestPeer::NewRun();
  run->Init();
  run->SaveData<Client::PlayerSetting>(false);
  run->SaveData<Client::GameSetting>(false);
  run->Tick(0);
  run->Clear();
  LogText::ClearSecrets();
  return 0;
}
