/*
 * Wraps the socket calls of a TCP client so that another thread can interrupt them. Connect waits
 * on a non-blocking socket together with a wake descriptor and hands back a blocking socket, which
 * the caller then owns and passes to SendAll and IsAlive. Wake supplies the descriptor that ends a
 * waiting Connect.
 */
#include "net/socket/TcpStream.h"

#include <fcntl.h>
#include <pthread.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace TcpStream {

namespace {

bool SetBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

}  // namespace

ConnectResult Connect(in_addr address, int port, int timeoutMs, int wakeFd, int& fd, int& error) {
  fd = -1;
  error = 0;
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    error = errno;
    return ConnectResult::Refused;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr = address;
  int rc = connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (rc != 0 && errno != EINPROGRESS && errno != EINTR) {
    error = errno;
    close(s);
    return ConnectResult::Refused;
  }
  if (rc != 0) {
    // An interrupted connect goes on in the background like one in progress, so both wait here.
    // The deadline is fixed once: with 5000 ms and an interruption after 2000, the next poll gets
    // about 3000.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        close(s);
        return ConnectResult::TimedOut;
      }
      pollfd fds[2] = {{s, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
      const int n = poll(fds, wakeFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        close(s);
        return ConnectResult::Refused;
      }
      // Tested before the socket, so a cancel wins when both are ready. The eventfd is not read,
      // so a signal sent before the poll still counts and stays set afterwards.
      if (wakeFd >= 0 && (fds[1].revents & POLLIN)) {
        close(s);
        return ConnectResult::Cancelled;
      }
      if (fds[0].revents) break;
    }
    socklen_t len = sizeof error;
    // A refused connect also ends the poll; SO_ERROR tells the two outcomes apart.
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    if (error != 0) {
      close(s);
      return ConnectResult::Refused;
    }
  }
  if (!SetBlocking(s, true)) {
    error = errno;
    close(s);
    return ConnectResult::Refused;
  }
  fd = s;
  return ConnectResult::Connected;
}

bool SendAll(int fd, const uint8_t* bytes, size_t count, const std::atomic<bool>& stop, int& error) {
  error = 0;
  size_t sent = 0;
  while (sent < count) {
    // Leaves error at 0, which tells a stop from a failed send. The flag is read only between
    // calls, so a blocked send has to be woken by other means.
    if (stop.load()) return false;
    const ssize_t n = send(fd, bytes + sent, count - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      // The 50 ms limit bounds how long a stop can go unnoticed here.
      poll(&p, 1, 50);
      continue;
    }
    error = n < 0 ? errno : EPIPE;
    return false;
  }
  return true;
}

bool IsAlive(int fd) {
  if (fd < 0) return false;
  for (;;) {
    uint8_t byte = 0;
    // MSG_PEEK leaves the byte for the real reader. A result of 0 means the peer has closed;
    // EAGAIN means open with nothing waiting.
    const ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

void NameThread(const char* name) { pthread_setname_np(pthread_self(), name); }

Wake::Wake() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Wake::~Wake() {
  if (fd_ >= 0) close(fd_);
}

void Wake::Signal() {
  if (fd_ < 0) return;
  const uint64_t one = 1;
  while (write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

}  // namespace TcpStream
