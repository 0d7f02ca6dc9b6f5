// A start-up over damaged stored data: the preference store and the local
// server's database. Each damaged file is kept aside as it was, a fresh one
// takes its place, the user is told on standard error, and the client goes on
// to the begin window as on a first start.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;

struct ClientRun {
  int status = -1;
  std::string out;  // standard output and error
};

ClientRun StartClient(const fs::path& persist) {
  const std::string cmd = std::string("'") + MIRVEX_APP + "' --data '" + MIRVEX_DATA_DIR + "' --persist '" +
                          persist.string() + "' --frames 600 2>&1";
  ClientRun r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.out += buf.data();
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The one file beside `file` that was moved aside ("" when none or several).
std::string AsideOf(const fs::path& file) {
  std::string found;
  int n = 0;
  for (auto& e : fs::directory_iterator(file.parent_path())) {
    const std::string name = e.path().filename().string();
    const auto endsWith = [&](const std::string& tail) {
      return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith("-wal") || endsWith("-shm") || endsWith("-journal")) continue;  // moved with the database
    if (name.rfind(file.filename().string() + ".corrupt-", 0) == 0) {
      found = Read(e.path());
      ++n;
    }
  }
  return n == 1 ? found : std::string();
}

constexpr const char* kBegin = "Kelmarks/UI/Login/UIBeginGameWindow";

TEST(DamagedStoresTest, ADamagedStoreOrServerDatabaseIsSetAsideAndTheStartGoesOn) {
  const fs::path persist = fs::temp_directory_path() / ("mirvex-damaged-" + std::to_string(getpid()));
  fs::remove_all(persist);
  // A first start makes both stores.
  ClientRun first = StartClient(persist);
  ASSERT_EQ(first.status, 0) << first.out;
  const fs::path db = persist / "peer" / "peer.db";
  const fs::path prefs = persist / "prefs.db";
  ASSERT_TRUE(fs::exists(db) && fs::exists(prefs)) << first.out;

  // Twenty pages of the database with their page type byte flipped: SQLite
  // still opens the file, its check says it is malformed.
  std::string pages = Read(db);
  ASSERT_GE(pages.size(), 3u * 4096);
  for (size_t page = 1, flipped = 0; flipped < 20 && page * 4096 < pages.size(); ++page, ++flipped)
    pages[page * 4096] = static_cast<char>(~pages[page * 4096]);
  { std::ofstream(db, std::ios::binary | std::ios::trunc) << pages; }
  const std::string notADatabase = "not a database at all";
  { std::ofstream(prefs, std::ios::binary | std::ios::trunc) << notADatabase; }

  ClientRun second = StartClient(persist);
  EXPECT_EQ(second.status, 0) << second.out;
  EXPECT_NE(second.out.find(kBegin), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("database " + db.string() + " was damaged"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("store " + prefs.string() + " was damaged"), std::string::npos) << second.out;
  EXPECT_EQ(AsideOf(db), pages) << "the damaged database is kept as it was";
  EXPECT_EQ(AsideOf(prefs), notADatabase) << "the damaged store is kept as it was";

  // A file that is not a database at all, in the server's place.
  { std::ofstream(db, std::ios::binary | std::ios::trunc) << notADatabase; }
  ClientRun third = StartClient(persist);
  EXPECT_EQ(third.status, 0) << third.out;
  EXPECT_NE(third.out.find(kBegin), std::string::npos) << third.out;
  EXPECT_EQ(third.out.find("store " + prefs.string() + " was damaged"), std::string::npos)
      << "the fresh store of the last start was kept: " << third.out;
  fs::remove_all(persist);
}

}  // namespace
