// The chapter-1 levels with a press plate, a trap group and a checkpoint run
// headless: each solution reaches the target, each failing program fails as named.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "puzzle/code/ErrorCode.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/run/LevelRunner.h"
#include "BuildPaths.h"

namespace {

using Client::Game::LevelRunOptions;
using Client::Game::RunLevel;
using Client::Game::Code::ErrorCode;

// Plays whole levels through RunLevel and compares the final result code with the one listed for
// the case. Each row of the Chapter1 list becomes its own test, which receives the row through
// GetParam.
struct LevelCase {
  const char* map;
  const char* program;
  ErrorCode expected;
};

class TrapLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TrapLevels, RunsToItsExpectedResult) {
  Client::Game::Role::RegisterCellNpcTypes();
  const LevelCase c = GetParam();
  LevelRunOptions options;
  options.map = c.map;
  options.program = (std::filesystem::path(MIRVEX_TEST_DIR) / "programs" / c.program).string();
  options.timeout = 120;
  const auto result = RunLevel(options);
  // Stops here when the run could not be carried out, because the code would then say nothing
  // about the program.
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.gameOver);
  EXPECT_EQ(result.code, c.expected) << Client::Game::Code::ErrorCodeName(result.code);
}

// Each map is listed with a solution and a failing program. A failing program must still give ok
// and gameOver; only its code differs, Obstacles instead of ArriveTarget.
INSTANTIATE_TEST_SUITE_P(
    Chapter1, TrapLevels,
    ::testing::Values(LevelCase{"Kelmarks/LevelMap/1/Level/map7", "map7.solution.json", ErrorCode::ArriveTarget},
                      LevelCase{"Kelmarks/LevelMap/1/Level/map7", "map7.fail-Obstacles.json", ErrorCode::Obstacles},
                      LevelCase{"Kelmarks/LevelMap/1/Level/map8", "map8.solution.json", ErrorCode::ArriveTarget},
                      LevelCase{"Kelmarks/LevelMap/1/Level/map8", "map8.fail-Obstacles.json", ErrorCode::Obstacles}));

}  // namespace
