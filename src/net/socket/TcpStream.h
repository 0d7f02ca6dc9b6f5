#pragma once
// The blocking socket operations of the socket client, over POSIX sockets.
// Interrupted calls (EINTR) are repeated; sends never raise SIGPIPE.

#include <netinet/in.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace TcpStream {

enum class ConnectResult {
  Connected,  // fd is the connected socket (blocking mode)
  Refused,    // the connect failed (refused, unreachable, ...)
  TimedOut,   // not settled within the time
  Cancelled,  // the wake descriptor became readable
};

// Connects a new IPv4 stream socket to (address, port), waiting up to
// timeoutMs; a readable wakeFd ends the wait at once. fd is -1 unless Connected.
ConnectResult Connect(in_addr address, int port, int timeoutMs, int wakeFd, int& fd, int& error);

// Sends every byte. A would-block (EAGAIN/EWOULDBLOCK) waits until the socket
// takes more; stop ends the wait. False with the error code otherwise (0 when
// stopped).
bool SendAll(int fd, const uint8_t* bytes, size_t count, const std::atomic<bool>& stop, int& error);

// The connection check: a non-blocking peek. Bytes waiting or would-block:
// alive; 0 bytes (the peer closed) or another error: lost.
bool IsAlive(int fd);

// Names the calling thread (at most 15 characters show), for debuggers and tests.
void NameThread(const char* name);

// A descriptor that a poll sees readable once Signal ran (an eventfd).
class Wake {
 public:
  Wake();
  ~Wake();
  Wake(const Wake&) = delete;
  Wake& operator=(const Wake&) = delete;
  void Signal();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace TcpStream
