#pragma once
// The peer's socket server: the frames of the socket protocol on one listening
// port, one thread per connection.
//
// What it answers:
//   HEART_BEAT   nothing;
//   AUTH         an SCCommonMessage: 99999 for a known session token, else
//                10001 "登录已失效";
//   COMMAND      "echo": an SCCommonMessage 99999 whose data is the params as a
//                JSON object in their order; another command 40004;
//   a body that does not decode: 40002; any other id: nothing.
// A bad magic, or a body length below 0 or above 1 MiB, closes the connection.
// Push sends an SCPushMessage to every open connection. A connection's
// descriptor and thread end with the connection; the newest frames read are
// kept (a bounded journal) for assertions.
//
// Socket faults (Faults, matched by the message id as text):
//   when the peer sends a frame of that id:
//     badmagic[:n]     the frame's magic is n (0x12345678 unless given);
//     length:n         the header says n body bytes (the body is sent as it is);
//     unknown-id[:id]  a frame of that id (3 unless given) with a 4-byte body goes first;
//     partial:n        only the frame's first n bytes go out, then the connection closes;
//     close-after:n    the connection closes once it has sent n frames of that id;
//     split:n          the frame goes out in pieces of 1..n bytes (a fixed random sequence);
//   when the peer reads a frame of that id:
//     slow:ms          it waits that long before reading on (its peer's sends back up).

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "peer/Faults.h"
#include "peer/Sessions.h"

namespace peer {

class SocketServer {
 public:
  static constexpr size_t kDefaultJournal = 1000;
  // Connections waiting for their accept (a burst of clients at once).
  static constexpr int kListenBacklog = 1024;
  SocketServer(Sessions& sessions, Faults& faults, size_t journalCapacity = kDefaultJournal)
      : sessions_(sessions), faults_(faults), journalCapacity_(journalCapacity) {}
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  // Listens on host:port (0: a free port); gives the port. Throws std::runtime_error.
  int Start(const std::string& host, int port);
  void Stop();

  // An SCPushMessage with jsonStr to every open connection; gives how many got it.
  int Push(const std::string& jsonStr);

  // One frame the peer read (header and body whole).
  struct Received {
    int connection = 0;
    int32_t id = 0;
    std::string body;
  };
  // The newest frames read (at most the journal's capacity), oldest first.
  std::vector<Received> received() const;
  int ReceivedCount(int32_t id) const;
  void ClearReceived();
  int openConnections() const;

  // The frames the server answers a frame it read with (none for a heartbeat
  // or an unknown id), as (id, body).
  static std::vector<std::pair<int32_t, std::string>> AnswersTo(Sessions& sessions, int32_t id,
                                                                const std::string& body);
  int acceptedConnections() const { return accepted_.load(); }

 private:
  struct Connection {
    int id = 0;
    std::mutex fdGuard;  // fd: its shutdown by Stop against its close at the end
    int fd = -1;         // closed (and -1) once the connection's thread ends
    std::mutex write;    // one frame at a time; guards open
    bool open = true;
    bool shutDown = false;  // by a fault, by the end of the stream or by Stop
    int closeAfterLeft = -1;
    std::mt19937 splitter{12345};
  };

  void AcceptLoop();
  void Serve(std::shared_ptr<Connection> c);
  void Finish(const std::shared_ptr<Connection>& c);
  static void ShutdownFd(Connection& c);
  bool Send(Connection& c, int32_t id, const std::string& body);
  bool WriteAll(Connection& c, const std::string& bytes, size_t maxPiece);
  static void ShutdownLocked(Connection& c);
  // Sleeps up to ms, less when the server stops.
  void Wait(int ms);

  Sessions& sessions_;
  Faults& faults_;
  int listenFd_ = -1;
  std::thread acceptThread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  mutable std::mutex mutex_;  // connections_, received_
  std::condition_variable stopWake_;
  std::condition_variable allEnded_;
  int live_ = 0;  // connection threads still running
  std::vector<std::shared_ptr<Connection>> connections_;
  size_t journalCapacity_;
  std::deque<Received> received_;
};

}  // namespace peer
