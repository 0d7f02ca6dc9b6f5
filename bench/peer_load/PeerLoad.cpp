// The test peer under load, on loopback only, against the mirvex-peer program:
//
//   peer_load [--short] [--clients N] [--writes N] [--kills N] [--flood N]
//
// 1. load:  N clients at once log in, read their progress, write level
//           results, upload a cover and read their numbers;
// 2. kills: clients write level results while the peer is killed (SIGKILL);
//           after each restart every acknowledged write must be there and the
//           database must pass its integrity check;
// 3. flood: connections opened and closed on the socket port, then an echo.
//
// It prints requests a second, the 50th and 99th percentile of the answer
// times and the peer's descriptors before and after each phase. Timings are
// reported, never judged: it fails (exit 1) only for a lost acknowledged
// write, a failed integrity check, a peer that stops answering or descriptors
// that stay open. --short is the form the test suite runs.

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "peer/AccountStore.h"
#include "peer/Peer.h"
#include "peer/SocketWire.h"
#include "BuildPaths.h"

namespace {

using Clock = std::chrono::steady_clock;
using peer::Json;

// Builds a database, runs a peer process on it and puts it through the three phases in turn, each
// returning whether it held. Prepare fills the file through a peer inside this program, which is
// gone before PeerProcess starts the separate one on the same file. Worker threads from RunClients
// each use their own Client or raw sockets and share one Timings per phase. KillPhase replaces the
// process after each kill, so the caller's pointer refers to a new peer, with ports of its own,
// when the flood begins.
struct Settings {
  int clients = 32;
  int writes = 40;  // level results a client writes in the load phase
  int kills = 5;
  int flood = 3000;
};

// One mirvex-peer process on a database file.
class PeerProcess {
 public:
  // Starts the program with its standard output on a pipe and waits up to 120 seconds for one line
  // of JSON naming its ports. Once the constructor returns, the ports are known; otherwise it
  // throws.
  explicit PeerProcess(const std::string& db) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      execl(MIRVEX_PEER_EXE, MIRVEX_PEER_EXE, "--db", db.c_str(), "--journal", "100", static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit leaves without running the parent's exit handlers in
      // the copied process.
      _exit(127);
    }
    // The parent must drop its copy of the write end, or read would never report the end of the
    // pipe when the child dies early.
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
      // Waking at least once a second lets the loop look at the deadline even when the child
      // prints nothing.
      if (poll(&p, 1, 1000) <= 0) continue;
      char buf[256];
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    // With exceptions off, a cut or empty line gives a discarded value, which is not an object and
    // so lands in the failure branch.
    const Json ports = Json::parse(line.substr(0, line.find('\n')), nullptr, false);
    if (!ports.is_object() || !ports.contains("http")) {
      // The destructor does not run for an object whose constructor throws, so the child has to be
      // ended and reaped here.
      Kill();
      throw std::runtime_error("mirvex-peer did not start: " + line);
    }
    http_ = ports["http"].get<int>();
    socket_ = ports["socket"].get<int>();
  }
  ~PeerProcess() { Stop(); }
  void Kill() { End(SIGKILL); }
  void Stop() { End(SIGTERM); }
  int http() const { return http_; }
  int socket() const { return socket_; }
  // Counts the entries of the process's fd directory under /proc. An error ends the count early,
  // and a process that is gone gives 0.
  size_t Descriptors() const {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      ++n;
    return n;
  }

 private:
  // Signals the process and waits, with no time limit, until it has gone. Clearing pid_ makes a
  // second call do nothing, so the destructor may follow an explicit Kill or Stop.
  void End(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int http_ = 0;
  int socket_ = 0;
};

// Answer times of one phase.
class Timings {
 public:
  // Called from many client threads at once, hence the lock. Failed requests add their time too,
  // so they weigh in the percentiles.
  void Add(double ms, bool ok) {
    std::lock_guard lock(mutex_);
    ms_.push_back(ms);
    failed_ += ok ? 0 : 1;
  }
  void Print(const char* phase, double seconds) {
    std::lock_guard lock(mutex_);
    std::sort(ms_.begin(), ms_.end());
    // Picks the element at index q * n of the sorted times, held to the last one: with 200 times,
    // p50 is index 100 and p99 is index 198. An empty phase gives 0.
    auto at = [&](double q) { return ms_.empty() ? 0.0 : ms_[std::min(ms_.size() - 1, static_cast<size_t>(q * ms_.size()))]; };
    std::printf("%-6s %7zu requests in %6.2f s: %8.1f a second, p50 %7.2f ms, p99 %7.2f ms, %zu failed\n", phase,
                ms_.size(), seconds, seconds > 0 ? static_cast<double>(ms_.size()) / seconds : 0.0, at(0.5), at(0.99),
                failed_);
  }

 private:
  std::mutex mutex_;
  std::vector<double> ms_;
  size_t failed_ = 0;
};

struct Level {
  int64_t mapId, section, mapNo;
};

class Client {
 public:
  Client(int port, Timings& timings) : http_("127.0.0.1", port), timings_(timings) {
    http_.set_keep_alive(true);
    // A request the peer never answers fails after 30 seconds instead of holding its thread for
    // good.
    http_.set_read_timeout(30, 0);
  }
  // The answer, or null when the request failed.
  Json Post(const std::string& path, const std::string& body) {
    const auto start = Clock::now();
    auto r = http_.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    Json answer = r && r->status == 200 ? Json::parse(r->body, nullptr, false) : Json();
    const bool ok = answer.is_object() && answer.value("code", 0) == peer::kSuccess;
    timings_.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ok);
    return ok ? answer : Json();
  }
  // Keeps the token that the later requests send. An empty token stands for a failed login.
  bool Login(const std::string& studentNo) {
    const Json answer = Post("/api/user/studentNoLogin", "studentNo=" + studentNo + "&password=load-pass");
    token_ = answer.is_object() && answer.contains("token") ? answer["token"].get<std::string>() : "";
    return !token_.empty();
  }
  // The values are joined into the form body without URL encoding, so program must hold only
  // characters with no meaning there; the callers pass letters and digits.
  bool WriteResult(const Level& level, const std::string& program) {
    return !Post("/api/user/addThrough", "scenesId=" + std::to_string(level.section) + "&mapNo=" +
                                             std::to_string(level.mapNo) + "&answer=" + program +
                                             "&isPass=1&answerCount=3&rightCount=0&spendTime=20&token=" + token_)
                .is_null();
  }
  // Two requests, each timed by itself: the first fetches an upload token, the second sends 20,000
  // bytes as a multipart form. The second is judged by its HTTP status alone.
  bool Upload(const std::string& key) {
    Json t = Post("/api/user/getQiniuUpToken", "token=" + token_);
    if (!t.is_object() || !t.contains("upToken") || !t["upToken"].is_string()) return false;
    const std::string upToken = t["upToken"];
    const auto start = Clock::now();
    auto r = http_.Post("/cloud/upload", httplib::Headers{{"Authorization", upToken}},
                        httplib::MultipartFormDataItems{{"key", key, "", ""},
                                                        {"token", upToken, "", ""},
                                                        {"file", std::string(20000, 'c'), "c.jpg", "image/jpeg"}});
    const bool ok = r && r->status == 200;
    timings_.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ok);
    return ok;
  }
  const std::string& token() const { return token_; }

 private:
  httplib::Client http_;
  Timings& timings_;
  std::string token_;
};

// Prepare and the client threads both derive names here, so client 5 logs in to the account made
// as load1005.
std::string StudentNo(int i) { return "load" + std::to_string(1000 + i); }

// A database with the shipped seed and one account a client.
std::vector<Level> Prepare(const std::string& db, int clients) {
  peer::PeerOptions options;
  options.dbPath = db;
  options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
  options.methodDir = "-";
  peer::Peer p(options);
  p.Start();
  {
    // One transaction commits all the accounts together instead of one at a time.
    peer::Database::Transaction t(p.db());
    for (int i = 0; i < clients; ++i) peer::accounts::Create(p.db(), StudentNo(i), "load-pass", "load", "");
    t.Commit();
  }
  std::vector<Level> levels;
  for (auto& row : p.db().Query("SELECT map_id, section, map_no FROM level ORDER BY section, map_no"))
    levels.push_back({peer::Database::Int(row["map_id"]), peer::Database::Int(row["section"]),
                      peer::Database::Int(row["map_no"])});
  return levels;
}

// Runs body(0) to body(n - 1) at the same time and returns the seconds until the last one ends.
// Joining before the return keeps the captured references valid. An exception leaving body would
// end the program.
template <typename F>
double RunClients(int n, F&& body) {
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < n; ++i) threads.emplace_back([&body, i] { body(i); });
  for (auto& t : threads) t.join();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peer may close its side a little later than the clients, so this polls for up to 10 seconds.
// Eight extra descriptors are allowed: from 20 before, 28 passes and 29 keeps waiting.
bool DescriptorsSettle(const PeerProcess& peer, size_t before, const char* phase) {
  size_t after = peer.Descriptors();
  for (int i = 0; i < 100 && after > before + 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    after = peer.Descriptors();
  }
  std::printf("%-6s descriptors: %zu before, %zu after\n", phase, before, after);
  return after <= before + 8;
}

bool LoadPhase(PeerProcess& peer, const Settings& s, const std::vector<Level>& levels) {
  Timings timings;
  const size_t before = peer.Descriptors();
  std::atomic<int> broken{0};
  const double seconds = RunClients(s.clients, [&](int i) {
    Client c(peer.http(), timings);
    // Only a failed login fails the phase; other failed requests just show up in the printed
    // count.
    if (!c.Login(StudentNo(i))) return void(++broken);
    c.Post("/api/user/myMapList", "scenesId=1&token=" + c.token());
    // The index wraps round, so a client with more writes than there are levels starts again at
    // the first.
    for (int w = 0; w < s.writes; ++w) c.WriteResult(levels[static_cast<size_t>(w) % levels.size()], "load" + std::to_string(w));
    c.Upload("work_load_" + std::to_string(i) + ".jpg");
    c.Post("/api/user/openApp", "token=" + c.token());
  });
  timings.Print("load", seconds);
  return broken == 0 && DescriptorsSettle(peer, before, "load");
}

bool KillPhase(const std::string& db, const Settings& s, const std::vector<Level>& levels,
               std::unique_ptr<PeerProcess>& peer) {
  struct Write {
    int client;
    Level level;
    std::string program;
  };
  bool sound = true;
  size_t acknowledged = 0, lost = 0;
  Timings timings;
  double seconds = 0;
  for (int round = 0; round < s.kills; ++round) {
    std::mutex mutex;
    std::vector<Write> acked;
    std::atomic<bool> killed{false};
    std::thread killer([&] {
      // Each round waits 150 ms longer, 400, 550, 700 and so on, so the kills fall at different
      // points of the writing.
      std::this_thread::sleep_for(std::chrono::milliseconds(400 + 150 * round));
      // Set before the kill, so that clients stop starting new writes.
      killed = true;
      peer->Kill();
    });
    seconds += RunClients(s.clients, [&](int i) {
      Client c(peer->http(), timings);
      if (!c.Login(StudentNo(i))) return;
      // A client writes each level at most once a round and stops at the first failure. A write of
      // unknown outcome is therefore not followed by another to that level, and the acknowledged
      // answer is the one expected afterwards.
      for (size_t k = 0; !killed && k < levels.size(); ++k) {
        // Round, client and level are all in the text, such as r1c3k7, so an answer left from an
        // earlier round cannot pass for this one.
        const std::string program = "r" + std::to_string(round) + "c" + std::to_string(i) + "k" + std::to_string(k);
        if (!c.WriteResult(levels[k], program)) break;
        std::lock_guard lock(mutex);
        acked.push_back({i, levels[k], program});
      }
    });
    killer.join();
    // The new process is up and has reported its ports before the old object is destroyed. The old
    // one was already reaped by the killer thread, so its destructor does nothing.
    peer = std::make_unique<PeerProcess>(db);
    peer::Database check(db);
    // SQLite answers with a single row saying ok, or with rows describing problems; the first row
    // is enough to tell them apart.
    const std::string integrity = peer::Database::Text(check.Query("PRAGMA integrity_check")[0]["integrity_check"]);
    for (const Write& w : acked) {
      auto rows = check.Query(
          "SELECT p.answer FROM level_progress p JOIN account a ON a.id = p.account_id WHERE a.student_no = ? AND"
          " p.map_id = ?",
          {StudentNo(w.client), w.level.mapId});
      // A missing row and a row with another answer both count as a lost write.
      if (rows.empty() || peer::Database::Text(rows[0]["answer"]) != w.program) ++lost;
    }
    acknowledged += acked.size();
    if (integrity != "ok") {
      std::printf("kill %d: integrity check says %s\n", round + 1, integrity.c_str());
      sound = false;
    }
  }
  timings.Print("kills", seconds);
  std::printf("kills  %d SIGKILLs during writes: %zu acknowledged writes, %zu lost\n", s.kills, acknowledged, lost);
  return sound && lost == 0;
}

// Returns a connected loopback socket that the caller must close, or -1 on failure.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<uint16_t>(port));
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool EchoAnswered(int port) {
  const int fd = Connect(port);
  if (fd < 0) return false;
  timeval t{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  // The literal is split because the hex escape would otherwise swallow the e and c of echo as
  // further digits. The length 6 counts two bytes and four letters.
  const std::string frame = peer::wire::Frame(peer::wire::kCommand, std::string("\x0a\x04" "echo", 6));
  bool ok = send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size());
  unsigned char header[peer::wire::kHeaderLength];
  size_t got = 0;
  // TCP may deliver the header in pieces. A closed connection, an error or 10 seconds of silence
  // in one recv ends the loop as a failure.
  while (ok && got < sizeof header) {
    const ssize_t n = recv(fd, header + got, sizeof header - got, 0);
    if (n <= 0) ok = false;
    else got += static_cast<size_t>(n);
  }
  close(fd);
  // Only the type field, at offset 4 of the header, is compared; the body of the answer is not
  // read.
  return ok && peer::wire::ReadInt(header + 4) == peer::wire::kCommon;
}

bool FloodPhase(PeerProcess& peer, const Settings& s) {
  const size_t before = peer.Descriptors();
  Timings timings;
  constexpr int kAtOnce = 200;
  const double seconds = RunClients(4, [&](int) {
    // Each of the four threads takes a quarter in batches held open together: 3000 gives 750 a
    // thread, as 200, 200, 200 and 150. Up to 800 connections are thus open at once, and a
    // remainder of the division by four is dropped.
    for (int done = 0; done < s.flood / 4; done += kAtOnce) {
      std::vector<int> open;
      for (int i = 0; i < std::min(kAtOnce, s.flood / 4 - done); ++i) {
        const auto start = Clock::now();
        const int fd = Connect(peer.socket());
        timings.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), fd >= 0);
        if (fd >= 0) open.push_back(fd);
      }
      for (int fd : open) close(fd);
    }
  });
  timings.Print("flood", seconds);
  // Settling comes first, so the echo is tried once the flood's connections have drained or the
  // wait has run out.
  const bool settled = DescriptorsSettle(peer, before, "flood");
  const bool echo = EchoAnswered(peer.socket());
  std::printf("flood  the socket port %s after the flood\n", echo ? "answers" : "DOES NOT ANSWER");
  return settled && echo;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument and moves i past it. A missing or non-numeric value reads as 0,
    // which the callers raise to their own minimum.
    auto value = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    // Replaces all four settings, so order matters: --kills 3 --short runs one kill, while --short
    // --kills 3 runs three.
    if (a == "--short") s = Settings{4, 8, 1, 400};
    else if (a == "--clients") s.clients = std::max(1, value());
    else if (a == "--writes") s.writes = std::max(1, value());
    else if (a == "--kills") s.kills = std::max(0, value());
    else if (a == "--flood") s.flood = std::max(0, value());
    else {
      std::fprintf(stderr, "usage: peer_load [--short] [--clients N] [--writes N] [--kills N] [--flood N]\n");
      return 2;
    }
  }
  // Writing to a socket whose peer was just killed must come back as an error, not end this
  // program.
  signal(SIGPIPE, SIG_IGN);
  setvbuf(stdout, nullptr, _IOLBF, 0);
  const auto dir = std::filesystem::temp_directory_path() / ("peer-load-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string db = (dir / "peer.db").string();
  bool sound = true;
  try {
    const std::vector<Level> levels = Prepare(db, s.clients);
    // LoadPhase takes a remainder by the number of levels, so an empty list must not get that far.
    if (levels.empty()) throw std::runtime_error("no levels in the seed");
    std::printf("peer_load: %d clients, %d writes each, %d kills, %d socket connections\n", s.clients, s.writes,
                s.kills, s.flood);
    auto peer = std::make_unique<PeerProcess>(db);
    // The phase stands on the left of && so that it runs even after an earlier one has failed.
    sound = LoadPhase(*peer, s, levels) && sound;
    sound = KillPhase(db, s, levels, peer) && sound;
    sound = FloodPhase(*peer, s) && sound;
    peer->Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peer_load: %s\n", e.what());
    sound = false;
  }
  // The peer has ended by now on both paths: through Stop, or through the unique_ptr when an
  // exception left the try block.
  std::filesystem::remove_all(dir);
  std::printf("peer_load: %s\n", sound ? "sound" : "FAILED");
  return sound ? 0 : 1;
}
