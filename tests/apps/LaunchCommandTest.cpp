// `mirvex --scene Launch` runs the launcher's road offline (the embedded test
// peer serves the script package): the package is fetched, checked, loaded
// and the scene "Start" follows. Against another server the package signed
// with the development key runs only with the development switch.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "peer/Peer.h"

namespace fs = std::filesystem;

namespace {

struct LaunchRun {
  int status = -1;
  std::string out;
};

LaunchRun Launch(const fs::path& persist, const std::string& extra) {
  const std::string cmd = std::string("'") + MIRVEX_APP + "' --data '" + MIRVEX_DATA_DIR + "' --persist '" +
                          persist.string() + "' --scene Launch --frames 900 " + extra + " 2>&1";
  LaunchRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) run.out += buf.data();
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace

TEST(LaunchCommandTest, TheLauncherReachesStartOffline) {
  const fs::path persist = fs::temp_directory_path() / ("mirvex-launch-" + std::to_string(getpid()));
  const std::string cmd = std::string("'") + MIRVEX_APP + "' --data '" + MIRVEX_DATA_DIR + "' --persist '" +
                          persist.string() + "' --scene Launch --frames 900 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
  const int raw = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
  EXPECT_NE(out.find("\"scene\":\"Start\""), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(persist / "archive" / "1.0.0" / "Mirvex" / "method" / "1" / "Mirvex.bytes.sig")) << out;
  fs::remove_all(persist);
}

TEST(LaunchCommandTest, AgainstAnotherServerTheDevelopmentKeyNeedsTheSwitch) {
  peer::PeerOptions options;
  options.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
  peer::Peer server(options);
  server.Start();
  const fs::path persist = fs::temp_directory_path() / ("mirvex-launch-key-" + std::to_string(getpid()));
  const fs::path signature = persist / "archive" / "1.0.0" / "Mirvex" / "method" / "1" / "Mirvex.bytes.sig";

  // As a release client: the package is fetched and refused, nothing is kept.
  LaunchRun refused = Launch(persist, "--server '" + server.root() + "'");
  EXPECT_EQ(refused.status, 0) << refused.out;
  EXPECT_EQ(refused.out.find("\"scene\":\"Start\""), std::string::npos) << refused.out;
  EXPECT_FALSE(fs::exists(signature));
  EXPECT_FALSE(server.cdn().hits().empty()) << "the launcher asked the server";

  LaunchRun trusted = Launch(persist, "--server '" + server.root() + "' --dev-script-key");
  EXPECT_EQ(trusted.status, 0) << trusted.out;
  EXPECT_NE(trusted.out.find("\"scene\":\"Start\""), std::string::npos) << trusted.out;
  EXPECT_TRUE(fs::exists(signature)) << trusted.out;
  fs::remove_all(persist);
}
