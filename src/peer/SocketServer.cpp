/*
 * Accepts socket clients, answers their frames and pushes messages, bending the outgoing bytes
 * where a fault asks for it. Start launches one accept thread, which gives each connection a
 * detached thread in Serve; Stop ends the accepting first and then waits until live_ is 0. mutex_
 * guards the connection list and the journal, write guards a connection's sending and its flags,
 * and fdGuard keeps a shutdown off a closed descriptor. mutex_ may be held while taking one of the
 * other two, not the reverse.
 */
#include "peer/SocketServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "peer/Api.h"
#include "peer/SocketWire.h"

namespace peer {

namespace {

constexpr int kUnknownCommand = 40004;

// Reads exactly n bytes; false at the end of the stream or on an error.
bool ReadExact(int fd, unsigned char* out, size_t n) {
  // TCP may deliver a frame in pieces, so recv is repeated until n bytes are there; 0 from recv is
  // the other side's end.
  size_t got = 0;
  while (got < n) {
    const ssize_t r = recv(fd, out + got, n - got, 0);
    if (r > 0) {
      got += static_cast<size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    return false;
  }
  return true;
}

// The fallback serves an empty argument alone; text that is no number gives 0.
int ArgInt(const Fault& f, int fallback) { return f.arg.empty() ? fallback : std::atoi(f.arg.c_str()); }

}  // namespace

SocketServer::~SocketServer() { Stop(); }

int SocketServer::Start(const std::string& host, int port) {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("socket server: no socket");
  const int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &at.sin_addr) != 1 ||
      bind(listenFd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || listen(listenFd_, kListenBacklog) != 0) {
    close(listenFd_);
    listenFd_ = -1;
    throw std::runtime_error("socket server: cannot listen on " + host + ":" + std::to_string(port));
  }
  socklen_t len = sizeof at;
  // Port 0 lets the system choose, and this reads back which port it was.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&at), &len);
  stopping_ = false;
  acceptThread_ = std::thread(&SocketServer::AcceptLoop, this);
  return ntohs(at.sin_port);
}

void SocketServer::Stop() {
  if (listenFd_ < 0) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that a Wait between its check and its sleep cannot miss the wake.
    stopping_ = true;
  }
  stopWake_.notify_all();
  shutdown(listenFd_, SHUT_RDWR);  // wakes the accept
  if (acceptThread_.joinable()) acceptThread_.join();
  close(listenFd_);
  listenFd_ = -1;
  std::unique_lock lock(mutex_);
  // Without the write lock: a sender blocked in a full socket holds it, and the
  // shutdown is what wakes it.
  for (auto& c : connections_) ShutdownFd(*c);
  // Waiting releases mutex_, which the connection threads need in Finish to lower live_.
  allEnded_.wait(lock, [this] { return live_ == 0; });
}

void SocketServer::AcceptLoop() {
  int next = 0;
  while (!stopping_) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (stopping_) return;  // the listening socket was shut down
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors or memory (EMFILE, ENFILE, ENOBUFS, ENOMEM) or a
      // passing network error: the port stays open, accepting again shortly.
      Wait(errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM ? 50 : 10);
      continue;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto c = std::make_shared<Connection>();
    c->id = ++next;
    c->fd = fd;
    // Held until the connection is listed: the new thread first stops at the same mutex, so it
    // cannot lower live_ before it was counted.
    std::lock_guard lock(mutex_);
    if (stopping_) {
      close(fd);
      return;
    }
    try {
      std::thread(&SocketServer::Serve, this, c).detach();
    } catch (const std::system_error&) {
      close(fd);  // no thread to spare: this connection is refused, the next may be taken
      continue;
    }
    accepted_++;
    live_++;
    connections_.push_back(c);
  }
}

void SocketServer::Serve(std::shared_ptr<Connection> c) {
  {
    // The accept loop adds the connection once its thread runs; wait for it
    // so Finish always finds it.
    std::lock_guard lock(mutex_);
  }
  auto readExact = [&c](unsigned char* out, size_t n) {
    {
      std::lock_guard lock(c->write);
      // Bytes that arrived before a fault's shutdown may still be readable; this keeps them from
      // being handled as frames.
      if (c->shutDown) return false;
    }
    return ReadExact(c->fd, out, n);
  };
  wire::ReadFrames(readExact, [&](int32_t id, std::string body) {
    {
      std::lock_guard lock(mutex_);
      // Recorded before the slow fault and the answer, so a test can see the frame while its
      // answer is still held back.
      if (journalCapacity_ > 0) {
        while (received_.size() >= journalCapacity_) received_.pop_front();
        received_.push_back({c->id, id, body});
      }
    }
    if (auto slow = faults_.Take(std::to_string(id), {"slow"})) Wait(ArgInt(*slow, 1000));
    for (auto& [answerId, answer] : AnswersTo(sessions_, id, body)) Send(*c, answerId, answer);
    return true;
  });
  Finish(c);
}

void SocketServer::Finish(const std::shared_ptr<Connection>& c) {
  ShutdownFd(*c);  // the peer sees the end, and a sender blocked on the socket wakes
  {
    // The order matters: with open false no later Send uses the descriptor, so it can be closed,
    // and the -1 keeps ShutdownFd off another socket that was given the same number.
    std::lock_guard lock(c->write);
    ShutdownLocked(*c);
    c->open = false;
  }
  {
    std::lock_guard guard(c->fdGuard);
    close(c->fd);
    c->fd = -1;
  }
  std::lock_guard lock(mutex_);
  connections_.erase(std::remove(connections_.begin(), connections_.end(), c), connections_.end());
  --live_;
  allEnded_.notify_all();  // under the lock: Stop may return, and this object end, once it is released
}

void SocketServer::ShutdownFd(Connection& c) {
  std::lock_guard guard(c.fdGuard);
  if (c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
}

std::vector<std::pair<int32_t, std::string>> SocketServer::AnswersTo(Sessions& sessions, int32_t id,
                                                                     const std::string& body) {
  auto common = [](uint32_t code, const std::string& msg, const std::string& data) {
    return std::vector<std::pair<int32_t, std::string>>{{wire::kCommon, wire::EncodeCommon(code, msg, data)}};
  };
  if (id == wire::kAuth) {
    std::optional<wire::Auth> auth = wire::DecodeAuth(body);
    if (!auth) return common(kBadField, "消息无法解析", "");
    if (sessions.AccountOf(auth->token)) return common(kSuccess, "", "");
    return common(kNotLoggedIn, "登录已失效", "");
  }
  if (id == wire::kCommand) {
    std::optional<wire::Command> command = wire::DecodeCommand(body);
    if (!command) return common(kBadField, "消息无法解析", "");
    if (command->cmd != "echo") return common(kUnknownCommand, "unknown command " + command->cmd, "");
    Json params = Json::object();
    for (const auto& [key, val] : command->params) params[key] = val;
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
    return common(kSuccess, "", params.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
  }
  return {};
}

int SocketServer::Push(const std::string& jsonStr) {
  std::vector<std::shared_ptr<Connection>> connections;
  {
    std::lock_guard lock(mutex_);
    // Copied so that the sends run without mutex_: one can block on a full socket while other
    // threads need the mutex. The shared pointers keep a connection that ends meanwhile alive, and
    // its Send then gives false.
    connections = connections_;
  }
  int sent = 0;
  const std::string body = wire::EncodePush(jsonStr);
  for (auto& c : connections) sent += Send(*c, wire::kPush, body) ? 1 : 0;
  return sent;
}

bool SocketServer::Send(Connection& c, int32_t id, const std::string& body) {
  std::lock_guard lock(c.write);
  // A connection a fault has shut down takes no further frame (nor fault).
  if (!c.open || c.shutDown) return false;
  const std::string match = std::to_string(id);
  std::string out;
  // Each kind is taken by itself, so several can shape one send. They match on the id of the
  // outgoing frame; this one puts an extra frame ahead of it.
  if (auto f = faults_.Take(match, {"unknown-id"})) out += wire::Frame(ArgInt(*f, 3), std::string(4, '\0'));
  int32_t magic = wire::kMagic;
  auto length = static_cast<int32_t>(body.size());
  if (auto f = faults_.Take(match, {"badmagic"})) magic = f->arg.empty() ? 0x12345678 : ArgInt(*f, 0);
  if (auto f = faults_.Take(match, {"length"})) length = static_cast<int32_t>(std::strtol(f->arg.c_str(), nullptr, 10));
  out += wire::Frame(magic, id, length, body);
  size_t piece = out.size();
  if (auto f = faults_.Take(match, {"split"})) piece = static_cast<size_t>(std::max(1, ArgInt(*f, 7)));
  if (auto f = faults_.Take(match, {"partial"})) {
    // Counts from the start of out, an extra frame included. Without an argument it is 0 bytes, so
    // the connection is cut with nothing sent.
    out.resize(std::min(out.size(), static_cast<size_t>(std::max(0, ArgInt(*f, 0)))));
    WriteAll(c, out, piece);
    ShutdownLocked(c);
    return false;
  }
  // The frame that takes the fault counts too: with 2, this send lowers the count to 1, and the
  // next one to 0 and shuts down after writing. With 0 this frame is not written at all.
  if (c.closeAfterLeft < 0)
    if (auto f = faults_.Take(match, {"close-after"})) c.closeAfterLeft = std::max(0, ArgInt(*f, 0));
  if (c.closeAfterLeft == 0) {
    ShutdownLocked(c);
    return false;
  }
  const bool ok = WriteAll(c, out, piece);
  if (c.closeAfterLeft > 0 && --c.closeAfterLeft == 0) ShutdownLocked(c);
  return ok;
}

bool SocketServer::WriteAll(Connection& c, const std::string& bytes, size_t maxPiece) {
  std::uniform_int_distribution<size_t> pieces(1, std::max<size_t>(1, maxPiece));
  size_t sent = 0;
  while (sent < bytes.size()) {
    // Without a split the whole rest goes into one send; with 7, each piece is 1 to 7 bytes at
    // random. MSG_NOSIGNAL makes a closed connection an error instead of a SIGPIPE, which by
    // default ends the process.
    const size_t want = std::min(bytes.size() - sent, maxPiece >= bytes.size() ? bytes.size() : pieces(c.splitter));
    const ssize_t n = send(c.fd, bytes.data() + sent, want, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
  return true;
}

void SocketServer::ShutdownLocked(Connection& c) {
  if (!c.open || c.shutDown) return;
  shutdown(c.fd, SHUT_RDWR);
  c.shutDown = true;
}

// Takes mutex_, so the caller must not hold it. Stop cuts the wait short.
void SocketServer::Wait(int ms) {
  std::unique_lock lock(mutex_);
  stopWake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

std::vector<SocketServer::Received> SocketServer::received() const {
  std::lock_guard lock(mutex_);
  return {received_.begin(), received_.end()};
}

int SocketServer::ReceivedCount(int32_t id) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(received_.begin(), received_.end(), [&](const Received& r) { return r.id == id; }));
}

void SocketServer::ClearReceived() {
  std::lock_guard lock(mutex_);
  received_.clear();
}

int SocketServer::openConnections() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& c : connections_) {
    std::lock_guard w(c->write);
    // A connection cut by a fault still counts until its thread reaches Finish, which clears open.
    n += c->open ? 1 : 0;
  }
  return n;
}

}  // namespace peer
