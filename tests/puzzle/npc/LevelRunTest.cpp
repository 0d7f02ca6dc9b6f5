#include <gtest/gtest.h>

#include <sstream>

#include "puzzle/run/LevelRunner.h"

namespace {

using Client::Game::LevelRunOptions;
using Client::Game::RunLevel;
using Client::Game::Code::ErrorCode;

struct Case {
  const char* map;
  const char* program;
  ErrorCode code;
};

std::string Program(const char* name) { return std::string(MIRVEX_TEST_DIR) + "/programs/" + name + ".json"; }

TEST(LevelRun, EachNewLevelsSolutionArrivesAndItsFailingProgramFails) {
  const Case cases[] = {
      {"Kelmarks/LevelMap/3/Level/map1", "3-1.solution", ErrorCode::ArriveTarget},
      {"Kelmarks/LevelMap/3/Level/map1", "3-1.fail-Obstacles", ErrorCode::Obstacles},
      {"Kelmarks/LevelMap/3/Level/map1", "3-1.fail-PushError", ErrorCode::PushError},
      {"Kelmarks/LevelMap/3/Level/map2", "3-2.solution", ErrorCode::ArriveTarget},
      {"Kelmarks/LevelMap/3/Level/map2", "3-2.fail-Obstacles", ErrorCode::Obstacles},
      {"Kelmarks/LevelMap/4/Level/map1", "4-1.solution", ErrorCode::ArriveTarget},
      {"Kelmarks/LevelMap/4/Level/map1", "4-1.fail-Obstacles", ErrorCode::Obstacles},
      {"Kelmarks/LevelMap/4/Level/map2", "4-2.solution", ErrorCode::ArriveTarget},
      {"Kelmarks/LevelMap/4/Level/map2", "4-2.fail-Obstacles", ErrorCode::Obstacles},
      {"Kelmarks/LevelMap/5/Level/map1", "5-1.solution", ErrorCode::ArriveTarget},
      {"Kelmarks/LevelMap/5/Level/map1", "5-1.fail-Obstacles", ErrorCode::Obstacles},
      {"Kelmarks/LevelMap/6/Level/map1", "6-1.solution", ErrorCode::ArriveTarget},
      {"Kelmarks/LevelMap/6/Level/map1", "6-1.fail-OutOfRange", ErrorCode::OutOfRange},
  };
  for (const auto& c : cases) {
    for (uint32_t seed : {1u, 2024u}) {
      SCOPED_TRACE(std::string(c.program) + " seed " + std::to_string(seed));
      LevelRunOptions o;
      o.map = c.map;
      o.program = Program(c.program);
      o.timeout = 60;
      o.seed = seed;
      const auto r = RunLevel(o);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_TRUE(r.gameOver);
      EXPECT_EQ(r.code, c.code);
    }
  }
}

TEST(LevelRun, SameSeedSameRunAndTheSeedOptionIsChecked) {
  LevelRunOptions o;
  o.map = "Kelmarks/LevelMap/6/Level/map1";
  o.program = Program("6-1.solution");
  o.seed = 77;
  const auto a = RunLevel(o);
  const auto b = RunLevel(o);
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.code, b.code);

  std::ostringstream out;
  EXPECT_EQ(Client::Game::RunLevelCommand({"--map", o.map, "--program", o.program, "--seed", "-3"}, out), 2);
  EXPECT_EQ(Client::Game::RunLevelCommand({"--map", o.map, "--program", o.program, "--seed", "1.5"}, out), 2);
  EXPECT_EQ(Client::Game::RunLevelCommand({"--map", o.map, "--program", o.program, "--seed", "12"}, out), 0);
  EXPECT_NE(out.str().find("\"name\":\"ArriveTarget\""), std::string::npos) << out.str();
}

}  // namespace
