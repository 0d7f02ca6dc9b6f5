// The peer's static files: ranges, unknown and unsafe paths, the journal, the
// folder archive built at start.

#include <gtest/gtest.h>
#include <httplib.h>

#include "peer/FilesModule.h"
#include "peer/FolderArchiveBuilder.h"
#include "peer/Peer.h"
#include "peer/VideoAddress.h"
#include "BuildPaths.h"

namespace peer {
namespace {

// Runs a Peer for each test and stores f.bin with ten known bytes, so offsets and lengths in the
// tests can be worked out by hand.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerOptions o;
    o.dataDir = std::string(MIRVEX_DATA_DIR) + "/Peer";
    p = std::make_unique<Peer>(o);
    p->Start();
    client = std::make_unique<httplib::Client>(p->root());
    PutFile(p->db(), "f.bin", "0123456789");
  }
  // An empty range sends no Range header at all. The result may hold no response when the transfer
  // failed, so callers test it before reading it.
  httplib::Result Get(const std::string& path, const std::string& range = "") {
    httplib::Headers h;
    if (!range.empty()) h.emplace("Range", range);
    return client->Get(path.c_str(), h);
  }
  std::unique_ptr<Peer> p;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(FilesTest, RangesGivePartsOfTheFile) {
  struct Case {
    const char* range;
    int status;
    const char* body;
    const char* contentRange;
  } cases[] = {
      {"", 200, "0123456789", ""},
      {"bytes=4-", 206, "456789", "bytes 4-9/10"},
      {"bytes=2-5", 206, "2345", "bytes 2-5/10"},
      {"bytes=10-", 416, "", "bytes */10"},
  };
  for (const Case& c : cases) {
    auto r = Get("/files/f.bin", c.range);
    ASSERT_TRUE(r) << c.range;
    EXPECT_EQ(r->status, c.status) << c.range;
    EXPECT_EQ(r->body, c.body) << c.range;
    EXPECT_EQ(r->get_header_value("Content-Range"), c.contentRange) << c.range;
  }
  auto journal = FileRequests(p->db());
  // One entry for each of the four requests, in the order they were made. The refused range is
  // recorded too, with its status.
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[1].range, "bytes=4-");
  EXPECT_EQ(journal[3].status, 416);
}

TEST_F(FilesTest, UnknownAndUnsafePathsAreNotFound) {
  for (const char* path : {"/files/missing.bin", "/files/../seed.json", "/files/share/../../seed.json", "/files/a\\b"}) {
    auto r = Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
  }
  // A file that does exist is served by the same route, so the 404 answers above come from the
  // paths themselves.
  auto shipped = Get("/files/guide.xml");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->status, 200);
}

TEST_F(FilesTest, FaultsCutTheAnswerOrIgnoreTheRange) {
  p->faults().Add({"/files/f.bin", "partial", "3", 1});
  auto cut = Get("/files/f.bin");
  // Either outcome counts as cut: the client may report the broken transfer as an error or hand
  // over fewer than the ten bytes.
  EXPECT_TRUE(!cut || cut->body.size() < 10);
  p->faults().Add({"/files/f.bin", "ignore-range", "", 1});
  auto whole = Get("/files/f.bin", "bytes=4-");
  ASSERT_TRUE(whole);
  // The range is asked for but the answer is a plain 200 with all ten bytes. That also shows the
  // earlier partial fault no longer applies to this path.
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, "0123456789");
}

TEST_F(FilesTest, TheEnvironmentArchiveIsBuiltFromTheDataFolder) {
  auto r = Get("/files/build.zip");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  // The expected archive is built again here and compared byte for byte, so the builder must give
  // the same output for the same folder each time.
  EXPECT_EQ(r->body, BuildFolderArchive(ArchiveEntriesOfFolder(std::string(MIRVEX_DATA_DIR) + "/Peer/ide/build")));
  EXPECT_NE(r->body.find("build/index.html"), std::string::npos);
}

TEST_F(FilesTest, SampleLessonVideosAreServedInRanges) {
  auto head = Get("/files/video/lesson-a.mp4", "bytes=0-11");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 206);
  // An MP4 file opens with a box: four bytes of size, then its four-letter type. Twelve bytes are
  // enough to see it.
  EXPECT_EQ(head->body.substr(4, 4), "ftyp") << "an MP4 file";
  // What follows the slash is the size of the whole file. A missing header would make substr throw
  // and fail the test.
  const std::string total = head->get_header_value("Content-Range").substr(std::string("bytes 0-11/").size());
  auto tail = Get("/files/video/lesson-b.mp4", "bytes=1000-");
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  EXPECT_GT(std::stol(total), 1000);
}

// The course service's own encipherment: the address a section named before
// the peer answered its own addresses, under the default key.
TEST(VideoAddressTest, EnciphersAsTheCourseService) {
  EXPECT_EQ(EncipherVideoAddress("https://video.mirvex.test/lesson/1011.mp4", kDefaultVideoAddressKey),
            "g3+nIJrrXe8nxlZZ5kiJT+IIW8yS1VO8RnKCDhFMhxSF48cwBn9Jk0Z/TGel3/iG");
  // A key the cipher can't use is reported by an exception, not by an empty or partly enciphered
  // address.
  EXPECT_THROW(EncipherVideoAddress("x", "short"), std::runtime_error);
}

}  // namespace
}  // namespace peer
