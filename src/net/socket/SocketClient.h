#pragma once
// The client's one TCP connection to a message server (launch layer). The
// script package opens it with Connect, sends with SendMessage and receives
// the server's messages through the dispatcher it gives to Connect; the
// client itself sends only heartbeats. The script host calls Update once per
// frame after the timers, and Destroy when it goes.
//
// Threads:
//   main     Connect (which looks the host up and connects on the calling
//            thread, up to 5 s), Reconnect, Destroy, Update, the heartbeat (a
//            real-time timer line: once when connected, then every 60 s), the
//            success and failure actions (always in a later frame than the
//            attempt), the dispatcher and the "NetError" report;
//   connect  a reconnect's attempt: looks the host up and connects (up to
//            5 s), then hands the result to the main thread, so that the
//            frames go on meanwhile;
//   send     moves the queued frames to its own list and sends them whole;
//   receive  cuts the stream into messages (FrameReader) and queues them.
// The threads reach the main thread only through the engine's main-thread
// queue: the connect result, a request to reconnect, the "NetError" report.
// Two locks, never held together: the send queue's (SendMessage against the
// send thread) and the received queue's (receive thread against Update).
// Closing stops the threads cooperatively: a stop flag, a wake of the connect
// wait, a shutdown of the socket (which wakes a blocked send or receive), then
// a join; nothing touches a closed socket.
//
// A loss (a failed connection check, a bad magic, a body length below 0 or
// above 1 MiB, the peer closing) asks for one reconnect: close, then connect
// again with the host, port, actions and dispatcher of the last Connect. Each
// attempt runs the success or the failure action like a first connect. Three
// failed attempts in a row (the later ones 5 s of real time after the failure
// before them) give up: the connection is closed and the host message
// {"funName":"NetError","methodName":<script package>} goes to the host
// report (SetHostReport). Only a successful reconnect resets the count, so
// after a give-up the next loss gives up after one failed attempt.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/Tween.h"
#include "net/socket/SocketHost.h"
#include "net/socket/TcpMessage.h"

class SingleManager;

namespace TcpStream {
class Wake;
}

class SocketClient {
 public:
  using Action = std::function<void()>;
  using Dispatcher = std::function<void(const TcpMessage&)>;
  using MethodNameSource = std::function<std::string()>;
  using HostReport = std::function<void(const std::string& message)>;

  static constexpr int cPackageMaxLength = 1024;
  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kHeartbeatSeconds = 60;
  static constexpr float kReconnectDelaySeconds = 5.0f;
  static constexpr uint64_t kNoTimer = ~uint64_t{0};

  SocketClient();
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // The registry's instance, or null before the registry's first Init.
  static SocketClient* Singleton();

  // Stores the five values, closes an earlier connection, empties the queues
  // and connects, blocking the calling thread until the attempt is settled
  // (up to 5 s). True when connected. The success or the failure action is
  // queued to the main thread (a later frame). False with no action for a
  // host text that cannot be used, a port outside 0..65535 or a name that
  // cannot be looked up.
  bool Connect(const std::string& url, int port, Action success, Action failed, Dispatcher dispatcher);
  // Frames the message and queues it for the send thread. Any thread.
  void SendMessage(const TcpMessage& c2s);
  // Main thread, once per frame: while connected, hands every waiting message
  // to the dispatcher in arrival order ("Dispatcher tcp msg error!" for each
  // when there is none). The lock is not held while the dispatcher runs.
  void Update();
  // Closes and connects again with the stored values; counts the attempt.
  void Reconnect();
  // Closes the connection and empties every queue.
  void Destroy();

  // The script package's name for the "NetError" report; "" when unset.
  void SetMethodNameSource(MethodNameSource source) { mMethodNameSource = std::move(source); }
  // Where the "NetError" report goes (the launch layer hands it to the host
  // message dispatcher); unset, the report is logged as an error.
  void SetHostReport(HostReport report) { mHostReport = std::move(report); }

  // -1 not settled, 0 failed, 1 connected.
  int connected() const { return mConnected.load(); }
  int reconnectTime() const { return mReconnectTime; }
  const std::string& url() const { return mUrl; }
  int port() const { return mPort; }
  uint64_t heartTimerId() const { return mHeartTimerID; }
  // Messages received and not yet dispatched.
  size_t waitingMessages() const;

 private:
  friend class SingleManager;
  static void SetRegistryInstance(SocketClient* instance);

  enum class Outcome { Connected, Failed, TimedOut, Unresolved };

  // Empties the queues and connects to the stored values on this thread; true
  // when connected.
  bool ConnectNow();
  // Empties the queues and starts the connect thread for the stored values
  // (a reconnect, which leaves the frames running); false when they cannot be used.
  bool StartConnect();
  void EmptyQueues();
  // Empties the queues and checks the address; the host to reach, or none (logged).
  std::optional<SocketHost> BeginAttempt();
  void ConnectThread(int generation, SocketHost host, std::string url, int port);
  // actionsLater: the success or failure action is queued to the main thread
  // instead of run now.
  void OnConnectResult(int generation, Outcome outcome, int fd, bool actionsLater);
  void RunAction(const Action& action, bool later);
  void OnAttemptFailed();
  void ScheduleReconnect();
  void CancelScheduledReconnect();
  // Asked by a thread that found the connection of `generation` lost.
  void RequestReconnect(int generation);
  void SendThread(int generation);
  void ReciveThread(int generation);
  // Stops and joins every thread, closes the socket; the connection's generation ends.
  void CloseConnection();
  void StopThreads();
  void CallClientNetError();
  // Runs fn on the main thread while this client lives and its connection's
  // generation is still `generation` (any generation when it is negative).
  void PostToMain(int generation, std::function<void()> fn);

  std::string mUrl;
  int mPort = -1;
  int mSocket = -1;
  std::thread mConnectThread;
  std::thread mSendThread;
  std::thread mReciveThread;
  std::unique_ptr<TcpStream::Wake> mConnectWake;
  uint64_t mHeartTimerID = kNoTimer;
  std::atomic<int> mConnected{-1};
  int mReconnectTime = 0;
  // The attempt in progress comes from Reconnect.
  bool mReconnecting = false;
  engine::TweenHandle mReconnectCall;

  mutable std::mutex mAllPackagesLock;
  std::deque<TcpMessage> mAllPackages;
  std::vector<std::vector<uint8_t>> mSendList;
  std::mutex mTempSendListLock;
  std::condition_variable mSendWake;
  std::vector<std::vector<uint8_t>> mTempSendList;
  // The receive thread failed: the send thread checks the connection now.
  bool mCheckNow = false;

  Action ConnectSuccessAction;
  Action ConnectFailedAction;
  Dispatcher disPatcherAction;
  MethodNameSource mMethodNameSource;
  HostReport mHostReport;

  // Main thread: a connection's generation; every close starts a new one, so
  // results and requests of an earlier connection are ignored.
  int mGeneration = 0;
  std::atomic<bool> mStop{false};
  // Held by the posted calls: a call whose client has gone does nothing.
  std::shared_ptr<int> mLife = std::make_shared<int>(0);

  static std::atomic<SocketClient*> s_Registered;
};
