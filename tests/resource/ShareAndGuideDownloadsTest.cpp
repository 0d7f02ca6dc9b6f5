// Share pictures and the guide file against the local test peer: missing
// pictures only, under their hash names; the guide by its announced version.

#include <filesystem>
#include <fstream>

#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/session/LoginSession.h"
#include "engine/assets/Texture2D.h"
#include "resource/ClientDownloadManager.h"
#include "resource/DownloadTestSupport.h"
#include "resource/RTexture.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;

// Returned as a string because Serve takes its bodies as text.
std::string Png() {
  engine::Texture2D t(4, 4, engine::Color(0, 1, 0, 1));
  auto b = t.EncodeToPNG();
  return std::string(b.begin(), b.end());
}

class ShareAndGuideDownloadsTest : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    DataManager::Singleton().Init();  // the stored player record, which the keys read
    // The user id is the front part of the preference key, hence "42Guide" throughout these tests.
    LoginSession::Current().SetUserId("42");
    // Empty lists replace whatever an earlier test announced.
    GameData::playerInfoData().PauseJsonShareImageDataList("[]");
    GameData::playerInfoData().PauseJsonUpdateFileDataList("[]");
    // With the key gone, GetInt returns its default of -1, which the tests read as no guide
    // stored.
    PrefsSystem::Singleton().DeletePref("42Guide");
  }
  void TearDown() override {
    LoginSession::Current().SetUserId("");
    DownloadFixture::TearDown();
  }
  // The JSON is put together without escaping, so the url must not contain quotes or backslashes.
  // Version 3 gives [{"type":"guide","version":3,"path":"..."}].
  void AnnounceGuide(int version, const std::string& url) {
    GameData::playerInfoData().PauseJsonUpdateFileDataList(R"([{"type":"guide","version":)" + std::to_string(version) +
                                                           R"(,"path":")" + url + R"("}])");
  }
  size_t Requests() { return FileRequests().size(); }
  // Frames until the downloads started so far have ended.
  void Settle(size_t requests) {
    // The number is the total since the test began, so a second download waits for 2. A failed
    // ASSERT here leaves only this helper, and the test goes on.
    ASSERT_TRUE(PumpUntil([&] { return Requests() >= requests; }));
    host().Step(20);
    // The condition never holds, so this pumps for the full limit. Its result is ignored on
    // purpose: the time is for late writes and surplus requests to show.
    PumpUntil([] { return false; }, 0.3);
  }
  DownloadManager& manager() { return *DownloadManager::Singleton(); }
};

TEST_F(ShareAndGuideDownloadsTest, OnlyMissingSharePicturesDownloadUnderTheirHashNames) {
  const std::string life = Serve("share/life.png", Png());
  const std::string invite = Serve("share/invite.png", Png());
  fs::create_directories(fs::path(RTexture::CacheFileOf(life)).parent_path());
  // The text is not a picture. The download is skipped because a file with the hash name exists,
  // whatever it holds.
  std::ofstream(RTexture::CacheFileOf(life)) << "kept";
  GameData::playerInfoData().PauseJsonShareImageDataList(R"([{"type":"life","url":")" + life +
                                                         R"("},{"type":"invite","url":")" + invite + R"("}])");
  manager().DownloadShareImage();
  Settle(1);
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(FileRequests()[0].path, "/files/share/invite.png");
  const std::string saved = RTexture::CacheFileOf(invite);
  ASSERT_TRUE(fs::exists(saved));
  std::ifstream in(saved, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the two index reads below against an empty or tiny file.
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);  // re-encoded as JPEG
  EXPECT_EQ(bytes[1], 0xD8);
  engine::Texture2D decoded;
  // The served PNG must still decode after the change of format, at its old width of 4.
  EXPECT_TRUE(decoded.LoadImage(bytes));
  EXPECT_EQ(decoded.width(), 4);
}

TEST_F(ShareAndGuideDownloadsTest, TheGuideDownloadsWhenItsAnnouncedVersionIsNewer) {
  const std::string url = Serve("guide.xml", "<guide version=\"3\"/>");
  AnnounceGuide(3, url);
  // Nothing is stored yet, neither a file nor a version, so the announcement alone does not switch
  // the guide on.
  EXPECT_FALSE(manager().IsUseUpateGuide());

  manager().DownloadGuide();  // unset: downloads
  Settle(1);
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("42Guide", -1), 3);
  EXPECT_TRUE(manager().IsUseUpateGuide());
  std::ifstream in(DownloadManager::GuideFilePath());
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "<guide version=\"3\"/>");

  manager().DownloadGuide();  // at 3: nothing
  // An equal version is not newer, so a few frames pass and the request count has to stay at 1.
  host().Step(5);
  EXPECT_EQ(Requests(), 1u);

  PrefsSystem::Singleton().SetInt("42Guide", 2, true);  // at 2: again
  manager().DownloadGuide();
  // Checked before any frame runs, so the removal must happen inside DownloadGuide itself. Until
  // the new file arrives there is no downloaded guide to use.
  EXPECT_FALSE(fs::exists(DownloadManager::GuideFilePath())) << "the old file goes first";
  EXPECT_FALSE(manager().IsUseUpateGuide());
  Settle(2);
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("42Guide", -1), 3);
  EXPECT_TRUE(manager().IsUseUpateGuide());
}

TEST_F(ShareAndGuideDownloadsTest, AFailedGuideLeavesNoFileAndTheOldVersion) {
  PrefsSystem::Singleton().SetInt("42Guide", 1, true);
  std::ofstream(DownloadManager::GuideFilePath()) << "old";
  // The peer serves no such file, so the download is attempted and fails.
  AnnounceGuide(3, peer().root() + "/files/missing-guide.xml");
  manager().DownloadGuide();
  Settle(1);
  EXPECT_FALSE(fs::exists(DownloadManager::GuideFilePath()));
  // The stored version moves only with a successful download. It stays at 1, so version 3 still
  // counts as newer on the next call.
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("42Guide", -1), 1);
  EXPECT_FALSE(manager().IsUseUpateGuide());
  EXPECT_TRUE(host().log().Contains("guide 下载失败"));

  // The version matches but the file is gone: the shipped guide is used.
  PrefsSystem::Singleton().SetInt("42Guide", 3, true);
  EXPECT_FALSE(manager().IsUseUpateGuide());
}

TEST_F(ShareAndGuideDownloadsTest, AGuideFileOverItsLimitIsAFailure) {
  // One byte over the limit, the smallest body that has to be refused.
  const std::string url = Serve("guide.xml", std::string(DownloadManager::kMaxGuideBytes + 1, 'g'));
  AnnounceGuide(3, url);
  manager().DownloadGuide();
  Settle(1);
  EXPECT_FALSE(fs::exists(DownloadManager::GuideFilePath()));
  // The default comes back, so the refused file did not store version 3.
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("42Guide", -1), -1);
}

}  // namespace
}  // namespace Client::test
