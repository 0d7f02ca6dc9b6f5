#pragma once
// Shared set-up of the grid-world tests: a headless host on a copy of the
// shipped data with the fixture files laid over it (made once per run), the
// type registrations, a clean world after each test, and the errors logged.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/SingletonComponentBase.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Resources.h"
#include "engine/render/RegisterTypes.h"
#include "engine/testing/TestHost.h"
#include "puzzle/map/MapHelper.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/RegisterTypes.h"
#include "BuildPaths.h"

namespace maptest {

namespace fs = std::filesystem;

// <temp>/mirvex-map-data-<pid>: data/Config and data/Resources, then the fixture's files.
inline const fs::path& FixtureDataDir() {
  struct RemovedAtExit {
    fs::path path;
    ~RemovedAtExit() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static const RemovedAtExit made{[] {
    fs::path d = fs::temp_directory_path() / ("mirvex-map-data-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    const fs::path data(MIRVEX_DATA_DIR);
    const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    for (const char* sub : {"Config", "Resources"})
      if (fs::exists(data / sub)) fs::copy(data / sub, d / sub, opts);
    fs::copy(fs::path(MIRVEX_TEST_DIR) / "fixture", d, opts);
    return d;
  }()};
  return made.path;
}

inline void RegisterAll() {
  engine::assets::RegisterTypes();
  engine::render::RegisterTypes();
  Client::Game::Role::RegisterTypes();
  Client::Game::Role::RegisterPlayerTypes();
}

// Unloads whatever a test left in the process-wide managers.
inline void ResetWorld() {
  Client::Game::Map::MapHelper::Clear();
  auto& mgr = Client::Game::Map::MapMgr::Singleton();
  mgr.set_section(1);
  mgr.set_level(1);
}

inline engine::TestHostOptions Options(const fs::path& dataDir) {
  engine::TestHostOptions o;
  o.dataDir = dataDir;
  return o;
}

// A host on a data folder, with a clean world before and after.
class World {
 public:
  explicit World(const fs::path& dataDir = FixtureDataDir()) : host_(Options(dataDir)) {
    RegisterAll();
    SingletonComponentBase::ResetAllSingletons();
    engine::Resources::Clear();
    ResetWorld();
  }
  ~World() { ResetWorld(); }
  engine::TestHost& host() { return host_; }

  // Error and exception lines logged so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : host_.log().entries())
      if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception) out.push_back(e.message);
    return out;
  }
  bool Logged(const std::string& part) const { return host_.log().Contains(part); }
  // Whether one logged line holds both texts.
  bool LoggedLine(const std::string& a, const std::string& b) const {
    for (const auto& e : host_.log().entries())
      if (e.message.find(a) != std::string::npos && e.message.find(b) != std::string::npos) return true;
    return false;
  }

 private:
  mutable engine::TestHost host_;
};

inline std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace maptest
