// A real run on level 1-7: the player passes the checkpoint, runs into the
// closed trap, and the level reset puts it back on the checkpoint.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CellWorld.h"
#include "puzzle/role/NpcChangers.h"
#include "puzzle/code/CodeSerialize.h"
#include "BuildPaths.h"

namespace celltest {
namespace {

std::string ReadProgram(const std::string& name) {
  std::ifstream in(std::filesystem::path(MIRVEX_TEST_DIR) / "programs" / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CheckpointRun, AFailedRunRestartsThePlayerOnTheCheckpointFacingTheWayItFacedThere) {
  World world;
  auto& map = MapMgr::Singleton();
  map.LoadMapData(1, 7);
  map.LoadMapBg();
  map.InitMapGrid();
  map.LoadMapObjects();
  world.host.Step();
  auto player = world.PlayerOf(BOOKER);
  ASSERT_TRUE(player);

  auto& exe = ExecutionMgr::Singleton();
  exe.ClearCode();
  for (const auto& f : Code::CodeSerialize::Deserialize(ReadProgram("map7.fail-Obstacles.json"))) exe.AddFunc(f);
  MapHelper::Prepare();
  exe.Execute();
  for (int i = 0; i < 2000 && !exe.isGameOver(); ++i) {
    world.host.Step();
    exe.UpdateExecute();
  }
  ASSERT_TRUE(exe.isGameOver());
  EXPECT_EQ(player->mapRectData().x, 2);  // stopped on the plate, in front of the closed trap
  auto checkpoint = world.NpcAt<Role::NpcMoveToChgFrom>(1, 0);
  ASSERT_TRUE(checkpoint);
  EXPECT_TRUE(checkpoint->isBeTrigger());
  MapHelper::Over();
  MapHelper::Restore();
  EXPECT_EQ(player->mapRectData().x, 1);
  EXPECT_EQ(player->mapRectData().y, 0);
  EXPECT_EQ(player->direction(), Map::DirectionType::Right);
}

}  // namespace
}  // namespace celltest
