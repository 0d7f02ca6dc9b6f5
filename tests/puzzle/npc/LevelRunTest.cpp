/*
 * Plays level maps with program files through RunLevel and checks how each run ends.
 * LevelRunOptions carries the map, the program's path, the time limit and the seed; the result
 * keeps apart whether the run could take place (ok, error) and how it ended (code, gameOver,
 * frames). Programs are read from the test folder through Program(), or built in memory by
 * NestedSolution() and put on disk by ProgramFile, because the options take a path and not text.
 * Tests that compare two runs rely on the seed alone deciding the random draws.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "puzzle/run/LevelRunner.h"
#include "BuildPaths.h"

namespace {

using Client::Game::LevelRunOptions;
using Client::Game::RunLevel;
using Client::Game::Code::ErrorCode;

// One expected ending: the map's resource path, the program's bare name (Program() adds folder and
// extension), and the code the run must finish with.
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
      // The far shore named by its own kind, behind an if on the raft.
      {"Kelmarks/LevelMap/6/Level/map1", "6-1.solution-if", ErrorCode::ArriveTarget},
      {"Kelmarks/LevelMap/6/Level/map1", "6-1.fail-OutOfRange", ErrorCode::OutOfRange},
  };
  for (const auto& c : cases) {
    // Two unlike seeds show that the ending comes from the program and not from one lucky draw.
    for (uint32_t seed : {1u, 2024u}) {
      SCOPED_TRACE(std::string(c.program) + " seed " + std::to_string(seed));
      LevelRunOptions o;
      o.map = c.map;
      o.program = Program(c.program);
      o.timeout = 60;
      o.seed = seed;
      const auto r = RunLevel(o);
      // A program that fails its level still gives ok == true; ok is false when the run could not
      // be made at all. The assertion stops here in that case, as the code below would then tell
      // nothing about the level.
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
  // The same options go in twice within one process, so equal frame counts also show that the
  // first run leaves nothing behind that changes the second.
  const auto b = RunLevel(o);
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.code, b.code);

  std::ostringstream out;
  // The seed must be a whole number that is not negative: "-3" and "1.5" end with exit code 2,
  // while "12" runs the level and ends with 0. The output is searched for a fragment, so whatever
  // the refused calls wrote to the same stream does not matter.
  EXPECT_EQ(Client::Game::RunLevelCommand({"--map", o.map, "--program", o.program, "--seed", "-3"}, out), 2);
  EXPECT_EQ(Client::Game::RunLevelCommand({"--map", o.map, "--program", o.program, "--seed", "1.5"}, out), 2);
  EXPECT_EQ(Client::Game::RunLevelCommand({"--map", o.map, "--program", o.program, "--seed", "12"}, out), 0);
  EXPECT_NE(out.str().find("\"name\":\"ArriveTarget\""), std::string::npos) << out.str();
}

// A program file in a temporary folder of its own.
class ProgramFile {
 public:
  // The process id keeps test processes running side by side apart, and the counter keeps files of
  // one process apart. The stream is a temporary that closes at the end of its statement, so the
  // file is complete when the constructor returns. Binary mode leaves bytes such as \xFF
  // unchanged.
  explicit ProgramFile(const std::string& text)
      : path_(std::filesystem::temp_directory_path() /
              ("mirvex-program-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".json")) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~ProgramFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  inline static int counter_ = 0;
  std::filesystem::path path_;
};

// The chapter-1 first level's solution (move 4) inside `levels` repeat-once loops.
std::string NestedSolution(int levels) {
  auto record = [](const std::string& cls, const std::string& param) {
    return "{\"id\":0,\"full_name\":\"Client.Game.Code." + cls + "\",\"param\":{" + param + "}}";
  };
  std::string code = record("BehaviorMove", "\"player\":10001,\"number\":" + record("IntVal", "\"val\":4"));
  // Each pass wraps the code so far in one more loop, from the inside out: levels = 2 gives
  // While(While(Move 4)). Each loop runs once, so the move is still made once.
  for (int i = 0; i < levels; ++i)
    code = record("SentenceWhile", "\"subs\":[" + code + "],\"number\":" + record("IntVal", "\"val\":1"));
  return "[" + record("CodeFunc", "\"subs\":[" + code + "],\"func_name\":\"main\"") + "]";
}

TEST(LevelRun, AProgramFileThatCannotBeUsedSaysWhy) {
  // The text goes into the file as it stands; why is a fragment looked for in the error, so the
  // rest of the message may change freely. The nested case has 520 loops, past the limit of 500
  // that its message names.
  const struct {
    std::string text;
    std::string why;
  } cases[] = {
      {"[{\"id\":0,", "is not valid JSON"},
      {"[\"\xFF\"]", "is not valid UTF-8"},
      {"[]", "holds no function"},
      {NestedSolution(520), "nests its statements deeper than the reader's limit of 500 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ProgramFile file(c.text);
    LevelRunOptions o;
    o.map = "Kelmarks/LevelMap/1/Level/map1";
    o.program = file.path();
    const auto r = RunLevel(o);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
  }
}

TEST(LevelRun, AProgramNestedTwoHundredDeepRuns) {
  ProgramFile file(NestedSolution(200));
  LevelRunOptions o;
  o.map = "Kelmarks/LevelMap/1/Level/map1";
  o.program = file.path();
  o.timeout = 3;  // its 200 loops start 0.3 s apart: a few seconds show it runs
  const auto r = RunLevel(o);
  ASSERT_TRUE(r.ok) << r.error;
  // Reaching the time limit is no error: the run stays ok and reports Executing instead of an
  // ending.
  EXPECT_EQ(r.code, ErrorCode::Executing);
  // 200 loops and the one move inside them make 201 lines; the enclosing main function is not
  // counted.
  EXPECT_EQ(r.lineCount, 201);
}

TEST(LevelRun, WithoutASeedEachRunDrawsOneAndReportsIt) {
  LevelRunOptions o;
  o.map = "Kelmarks/LevelMap/4/Level/map2";
  o.program = Program("4-2.solution");
  const auto a = RunLevel(o);
  const auto b = RunLevel(o);
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_NE(a.seed, b.seed);
  // The closing brace in the searched text makes the whole number match: without it, seed 12 would
  // also be found in 123.
  EXPECT_NE(Client::Game::LevelResultJson(a).find(",\"seed\":" + std::to_string(a.seed) + "}"), std::string::npos);
  o.seed = a.seed;  // the reported seed repeats the run
  const auto again = RunLevel(o);
  EXPECT_EQ(again.frames, a.frames);
  EXPECT_EQ(again.seed, a.seed);
}

}  // namespace
