/*
 * Checks that preferences act alike in memory and in a database file, and that the file keeps them
 * through closing, damage, refused access and a killed writer. The fixture makes a temporary
 * directory and puts the store's path in a subdirectory it does not create, so opening may have
 * to. Tests end a block to close a store, as the destructor saves pending changes, then open the
 * same path again to see what reached the disk.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/Folders.h"
#include "engine/device/MemoryPrefsStore.h"
#include "engine/device/SqlitePrefsStore.h"

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = Folders::MakeTempDirectory("prefs"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string file() const { return (dir_ / "sub" / "prefs.db").string(); }
  std::filesystem::path dir_;
};

// The same behaviour for both stores.
template <class Store>
void ExerciseStore(Store& s) {
  EXPECT_EQ(7, s.GetInt("missing", 7));
  s.SetInt("i", 3);
  s.SetFloat("f", 1.5f);
  s.SetString("s", "héllo 你好");
  EXPECT_EQ(3, s.GetInt("i", 7));
  EXPECT_FLOAT_EQ(1.5f, s.GetFloat("f"));
  EXPECT_EQ("héllo 你好", s.GetString("s"));
  EXPECT_EQ(9, s.GetInt("s", 9)) << "another kind reads as the default";
  EXPECT_TRUE(s.HasKey("f"));
  s.DeleteKey("f");
  EXPECT_FALSE(s.HasKey("f"));
  EXPECT_TRUE(s.Save());
}

TEST_F(PrefsTest, MemoryAndFileStoresBehaveAlike) {
  MemoryPrefsStore m;
  ExerciseStore(m);
  SqlitePrefsStore f(file());
  ASSERT_TRUE(f.isOpen());
  ExerciseStore(f);
}

TEST_F(PrefsTest, SavedValuesSurviveReopeningAndUnsavedOnesAreSavedOnClose) {
  {
    SqlitePrefsStore s(file());
    s.SetInt("a", 1);
    s.SetString("gone", "x");
    ASSERT_TRUE(s.Save());
    // "gone" is on disk by now, so it is missing after reopening only if closing saves deletions
    // as well as new values.
    s.DeleteKey("gone");
    s.SetFloat("b", 2.25f);  // saved by the destructor
  }
  struct stat st {};
  ASSERT_EQ(0, stat(file().c_str(), &st));
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(0600u, st.st_mode & 0777);
  {
    SqlitePrefsStore s(file());
    EXPECT_EQ(1, s.GetInt("a"));
    EXPECT_FLOAT_EQ(2.25f, s.GetFloat("b"));
    EXPECT_FALSE(s.HasKey("gone"));
    s.DeleteAll();
    s.SetInt("c", 5);
    ASSERT_TRUE(s.Save());
  }
  SqlitePrefsStore s(file());
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(5, s.GetInt("c"));
}

// A damaged store is moved aside (kept as it was) and a fresh one is started,
// so that the next start keeps what this one saves.
TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const std::string notADatabase = "this is not a database, but someone's data";
  std::string flipped;  // a real store with its pages overwritten past the header
  {
    { SqlitePrefsStore s(file()); for (int i = 0; i < 400; ++i) s.SetString("k" + std::to_string(i), std::string(200, 'v')); }
    std::ifstream in(file(), std::ios::binary);
    flipped.assign((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(flipped.size(), 8192u);
    // Starting at 4096 leaves the header whole, so the file still looks like a database. Offsets
    // 4096, 4193, 4290 and so on are inverted, which changes each byte touched.
    for (size_t i = 4096; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(~flipped[i]);
    std::filesystem::remove(file());
  }
  for (const std::string& bad : {notADatabase, flipped}) {
    // Emptied for each kind of damage, so that the count of files moved aside starts at zero.
    std::filesystem::remove_all(dir_ / "sub");
    std::filesystem::create_directories(dir_ / "sub");
    { std::ofstream(file(), std::ios::binary) << bad; }
    {
      SqlitePrefsStore s(file());
      ASSERT_TRUE(s.isOpen());
      EXPECT_FALSE(s.HasKey("k1"));
      s.SetInt("a", 1);
      EXPECT_TRUE(s.Save());
    }
    SqlitePrefsStore again(file());
    EXPECT_EQ(1, again.GetInt("a")) << "the fresh store keeps what was saved";
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir_ / "sub")) {
      if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) != 0) continue;
      ++aside;
      std::ifstream in(e.path(), std::ios::binary);
      EXPECT_EQ(bad, std::string((std::istreambuf_iterator<char>(in)), {})) << "kept as it was";
    }
    EXPECT_EQ(1, aside);
  }
}

TEST_F(PrefsTest, AStoreThatCannotBeOpenedIsLeftAloneAndWorksInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens any file";
  std::filesystem::create_directories(dir_ / "sub");
  { std::ofstream(file()) << "kept"; }
  ASSERT_EQ(0, chmod(file().c_str(), 0));
  // Without write permission on the directory the store can neither rename the file nor create
  // another beside it.
  ASSERT_EQ(0, chmod((dir_ / "sub").c_str(), 0500));
  {
    SqlitePrefsStore s(file());
    EXPECT_FALSE(s.isOpen());
    s.SetInt("a", 1);
    EXPECT_EQ(1, s.GetInt("a"));
    EXPECT_FALSE(s.Save());
  }
  // Given back so that the file can be read below and TearDown can delete the directory.
  chmod((dir_ / "sub").c_str(), 0700);
  chmod(file().c_str(), 0600);
  std::ifstream in(file());
  EXPECT_EQ("kept", std::string((std::istreambuf_iterator<char>(in)), {}));
}

// A child saves a long series of states; it is killed mid-way. The store must
// open and hold exactly one complete state, no older than the last one the
// child reported as saved.
TEST_F(PrefsTest, KillDuringSavesKeepsTheLastCompletedSave) {
  constexpr int kKeys = 40;
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    // Opened after the fork, since an SQLite connection must not be carried into a child process.
    SqlitePrefsStore s(file());
    for (int i = 1;; ++i) {
      s.SetInt("round", i);
      // Every value starts with its round number, so a mixture of two rounds would show in the
      // final check.
      for (int k = 0; k < kKeys; ++k) s.SetString("k" + std::to_string(k), std::to_string(i) + std::string(200, 'x'));
      if (!s.Save()) _exit(2);
      // Reported only after Save returned, so a number read by the parent stands for a finished
      // save.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  // While the parent held this end too, the draining read below would never see end of file and
  // would hang.
  close(fds[1]);
  int last = 0, got = 0;
  while (last < 25 && read(fds[0], &got, sizeof got) == sizeof got) last = got;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  while (read(fds[0], &got, sizeof got) == sizeof got) last = got;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << status;

  SqlitePrefsStore s(file());
  ASSERT_TRUE(s.isOpen());
  int round = s.GetInt("round");
  // The kill may fall between a save and its report: with 31 reported last, the store may hold 31
  // or 32.
  EXPECT_TRUE(round == last || round == last + 1) << round << " vs last reported " << last;
  for (int k = 0; k < kKeys; ++k)
    EXPECT_EQ(std::to_string(round) + std::string(200, 'x'), s.GetString("k" + std::to_string(k))) << k;
}

}  // namespace
}  // namespace engine
