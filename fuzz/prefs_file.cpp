// fuzz-max-len: 1048576
// The preference store's SQLite file, as a damaged or foreign file on the device
// may be: the store opens it or starts empty, reads what it can, and saves.

#include "support/FuzzHost.h"
#include "engine/device/SqlitePrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string file = fuzz::WriteScratch("prefs.db", fuzz::Text(data, size));
  for (const char* side : {"-journal", "-wal", "-shm"}) {
    std::error_code ec;
    std::filesystem::remove(file + side, ec);
  }
  {
    engine::SqlitePrefsStore store(file);
    store.GetString("playerSetting");
    store.GetInt("GameSpeed");
    store.GetFloat("volume");
    store.SetString("GameSetting", "{\"RecordType\":1}");
    store.Save();
    store.DeleteKey("GameSetting");
    store.Save();
  }
  return 0;
}
