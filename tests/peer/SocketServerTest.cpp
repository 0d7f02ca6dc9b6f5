// The peer's socket server on its own, through a plain socket: its answers,
// the stream faults it injects, and the connections it closes.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peer/Peer.h"
#include "peer/SocketWire.h"

namespace peer {
namespace {

// One connection to the peer; reads give up after 10 s.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    timeval t{10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  }
  ~RawClient() { close(fd_); }
  bool connected() const { return connected_; }

  // Whether all the bytes were sent (a connection the server dropped is not an error here).
  bool TryWrite(const std::string& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  void Write(const std::string& bytes) { ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
  // n bytes, or fewer when the stream ends first.
  std::string Read(size_t n) {
    std::string out;
    char buf[4096];
    while (out.size() < n) {
      const ssize_t r = recv(fd_, buf, std::min(sizeof buf, n - out.size()), 0);
      if (r <= 0) break;
      out.append(buf, static_cast<size_t>(r));
    }
    return out;
  }
  // The rest of the stream up to its end.
  std::string ReadToEnd() { return Read(~size_t{0} >> 1); }
  // One whole frame: (id, body); id -1 when the stream ended.
  std::pair<int32_t, std::string> ReadFrame() {
    const std::string header = Read(wire::kHeaderLength);
    if (header.size() < static_cast<size_t>(wire::kHeaderLength)) return {-1, ""};
    const auto* h = reinterpret_cast<const unsigned char*>(header.data());
    return {wire::ReadInt(h + 4), Read(static_cast<size_t>(wire::ReadInt(h + 8)))};
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

std::string CommandBody(const std::string& cmd, const std::vector<std::pair<std::string, std::string>>& params) {
  // Written by hand: field 1 the command, then one field 2 (key 1, val 2) per param.
  auto text = [](int field, const std::string& s) {
    return std::string(1, static_cast<char>(field << 3 | 2)) + static_cast<char>(s.size()) + s;
  };
  std::string body = text(1, cmd);
  for (const auto& [k, v] : params) body += text(2, text(1, k) + text(2, v));
  return body;
}

std::string AuthBody(const std::string& token) { return std::string("\x08\x01", 2) + static_cast<char>(2 << 3 | 2) + static_cast<char>(token.size()) + token; }

std::string CommonBody(uint32_t code, const std::string& msg, const std::string& data) { return wire::EncodeCommon(code, msg, data); }

// The descriptors this process holds.
size_t OpenDescriptors() {
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/fd"); it != std::filesystem::directory_iterator(); ++it)
    ++n;
  return n;
}

// An echo is answered on a fresh connection (false when it was refused, reset or not answered).
bool EchoAnswered(int port) {
  RawClient c(port);
  if (!c.connected() || !c.TryWrite(wire::Frame(wire::kCommand, CommandBody("echo", {})))) return false;
  return c.ReadFrame().first == wire::kCommon;
}

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

class SocketServerTest : public ::testing::Test {
 protected:
  void SetUp() override { p.Start(); }
  Peer p;
};

TEST_F(SocketServerTest, AnswersAuthByTokenEchoesCommandsAndIgnoresHeartbeats) {
  RawClient c(p.socketPort());
  ASSERT_TRUE(c.connected());
  const std::string token = p.sessions().IssueVisitor();
  c.Write(wire::Frame(wire::kHeartBeat, ""));
  c.Write(wire::Frame(wire::kAuth, AuthBody(token)));
  c.Write(wire::Frame(wire::kAuth, AuthBody("unknown")));
  c.Write(wire::Frame(wire::kCommand, CommandBody("echo", {{"k", "v"}, {"a", "b"}})));
  c.Write(wire::Frame(wire::kCommand, CommandBody("dance", {})));
  c.Write(wire::Frame(wire::kCommand, "\x0a\x05" "ab"));  // a text cut short
  const std::vector<std::string> expected = {
      CommonBody(99999, "", ""), CommonBody(10001, "登录已失效", ""), CommonBody(99999, "", R"({"k":"v","a":"b"})"),
      CommonBody(40004, "unknown command dance", ""), CommonBody(40002, "消息无法解析", "")};
  for (const std::string& body : expected) EXPECT_EQ(c.ReadFrame(), std::make_pair(int32_t{wire::kCommon}, body));
  ASSERT_EQ(p.socket()->ReceivedCount(wire::kHeartBeat), 1);
  EXPECT_EQ(p.socket()->received().front().body, "");
}

TEST_F(SocketServerTest, SendFaultsChangeTheFramesAsSaid) {
  const std::string echo = wire::Frame(wire::kCommand, CommandBody("echo", {{"n", "1"}}));
  const std::string answer = wire::Frame(wire::kCommon, CommonBody(99999, "", R"({"n":"1"})"));
  std::string badMagic = answer;
  badMagic.replace(0, 4, "\x12\x34\x56\x78");
  std::string minusOne = answer;
  minusOne.replace(8, 4, "\xff\xff\xff\xff");
  struct Case {
    Fault fault;
    std::string stream;  // what the client reads up to the end (two echoes sent)
  };
  const std::vector<Case> cases = {
      {{"5", "badmagic", "", 1}, badMagic + answer},
      {{"5", "length", "-1", 1}, minusOne + answer},
      {{"5", "unknown-id", "", 1}, wire::Frame(3, std::string(4, '\0')) + answer + answer},
      {{"5", "split", "3", 0}, answer + answer},
      {{"5", "partial", "5", 1}, answer.substr(0, 5)},
      {{"5", "close-after", "1", 1}, answer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault.kind);
    p.faults().Clear();
    p.faults().Add(c.fault);
    RawClient client(p.socketPort());
    client.Write(echo + echo);
    EXPECT_EQ(client.Read(c.stream.size()), c.stream);
    if (c.fault.kind == "partial" || c.fault.kind == "close-after") {
      EXPECT_EQ(client.ReadToEnd(), "");
    }
  }
}

TEST_F(SocketServerTest, ABadMagicOrAnAbsurdBodyLengthClosesTheConnection) {
  for (const auto& [magic, length] : std::vector<std::pair<int32_t, int32_t>>{
           {0x12345678, 0}, {wire::kMagic, -1}, {wire::kMagic, wire::kMaxBodyLength + 1}, {wire::kMagic, 0x7fffffff}}) {
    SCOPED_TRACE(std::to_string(magic) + " " + std::to_string(length));
    RawClient c(p.socketPort());
    c.Write(wire::Frame(magic, wire::kCommand, length, ""));
    EXPECT_EQ(c.ReadToEnd(), "");
  }
  RawClient atLimit(p.socketPort());
  atLimit.Write(wire::Frame(wire::kCommand, CommandBody("echo", {}) + std::string(wire::kMaxBodyLength - 6, '\0')));
  // Read whole (zero bytes are no field, so it does not decode), and the connection stays.
  EXPECT_EQ(atLimit.ReadFrame(), std::make_pair(int32_t{wire::kCommon}, CommonBody(40002, "消息无法解析", "")));
}

TEST_F(SocketServerTest, APushReachesEveryOpenConnection) {
  RawClient a(p.socketPort());
  RawClient b(p.socketPort());
  // Once an echo is answered, the connection is among the served ones.
  for (RawClient* c : {&a, &b}) {
    c->Write(wire::Frame(wire::kCommand, CommandBody("echo", {})));
    ASSERT_EQ(c->ReadFrame().first, wire::kCommon);
  }
  EXPECT_EQ(p.Push(R"({"x":1})"), 2);
  for (RawClient* c : {&a, &b}) EXPECT_EQ(c->ReadFrame(), std::make_pair(int32_t{wire::kPush}, wire::EncodePush(R"({"x":1})")));
}

TEST_F(SocketServerTest, ClosedConnectionsGiveBackTheirDescriptors) {
  ASSERT_TRUE(EchoAnswered(p.socketPort()));
  ASSERT_TRUE(WaitFor([&] { return p.socket()->openConnections() == 0; }));
  const size_t before = OpenDescriptors();
  for (int round = 0; round < 15; ++round) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 100; ++i) clients.push_back(std::make_unique<RawClient>(p.socketPort()));
  }
  ASSERT_TRUE(WaitFor([&] { return p.socket()->acceptedConnections() >= 1501 && p.socket()->openConnections() == 0; }));
  const size_t after = OpenDescriptors();
  std::printf("descriptors: %zu before 1,500 connections, %zu after\n", before, after);
  EXPECT_LE(after, before + 5);
  EXPECT_TRUE(EchoAnswered(p.socketPort()));
}

TEST_F(SocketServerTest, RunningOutOfDescriptorsLeavesThePortAnswering) {
#if defined(__SANITIZE_ADDRESS__)
  // The server shares this process's descriptors with the sanitizer runtime,
  // which needs one for its checks of a new thread (and to read its
  // suppressions): at the limit those checks fail on their own and end the run.
  GTEST_SKIP() << "runs in builds without the sanitizers";
#endif
  ASSERT_TRUE(EchoAnswered(p.socketPort()));
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  {
    rlimit low = old;
    low.rlim_cur = OpenDescriptors() + 16;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<std::unique_ptr<RawClient>> clients;
    // The client's own sockets use up the limit; the server's accepts then fail.
    for (int i = 0; i < 64; ++i) clients.push_back(std::make_unique<RawClient>(p.socketPort()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    clients.clear();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
  }
  // The connections refused meanwhile may still be closing: the port answers again within moments.
  EXPECT_TRUE(WaitFor([&] { return EchoAnswered(p.socketPort()); }));
}

TEST(SocketJournal, KeepsOnlyTheNewestFrames) {
  PeerOptions options;
  options.journalCapacity = 3;
  Peer p(options);
  p.Start();
  RawClient c(p.socketPort());
  for (int i = 0; i < 5; ++i) {
    c.Write(wire::Frame(wire::kCommand, CommandBody("echo", {{"n", std::to_string(i)}})));
    ASSERT_EQ(c.ReadFrame().first, wire::kCommon);
  }
  const auto frames = p.socket()->received();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames.front().body, CommandBody("echo", {{"n", "2"}}));
}

}  // namespace
}  // namespace peer
