// fuzz-dictionary: json.dict
// fuzz-max-len: 65536
// A level run of a fuzzed program on a shipped map, or of a fixed program on a
// fuzzed map file: the first byte picks which (even: the program; the map is one
// of chapter 1's by the byte), the rest is the file. A run ends in a result, never a crash.
// The runs are short (a few seconds of game time), so one input takes well under a second.

#include "support/FuzzHost.h"
#include "engine/device/Folders.h"
#include "puzzle/run/LevelRunner.h"
#include "BuildPaths.h"

namespace {

// Walks four steps: a complete program for any map that has player 10001.
constexpr const char* kWalk =
    R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":{"subs":[{"id":1,)"
    R"("full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":{"id":0,)"
    R"("full_name":"Client.Game.Code.IntVal","param":{"val":4}}}}],"func_name":"main"}}])";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string body = fuzz::Text(data + 1, size - 1);
  Client::Game::LevelRunOptions options;
  if (data[0] % 2 == 0) {
    options.map = std::string(MIRVEX_DATA_DIR) + "/Resources/Kelmarks/LevelMap/1/Level/map" +
                  std::to_string(1 + data[0] / 2 % 8) + ".json";
    options.program = fuzz::WriteScratch("program.json", body);
  } else {
    options.map = fuzz::WriteScratch("map.json", body);
    options.program = fuzz::WriteScratch("program.json", kWalk);
  }
  options.timeout = 4.0;
  options.seed = 7;
  engine::Folders::set_dataPath(MIRVEX_DATA_DIR);
  Client::Game::RunLevel(options);
  return 0;
}
