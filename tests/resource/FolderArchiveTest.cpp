// The folder archive: unpacking in table order and in 1024-byte chunks, and
// the archives it refuses before anything is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/testing/TestHost.h"
#include "peer/FolderArchiveBuilder.h"
#include "resource/ArchiveFolder.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;
using Pardu::Compress::ArchiveFolder;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Overwrites four bytes in place, least significant first: 100001 becomes A1 86 01 00 and -1
// becomes four FF bytes. The string must already reach past at + 3, since nothing is appended.
void PutInt(std::string& s, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// Stores archive bytes as build.zip and unpacks them to out, so a test passes in bytes and then
// looks at what landed on disk.
class FolderArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = host.persistentDir() / "archive";
    // Only the parent is created. The folder out stays absent, so its existence later means that
    // the unpacker wrote something.
    fs::create_directories(dir);
    // The tests append entry names directly to out, so it needs its trailing slash.
    out = (dir / "out").string() + "/";
  }
  bool Unpack(const std::string& archive, std::vector<std::pair<uint64_t, int64_t>>* progress = nullptr,
              std::string* error = nullptr) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // UnPackFolder opens it.
    std::ofstream(dir / "build.zip", std::ios::binary) << archive;
    Pardu::Compress::Info::FileChangeInfo job;
    job.inpath = (dir / "build.zip").string();
    job.outpath = out;
    if (progress) job.progressDelegate = [progress](uint64_t all, int64_t now) { progress->emplace_back(all, now); };
    return ArchiveFolder::UnPackFolder(job, error);
  }
  engine::TestHost host;
  fs::path dir;
  std::string out;
};

TEST_F(FolderArchiveTest, EntriesAreWrittenInTableOrderInChunksOf1024Bytes) {
  const std::string big(2500, 'b');
  const std::string archive = peer::BuildFolderArchive(
      {{"build/index.html", "<html></html>"}, {"build/js/lib/app.js", big}, {"build/empty.txt", ""}});
  std::vector<std::pair<uint64_t, int64_t>> progress;
  ASSERT_TRUE(Unpack(archive, &progress));
  EXPECT_EQ(ReadFile(out + "build/index.html"), "<html></html>");
  EXPECT_EQ(ReadFile(out + "build/js/lib/app.js"), big);
  EXPECT_TRUE(fs::exists(out + "build/empty.txt"));
  EXPECT_EQ(fs::file_size(out + "build/empty.txt"), 0u);
  // Only content bytes count toward the total; paths and table do not, and the empty file adds
  // neither bytes nor a progress call.
  const uint64_t total = 13 + 2500;
  ASSERT_EQ(progress.size(), 4u);  // one chunk of 13, then 1024, 1024, 452
  std::vector<int64_t> chunks;
  int64_t last = 0;
  for (auto& [all, now] : progress) {
    EXPECT_EQ(all, total);
    // The reported value runs on across entries, so the difference gives the chunk: 13, 1037,
    // 2061, 2513 become 13, 1024, 1024, 452.
    chunks.push_back(now - last);
    last = now;
  }
  EXPECT_EQ(chunks, (std::vector<int64_t>{13, 1024, 1024, 452}));
  EXPECT_EQ(last, static_cast<int64_t>(total));
}

TEST_F(FolderArchiveTest, ArchivesTheFormatDoesNotAllowWriteNothing) {
  // An entry is four integers (id, start, size, path length) followed by its path, so entry 1
  // begins at 4 + 16 + 11 = 31. The cases below patch one of these fields at a time.
  const std::string good = peer::BuildFolderArchive({{"build/a.txt", "aaaa"}, {"build/b.txt", "bbbb"}});
  // Offsets in the good archive: count 0, entry 0 at 4 (path 11 bytes), entry 1 at 31.
  auto with = [&](size_t at, int32_t v) {
    std::string s = good;
    PutInt(s, at, v);
    return s;
  };
  // The valid first entry would be written if paths were checked one by one during unpacking, so a
  // bad second path must be found beforehand.
  auto pathed = [](const std::string& path) { return peer::BuildFolderArchive({{"build/ok.txt", "x"}, {path, "y"}}); };
  // Read as an archive, the first four characters of this page give a count of 1329865020.
  std::string html = "<!DOCTYPE html><html><body>" + std::string(5000, 'e') + "</body></html>";
  struct Case {
    const char* name;
    std::string archive;
  } cases[] = {
      {"negative count", with(0, -1)},
      {"huge count", with(0, 2000000000)},
      {"too many entries", with(0, 100001)},
      {"path past the end", with(4 + 12, 100000)},
      {"negative path length", with(4 + 12, -3)},
      {"data past the end", with(4 + 8, 1 << 20)},
      {"negative size", with(4 + 8, -1)},
      {"start past the end", with(4 + 4, 1 << 30)},
      {"duplicate id", with(31, 0)},
      {"parent segment", pathed("build/../x")},
      {"leading parent", pathed("../x")},
      {"absolute", pathed("/abs/x")},
      {"back-slash", pathed("a\\b")},
      {"no folder", pathed("x.txt")},
      {"NUL byte", pathed(std::string("build/a\0b", 9))},
      {"empty segment", pathed("build//x")},
      {"an HTML page", html},
      {"shorter than a count", "ab"},
  };
  for (const Case& c : cases) {
    fs::remove_all(out);
    std::string error;
    EXPECT_FALSE(Unpack(c.archive, nullptr, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_FALSE(fs::exists(out)) << c.name << ": something was written";
    // From out, the entry ../x would land here, outside the target folder.
    EXPECT_FALSE(fs::exists(dir / "x")) << c.name;
  }
  fs::remove_all(out);
  // The unpatched archive unpacks, so the refusals above come from the patches and not from the
  // base bytes.
  EXPECT_TRUE(Unpack(good));
}

}  // namespace
}  // namespace Client::test
