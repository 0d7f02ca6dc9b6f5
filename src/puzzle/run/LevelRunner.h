#pragma once
// Headless level runs: a level loads into a headless scene through the map
// manager, a program file runs in the execution manager frame by frame until
// "coding_game_over" (or a time-out of game time), and the result is reported.
// The run uses the game's own parts only; it adds no rule of its own. It has the
// coding scene's camera, placed on the first player as the coding window places
// it (without the block panel), so that its screenshot shows the level.
//
//   mirvex level --map <resource path or file> --program <program file>
//                [--speed 1|2] [--timeout <game seconds>] [--seed N] [--screenshot FILE] [--log]
//
// prints one JSON line:
//   {"code":4,"name":"ArriveTarget","lines":3,"gameTime":3.4,"realTime":3.4,"frames":153,"gameOver":true,"seed":77}
//
// Without --seed the random generator is seeded from the system's entropy; the
// line names the seed used, so any run can be repeated with --seed.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/code/ErrorCode.h"

namespace Client::Game {

struct LevelRunOptions {
  std::string map;      // a map file, or the resource path of a level's map
  std::string program;  // a program file
  float speed = 1.0f;   // the game speed (time scale)
  double timeout = 300.0;  // seconds of game time after the run starts
  bool log = false;        // echo the log to the console (stderr)
  std::optional<uint32_t> seed;  // seeds the shared random generator (the NPCs' random choices); none: entropy
  std::string screenshot;        // a PNG file for the run's last frame (empty: none)
  std::function<void(int frame)> onFrame;  // called after each frame of the run (benchmarks); may be empty
};

struct LevelRunResult {
  bool ok = false;        // the level and the program loaded and the run started
  std::string error;      // why not, when !ok
  bool gameOver = false;  // "coding_game_over" was posted (else the time-out ended the run)
  Code::ErrorCode code = Code::ErrorCode::None;  // the posted code; Executing after a time-out
  int lineCount = 0;
  double gameTime = 0.0;  // game seconds from the start of the run to the game-over frame
  double realTime = 0.0;  // unscaled seconds over the same frames
  int frames = 0;         // frames run from the start of the run to the game-over frame
  bool screenshotSaved = false;  // the last frame was written to options.screenshot
  uint32_t seed = 0;      // the seed of the shared random generator in this run
  // The error lines logged while the level loaded and ran (objects left out,
  // a statement that could not run): why a run ended with Error, say.
  std::vector<std::string> problems;
};

// Runs one level on a headless host of its own (no engine may exist yet).
LevelRunResult RunLevel(const LevelRunOptions& options);

// The JSON line of a result (without the line end).
std::string LevelResultJson(const LevelRunResult& result);

// The "level" subcommand: args are the words after "level". Prints the JSON
// line to `out`; usage and load errors go to stderr, and so do the problems
// of the run unless --log shows the whole log there. Returns 0 when the game
// was over, 1 on a time-out, 2 on bad arguments or a level or program that
// could not be loaded, or a screenshot that could not be written.
int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace Client::Game
