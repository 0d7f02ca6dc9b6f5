// The local test peer as a program:
//
//   mirvex-peer [--port N] [--socket-port N] [--db FILE] [--data DIR]
//               [--tls-cert F --tls-key F] [--host ADDRESS] [--client-version N] [--fault SPEC]...
//               [--journal N] [--http-threads N]
//
// --journal N: the API requests and socket frames kept for inspection (1000);
// --http-threads N: the HTTP server's worker threads (64).
//
// When ready it prints one line {"http":P,"socket":Q}; SIGINT or SIGTERM stop it.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "peer/PackageBuilder.h"
#include "peer/Peer.h"
#include "BuildPaths.h"

namespace {

// Set by the signal handler and polled by main's wait loop; volatile makes the loop read it afresh
// on each pass.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage() {
  std::fprintf(stderr,
               "usage: mirvex-peer [--port N] [--socket-port N] [--db FILE] [--data DIR] [--tls-cert F --tls-key F]\n"
               "                   [--host ADDRESS] [--client-version N] [--fault 'match=kind[:arg][xN]']...\n"
               "                   [--journal N] [--http-threads N]\n");
}

// Accepts a whole number from 0 to 1000000000 and leaves `out` untouched otherwise. strtol stops
// at the first character it cannot use, so "80x" leaves `end` on the x and is refused; a number
// too large for long comes back as LONG_MAX and fails the range check.
bool ToInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < 0 || v > 1000000000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// mirvex-peer pack --src DIR --method NAME --version V --client-version CV --out DIR [--key PEM] [--no-md5]
// writes a script package in the content server's layout below --out.
int Pack(const std::vector<std::string>& args) {
  std::string src, method, version, clientVersion, out;
  std::string key = std::string(MIRVEX_DATA_DIR) + "/Peer/keys/script_sign_dev.pem";
  bool withMd5 = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Handled before the check for a following value, which would refuse this flag as the last
    // argument.
    if (a == "--no-md5") {
      withMd5 = false;
      continue;
    }
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "mirvex-peer pack: %s needs a value\n", a.c_str());
      return 2;
    }
    // The next argument is the value whatever it looks like: "--src --no-md5" makes "--no-md5" the
    // source folder and leaves the MD5 setting alone.
    const std::string& v = args[++i];
    if (a == "--src") src = v;
    else if (a == "--method") method = v;
    else if (a == "--version") version = v;
    else if (a == "--client-version") clientVersion = v;
    else if (a == "--out") out = v;
    else if (a == "--key") key = v;
    else {
      std::fprintf(stderr, "mirvex-peer pack: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (src.empty() || method.empty() || version.empty() || clientVersion.empty() || out.empty()) {
    std::fprintf(stderr,
                 "usage: mirvex-peer pack --src DIR --method NAME --version V --client-version CV --out DIR "
                 "[--key PEM] [--no-md5]\n");
    return 2;
  }
  try {
    // What these steps throw ends in status 1, apart from the 2 of a bad command line.
    const auto package = peer::PackageBuilder::FromFolder(src, method, version);
    const auto built = peer::PackageBuilder::Build(package, peer::PackageBuilder::ReadText(key), withMd5);
    peer::PackageBuilder::WriteLayout(built, out, method, clientVersion, version);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirvex-peer pack: %s\n", e.what());
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  // The subcommand counts only as the first argument; Pack gets what follows it.
  if (argc > 1 && std::string(argv[1]) == "pack") return Pack(std::vector<std::string>(argv + 2, argv + argc));
  peer::PeerOptions options;
  options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
  options.sampleWorks = true;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    }
    // What is left takes a value, so a lone last argument gets the usage text, known or not.
    if (!hasValue) {
      Usage();
      return 2;
    }
    const std::string v = args[++i];
    bool ok = true;
    // A repeated option overwrites its earlier value, except --fault, whose specs add up in the
    // order given. --http-threads also refuses 0, which ToInt alone lets through.
    if (a == "--port") ok = ToInt(v, options.port);
    else if (a == "--socket-port") ok = ToInt(v, options.socketPort);
    else if (a == "--client-version") ok = ToInt(v, options.clientVersion);
    else if (a == "--db") options.dbPath = v;
    else if (a == "--data") options.dataDir = v;
    else if (a == "--tls-cert") options.tlsCert = v;
    else if (a == "--tls-key") options.tlsKey = v;
    else if (a == "--host") options.host = v;
    else if (a == "--fault") options.faults.push_back(v);
    else if (a == "--http-threads") ok = ToInt(v, options.httpThreads) && options.httpThreads > 0;
    else if (a == "--journal") {
      int n = 0;
      ok = ToInt(v, n);
      options.journalCapacity = static_cast<size_t>(n);
    }
    else ok = false;
    if (!ok) {
      std::fprintf(stderr, "mirvex-peer: bad argument %s %s\n", a.c_str(), v.c_str());
      Usage();
      return 2;
    }
  }
  // The two tests differ only when exactly one of the files was given; both or neither passes.
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    std::fprintf(stderr, "mirvex-peer: --tls-cert and --tls-key go together\n");
    return 2;
  }
  // Installed before the peer is made, so that a signal during Start is kept in g_stop and ends
  // the loop below at once, with Stop still called.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    peer::Peer p(options);
    p.Start();
    std::printf("{\"http\":%d,\"socket\":%d}\n", p.httpPort(), p.socketPort());
    // Output to a pipe is normally buffered in full; without the flush, a program waiting for this
    // line to learn the ports would not see it while the peer runs.
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    p.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mirvex-peer: %s\n", e.what());
    return 1;
  }
  return 0;
}
