// A post delivered at once (a handler attached) to 1, 10 and 100 subscriptions.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/messaging/MessageBusManager.h"

using Client::Messaging::Bus::MessageBusManager;

// Times posting one integer to a bus with a given number of subscribers, each of which adds the
// value to a shared local sum. The bus is cleared before and after, so subscriptions from one run
// do not count in the next.
static void BM_PostImmediate(benchmark::State& state) {
  const int subscribers = static_cast<int>(state.range(0));
  MessageBusManager::ClearSubscriptionService();
  std::vector<MessageBusManager::SubscriptionPtr<int>> subs;
  int64_t sum = 0;
  for (int i = 0; i < subscribers; ++i) {
    subs.push_back(MessageBusManager::Subscribe<int>("update_lifeCount"));
    subs.back()->OnMessageReceived += [&sum](const std::string&, const int& v) { sum += v; };
  }
  int value = 0;
  for (auto _ : state) {
    MessageBusManager::AddMessage<int>("update_lifeCount", ++value);
    benchmark::DoNotOptimize(sum);
  }
  // Items processed = deliveries: the report's time per item is ns per delivery.
  state.SetItemsProcessed(state.iterations() * subscribers);
  // Inverting the rate gives seconds per delivery: 2 seconds over a billion deliveries is 2e-9,
  // printed as 2n.
  state.counters["ns_per_delivery"] = benchmark::Counter(static_cast<double>(state.iterations() * subscribers),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  MessageBusManager::ClearSubscriptionService();
}
BENCHMARK(BM_PostImmediate)->Arg(1)->Arg(10)->Arg(100);
