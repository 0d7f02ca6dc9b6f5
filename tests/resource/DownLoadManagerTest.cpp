// Resumable downloads against the local test peer: the first download, a
// continuation after a cut, the MD5 rules, a whole answer to a Range request,
// aborts, downloads without resume, and the download log's lines.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device/SystemInfo.h"
#include "resource/DownloadTestSupport.h"
#include "startup/DownLoadManager.h"
#include "startup/DownloaderManagerLog.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so tests that care about existence check it separately.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How one download ended.
struct Outcome {
  // Counters and not flags, so a callback that arrives twice, or a failure after a completion,
  // shows up in the checks.
  int completed = 0;
  int failed = 0;
  std::string bytes;
  std::vector<std::pair<int64_t, int64_t>> progress;
  bool ended() const { return completed + failed > 0; }
};

class DownLoadManagerTest : public DownloadFixture {
 protected:
  // The callbacks keep a reference to the outcome, so it must outlive the download. The result is
  // null when the URL is refused before a request is made.
  std::shared_ptr<Framework::HttpKitRequest> Start(const std::string& url, Outcome& o, const std::string& md5,
                                                   bool resume) {
    return DownLoadManager::Singleton().HttpDownLoad(
        url,
        [&o](const std::string&, const std::vector<uint8_t>& bytes) {
          ++o.completed;
          o.bytes.assign(bytes.begin(), bytes.end());
        },
        [&o](const std::string&) { ++o.failed; },
        [&o](int64_t done, int64_t total) { o.progress.emplace_back(done, total); }, md5, resume);
  }
  // Starts a download and pumps the host until one of the two end callbacks has come. The ASSERT
  // inside leaves this helper but not the calling test, so callers still check the outcome
  // themselves.
  void Run(const std::string& url, Outcome& o, const std::string& md5, bool resume) {
    Start(url, o, md5, resume);
    ASSERT_TRUE(PumpUntil([&] { return o.ended(); })) << host().log().Dump();
    host().Step(3);  // nothing more arrives
  }
  // The host in this URL differs from the peer's, yet the path matches the files of the peer's
  // downloads: the temporary name does not depend on the host.
  static std::string Tmp(const std::string& name) { return DownLoadManager::TempFileOf("http://x/files/" + name); }

  // 307200 bytes from a fixed seed, so every test gets the same content. A cut after 102400 bytes
  // leaves two thirds still to fetch.
  const std::string source = RandomBytes(300 * 1024);
};

TEST_F(DownLoadManagerTest, ACutDownloadContinuesFromTheRecordedLengthAndDeliversTheWholeFile) {
  const std::string url = Serve("big.bin", source);
  const std::string md5 = Md5Of(source, false);
  const std::string tmp = Tmp("big.bin");

  // First try: no Range, cut off by the peer after 100 KB; the side files stay.
  peer().faults().Add({"/files/big.bin", "partial", "102400", 1});
  // The fault is set to apply once, so this try is cut and the next request for the same file is
  // answered normally.
  Outcome first;
  Run(url, first, md5, true);
  EXPECT_EQ(first.failed, 1);
  EXPECT_EQ(first.completed, 0);
  ASSERT_EQ(FileRequests().size(), 1u);
  EXPECT_EQ(FileRequests()[0].range, "");
  ASSERT_TRUE(fs::exists(tmp));
  const std::string kept = ReadFile(tmp);
  // A cut may lose the bytes not yet written, so the kept length is checked as a range: at least
  // one fragment, at most what the peer sent.
  EXPECT_GE(kept.size(), DownLoadManager::kFragmentBytes);
  EXPECT_LE(kept.size(), 102400u);
  EXPECT_EQ(kept, source.substr(0, kept.size()));
  // The recorded length must equal the size of the temporary file, because the next request starts
  // at that offset.
  EXPECT_EQ(ReadFile(tmp + "DownloadedLen"), std::to_string(kept.size()));
  // First line the MD5 text as the caller gave it, second line the full size, here 307200. Both
  // are needed to decide whether the kept bytes belong to the next download.
  EXPECT_EQ(ReadFile(tmp + "TottleLen"), md5 + "\n" + std::to_string(source.size()));
  EXPECT_FALSE(DownLoadManager::Singleton().IsDownloading(url));

  // Again with the MD5 in capitals: only the rest is asked for, progress counts from the kept bytes.
  Outcome second;
  Run(url, second, Md5Of(source, true), true);
  ASSERT_EQ(second.completed, 1);
  EXPECT_EQ(second.failed, 0);
  EXPECT_EQ(second.bytes, source);
  ASSERT_EQ(FileRequests().size(), 2u);
  // Kept bytes occupy offsets 0 to size - 1, so the size itself is the first missing offset. With
  // 102400 bytes kept the header would read bytes=102400-.
  EXPECT_EQ(FileRequests()[1].range, "bytes=" + std::to_string(kept.size()) + "-");
  EXPECT_EQ(FileRequests()[1].status, 206);
  ASSERT_FALSE(second.progress.empty());
  EXPECT_GT(second.progress.front().first, static_cast<int64_t>(kept.size()));
  EXPECT_EQ(second.progress.back(), std::make_pair(static_cast<int64_t>(source.size()),
                                                   static_cast<int64_t>(source.size())));
  // Success removes all three side files. If they stayed, the next download of this URL would try
  // to continue a finished file.
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_FALSE(fs::exists(tmp + "DownloadedLen"));
  EXPECT_FALSE(fs::exists(tmp + "TottleLen"));

  // The log: started, failed, started, completed, in the collector's format.
  std::vector<std::string> lines = CollectedLines();
  // The predicate refreshes the lines on each pass, since the log posts travel separately from the
  // download and can arrive after its callback.
  ASSERT_TRUE(PumpUntil([&] { return (lines = CollectedLines()).size() == 4; }));
  const std::string head = "role: student, userId: 0, mobile: 0, classId: 0, level: info, type: download, system: Android, "
                           "version: " + DownloaderManagerLog::mversion + ", platform: Android, OSVersion: " +
                           engine::SystemInfo::operatingSystem() + ", manufacturer: " + engine::SystemInfo::deviceModel() +
                           ", model: " + engine::SystemInfo::deviceModel() + ", message: , active: ";
  // Posts run side by side, so they may arrive in another order.
  auto count = [&](const std::string& active) {
    // Whole lines are compared, so a change to any field or separator of the format brings the
    // count to zero.
    return std::count(lines.begin(), lines.end(), head + active + "|url:" + url);
  };
  EXPECT_EQ(count("downloadStarted"), 2);
  EXPECT_EQ(count("downloadFail"), 1);
  EXPECT_EQ(count("downloadComplete"), 1);
}

TEST_F(DownLoadManagerTest, AnotherMd5OrAWholeAnswerToARangeStartsTheFileAgain) {
  const std::string url = Serve("big.bin", source);
  peer().faults().Add({"/files/big.bin", "partial", "102400", 1});
  Outcome cut;
  // The made-up MD5 is harmless in this try: the transfer is cut before there is a whole file to
  // check, and the text is just recorded beside the kept bytes.
  Run(url, cut, "aaaa", true);
  ASSERT_TRUE(fs::exists(Tmp("big.bin")));

  // Another MD5 text: the kept bytes are not used (and the file's own MD5 must match).
  Outcome other;
  Run(url, other, Md5Of(source, true), true);
  EXPECT_EQ(other.completed, 1);
  EXPECT_EQ(FileRequests().back().range, "");
  EXPECT_EQ(other.bytes, source);

  // Cut again, then the server ignores the Range and sends the whole file.
  peer().faults().Add({"/files/big.bin", "partial", "102400", 1});
  // No MD5 is given here or in the next try, so the recorded text and the requested one agree and
  // the kept bytes qualify for a continuation.
  Outcome cut2;
  Run(url, cut2, "", true);
  peer().faults().Add({"/files/big.bin", "ignore-range", "", 1});
  Outcome whole;
  Run(url, whole, "", true);
  EXPECT_NE(FileRequests().back().range, "");
  // Status 200 means that the body starts at byte 0. Appending it to the kept bytes would give up
  // to 102400 + 307200 = 409600 bytes, so the temporary file has to be started again.
  EXPECT_EQ(FileRequests().back().status, 200);
  ASSERT_EQ(whole.completed, 1);
  EXPECT_EQ(whole.bytes, source);
  EXPECT_FALSE(fs::exists(Tmp("big.bin")));
}

// The whole file arrives, but its digest does not match. Unlike after a cut, the side files are
// deleted, because continuing from wrong content could not succeed.
TEST_F(DownLoadManagerTest, AWrongMd5FailsAndLeavesNothing) {
  const std::string url = Serve("big.bin", source);
  Outcome o;
  Run(url, o, Md5Of("something else", false), true);
  EXPECT_EQ(o.failed, 1);
  EXPECT_EQ(o.completed, 0);
  EXPECT_FALSE(fs::exists(Tmp("big.bin")));
  EXPECT_FALSE(fs::exists(Tmp("big.bin") + "DownloadedLen"));
  EXPECT_FALSE(fs::exists(Tmp("big.bin") + "TottleLen"));
}

TEST_F(DownLoadManagerTest, WithoutResumeNothingIsLeftBehind) {
  const std::string url = Serve("big.bin", source);
  // An old temporary file is deleted first; a cut download leaves nothing.
  fs::create_directories(fs::path(Tmp("big.bin")).parent_path());
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // download starts.
  std::ofstream(Tmp("big.bin")) << "old";
  peer().faults().Add({"/files/big.bin", "partial", "102400", 1});
  Outcome cut;
  Run(url, cut, "", false);
  EXPECT_EQ(cut.failed, 1);
  EXPECT_FALSE(fs::exists(Tmp("big.bin")));
  Outcome ok;
  Run(url, ok, "", false);
  // Equality with the source also shows that nothing was appended to leftovers from earlier tries.
  EXPECT_EQ(ok.bytes, source);
  EXPECT_FALSE(fs::exists(Tmp("big.bin")));
  EXPECT_FALSE(fs::exists(Tmp("big.bin") + "DownloadedLen"));
  ASSERT_FALSE(ok.progress.empty());
  EXPECT_EQ(ok.progress.back().first, static_cast<int64_t>(source.size()));
}

TEST_F(DownLoadManagerTest, AbortFindsTheDownloadAtOnceAndAfterTheFirstBatch) {
  const std::string url = Serve("big.bin", source);
  Outcome atOnce;
  Start(url, atOnce, "", true);
  // No frame has run since Start, so the download must already be registered when HttpDownLoad
  // returns.
  EXPECT_TRUE(DownLoadManager::Singleton().AbortDownLoad(url));
  // The first abort removes the entry, so a second one finds nothing. The failure callback is
  // still delivered, and the wait below relies on that.
  EXPECT_FALSE(DownLoadManager::Singleton().AbortDownLoad(url));
  ASSERT_TRUE(PumpUntil([&] { return atOnce.ended(); }));
  EXPECT_EQ(atOnce.failed, 1);

  // The peer sends slowly: the first batch is in before the abort.
  peer().faults().Add({"/files/big.bin", "slow", "100", 1});
  Outcome later;
  Start(url, later, "", false);
  // Ending is accepted as well, so a download that fails before its first batch stops the wait at
  // once and does not use up the timeout.
  ASSERT_TRUE(PumpUntil([&] { return !later.progress.empty() || later.ended(); }));
  EXPECT_TRUE(DownLoadManager::Singleton().AbortDownLoad(url));
  ASSERT_TRUE(PumpUntil([&] { return later.ended(); }));
  host().Step(3);
  EXPECT_EQ(later.failed, 1);
  EXPECT_EQ(later.completed, 0);
}

// The first two URLs give no usable file name, so they are refused inside the call: null is
// returned and the failure is already counted without pumping. The other two fail in transfer, by
// an error answer and by a connection that cannot be made.
TEST_F(DownLoadManagerTest, BadUrlsAndErrorAnswersEndInTheFailureCallbackOnce) {
  Outcome noName;
  EXPECT_EQ(Start(peer().root() + "/files/", noName, "", true), nullptr);
  EXPECT_EQ(noName.failed, 1);
  Outcome dots;
  EXPECT_EQ(Start(peer().root() + "/files/..", dots, "", true), nullptr);
  EXPECT_EQ(dots.failed, 1);

  Outcome missing;
  Run(peer().root() + "/files/missing.bin", missing, "", true);
  EXPECT_EQ(missing.failed, 1);
  EXPECT_EQ(missing.completed, 0);

  Outcome refused;
  Run("http://127.0.0.1:1/files/x.bin", refused, "", true);
  EXPECT_EQ(refused.failed, 1);
}

TEST_F(DownLoadManagerTest, PreparingTakesOnlyMatchingUsableSideFiles) {
  const std::string tmp = Tmp("p.bin");
  fs::create_directories(fs::path(tmp).parent_path());
  // Each case is prepared for the MD5 abc. ABC matches because case is ignored; the refused ones
  // have another MD5, no total, no length, a length that is not a number, a length of 500 beyond
  // the total of 100, and a negative total.
  struct Case {
    const char* tottle;
    const char* downloaded;
    bool resumes;
  } cases[] = {
      {"ABC\n100", "40", true},  {"abc\n100", "40", true},    {"abd\n100", "40", false}, {"abc\n", "40", false},
      {"abc\n100", "", false},   {"abc\n100", "x1", false},   {"abc\n100", "500", false}, {"abc\n-5", "40", false},
  };
  for (const Case& c : cases) {
    // Written afresh for each case, since a refusal deletes the files. The file holds 64 bytes
    // while the good cases record 40: the recorded length is what counts, not the file size.
    std::ofstream(tmp, std::ios::binary) << std::string(64, 'a');
    std::ofstream(tmp + "TottleLen", std::ios::binary) << c.tottle;
    std::ofstream(tmp + "DownloadedLen", std::ios::binary) << c.downloaded;
    DownLoadManager::PreDownLoadInfo info;
    EXPECT_EQ(DownLoadManager::PreparePreDownLoad(tmp, tmp + "DownloadedLen", tmp + "TottleLen", "abc", info),
              c.resumes)
        << c.tottle << " / " << c.downloaded;
    if (c.resumes) {
      EXPECT_EQ(info.preValue, 40);
      EXPECT_EQ(info.preBeginValue, 40);
      EXPECT_EQ(info.tottleValue, 100);
    } else {
      // A refusal clears the disk and leaves the info at zero, so the caller can go on with a
      // download from the first byte.
      EXPECT_FALSE(fs::exists(tmp));
      EXPECT_FALSE(fs::exists(tmp + "TottleLen"));
      EXPECT_EQ(info.preValue, 0);
    }
  }
}

}  // namespace
}  // namespace Client::test
