// A level run as a whole process: `mirvex level` started, run and waited for,
// on the shortest chapter-1 solution (map 1, one line, 141 frames) and the
// longest (map 6, nine lines, 507 frames). The benchmark's time is the wall
// time from the start of the process to its end: loading, start-up, the level
// and the exit. Beside them: `mirvex level` without its arguments (start-up,
// the usage message and the exit, no level), and the spawn floor, a static
// process that does nothing (SpawnFloor.c), spawned and waited for the same way.
//
// With MIRVEX_BASELINE_CLIENT naming another build of the client (an earlier
// one, copied aside), the same runs are timed on it too, in the same process,
// so that a before/after comparison shares the machine's load; interleave them
// with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true:
//   MIRVEX_BASELINE_CLIENT=build/baseline/mirvex bench_puzzle_level_process ...

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "BuildPaths.h"

extern char** environ;

namespace {

// Runs the client `program` with `args`, its output dropped; the exit status, or -1.
int RunClient(std::string program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Spawns `program` with `args` until the state is done; each run must end with `status`.
void RunProcess(benchmark::State& state, const std::string& program, const std::vector<std::string>& args,
                int status, const char* failure) {
  for (auto _ : state) {
    if (RunClient(program, args) != status) {
      state.SkipWithError(failure);
      break;
    }
  }
}

void RunLevel(benchmark::State& state, const std::string& client, int map) {
  const std::string level = std::to_string(map);
  const std::vector<std::string> args = {
      "level", "--map", "Kelmarks/LevelMap/1/Level/map" + level, "--program",
      std::string(MIRVEX_SOURCE_DIR) + "/tests/apps/programs/map" + level + ".solution.json"};
  RunProcess(state, client, args, 0, "the level run did not end with the game over");
}

// `mirvex level` with neither --map nor --program: it prints its usage and exits with 2.
void RunUsage(benchmark::State& state, const std::string& client) {
  RunProcess(state, client, {"level"}, 2, "the client did not refuse a level run without its arguments");
}

void Register(const std::string& name, std::function<void(benchmark::State&)> run) {
  benchmark::RegisterBenchmark(("BM_LevelProcess/" + name).c_str(), std::move(run))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// The runs, each on this build's client and then on the baseline's when one is named,
// and the floor.
const bool registered = [] {
  const char* baseline = std::getenv("MIRVEX_BASELINE_CLIENT");
  const std::string other = baseline ? baseline : "";
  Register("SpawnFloor", [](benchmark::State& state) {
    RunProcess(state, MIRVEX_SPAWN_FLOOR, {}, 0, "the spawn floor did not exit with 0");
  });
  Register("UsageOnly", [](benchmark::State& state) { RunUsage(state, MIRVEX_CLIENT); });
  if (!other.empty()) Register("Baseline/UsageOnly", [other](benchmark::State& state) { RunUsage(state, other); });
  for (const auto& [name, map] : {std::pair{"ShortestChapterOneSolution", 1}, {"LongestChapterOneSolution", 6}}) {
    const int level = map;
    Register(name, [level](benchmark::State& state) { RunLevel(state, MIRVEX_CLIENT, level); });
    if (other.empty()) continue;
    Register(std::string("Baseline/") + name,
             [other, level](benchmark::State& state) { RunLevel(state, other, level); });
  }
  return true;
}();

}  // namespace
