/*
 * Runs signals through adding, removing and calling listeners, and records who ran and in what
 * order. Listeners sit in ordered slots; a removal only empties its slot, and a call skips empty
 * slots and closes the gaps when it is done. Counts therefore differ before and after Invoke.
 * Listeners count as the same when object and method match, or when they come from one kept
 * Delegate.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/LogManager.h"
#include "core/GlobalEvent.h"
#include "core/Signal.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

using Client::Signal;

namespace {

// Doesn't own the list; the vector must outlive every call made through the panel.
struct Panel {
  std::vector<std::string>* calls;
  std::string name;
  void Show() { calls->push_back(name); }
  void OnValue(int v) { calls->push_back(name + std::to_string(v)); }
};

TEST(SignalTest, AddingTwiceKeepsOneSlotAndInsertAtFirstMovesToTheFront) {
  std::vector<std::string> calls;
  Panel a{&calls, "A"}, b{&calls, "B"}, c{&calls, "C"};
  Signal<> s;
  s.AddListener({&a, &Panel::Show});
  s.AddListener({&b, &Panel::Show});
  s.AddListener({&c, &Panel::Show});
  s.AddListener({&b, &Panel::Show});  // made anew, still equal
  EXPECT_EQ(s.GetListenerCount(), 3);
  // C leaves its old slot and goes to the front, so A, B, C becomes C, A, B and the count stays 3.
  s.AddListener({&c, &Panel::Show}, true);
  EXPECT_EQ(s.GetListenerCount(), 3);
  s.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "A", "B"}));
  s.AddListener({&c, &Panel::Show}, true);  // already first: nothing
  EXPECT_EQ(s.GetListenerCount(), 3);
}

TEST(SignalTest, RemovingDuringACallSkipsTheRemovedAndCompactsAfter) {
  std::vector<std::string> calls;
  Signal<> s;
  // Kept under a name because the removal needs an equal delegate, which a lambda written in place
  // could not supply.
  Client::Delegate<> b([&] { calls.push_back("B"); });
  s.AddListener([&] {
    calls.push_back("A");
    s.RemoveListener(b);
  });
  s.AddListener(b);
  s.AddListener([&] { calls.push_back("C"); });
  s.AddListener([&] { calls.push_back("D"); });
  s.Invoke();
  // Had the gap been closed during the pass, C would have moved into B's place and been missed.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(s.GetListenerCount(), 3);
  calls.clear();
  s.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "C", "D"}));
}

TEST(SignalTest, RemovalBeforeACallCountsUntilTheCall) {
  std::vector<std::string> calls;
  Panel a{&calls, "A"}, b{&calls, "B"}, c{&calls, "C"};
  Signal<int> s;
  s += {&a, &Panel::OnValue};
  s += {&b, &Panel::OnValue};
  s += {&c, &Panel::OnValue};
  s -= {&b, &Panel::OnValue};
  s.RemoveListener({&c, &Panel::OnValue});
  EXPECT_EQ(s.GetListenerCount(), 3) << "emptied slots count until the next call";
  s.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"A7"}));
  EXPECT_EQ(s.GetListenerCount(), 1);
}

TEST(SignalTest, EleventhListenerDoublesTheDefaultCapacityAndKeepsOrder) {
  std::vector<int> order;
  Signal<> s;
  EXPECT_EQ(s.GetCapacity(), 10);
  for (int i = 0; i < 11; ++i) s.AddListener([&order, i] { order.push_back(i); });
  EXPECT_EQ(s.GetCapacity(), 20);
  s.Invoke();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(SignalTest, ListenerAddedDuringACallWaitsForTheNextCall) {
  int late = 0;
  Signal<> s;
  s.AddListener([&] {
    // In the second call this runs while late is still 0 and adds another listener. That one waits
    // as well, so late ends at 1, not 2.
    if (late == 0) s.AddListener([&] { ++late; });
  });
  s.Invoke();
  EXPECT_EQ(late, 0);
  s.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(SignalTest, SelfRemovalInsideTheCallIsSafe) {
  int calls = 0;
  Signal<> s;
  // Declared empty first, since the lambda captures it by reference and reads it only when called.
  Client::Delegate<> self;
  self = Client::Delegate<>([&] {
    ++calls;
    s.RemoveListener(self);
  });
  s.AddListener(self);
  s.Invoke();
  s.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.GetListenerCount(), 0);
}

TEST(SignalTest, InvokeSafeLogsTheExceptionAndStopsThePass) {
  engine::Engine::Create();
  std::vector<engine::LogEntry> log;
  int id = engine::Log::AddListener([&](const engine::LogEntry& e) { log.push_back(e); });
  int later = 0;
  Signal<std::string> s;
  s.AddListener([](std::string) { throw std::runtime_error("panel broke"); });
  s.AddListener([&](std::string) { ++later; });
  s.AddListener([&](std::string) { ++later; });
  EXPECT_NO_THROW(s.InvokeSafe("x"));
  EXPECT_EQ(later, 0);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().type, engine::LogType::Exception);
  EXPECT_NE(log.back().message.find("panel broke"), std::string::npos);
  EXPECT_THROW(s.Invoke("y"), std::runtime_error) << "plain Invoke lets it pass";

  // Whatever a listener throws is caught and logged.
  Signal<> odd;
  // An int is no std::exception, so a handler for that type alone would let it through.
  odd.AddListener([] { throw 42; });
  log.clear();
  EXPECT_NO_THROW(odd.InvokeSafe());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.back().type, engine::LogType::Exception);
  engine::Log::RemoveListener(id);
  engine::Engine::Shutdown();
}

TEST(SignalTest, GlobalBackToAppEventRefreshesAnOpenPanelOnce) {
  std::vector<std::string> calls;
  Panel works{&calls, "works"};
  auto& ev = Client::GlobalEvent::OnBackToAppEvent;
  ev.AddListener({&works, &Panel::Show});
  ev.Invoke();
  // The event is global and outlives this test, so the local panel has to be taken off; the last
  // call also clears its slot.
  ev.RemoveListener({&works, &Panel::Show});
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"works"}));
}

}  // namespace
