/*
 * Opens, runs and closes the connection. Connect makes its attempt on the calling thread and
 * Reconnect on a thread of its own; both end in OnConnectResult, which starts the send and receive
 * threads. Outgoing frames pass from SendMessage through mTempSendList to mSendList, incoming
 * messages from the receive thread through mAllPackages to Update. CloseConnection must come
 * before a new attempt, because it joins the threads that use the socket and starts the generation
 * against which posted calls are checked.
 */
#include "net/socket/SocketClient.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/LogUtils.h"
#include "core/TimerManager.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Engine.h"
#include "engine/scene/OutsideWork.h"
#include "net/socket/SocketFrame.h"
#include "net/socket/TcpStream.h"

std::atomic<SocketClient*> SocketClient::s_Registered{nullptr};

namespace {

// A connected socket on its way to the main thread: closed unless taken.
struct PendingSocket {
  int fd = -1;
  explicit PendingSocket(int f) : fd(f) {}
  ~PendingSocket() {
    if (fd >= 0) close(fd);
  }
  PendingSocket(const PendingSocket&) = delete;
  PendingSocket& operator=(const PendingSocket&) = delete;
  // Leaves -1 behind, so the destructor no longer closes the descriptor and the caller owns it.
  int Take() { return std::exchange(fd, -1); }
};

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Runs a copy: the callee may replace the stored action while it runs.
template <class F, class... Args>
void RunGuarded(const F& stored, Args&&... args) {
  F fn = stored;
  if (!fn) return;
  // An exception derived from std::exception ends here, so a failing dispatcher does not keep
  // Update from the next message.
  try {
    fn(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
  }
}

}  // namespace

SocketClient::SocketClient() = default;

SocketClient::~SocketClient() {
  // Only the threads and the socket: the timers and tweens may be gone at the
  // end of the process, and every posted call checks that this client lives.
  StopThreads();
  // Reset only after the join: PostToMain copies mLife on the worker threads too.
  mLife.reset();
  if (mSocket >= 0) close(mSocket);
}

// The acquire pairs with the release in SetRegistryInstance, so a thread that sees the pointer
// also sees what was written to the client before it was registered.
SocketClient* SocketClient::Singleton() { return s_Registered.load(std::memory_order_acquire); }

void SocketClient::SetRegistryInstance(SocketClient* instance) {
  s_Registered.store(instance, std::memory_order_release);
}

bool SocketClient::Connect(const std::string& url, int port, Action success, Action failed, Dispatcher dispatcher) {
  CancelScheduledReconnect();
  // The old threads are joined before the stored values change and before BeginAttempt clears
  // mSendList, which has no lock.
  CloseConnection();
  mReconnecting = false;
  mUrl = url;
  mPort = port;
  ConnectSuccessAction = std::move(success);
  ConnectFailedAction = std::move(failed);
  disPatcherAction = std::move(dispatcher);
  return ConnectNow();
}

std::optional<SocketHost> SocketClient::BeginAttempt() {
  EmptyQueues();
  std::optional<SocketHost> host = SocketHost::Parse(mUrl);
  // The port is checked as an int, before anything narrows it to 16 bits: 65536 is refused here
  // instead of wrapping to 0.
  if (!host || mPort < 0 || mPort > 65535) {
    LogUtils::LogError("SocketClient: cannot connect to " + mUrl + ":" + std::to_string(mPort));
    return std::nullopt;
  }
  mConnected = -1;
  mStop = false;
  return host;
}

bool SocketClient::ConnectNow() {
  std::optional<SocketHost> host = BeginAttempt();
  if (!host) return false;
  std::optional<in_addr> address = host->Resolve();
  if (!address) {
    // An unresolved name runs no action and leaves mConnected at -1; the call still goes through
    // OnConnectResult so that both kinds of attempt settle in one place.
    OnConnectResult(mGeneration, Outcome::Unresolved, -1, true);
    return false;
  }
  // No other thread may cancel this wait: Connect, Reconnect and Destroy all run on this one.
  TcpStream::Wake wake;
  int fd = -1;
  int error = 0;
  const TcpStream::ConnectResult result = TcpStream::Connect(*address, mPort, kConnectTimeoutMs, wake.fd(), fd, error);
  Outcome outcome = Outcome::Failed;
  if (result == TcpStream::ConnectResult::Connected) {
    outcome = Outcome::Connected;
  } else if (result == TcpStream::ConnectResult::TimedOut) {
    outcome = Outcome::TimedOut;
  } else if (result == TcpStream::ConnectResult::Refused) {
    LogUtils::LogException("SocketClient: connect to " + mUrl + ":" + std::to_string(mPort) + " failed: " + ErrorText(error));
  }
  OnConnectResult(mGeneration, outcome, fd, true);
  return outcome == Outcome::Connected;
}

void SocketClient::EmptyQueues() {
  // Needs no lock because the callers have joined the send thread, the only other user of this
  // list. The two locks below are taken one after the other, the first released by its block.
  mSendList.clear();
  {
    std::lock_guard lock(mTempSendListLock);
    mTempSendList.clear();
  }
  std::lock_guard lock(mAllPackagesLock);
  mAllPackages.clear();
}

bool SocketClient::StartConnect() {
  std::optional<SocketHost> host = BeginAttempt();
  if (!host) return false;
  // Made before the thread starts, since ConnectThread waits on its descriptor, and kept until
  // StopThreads has joined that thread.
  mConnectWake = std::make_unique<TcpStream::Wake>();
  // Open until the connect thread has handed its result over (or given up).
  mConnectThread = std::thread([this, generation = mGeneration, host = std::move(*host), url = mUrl, port = mPort,
                                work = engine::OutsideWork::Open()]() mutable {
    // The thread works on copies of the generation, host, url and port, so it reads none of those
    // members while the main thread may change them.
    ConnectThread(generation, std::move(host), std::move(url), port);
  });
  return true;
}

void SocketClient::ConnectThread(int generation, SocketHost host, std::string url, int port) {
  TcpStream::NameThread("sock-connect");
  std::optional<in_addr> address = host.Resolve();
  // The wake interrupts the connect wait but not the name lookup, so a stop made during the lookup
  // is noticed here.
  if (mStop) return;
  if (!address) {
    PostToMain(generation, [this, generation] { OnConnectResult(generation, Outcome::Unresolved, -1, false); });
    return;
  }
  int fd = -1;
  int error = 0;
  const TcpStream::ConnectResult result =
      TcpStream::Connect(*address, port, kConnectTimeoutMs, mConnectWake->fd(), fd, error);
  // Cancelled means that StopThreads signalled the wake; the closing side already knows, so
  // nothing is posted.
  if (result == TcpStream::ConnectResult::Cancelled) return;
  if (result == TcpStream::ConnectResult::Connected) {
    // std::function needs a copyable callable, hence the shared pointer. If the post is dropped
    // because the client has gone or the generation has changed, the last copy closes the socket.
    auto pending = std::make_shared<PendingSocket>(fd);
    PostToMain(generation, [this, generation, pending] {
      OnConnectResult(generation, Outcome::Connected, pending->Take(), false);
    });
    return;
  }
  if (result == TcpStream::ConnectResult::Refused)
    LogUtils::LogException("SocketClient: connect to " + url + ":" + std::to_string(port) +
                           " failed: " + ErrorText(error));
  const Outcome outcome = result == TcpStream::ConnectResult::TimedOut ? Outcome::TimedOut : Outcome::Failed;
  PostToMain(generation, [this, generation, outcome] { OnConnectResult(generation, outcome, -1, false); });
}

void SocketClient::OnConnectResult(int generation, Outcome outcome, int fd, bool actionsLater) {
  // A result from an ended generation has no owner, so its descriptor is closed here and the
  // current connection is left alone.
  if (generation != mGeneration) {
    if (fd >= 0) close(fd);
    return;
  }
  // The connect thread has posted its result as its last step, so this join is short; it also
  // leaves mConnectThread free for the next attempt.
  if (mConnectThread.joinable()) mConnectThread.join();
  if (outcome == Outcome::Connected) {
    // Set before the two threads start, because both read mSocket without a lock.
    mSocket = fd;
    mConnected = 1;
    mSendThread = std::thread(&SocketClient::SendThread, this, mGeneration);
    mReciveThread = std::thread(&SocketClient::ReciveThread, this, mGeneration);
    std::weak_ptr<int> life = mLife;
    mHeartTimerID = TimerManager::RegisterPermanent(
        kHeartbeatSeconds,
        [this, life] {
          if (life.lock()) SendMessage(TcpMessage(TcpMessage::MessageId::HEART_BEAT, nullptr));
        },
        true);
    if (mReconnecting) {
      mReconnecting = false;
      mReconnectTime = 0;
    }
    RunAction(ConnectSuccessAction, actionsLater);
    return;
  }
  if (outcome == Outcome::TimedOut) {
    // Closing raises mGeneration, which is why the current generation is read only after this
    // branch.
    CloseConnection();
  } else if (outcome == Outcome::Failed) {
    mConnected = 0;
  }
  const int current = mGeneration;
  if (outcome != Outcome::Unresolved) RunAction(ConnectFailedAction, actionsLater);
  // The action may have closed the client or connected again.
  if (current == mGeneration && mReconnecting) OnAttemptFailed();
}

void SocketClient::RunAction(const Action& action, bool later) {
  if (!later) {
    RunGuarded(action);
    return;
  }
  // The action of this attempt, in a later frame, even when the client has
  // connected again or closed by then.
  PostToMain(-1, [action] { RunGuarded(action); });
}

void SocketClient::OnAttemptFailed() {
  mReconnecting = false;
  // Reconnect counts before it tries: failures with the count at 1 and 2 schedule another attempt,
  // and the failure at 3 gives up.
  if (mReconnectTime > 2) {
    CloseConnection();
    CallClientNetError();
  } else {
    ScheduleReconnect();
  }
}

void SocketClient::ScheduleReconnect() {
  CancelScheduledReconnect();
  std::weak_ptr<int> life = mLife;
  // A Connect, Reconnect or Destroy during the delay raises mGeneration, so a delayed call that
  // still fires does nothing.
  const int generation = mGeneration;
  mReconnectCall = engine::Tweens::DelayedCall(
      kReconnectDelaySeconds,
      [this, life, generation] {
        if (life.lock() && generation == mGeneration) Reconnect();
      },
      true);
}

void SocketClient::CancelScheduledReconnect() {
  if (mReconnectCall) mReconnectCall.Kill();
  mReconnectCall = engine::TweenHandle();
}

void SocketClient::Reconnect() {
  CancelScheduledReconnect();
  CloseConnection();
  mReconnectTime += 1;
  mReconnecting = true;
  // Stored values that cannot be used start no thread and post no result, so the failure is
  // counted here directly.
  if (!StartConnect()) OnAttemptFailed();
}

void SocketClient::RequestReconnect(int generation) {
  // Closing joins the send and receive threads, and a thread cannot join itself, so the work moves
  // to the main thread.
  PostToMain(generation, [this] {
    // One request per connection: the first one closes it, which ends the generation.
    Reconnect();
  });
}

void SocketClient::Destroy() {
  CancelScheduledReconnect();
  CloseConnection();
  mReconnecting = false;
  EmptyQueues();
}

void SocketClient::SendMessage(const TcpMessage& c2s) {
  // Encoding is done before the lock is taken, so a large message does not hold up the send
  // thread.
  std::optional<std::vector<uint8_t>> frame = SocketFrame::Build(c2s);
  if (!frame) {
    LogUtils::LogError("SocketClient: the message cannot be framed: " + TcpMessage::IdName(c2s.messageId));
    return;
  }
  {
    std::lock_guard lock(mTempSendListLock);
    mTempSendList.push_back(std::move(*frame));
  }
  mSendWake.notify_one();
}

void SocketClient::Update() {
  if (mConnected.load() != 1) return;
  std::deque<TcpMessage> batch;
  {
    std::lock_guard lock(mAllPackagesLock);
    // The swap empties the shared queue in one short step. Messages that arrive during dispatch
    // wait for the next Update, and a dispatcher that clears mAllPackages does not disturb this
    // loop.
    batch.swap(mAllPackages);
  }
  const int generation = mGeneration;
  for (const TcpMessage& message : batch) {
    // A dispatcher that closed or reconnected the client drops the rest, as closing empties the queue.
    if (generation != mGeneration) return;
    if (!disPatcherAction) {
      LogUtils::LogError("Dispatcher tcp msg error!");
      continue;
    }
    RunGuarded(disPatcherAction, message);
  }
}

size_t SocketClient::waitingMessages() const {
  std::lock_guard lock(mAllPackagesLock);
  return mAllPackages.size();
}

void SocketClient::SendThread(int generation) {
  TcpStream::NameThread("sock-send");
  bool lost = false;
  while (!mStop) {
    // While this thread runs, it alone touches mSendList, so a slow send blocks no caller of
    // SendMessage.
    if (!mSendList.empty()) {
      if (!TcpStream::IsAlive(mSocket)) {
        lost = true;
        break;
      }
      const std::vector<uint8_t>& frame = mSendList.front();
      int error = 0;
      if (!TcpStream::SendAll(mSocket, frame.data(), frame.size(), mStop, error) && !mStop) {
        LogUtils::LogError(std::string("SocketClient: send failed: ") + ErrorText(error));
        PostToMain(generation, [this] { CallClientNetError(); });
      }
      mSendList.erase(mSendList.begin());
      continue;
    }
    std::unique_lock lock(mTempSendListLock);
    // The predicate covers all three reasons to wake; after 50 ms without one, the loop simply
    // tests mStop again.
    mSendWake.wait_for(lock, std::chrono::milliseconds(50),
                       [this] { return mStop || mCheckNow || !mTempSendList.empty(); });
    if (mStop) break;
    if (!mTempSendList.empty()) {
      for (auto& frame : mTempSendList) mSendList.push_back(std::move(frame));
      mTempSendList.clear();
      continue;
    }
    // Reached only with nothing to send; queued frames get the same connection check before each
    // send.
    if (mCheckNow) {
      mCheckNow = false;
      lock.unlock();
      if (!TcpStream::IsAlive(mSocket)) {
        lost = true;
        break;
      }
    }
  }
  if (lost && !mStop) RequestReconnect(generation);
}

void SocketClient::ReciveThread(int generation) {
  TcpStream::NameThread("sock-receive");
  FrameReader reader;
  uint8_t buffer[cPackageMaxLength];
  bool lost = false;
  while (!mStop && !lost) {
    // One read may hold part of a frame or several. A 3000-byte frame needs at least three reads
    // of up to 1024 bytes, and Next answers NeedMore until the last part is in.
    const ssize_t n = recv(mSocket, buffer, sizeof buffer, 0);
    if (n == 0) {
      lost = true;  // the peer closed the stream
      break;
    }
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      // A read error ends the reading; the send thread checks the connection now.
      if (!mStop) {
        // mCheckNow is a plain bool, so this lock guards it; the send thread tests it under the
        // same lock.
        std::lock_guard lock(mTempSendListLock);
        mCheckNow = true;
      }
      mSendWake.notify_one();
      return;
    }
    reader.Append(buffer, static_cast<size_t>(n));
    for (;;) {
      std::unique_ptr<TcpMessage> message;
      const FrameReader::Result result = reader.Next(message);
      if (result == FrameReader::Result::NeedMore) break;
      if (result == FrameReader::Result::Lost) {
        lost = true;
        break;
      }
      if (result == FrameReader::Result::Message) {
        std::lock_guard lock(mAllPackagesLock);
        mAllPackages.push_back(std::move(*message));
      }
    }
  }
  // The shutdown in StopThreads also makes recv return 0, but mStop is set before it, so a
  // deliberate close asks for no reconnect.
  if (lost && !mStop) RequestReconnect(generation);
}

void SocketClient::StopThreads() {
  // The flag comes first, so a thread woken by any of the following steps finds it set and leaves
  // its loop.
  mStop = true;
  if (mConnectWake) mConnectWake->Signal();
  if (mSocket >= 0) shutdown(mSocket, SHUT_RDWR);
  {
    // Under the lock, so the send thread cannot miss the wake between its test and its wait.
    std::lock_guard lock(mTempSendListLock);
  }
  mSendWake.notify_all();
  if (mConnectThread.joinable()) mConnectThread.join();
  if (mSendThread.joinable()) mSendThread.join();
  if (mReciveThread.joinable()) mReciveThread.join();
  mConnectWake.reset();
  mCheckNow = false;
}

void SocketClient::CloseConnection() {
  if (mHeartTimerID != kNoTimer) {
    TimerManager::UnRegister(mHeartTimerID);
    mHeartTimerID = kNoTimer;
  }
  StopThreads();
  // The descriptor is closed only after the join; otherwise the system could reuse its number
  // while a thread still reads or sends on it.
  if (mSocket >= 0) {
    close(mSocket);
    mSocket = -1;
  }
  mConnected = -1;
  // Cleared only once the threads are joined, or a running one could miss the stop.
  mStop = false;
  ++mGeneration;
}

void SocketClient::CallClientNetError() {
  nlohmann::ordered_json report = nlohmann::ordered_json::object();
  report["funName"] = "NetError";
  report["methodName"] = mMethodNameSource ? mMethodNameSource() : std::string();
  // With the replace handler, invalid UTF-8 in the name becomes a replacement character; the
  // default handler would throw.
  const std::string text = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (mHostReport) {
    mHostReport(text);
  } else {
    LogUtils::LogError("SocketClient: no host report for " + text);
  }
}

void SocketClient::PostToMain(int generation, std::function<void()> fn) {
  std::weak_ptr<int> life = mLife;
  engine::Engine::PostToCurrent([this, life, generation, fn = std::move(fn)] {
    if (!life.lock()) return;
    // Tested when the call runs, not when it is posted, because mGeneration belongs to the main
    // thread and may change in between.
    if (generation >= 0 && generation != mGeneration) return;
    fn();
  });
}
