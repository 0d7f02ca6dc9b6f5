// fuzz-dictionary: xml.dict
// fuzz-max-len: 262144
// The configuration tables (XML, and the level plot table in JSON) and the two
// configuration files: the first byte picks the reader, the rest is the file.
// A table loads or throws its load error; the configuration files read or say no
// (game.xml also as the cloud storage settings read it).

#include "config/ActorConfig.h"
#include "config/AudioConfig.h"
#include "config/CmdConfig.h"
#include "config/CmdTypeConfig.h"
#include "config/ConfigAttributeReader.h"
#include "config/GameConfig.h"
#include "config/LevelPlotConfig.h"
#include "config/MaptipConfig.h"
#include "config/StoryAnimConfig.h"
#include "startup/LaunchConfig.h"
#include "support/FuzzHost.h"
#include "works/upload/CloudSettings.h"

namespace {

template <class Table>
void LoadTable(const std::string& file) {
  try {
    Table table(file);
  } catch (const Client::ConfigLoadError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  if (size == 0) return 0;
  const std::string file = fuzz::WriteScratch("Config/table", fuzz::Text(data + 1, size - 1));
  switch (data[0] % 9) {
    case 0: LoadTable<Client::ActorConfig>(file); break;
    case 1: LoadTable<Client::AudioConfig>(file); break;
    case 2: LoadTable<Client::CmdConfig>(file); break;
    case 3: LoadTable<Client::CmdTypeConfig>(file); break;
    case 4: LoadTable<Client::LevelPlotConfig>(file); break;
    case 5: LoadTable<Client::MaptipConfig>(file); break;
    case 6: LoadTable<Client::StoryAnimConfig>(file); break;
    case 7: {
      LaunchConfig launch;
      launch.Load(file);
      break;
    }
    default: {
      // game.xml: the game's settings and, in the same file, the cloud storage's.
      Client::GameConfig::Singleton().Load(file);
      QiNiuTools::CloudSettings cloud;
      cloud.Load(file);
      for (const auto& [name, hosts] : cloud.regions) (void)cloud.Region(name);
      break;
    }
  }
  return 0;
}
