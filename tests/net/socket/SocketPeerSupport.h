#pragma once
// Helpers of the socket client's tests against the peer: the client's threads
// seen from outside, a listener that never completes a connect, and messages.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/socket/TcpMessage.h"

// How many threads of this process carry one of the socket client's names.
inline int SocketClientThreads() {
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    n += name.rfind("sock-", 0) == 0 ? 1 : 0;
  }
  return n;
}

// Whether every thread of the socket client has gone. A joined thread may stay
// listed a moment longer: the kernel wakes the join before the thread has left
// (on a loaded machine it may wait there for the memory map's lock), so the list
// is read again until it is empty or five seconds have passed.
inline bool SocketClientThreadsGone() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (SocketClientThreads() > 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A loopback port whose accept queue is full (backlog 0 and one waiting
// connection): a further connect gets no answer until it gives up.
class StalledListener {
 public:
  StalledListener() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    listen(listen_, 0);
    socklen_t len = sizeof at;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&at), &len);
    port_ = ntohs(at.sin_port);
    filler_ = socket(AF_INET, SOCK_STREAM, 0);
    connect(filler_, reinterpret_cast<sockaddr*>(&at), sizeof at);
  }
  ~StalledListener() {
    close(filler_);
    close(listen_);
  }
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;
  int port() const { return port_; }

 private:
  int listen_ = -1;
  int filler_ = -1;
  int port_ = 0;
};

// A port with nothing listening on it.
inline int RefusedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at);
  socklen_t len = sizeof at;
  getsockname(s, reinterpret_cast<sockaddr*>(&at), &len);
  close(s);
  return ntohs(at.sin_port);
}

inline TcpMessage Command(const std::string& cmd, const std::vector<std::pair<std::string, std::string>>& params) {
  auto body = std::make_shared<CSCommandMessage>();
  body->set_cmd(cmd);
  for (const auto& [key, val] : params) {
    Param* p = body->add_param();
    p->set_key(key);
    p->set_val(val);
  }
  return TcpMessage(TcpMessage::MessageId::COMMAND, body);
}

inline TcpMessage Echo(const std::vector<std::pair<std::string, std::string>>& params) { return Command("echo", params); }

inline TcpMessage Auth(const std::string& token) {
  auto body = std::make_shared<CSAuthMessage>();
  body->set_token(token);
  body->set_platform(1);
  return TcpMessage(TcpMessage::MessageId::AUTH, body);
}

inline const SCCommonMessage* CommonOf(const TcpMessage& m) {
  return dynamic_cast<const SCCommonMessage*>(m.message.get());
}
