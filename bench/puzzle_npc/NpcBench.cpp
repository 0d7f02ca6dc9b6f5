// A busy deck level: two builders send decks down two rivers of 20 cells
// (about eight decks drift at once) while four snow monsters wander on their
// roads. Measured on the fixed 1/45 s step, as fast as the machine allows:
// the cost of one frame once the rivers are full (engine frame, physics
// steps, frame timers, tweens), and of a whole run of a 20 s program with
// the level's load.

#include <benchmark/benchmark.h>

#include "../../tests/puzzle/npc/NpcWorld.h"
#include "puzzle/role/NpcDeck.h"

namespace {

using namespace npctest;

constexpr int kBuilder = 21501;
constexpr int kDeck = 21502;
constexpr int kRoad = 21503;
constexpr int kWater = 21007;
constexpr int kWanderer = 20712;
constexpr int kMonsterRoad = 21301;
constexpr int kRiverLength = 20;

std::string BusyDeckLevel() {
  std::vector<Obj> objects{{10001, 0, 7, 3}};
  for (int river : {2, 5}) {
    objects.push_back({kBuilder, 0, river, -1, river, kDeck, 1});
    for (int x = 1; x <= kRiverLength; ++x) {
      objects.push_back({kWater, x, river});
      objects.push_back({kRoad, x, river, -1, river});
    }
  }
  // Four wandering monsters, each on a road of four cells of its own group.
  const int rows[] = {0, 3, 4, 7};
  for (int i = 0; i < 4; ++i) {
    objects.push_back({kWanderer, 6 + 4 * i, rows[i], 2, 10 + i, -1, 1});
    objects.push_back({kMonsterRoad, 5 + 4 * i, rows[i], -1, 10 + i, -1, -1, 4, 1});
  }
  return MapJson(kRiverLength + 1, 8, objects);
}

int AliveDecks(NpcWorld& w) {
  int n = 0;
  for (const auto& deck : w.Npcs<Client::Game::Role::NpcDeck>(kDeck))
    if (deck->sceneObject() && deck->sceneObject()->activeSelf()) ++n;
  return n;
}

void BM_BusyDeckLevelFrame(benchmark::State& state) {
  NpcWorld w;
  if (!w.Load(BusyDeckLevel())) {
    state.SkipWithError("the level did not load");
    return;
  }
  w.Advance(40);  // the rivers fill with decks
  for (auto _ : state) w.Frame();
  state.counters["decks"] = AliveDecks(w);
}
BENCHMARK(BM_BusyDeckLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyDeckLevelWholeRun(benchmark::State& state) {
  const std::string level = BusyDeckLevel();
  const std::string program = prog::Main({prog::Wait(20)});
  int64_t frames = 0;
  for (auto _ : state) {
    NpcWorld w;
    if (!w.Load(level)) {
      state.SkipWithError("the level did not load");
      break;
    }
    const int before = engine::Time::frameCount();
    auto code = w.Run(program, 60);
    frames += engine::Time::frameCount() - before;
    if (code != ErrorCode::NotArriveTarget) {
      state.SkipWithError("the run did not end as expected");
      break;
    }
  }
  state.counters["frames_per_run"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyDeckLevelWholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
