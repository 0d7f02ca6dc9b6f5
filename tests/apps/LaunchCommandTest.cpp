// `mirvex --scene Launch` runs the launcher's road offline (the embedded test
// peer serves the script package): the package is fetched, checked, loaded
// and the scene "Start" follows.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include "BuildPaths.h"

namespace fs = std::filesystem;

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
