// A level run as a whole process: `mirvex level` started, run and waited for,
// on the shortest chapter-1 solution (map 1, one line, 141 frames) and the
// longest (map 6, nine lines, 507 frames). The benchmark's time is the wall
// time from the start of the process to its end: loading, start-up, the level
// and the exit.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the client with `args`, its output dropped; the exit status, or -1.
int RunClient(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = MIRVEX_CLIENT;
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

void BM_LevelProcess(benchmark::State& state, int map) {
  const std::string level = std::to_string(map);
  const std::vector<std::string> args = {
      "level", "--map", "Kelmarks/LevelMap/1/Level/map" + level, "--program",
      std::string(MIRVEX_SOURCE_DIR) + "/tests/apps/programs/map" + level + ".solution.json"};
  for (auto _ : state) {
    if (RunClient(args) != 0) {
      state.SkipWithError("the level run did not end with the game over");
      break;
    }
  }
}
BENCHMARK_CAPTURE(BM_LevelProcess, ShortestChapterOneSolution, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LevelProcess, LongestChapterOneSolution, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
