// The socket client against the local test peer: real sockets on loopback,
// the peer's faults, and waits on conditions in real time. Each frame runs as
// the script host runs it: the engine's frame (main-thread queue, tweens),
// the timers, then the client's Update.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "SocketPeerSupport.h"
#include "SocketTestSupport.h"
#include "core/TimerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "net/socket/SocketClient.h"
#include "peer/Peer.h"
#include "platform/ClientMessageDisPatcher.h"
#include "startup/SingleManager.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Id = TcpMessage::MessageId;

class SocketClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingleManager::Singleton().Init("");
    auto& object = engine::SceneObject::Create("dispatcher");
    object.AddComponent<ClientMessageDisPatcher>().ClientCallBackAction().push_back([this](const std::string& m) {
      hostMessages.push_back(m);
      if (std::this_thread::get_id() != mainThread) offMainThread = true;
    });
    host.Step(1);
    StartPeer(0);
    client.SetMethodNameSource([] { return std::string("Mirvex"); });
    // As the launch layer wires its client: the report goes to the host message dispatcher.
    client.SetHostReport([](const std::string& m) {
      if (ClientMessageDisPatcher* dispatcher = ClientMessageDisPatcher::Singleton()) dispatcher->ClientCallBack(m);
    });
  }

  void TearDown() override {
    // The client goes first, so that the peer's end is not taken for a lost connection and
    // answered with reconnect attempts.
    client.Destroy();
    peer.reset();
  }

  // Port 0 lets the system choose a free port, read back through socketPort(). A test that brings
  // the peer back passes the old port, because the client's reconnect goes to the address it
  // already has.
  void StartPeer(int socketPort, std::vector<std::string> faults = {}) {
    peer::PeerOptions options;
    options.socketPort = socketPort;
    options.faults = std::move(faults);
    peer = std::make_unique<peer::Peer>(options);
    peer->Start();
  }
  // Looked up anew on each call, since StartPeer replaces the peer and a reference kept from
  // before would dangle.
  peer::SocketServer& server() { return *peer->socket(); }

  // Returns what the client's Connect returns, while the outcome counters move in a later frame.
  // Times are taken from the engine's clock, so the gaps between attempts can be measured in
  // stepped time. Without a dispatcher, an empty function is passed on.
  bool Connect(const std::string& url, int port, bool withDispatcher = true) {
    SocketClient::Dispatcher dispatcher;
    if (withDispatcher) dispatcher = [this](const TcpMessage& m) { got.push_back(m); };
    return client.Connect(
        url, port,
        [this] {
          ++successes;
          successTimes.push_back(engine::Time::realtimeSinceStartupAsDouble());
          actionThreads.push_back(std::this_thread::get_id());
        },
        [this] {
          ++failures;
          failureTimes.push_back(engine::Time::realtimeSinceStartupAsDouble());
          actionThreads.push_back(std::this_thread::get_id());
        },
        dispatcher);
  }
  bool ConnectToPeer() { return Connect("127.0.0.1", peer->socketPort()); }

  // With dispatch off, the host and the timers still run but arrived messages stay queued in the
  // client, which lets a test gather several before one Update.
  void Frame(bool dispatch = true) {
    host.Step(1);
    TimerManager::Singleton()->Update();
    if (dispatch) client.Update();
  }
  // Runs frames until the condition holds, testing it first, so a condition that is already true
  // costs no frame. The limit uses the steady clock because the engine's clock may be standing
  // still; the short sleep gives the socket threads and the peer time to work.
  bool PumpUntil(const std::function<bool()>& pred, double realSeconds = 60, bool dispatch = true) {
    const auto end = Clock::now() + std::chrono::duration<double>(realSeconds);
    while (!pred()) {
      if (Clock::now() > end) return false;
      Frame(dispatch);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Waits for a total of exactly one success, so it fits a test's first connection but not a later
  // one.
  bool ConnectedToPeer() { return ConnectToPeer() && PumpUntil([&] { return successes == 1; }); }

  std::string DataOf(size_t i) const {
    const SCCommonMessage* common = i < got.size() ? CommonOf(got[i]) : nullptr;
    return common ? common->data() : "<none>";
  }

  engine::TestHost host;
  ErrorLines errors;
  std::unique_ptr<peer::Peer> peer;
  std::vector<TcpMessage> got;
  std::vector<std::string> hostMessages;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool offMainThread = false;
  int successes = 0;
  int failures = 0;
  std::vector<double> successTimes;
  std::vector<double> failureTimes;
  std::vector<std::thread::id> actionThreads;
  // Declared last and therefore destroyed first, while the counters and vectors that its callbacks
  // write to still exist.
  SocketClient client;
};

TEST_F(SocketClientTest, TheRegistryMakesOneClientAtItsFirstInitAndKeepsIt) {
  SocketClient* made = SingleManager::Singleton().GetSocketClient();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(SocketClient::Singleton(), made);
  // SetUp has already run Init once, so this second call, with a different argument, must leave
  // the existing client in place.
  SingleManager::Singleton().Init("Mirvex");
  EXPECT_EQ(SingleManager::Singleton().GetSocketClient(), made);
  EXPECT_EQ(made->connected(), -1);
}

TEST_F(SocketClientTest, ConnectsAndBeatsAtOnceThenEverySixtySecondsOfRealTimeWhileTheGameIsPaused) {
  host.clock().set_frameStep(0);  // time moves only when the test says
  host.SetTimeScale(0);           // a paused game keeps its connection
  ASSERT_TRUE(ConnectToPeer());
  EXPECT_EQ(successes, 0) << "the success action comes in a later frame";
  ASSERT_TRUE(PumpUntil([&] { return successes == 1 && server().ReceivedCount(3) == 1; }));
  EXPECT_EQ(actionThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(client.connected(), 1);
  // The heartbeat, id 3, has to be the first frame on the connection, ahead of anything the test
  // sends.
  const auto first = server().received().front();
  EXPECT_EQ(first.id, 3);
  EXPECT_TRUE(first.body.empty());

  // 59.5 s on: no second beat. The echo sent now is the barrier: the peer reads in order.
  host.clock().Advance(59.5);
  Frame();
  client.SendMessage(Echo({{"n", "1"}}));
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
  EXPECT_EQ(server().ReceivedCount(3), 1);
  // Now 60.5 s have passed since the first beat, so the second is due; the 60 s added further down
  // bring the total to 120.5 s and the third beat.
  host.clock().Advance(1);
  Frame();
  ASSERT_TRUE(PumpUntil([&] { return server().ReceivedCount(3) == 2; }));
  host.clock().Advance(60);
  Frame();
  ASSERT_TRUE(PumpUntil([&] { return server().ReceivedCount(3) == 3; }));
}

TEST_F(SocketClientTest, AuthAnswersByTokenAndEchoGivesTheParamsInOrder) {
  ASSERT_TRUE(ConnectedToPeer());
  // A token the peer issued gets code 99999, and one it does not know gets 10001. The checks by
  // index rely on answers coming back in the order of the requests.
  client.SendMessage(Auth(peer->sessions().IssueVisitor()));
  client.SendMessage(Auth("0123456789abcdef0123456789abcdef"));
  // "b" goes before "a" so that sorting the params by key would show up in the answer.
  client.SendMessage(Echo({{"b", "2"}, {"a", "一"}}));
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
  for (const TcpMessage& m : got) EXPECT_EQ(m.messageId, Id::SCCOMMONMESSAGE);
  EXPECT_EQ(CommonOf(got[0])->code(), 99999u);
  EXPECT_EQ(CommonOf(got[1])->code(), 10001u);
  EXPECT_EQ(CommonOf(got[1])->msg(), "登录已失效");
  EXPECT_EQ(DataOf(2), R"({"b":"2","a":"一"})");
}

TEST_F(SocketClientTest, MessagesThatArriveTogetherAreDispatchedInOrderInOneUpdate) {
  ASSERT_TRUE(ConnectedToPeer());
  client.SendMessage(Echo({{"n", "1"}}));
  client.SendMessage(Echo({{"n", "2"}}));
  // Both answers must be waiting before the one Update below, otherwise that call could drain the
  // first and miss the second.
  ASSERT_TRUE(PumpUntil([&] { return client.waitingMessages() == 2; }, 60, /*dispatch=*/false));
  EXPECT_TRUE(got.empty());
  client.Update();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(DataOf(0), R"({"n":"1"})");
  EXPECT_EQ(DataOf(1), R"({"n":"2"})");
}

TEST_F(SocketClientTest, PushesReachTheDispatcherAndAnUnknownIdIsSkippedWithItsBody) {
  // The fault applies to frames with id 4, the pushes, once. A single Push then leads to both a
  // logged frame with id 3 and the real push, so the unknown frame is sent in addition to the push
  // and not in its place.
  peer->faults().Add({"4", "unknown-id", "3", 1});
  ASSERT_TRUE(ConnectedToPeer());
  ASSERT_TRUE(PumpUntil([&] { return server().ReceivedCount(3) == 1; }));  // the peer holds the connection
  EXPECT_EQ(peer->Push(R"({"kind":"notice"})"), 1);
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
  ASSERT_EQ(got[0].messageId, Id::PUSH);
  EXPECT_EQ(dynamic_cast<const SCPushMessage&>(*got[0].message).jsonstr(), R"({"kind":"notice"})");
  EXPECT_EQ(errors.Count("Process Tcp Msg Error! Msg id is 3"), 1);
  EXPECT_EQ(successes, 1) << "an unknown id is no loss";
}

TEST_F(SocketClientTest, UpdateBeforeAConnectDoesNothingAndWithoutADispatcherEachMessageIsDropped) {
  client.Update();
  EXPECT_EQ(errors.Count("Dispatcher tcp msg error!"), 0);
  ASSERT_TRUE(Connect("127.0.0.1", peer->socketPort(), /*withDispatcher=*/false));
  ASSERT_TRUE(PumpUntil([&] { return successes == 1; }));
  client.SendMessage(Echo({{"n", "1"}}));
  client.SendMessage(Echo({{"n", "2"}}));
  // Two messages give two log lines: a message without a dispatcher is taken off the queue and not
  // kept for a later one.
  ASSERT_TRUE(PumpUntil([&] { return errors.Count("Dispatcher tcp msg error!") == 2; }));
  EXPECT_EQ(client.waitingMessages(), 0u);
}

TEST_F(SocketClientTest, ADispatcherMayDestroyTheClientWhileOtherMessagesWait) {
  ASSERT_TRUE(client.Connect(
      "127.0.0.1", peer->socketPort(), [this] { ++successes; }, nullptr,
      [this](const TcpMessage& m) {
        got.push_back(m);
        // Destroy runs inside Update's own dispatch here. Update must notice that the queue was
        // emptied under it and stop, so the second message is not delivered.
        client.Destroy();
      }));
  ASSERT_TRUE(PumpUntil([&] { return successes == 1; }));
  client.SendMessage(Echo({{"n", "1"}}));
  client.SendMessage(Echo({{"n", "2"}}));
  ASSERT_TRUE(PumpUntil([&] { return client.waitingMessages() == 2; }, 60, /*dispatch=*/false));
  client.Update();
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(client.connected(), -1);
  EXPECT_EQ(client.waitingMessages(), 0u);
  EXPECT_TRUE(SocketClientThreadsGone());
}

TEST_F(SocketClientTest, EachLossOfTheStreamLeadsToAReconnectThatRerunsTheSuccessAction) {
  struct Case {
    const char* what;
    peer::Fault fault;
    const char* logged;
  };
  // Each fault hits one answer, id 5, and is then used up, so the next connection works normally.
  // The first four break the header and leave a log line; the two closes have a null text, which
  // skips the log check.
  const std::vector<Case> cases = {
      {"bad magic", {"5", "badmagic", "", 1}, "Process Tcp Msg Error! magic is 305419896"},
      {"body length -1", {"5", "length", "-1", 1}, "Process Tcp Msg Error! body length -1"},
      {"body length 2^31-1", {"5", "length", "2147483647", 1}, "Process Tcp Msg Error! body length 2147483647"},
      {"body length 1 MiB + 1", {"5", "length", "1048577", 1}, "Process Tcp Msg Error! body length 1048577"},
      {"the peer closes mid-frame", {"5", "partial", "15", 1}, nullptr},
      {"the peer closes between frames", {"5", "close-after", "0", 1}, nullptr},
  };
  ASSERT_TRUE(ConnectedToPeer());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Successes add up over the cases, so each case waits for one more than it started with. The
    // fault is added before the echo is sent, because it is the answer to that echo that must trip
    // it.
    const int before = successes;
    peer->faults().Add(c.fault);
    client.SendMessage(Echo({{"lost", c.what}}));
    ASSERT_TRUE(PumpUntil([&] { return successes == before + 1; }));
    EXPECT_EQ(client.connected(), 1);
    EXPECT_EQ(client.reconnectTime(), 0);
    // The peer keeps listening, so the first reconnect attempt succeeds and the count of attempts
    // is back at 0.
    EXPECT_EQ(failures, 0);
    if (c.logged) {
      EXPECT_EQ(errors.Count(c.logged), 1);
    }
  }
  EXPECT_TRUE(got.empty()) << "every faulted answer was lost with its connection";
  client.SendMessage(Echo({{"n", "after"}}));
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
  EXPECT_EQ(DataOf(0), R"({"n":"after"})");
  // Counted once the answer came: a connect completes before the peer's accept returns.
  EXPECT_EQ(server().acceptedConnections(), static_cast<int>(cases.size()) + 1);
  EXPECT_TRUE(hostMessages.empty());
}

TEST_F(SocketClientTest, ThreeFailedAttemptsFiveSecondsApartGiveUpWithNetErrorUntilAReconnectSucceeds) {
  // Each frame moves the clock by a quarter of a second, so the 5 s between attempts pass in 20
  // frames instead of in real time.
  host.clock().set_frameStep(0.25);
  ASSERT_TRUE(ConnectedToPeer());
  const int port = peer->socketPort();

  // The peer goes: the first attempt fails at once; the second, 5 s later, finds it back.
  peer.reset();
  ASSERT_TRUE(PumpUntil([&] { return failures == 1; }));
  EXPECT_EQ(client.reconnectTime(), 1);
  StartPeer(port);
  ASSERT_TRUE(PumpUntil([&] { return successes == 2; }));
  EXPECT_EQ(client.reconnectTime(), 0);
  EXPECT_GE(successTimes[1] - failureTimes[0], 5.0);

  // Gone for good: three failed attempts, 5 s apart, then the host message.
  peer.reset();
  ASSERT_TRUE(PumpUntil([&] { return !hostMessages.empty(); }));
  EXPECT_EQ(hostMessages, std::vector<std::string>{R"({"funName":"NetError","methodName":"Mirvex"})"});
  EXPECT_FALSE(offMainThread) << "the give-up reached the dispatcher off the main thread";
  // One failure from the first outage and three from this one. Indexes 1 to 3 in failureTimes are
  // therefore the attempts of the second outage.
  ASSERT_EQ(failures, 4);
  EXPECT_GE(failureTimes[2] - failureTimes[1], 5.0);
  EXPECT_GE(failureTimes[3] - failureTimes[2], 5.0);
  EXPECT_EQ(client.connected(), -1);
  EXPECT_TRUE(SocketClientThreadsGone());
  for (int i = 0; i < 40; ++i) Frame();  // 10 s: no further attempt after a give-up
  EXPECT_EQ(failures, 4);

  // The count stays above 2 after a give-up: the next loss reports after one failed attempt.
  StartPeer(port);
  // A Connect called by the test leaves the attempt count as it is, unlike a successful reconnect,
  // which set it to 0 above. So one more failure, the fifth in all, brings the second host
  // message.
  ASSERT_TRUE(ConnectToPeer());
  ASSERT_TRUE(PumpUntil([&] { return successes == 3; }));
  peer.reset();
  ASSERT_TRUE(PumpUntil([&] { return hostMessages.size() == 2; }));
  EXPECT_EQ(failures, 5);
  for (const auto& id : actionThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SocketClientTest, HostTextsAreAddressesOrNamesAfterAScheme) {
  struct Case {
    std::string url;
    int port;  // -2: the peer's, -3: a refused one
    bool connected;
    int successes;
    int failures;
  };
  const std::vector<Case> cases = {
      {"http://localhost", -2, true, 1, 0}, {"https://localhost", -2, true, 1, 0}, {"127.0.0.1", -2, true, 1, 0},
      {"127.0.0.1", -3, false, 0, 1},        {"300.1.1.1", -2, false, 0, 0},        {"localhost", -2, false, 0, 0},
      {"http://", -2, false, 0, 0},         {"", -2, false, 0, 0},                 {"127.0.0.1", 70000, false, 0, 0},
      {std::string("127.0.0.1\0.9", 12), -2, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + std::to_string(c.port));
    successes = failures = 0;
    const int port = c.port == -2 ? peer->socketPort() : c.port == -3 ? RefusedPort() : c.port;
    // Connect has settled the attempt when it returns; its action comes in a later frame.
    ASSERT_EQ(Connect(c.url, port), c.connected);
    // The state is 1 when connected, 0 after a refused connection and -1 when the text or port was
    // unusable and no attempt began.
    EXPECT_EQ(client.connected(), c.connected ? 1 : c.failures ? 0 : -1);
    EXPECT_EQ(successes + failures, 0);
    if (c.successes + c.failures > 0) {
      ASSERT_TRUE(PumpUntil([&] { return successes + failures == 1; }));
    } else {
      for (int i = 0; i < 3; ++i) Frame();  // an unusable text starts nothing that could answer later
      EXPECT_TRUE(SocketClientThreadsGone());
    }
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    // Returns the client to its unconnected state, so that the -1 expected by a later case does
    // not depend on the case before it.
    client.Destroy();
  }
  EXPECT_TRUE(hostMessages.empty()) << "a first connect never reconnects";
}

// A server that does not answer: Connect gives up (after its 5 s) with false
// and queues the failure action; nothing of the attempt is left running.
TEST_F(SocketClientTest, ConnectToAServerThatDoesNotAnswerGivesFalseAndTheFailureAction) {
  StalledListener stalled;
  ASSERT_FALSE(Connect("127.0.0.1", stalled.port()));
  // Unlike a refused connection, which leaves 0, an attempt that ran out of time leaves -1, though
  // both queue the failure action.
  EXPECT_EQ(client.connected(), -1);
  EXPECT_EQ(successes + failures, 0);
  EXPECT_TRUE(SocketClientThreadsGone());
  ASSERT_TRUE(PumpUntil([&] { return failures == 1; }, 30));
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(hostMessages.empty()) << "a first connect never reconnects";
}

TEST_F(SocketClientTest, DestroyEndsBlockedSendAndReceiveThreadsAtOnce) {
  peer->faults().Add({"2", "slow", "60000", 1});  // the peer stops reading after the first command
  ASSERT_TRUE(ConnectedToPeer());
  client.SendMessage(Echo({{"n", "first"}}));
  ASSERT_TRUE(PumpUntil([&] { return server().ReceivedCount(2) == 1; }));
  const std::string big(512 * 1024, 'x');
  for (int i = 0; i < 64; ++i) client.SendMessage(Echo({{"big", big}}));  // 32 MiB: far more than the buffers hold
  for (int i = 0; i < 50; ++i) Frame();
  // One thread sends and one receives. Both should be stuck by now: the peer has stopped reading,
  // and it sends nothing back.
  EXPECT_EQ(SocketClientThreads(), 2);
  const auto start = Clock::now();
  client.Destroy();
  // The peer stays stalled far longer than this, so a quick return shows that Destroy breaks off
  // the blocked calls and does not wait for the queued data to go out.
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_TRUE(SocketClientThreadsGone());
  EXPECT_TRUE(hostMessages.empty());
}

TEST_F(SocketClientTest, FramesSentFromSeveralThreadsAtOnceArriveWholeAndInEachThreadsOrder) {
  ASSERT_TRUE(ConnectedToPeer());
  constexpr int kThreads = 4;
  constexpr int kEach = 250;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i) client.SendMessage(Echo({{"t", std::to_string(t)}, {"i", std::to_string(i)}}));
    });
  // The senders finish before another frame is run, so SendMessage must not need the main thread
  // to make progress.
  for (auto& s : senders) s.join();
  // Waiting for all 1000 answers also ensures that the peer has recorded all the commands before
  // its list is read below.
  ASSERT_TRUE(PumpUntil([&] { return got.size() == kThreads * kEach; }));
  // Holds the next number expected from each thread. Threads may interleave freely, but within one
  // thread the numbers must run 0, 1, 2 and so on; a lost, doubled or swapped frame breaks the
  // comparison.
  std::vector<int> next(kThreads, 0);
  for (const auto& r : server().received()) {
    // The peer's list also holds heartbeats, so only commands, id 2, are checked.
    if (r.id != 2) continue;
    CSCommandMessage command;
    ASSERT_TRUE(command.ParseFromString(r.body));
    ASSERT_EQ(command.param_size(), 2);
    const int t = std::stoi(command.param(0).val());
    EXPECT_EQ(std::stoi(command.param(1).val()), next[t]++);
  }
  EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
  EXPECT_EQ(successes, 1);
}

TEST_F(SocketClientTest, TenThousandMessagesEachWayInRandomPiecesArriveOnceInOrderAcrossAReconnect) {
  constexpr int kCount = 10000;
  peer->faults().Add({"5", "split", "13", 0});            // every answer in pieces of 1..13 bytes
  peer->faults().Add({"5", "close-after", "4000", 1});    // the first connection ends after 4000 answers
  std::vector<int> seen;
  // As a script would: after each (re)connect, send again from the first answer not seen.
  auto sendFrom = [&](int from) {
    for (int i = from; i < kCount; ++i) client.SendMessage(Echo({{"seq", std::to_string(i)}}));
  };
  ASSERT_TRUE(client.Connect(
      "127.0.0.1", peer->socketPort(),
      [&] {
        ++successes;
        // Resuming after the last answer seen puts two duties on the client: old answers still
        // waiting must be dispatched or dropped before this action runs, and requests queued for
        // the old connection must not go out on the new one. Otherwise numbers would appear twice.
        // If 3999 was the last one seen, sending resumes at 4000.
        sendFrom(seen.empty() ? 0 : seen.back() + 1);
      },
      nullptr,
      [&](const TcpMessage& m) {
        const SCCommonMessage* common = CommonOf(m);
        // A failed ASSERT here leaves only this callback, not the test, so the wait below would
        // then run until its limit.
        ASSERT_NE(common, nullptr);
        seen.push_back(std::stoi(nlohmann::json::parse(common->data()).at("seq").get<std::string>()));
      }));
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == kCount; }, 240));
  // One success for the first connection and one for the reconnect; a third would mean that the
  // split answers had cost a connection.
  EXPECT_EQ(successes, 2);
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], i) << "at " << i;
}

}  // namespace
