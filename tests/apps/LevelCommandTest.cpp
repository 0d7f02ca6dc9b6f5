// Drives `mirvex level` as level designers do: every chapter-1 program under
// programs/ ("mapN.solution.json" must arrive, "mapN.fail-<Code>.json" must end
// with that code), the double speed, the time-out and bad arguments.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LevelPicture.h"
#include "engine/assets/Texture2D.h"
#include "puzzle/code/ErrorCode.h"
#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;
using Client::Game::Code::ErrorCode;
using Client::Game::Code::ErrorCodeName;

struct Outcome {
  int status = -1;
  std::string out;
  nlohmann::json result;
};

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// With `withLog`, the log lines (stderr) come before the result line in `out`;
// with `withErrors`, standard error without the log.
Outcome RunLevel(const std::string& args, bool withLog = false, bool withErrors = false) {
  Outcome o;
  std::string cmd = Quote(MIRVEX_APP) + " --data " + Quote(MIRVEX_DATA_DIR) + " level " + args +
                    (withLog ? " --log 2>&1" : withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return o;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) o.out += buf.data();
  int raw = pclose(pipe);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  const size_t last = o.out.find_last_of('\n', o.out.empty() ? 0 : o.out.size() - 2);
  o.result = nlohmann::json::parse((withLog || withErrors) && last != std::string::npos ? o.out.substr(last + 1) : o.out, nullptr,
                                   false);
  return o;
}

std::string MapOf(int n) { return "Kelmarks/LevelMap/1/Level/map" + std::to_string(n); }
fs::path Programs() { return fs::path(MIRVEX_TEST_DIR) / "programs"; }

// The code a program file is named for.
ErrorCode ExpectedCode(const std::string& name) {
  if (name == "solution") return ErrorCode::ArriveTarget;
  for (int c = 0; c <= 12; ++c)
    if (name == std::string("fail-") + ErrorCodeName(static_cast<ErrorCode>(c))) return static_cast<ErrorCode>(c);
  return ErrorCode::None;
}

TEST(LevelCommand, EveryChapterOneProgramEndsWithItsCode) {
  const std::regex kName(R"(map(\d+)\.(.+)\.json)");
  std::set<int> solved, failed;
  for (const auto& entry : fs::directory_iterator(Programs())) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, kName)) continue;
    const int map = std::stoi(m[1]);
    const ErrorCode expected = ExpectedCode(m[2]);
    ASSERT_NE(expected, ErrorCode::None) << file << " is named for no result code";
    Outcome o = RunLevel("--map " + MapOf(map) + " --program " + Quote(entry.path().string()));
    ASSERT_TRUE(o.result.is_object()) << file << ": " << o.out;
    EXPECT_EQ(o.status, 0) << file;
    EXPECT_TRUE(o.result["gameOver"].get<bool>()) << file;
    EXPECT_EQ(o.result["code"].get<int>(), static_cast<int>(expected)) << file << ": " << o.out;
    EXPECT_EQ(o.result["name"].get<std::string>(), ErrorCodeName(expected)) << file;
    EXPECT_GT(o.result["lines"].get<int>(), 0) << file;
    EXPECT_GT(o.result["frames"].get<int>(), 0) << file;
    (expected == ErrorCode::ArriveTarget ? solved : failed).insert(map);
  }
  // Each of the six maps has a solution and at least one failing program.
  EXPECT_EQ(solved, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(failed, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(LevelCommand, DoubleSpeedTakesHalfTheRealTimeForTheSameGameTime) {
  const std::string args = "--map " + MapOf(2) + " --program " + Quote((Programs() / "map2.solution.json").string());
  Outcome one = RunLevel(args);
  Outcome two = RunLevel(args + " --speed 2");
  ASSERT_TRUE(one.result.is_object() && two.result.is_object()) << one.out << two.out;
  EXPECT_EQ(two.result["code"].get<int>(), 4);
  const double step = 1.0 / 45.0;
  EXPECT_NEAR(two.result["realTime"].get<double>(), one.result["realTime"].get<double>() / 2, 8 * step);
  EXPECT_NEAR(two.result["gameTime"].get<double>(), one.result["gameTime"].get<double>(), 16 * step);
  EXPECT_LT(two.result["frames"].get<int>(), one.result["frames"].get<int>());
}

TEST(LevelCommand, AMapFileWorksAndTheTimeOutStopsTheRun) {
  const std::string map = Quote(std::string(MIRVEX_DATA_DIR) + "/Resources/" + MapOf(3) + ".json");
  Outcome o = RunLevel("--map " + map + " --program " + Quote((Programs() / "map3.solution.json").string()) +
                       " --timeout 2");
  ASSERT_TRUE(o.result.is_object()) << o.out;
  EXPECT_EQ(o.status, 1);
  EXPECT_FALSE(o.result["gameOver"].get<bool>());
  EXPECT_EQ(o.result["name"].get<std::string>(), "Executing");
  EXPECT_NEAR(o.result["gameTime"].get<double>(), 2.0, 2.0 / 45);
}

// A map file loads as a level's map does: an object that cannot be placed is
// left out with a log line naming the file and the key.
TEST(LevelCommand, AMapFileNamesItsBadObjectsInTheLog) {
  const fs::path map = fs::path(MIRVEX_BINARY_DIR) / "level-command-bad-object.json";
  std::ofstream(map) << R"({"backgroud": 1, "width": 5, "height": 3, "commands": [{"type": 1, "cmdList": [101]}],
      "objects": [{"objectId": 10001, "x": 0, "y": 1, "direct": 2}, {"objectId": 20111, "x": 7, "y": 1},
                  {"objectId": 20011, "x": 4, "y": 1}]})";
  Outcome o = RunLevel("--map " + Quote(map.string()) + " --program " +
                           Quote((Programs() / "map1.solution.json").string()),
                       true);
  ASSERT_TRUE(o.result.is_object()) << o.out;
  EXPECT_EQ(o.result["name"], "ArriveTarget");
  EXPECT_NE(o.out.find("file=" + map.string() + " key=objects[1]"), std::string::npos) << o.out;
  fs::remove(map);
}

// Extreme object numbers in a map file still give a run with a result: a deck
// builder's group range at the ends of the int range, or wider than the map's
// objects, and a penguin whose snowball copies the smallest group number or
// draws above the largest layer, and a penguin or a builder whose target row is
// its own kind.
TEST(LevelCommand, ExtremeGroupNumbersInAMapFileStillGiveARun) {
  const fs::path npcPrograms = fs::path(MIRVEX_TEST_DIR) / ".." / "puzzle" / "npc" / "programs";
  struct Case {
    const char* level;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"6/Level/map1", R"("friend": 1, "target": 21502, "status": 1,)",
       R"("friend": 1, "target": 21502, "status": 100000000,)"},
      {"6/Level/map1", R"("friend": 1, "target": 21502, "status": 1,)",
       R"("friend": 2147483647, "target": 21502, "status": 2147483647,)"},
      {"3/Level/map2", R"("friend": -1, "target": 21402,)", R"("friend": -2147483648, "target": 21402,)"},
      {"3/Level/map2", R"("target": 21402, "status": -1, "orderLayer": 4})",
       R"("target": 21402, "status": -1, "orderLayer": 2147483647})"},
      {"3/Level/map2", R"("target": 21402,)", R"("target": 21401,)"},
      {"6/Level/map1", R"("target": 21502,)", R"("target": 21501,)"},
  };
  for (const Case& c : cases) {
    const fs::path source =
        fs::path(MIRVEX_DATA_DIR) / "Resources" / "Kelmarks" / "LevelMap" / (std::string(c.level) + ".json");
    std::ifstream in(source);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.level;
    text.replace(at, std::string(c.from).size(), c.to);
    const fs::path map = fs::path(MIRVEX_BINARY_DIR) / "level-command-extreme-groups.json";
    std::ofstream(map) << text;
    const std::string program = c.level[0] == '6' ? "6-1.solution.json" : "3-2.solution.json";
    Outcome o = RunLevel("--map " + Quote(map.string()) + " --program " + Quote((npcPrograms / program).string()) +
                         " --timeout 20");
    EXPECT_TRUE(o.result.is_object()) << c.to << ": " << o.out;
    EXPECT_TRUE(o.status == 0 || o.status == 1) << c.to << ": " << o.status;
    fs::remove(map);
  }
}

// A map a level designer got wrong says why on standard error, without --log:
// a run that cannot move the player ends with Error and names the reason, a
// value of the wrong kind refuses the file and names its key.
TEST(LevelCommand, AMapThatCannotBePlayedSaysWhyOnStandardError) {
  struct Case {
    const char* name;
    const char* objects;  // the "objects" value
    int status;
    const char* reason;
  };
  const char* kPlayer = R"({"objectId": 10001, "x": 0, "y": 1, "direct": 2})";
  const char* kTarget = R"({"objectId": 20011, "x": 4, "y": 1})";
  const std::string both = std::string("[") + kPlayer + "," + kTarget + "]";
  const Case cases[] = {
      {"no player", R"([{"objectId": 20011, "x": 4, "y": 1}])", 0, "no actor that can move (player 10001)"},
      {"null objects", "null", 0, "no actor that can move (player 10001)"},
      {"player off the grid", R"([{"objectId": 10001, "x": 9, "y": 1, "direct": 2}, {"objectId": 20011, "x": 4, "y": 1}])",
       0, "key=objects[0]: the rectangle 9,1,0 1x1 leaves the 5x3 grid"},
      {"a text for a number", R"([{"objectId": 10001, "x": "x", "y": 1, "direct": 2}, {"objectId": 20011, "x": 4, "y": 1}])",
       2, "has a value of the wrong kind at \"objects[0].x\""},
      {"an array for a number", R"([{"objectId": 10001, "x": [1,2], "y": 1}, {"objectId": 20011, "x": 4, "y": 1}])",
       2, "has a value of the wrong kind at \"objects[0].x\""},
  };
  const fs::path map = fs::path(MIRVEX_BINARY_DIR) / "level-command-unplayable.json";
  for (const Case& c : cases) {
    std::ofstream(map) << R"({"backgroud": 1, "width": 5, "height": 3, "commands": [{"type": 1, "cmdList": [101]}],
        "objects": )" << c.objects << "}";
    Outcome o = RunLevel("--map " + Quote(map.string()) + " --program " +
                             Quote((Programs() / "map1.solution.json").string()),
                         false, true);
    EXPECT_EQ(o.status, c.status) << c.name << ": " << o.out;
    EXPECT_NE(o.out.find(c.reason), std::string::npos) << c.name << ": " << o.out;
    if (c.status == 0) {
      EXPECT_EQ(o.result.value("name", ""), "Error") << c.name << ": " << o.out;
    }
  }
  // A text for the map's width refuses it the same way.
  std::ofstream(map) << R"({"backgroud": 1, "width": "x", "height": 3, "objects": )" << both << "}";
  Outcome o = RunLevel("--map " + Quote(map.string()) + " --program " + Quote((Programs() / "map1.solution.json").string()),
                       false, true);
  EXPECT_EQ(o.status, 2) << o.out;
  EXPECT_NE(o.out.find("has a value of the wrong kind at \"width\""), std::string::npos) << o.out;
  fs::remove(map);
}

TEST(LevelCommand, BadArgumentsAndMissingFilesExitWithTwoAndPrintNoResult) {
  const std::string program = Quote((Programs() / "map1.solution.json").string());
  const std::vector<std::string> cases = {
       std::string(""), "--map " + MapOf(1), "--program " + program, "--map " + MapOf(1) + " --program nope.json",
        "--map Kelmarks/LevelMap/1/Level/map99 --program " + program,
        "--map " + MapOf(1) + " --program " + program + " --speed 3",
        "--map " + MapOf(1) + " --program " + program + " --timeout -1", "--bogus"};
  for (const std::string& args : cases) {
    Outcome o = RunLevel(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_TRUE(o.out.empty()) << args << ": " << o.out;
  }
}

}  // namespace

// A level's resource path loads as the Coding scene loads it (its packages, then
// the map one step per frame); the same map given as a file loads directly. Both
// runs are the same run.
TEST(LevelCommand, ALevelPathAndItsMapFileGiveTheSameRun) {
  const std::string program = Quote((Programs() / "map4.solution.json").string());
  const std::string file = Quote(std::string(MIRVEX_DATA_DIR) + "/Resources/" + MapOf(4) + ".json");
  Outcome byLevel = RunLevel("--map " + MapOf(4) + " --program " + program);
  Outcome byFile = RunLevel("--map " + file + " --program " + program);
  ASSERT_TRUE(byLevel.result.is_object()) << byLevel.out;
  ASSERT_TRUE(byFile.result.is_object()) << byFile.out;
  EXPECT_EQ(byLevel.result["name"], "ArriveTarget");
  EXPECT_EQ(byLevel.result["frames"], byFile.result["frames"]);
  EXPECT_EQ(byLevel.result["gameTime"], byFile.result["gameTime"]);
}

TEST(LevelCommand, TheScreenshotsShowTheMapAndThePlayerMoving) {
  const fs::path dir = fs::temp_directory_path() / ("mirvex-level-shots-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string program = Quote((Programs() / "map3.solution.json").string());
  engine::Texture2D shots[2];
  const int seconds[2] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    const fs::path png = dir / ("map3-" + std::to_string(seconds[i]) + "s.png");
    const Outcome o = RunLevel("--map " + MapOf(3) + " --program " + program + " --seed 7 --timeout " +
                               std::to_string(seconds[i]) + " --screenshot " + Quote(png.string()));
    ASSERT_TRUE(o.status == 0 || o.status == 1) << o.out;
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(shots[i].LoadImage(bytes)) << png;
    EXPECT_EQ(mirvex::test::LevelPictureFaults(shots[i]), "") << "after " << seconds[i] << " s";
  }
  // The player walked between the two: a part of the picture changed, not all of it.
  const size_t changed = mirvex::test::DifferentPixels(shots[0], shots[1]);
  const size_t all = shots[0].pixels().size() / 4;
  EXPECT_GT(changed * 500, all) << changed << " of " << all << " pixels changed";
  fs::remove_all(dir);
}
