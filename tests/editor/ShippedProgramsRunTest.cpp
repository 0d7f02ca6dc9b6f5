// The editor runs what the runner runs: every shipped solution and failing
// program, handed to the coding window as a level's starting program and run
// through the run toggle, ends with the code its name gives and the model's
// line count, and the window hands the model's own text to the result.

#include <filesystem>
#include <map>
#include <regex>

#include "CodingWindowFixture.h"
#include "config/Global.h"
#include "puzzle/code/CodeSerialize.h"
#include "BuildPaths.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;
namespace Code = Game::Code;

struct Program {
  std::string file;
  Code::ErrorCode expected;
};

Code::ErrorCode CodeNamed(const std::string& name) {
  for (int c = 0; c <= static_cast<int>(Code::ErrorCode::Unknow); ++c)
    if (Code::ErrorCodeName(static_cast<Code::ErrorCode>(c)) == name) return static_cast<Code::ErrorCode>(c);
  return Code::ErrorCode::None;
}

// Programs by level: "mapN.*" are chapter 1's level N, "S-L.*" section S's level L.
std::map<std::pair<int, int>, std::vector<Program>> ShippedPrograms() {
  std::map<std::pair<int, int>, std::vector<Program>> out;
  const std::regex name(R"((?:map(\d+)|(\d+)-(\d+))\.(solution|fail-(\w+))\.json)");
  for (const char* dir : {"tests/apps/programs", "tests/puzzle/traps/programs", "tests/puzzle/npc/programs"})
    for (const auto& entry : fs::directory_iterator(std::string(MIRVEX_DATA_DIR) + "/../" + dir)) {
      std::smatch m;
      const std::string file = entry.path().filename().string();
      if (!std::regex_match(file, m, name)) continue;
      const std::pair<int, int> level = m[1].matched ? std::pair{1, std::stoi(m[1])} : std::pair{std::stoi(m[2]), std::stoi(m[3])};
      out[level].push_back({entry.path().string(), m[4] == "solution" ? Code::ErrorCode::ArriveTarget : CodeNamed(m[5])});
    }
  return out;
}

class ShippedProgramsRunTest : public CodingWindowTest {};

TEST_F(ShippedProgramsRunTest, EveryShippedProgramRunsFromTheWindowAsTheRunnerRunsIt) {
  const auto programs = ShippedPrograms();
  size_t count = 0;
  for (const auto& [level, list] : programs) {
    for (const Program& p : list) {
      SCOPED_TRACE(p.file);
      // A fresh level for each, as the runner loads one: a level's checkpoints
      // move the restart place for the runs after the first.
      ASSERT_NE(EnterLevel(level.first, level.second), nullptr);
      ASSERT_NE(p.expected, Code::ErrorCode::None);
      Global::Srand.Seed(1);
      const std::string text = ReadFile(p.file);
      Game::Map::CmdSerializeDataList records = Records(text);
      WObject::AddMessage<Game::Map::CmdSerializeDataList>("coding_initcmd", records);
      host().Step(4);
      TapRun();
      EXPECT_EQ(RunToGameOver(), p.expected);
      auto& mgr = Game::ExecutionMgr::Singleton();
      const auto model = Code::CodeSerialize::Deserialize(text);
      int lines = 0;
      for (const auto& f : model) lines += f->count();
      EXPECT_EQ(mgr.lineCount(), lines);
      EXPECT_EQ(mgr.Serialize(), Code::CodeSerialize::Serialize(model));
      ++count;
    }
  }
  EXPECT_GE(count, 30u);
}

}  // namespace
}  // namespace Client::test
