// The client's screenshots, headless and in a window on a private X server:
// the window's own pixels match the headless frame of the same scene and frame.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/VirtualDisplay.h"
#include "LevelPicture.h"
#include "engine/assets/Texture2D.h"
#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome Mirvex(const std::string& args, const std::string& env = {}) {
  Outcome r;
  const std::string cmd = env + " " + Quote(MIRVEX_APP) + " --data " + Quote(MIRVEX_DATA_DIR) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.out += buf.data();
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

bool Load(const fs::path& png, engine::Texture2D& out) {
  std::ifstream in(png, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !bytes.empty() && out.LoadImage(bytes);
}

class WindowCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mirvex-shots-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Persist() const { return " --persist " + Quote((dir_ / "persist").string()); }
  fs::path dir_;
};

// The first start (the version check and the begin window with its login
// buttons, against the in-process peer) in a window and headless.
TEST_F(WindowCommandTest, TheWindowShowsWhatTheHeadlessClientDraws) {
  auto& display = mirvex::test::VirtualDisplay::Get();
  if (!display.ready()) GTEST_SKIP() << display.reason();
  // The pointer is put in the screen's corner, off the window: over a button it would light it.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_WarpMouseGlobal(1910, 1070);
  SDL_Quit();
  const fs::path window = dir_ / "window.png", headless = dir_ / "headless.png";
  const Outcome w = Mirvex("--window --frames 200 --screenshot " + Quote(window.string()) + Persist(),
                       "DISPLAY=" + display.display() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(w.status, 0) << w.out;
  EXPECT_NE(w.out.find("\"frames\":200,\"time\":4.4444,\"scene\":\"Start\",\"windows\":[\"Kelmarks/UI/Login/UIBeginGameWindow\"]"),
            std::string::npos)
      << w.out;
  fs::remove_all(dir_ / "persist");
  const Outcome h = Mirvex("--frames 200 --size 1280x720 --screenshot " + Quote(headless.string()) + Persist());
  ASSERT_EQ(h.status, 0) << h.out;

  engine::Texture2D a, b;
  ASSERT_TRUE(Load(window, a));
  ASSERT_TRUE(Load(headless, b));
  ASSERT_EQ(a.width(), 1280);
  ASSERT_EQ(a.height(), 720);
  ASSERT_EQ(b.width(), a.width());
  ASSERT_EQ(b.height(), a.height());
  // Within 2 steps of 255 per colour channel, everywhere.
  const std::vector<uint8_t>&pa = a.pixels(), &pb = b.pixels();
  ASSERT_EQ(pa.size(), pb.size());
  size_t off = 0, background = 0, buttons = 0, letters = 0;
  for (size_t i = 0; i < pa.size(); i += 4) {
    for (int c = 0; c < 3; ++c) off += std::abs(int(pa[i + c]) - int(pb[i + c])) > 2;
    background += pa[i] == 0x17 && pa[i + 1] == 0x16 && pa[i + 2] == 0x50;
    buttons += pa[i] == 0x37 && pa[i + 1] == 0x74 && pa[i + 2] == 0xC8;
    letters += pa[i] > 0xF0 && pa[i + 1] > 0xF0 && pa[i + 2] > 0xF0;
  }
  EXPECT_EQ(off, 0u);
  // The begin window over the scene's background: its seven buttons, in all
  // more than five of 200 x 50 pixels, and the white words of their labels and the title.
  const size_t frame = pa.size() / 4;
  EXPECT_GT(background, frame / 2);
  EXPECT_GT(buttons, 5u * 200 * 50);
  EXPECT_GT(letters, frame / 400);
}

TEST_F(WindowCommandTest, ALevelRunWritesItsLastFrame) {
  const fs::path shot = dir_ / "level.png";
  const std::string program = (fs::path(MIRVEX_TEST_DIR) / "programs" / "map3.solution.json").string();
  const Outcome r = Mirvex("level --map Kelmarks/LevelMap/1/Level/map3 --program " + Quote(program) + " --screenshot " +
                       Quote(shot.string()));
  ASSERT_EQ(r.status, 0) << r.out;
  engine::Texture2D t;
  ASSERT_TRUE(Load(shot, t));
  EXPECT_EQ(t.width(), 1334);
  EXPECT_EQ(t.height(), 750);
  // The level is shown at its end, the player standing on the target: the map and its
  // trees over the whole picture, and the player's own colours beside them.
  EXPECT_EQ(mirvex::test::LevelPictureFaults(t, 3), "");
  EXPECT_GT(mirvex::test::ShareBesideCommonest(t, 3), 0.005);
  const Outcome bad = Mirvex("level --map Kelmarks/LevelMap/1/Level/map3 --program " + Quote(program) +
                         " --screenshot " + Quote((dir_ / "no" / "such" / "dir.png").string()));
  EXPECT_EQ(bad.status, 2) << bad.out;
}

TEST_F(WindowCommandTest, BadSizesAreRefused) {
  for (const char* size : {"0x720", "1280", "1280x", "x720", "99999x10", "12a0x720"}) {
    const Outcome r = Mirvex(std::string("--frames 1 --size ") + size + Persist());
    EXPECT_EQ(r.status, 2) << size << ": " << r.out;
  }
}

}  // namespace
