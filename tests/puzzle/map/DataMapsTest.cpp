// Every level map shipped under data/ loads through the map manager without
// an error, and each has a primary player and at least one target.

#include <gtest/gtest.h>

#include <iostream>
#include <regex>

#include "MapTestSupport.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/PlayerMgr.h"
#include "puzzle/vision/RegisterTypes.h"
#include "startup/SingleManager.h"
#include "BuildPaths.h"

namespace {

using namespace Client::Game::Map;

TEST(DataMaps, EveryShippedMapLoadsWithoutAnError) {
  const std::filesystem::path levels = std::filesystem::path(MIRVEX_DATA_DIR) / "Resources/Kelmarks/LevelMap";
  const std::regex name(R"(map([0-9]+)\.(json|txt))");
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!entry.is_regular_file() || entry.path().parent_path().filename() != "Level" || !std::regex_match(file, m, name))
      continue;
    const int section = std::stoi(entry.path().parent_path().parent_path().filename().string());
    const int level = std::stoi(m[1].str());
    SCOPED_TRACE(entry.path().string());
    maptest::World world{std::filesystem::path(MIRVEX_DATA_DIR)};
    SingleManager::Singleton().Init("");  // the frame timers that timed kinds register with
    // The shipped templates name the views and the other NPC kinds too.
    Client::Game::Role::RegisterCellNpcTypes();
    Client::Game::Vision::RegisterTypes();
    auto& mgr = MapMgr::Singleton();
    mgr.LoadMapData(section, level);
    mgr.LoadMapBg();
    mgr.InitMapGrid();
    mgr.LoadMapObjects();
    mgr.OnMapLoadEnd();
    world.host().Step();
    // Every error fails, those of the assets the views' templates load included.
    const auto errors = world.Errors();
    EXPECT_TRUE(errors.empty()) << maptest::Join(errors);
    ASSERT_TRUE(mgr.mapData());
    EXPECT_NE(Client::Game::Role::PlayerMgr::Singleton().primary(), nullptr);
    EXPECT_FALSE(mgr.targets().empty());
    EXPECT_FALSE(mgr.mapData()->commands.empty());
    ++count;
  }
  EXPECT_GE(count, 6);
}

}  // namespace
