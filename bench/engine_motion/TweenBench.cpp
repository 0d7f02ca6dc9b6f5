// Cost of the tween pass: 2,000 running tweens advanced per frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Both benchmarks start their endless tweens before timing, so the same set keeps running through
// the loop however many iterations it takes. The first calls the manager's Update itself with a
// fixed step of 1/45 s, while the second goes through host.Step and so times the tweens as part of
// an engine frame. Each reports ActiveCount after its loop.
constexpr int kTweens = 2000;

// The tween pass alone, on plain floats.
void BM_TweenPassFloats(benchmark::State& state) {
  TestHost host;
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    // The tween keeps this raw pointer, so values gets its full size up front: growing it later
    // would move the floats.
    float* v = &values[i];
    Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * i)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
  }
  for (auto _ : state) {
    TweenManager::Instance().Update(1.0 / 45.0, 1.0 / 45.0);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = TweenManager::Instance().ActiveCount();
}
BENCHMARK(BM_TweenPassFloats)->Unit(benchmark::kMicrosecond);

// Whole frames with 2,000 transforms moving (half of them inside sequences).
void BM_FrameWithTransformTweens(benchmark::State& state) {
  TestHost host;
  for (int i = 0; i < kTweens; ++i) {
    SceneObject& o = SceneObject::Create("o");
    if (i % 2 == 0) {
      Tweens::LocalMove(o.transform(), {10, 5, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    } else {
      Tweens::NewSequence()
          .Append(Tweens::Scale(o.transform(), 2.0f, 0.5f))
          .Append(Tweens::LocalRotate(o.transform(), {0, 0, 90}, 0.5f))
          .SetLoops(-1);
    }
  }
  for (auto _ : state) host.Step();
  state.counters["tweens"] = TweenManager::Instance().ActiveCount();
}
BENCHMARK(BM_FrameWithTransformTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
