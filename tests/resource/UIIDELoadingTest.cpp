// The download window of the local programming environment against the
// local test peer: the install, its retries, and the faults that leave the
// old copy and its version in place.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/TextConfig.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/utils/PathUtils.h"
#include "engine/device/Application.h"
#include "engine/scene/Time.h"
#include "peer/FolderArchiveBuilder.h"
#include "platform/web/RegisterTypes.h"
#include "resource/DownloadTestSupport.h"
#include "resource/RegisterTypes.h"
#include "ui/DeviceKind.h"
#include "ui/RegisterTypes.h"
#include "ui/UIIDELoading.h"
#include "ui/UIManager.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string, so a check on a page that was never installed fails by
// comparison and does not throw.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every test starts with version 4 installed: a page that reads "old copy" and the matching
// version preference. Both have to change together on success and stay together on any fault.
class UIIDELoadingTest : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    Client::resource::RegisterTypes();
    Client::ui::RegisterTypes();  // the download window
    // The local programming page opens on tablets.
    DeviceKind::Install([] { return true; });
    Client::Web::RegisterTypes();  // the environment's page window
    // Set before the first VersionKey() call, since the key starts with the application version.
    engine::Application::set_version("2.3.1");
    archive = PathUtils::ArchivePath();
    // The copy in use: version 4.
    fs::create_directories(archive + "/build");
    std::ofstream(archive + "/build/index.html") << "old copy";
    PrefsSystem::Singleton().SetInt(UIIDELoading::VersionKey(), 4, true);
  }
  void TearDown() override {
    DeviceKind::Install(nullptr);
    DownloadFixture::TearDown();
  }

  // An archive of an environment whose page holds the text, padded to `bytes` bytes when asked.
  static std::string Environment(const std::string& page, size_t bytes = 0) {
    std::vector<peer::ArchiveEntry> entries{{"build/index.html", page}, {"build/js/app.js", std::string(3000, 'j')}};
    std::string a = peer::BuildFolderArchive(entries);
    // The first build only measures. The shortfall is added to the script entry and the archive is
    // built anew, because bytes appended to a finished archive would not belong to any entry. A
    // size at or below the first build changes nothing.
    if (bytes > a.size()) {
      entries[1].data += std::string(bytes - a.size(), 'p');
      a = peer::BuildFolderArchive(entries);
    }
    return a;
  }

  UIIDELoading* Open(const std::string& url, int version = 5) {
    auto data = std::make_shared<IDEServerData>();
    data->HaveNew = true;
    data->Url = url;
    data->Version = version;
    data->VersionDesc = "新的编程环境";
    data->WebUrlParam = std::make_shared<WebUrlParam>();
    data->WebUrlParam->m_params = {"ide"};
    // The window gets the same object, so a test can see through param what the window wrote into
    // its parameters.
    param = data;
    auto* w = UIManager::ShowWindow<UIIDELoading>(UIIDELoading::kPath, data);
    // Two frames pass before the caller gets the window.
    host().Step(2);
    return w;
  }
  bool Shown(const std::string& path) { return UIManager::Singleton().GetWindowActive(path); }
  // Looks at the page and at the stored version, since either one changing alone would leave the
  // version describing the wrong copy.
  bool OldCopyKept() {
    return ReadFile(archive + "/build/index.html") == "old copy" &&
           PrefsSystem::Singleton().GetInt(UIIDELoading::VersionKey(), -1) == 4;
  }
  bool ToastShown(const std::string& text) {
    auto t = ToastTexts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }

  std::string archive;
  std::shared_ptr<IDEServerData> param;
};

TEST_F(UIIDELoadingTest, TheVersionKeyIsTheApplicationVersionFollowedByLocalIDE) {
  EXPECT_EQ(UIIDELoading::VersionKey(), "2.3.1LocalIDE");
}

TEST_F(UIIDELoadingTest, ANewCopyReplacesTheOldOneStoresItsVersionAndOpensThePage) {
  const std::string url = Serve("build.zip", Environment("new copy"));
  UIIDELoading* w = Open(url);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Desc.get(), nullptr);
  EXPECT_EQ(w->Desc->text(), "新的编程环境");
  // Only starts the work. The download, the unpack and the page opening happen over the frames
  // that PumpUntil runs.
  w->StartDownload();
  ASSERT_TRUE(PumpUntil([&] { return Shown("Kelmarks/UI/Main/WebIDEPanel"); }));
  EXPECT_EQ(ReadFile(archive + "/build/index.html"), "new copy");
  // The key is written out here instead of calling VersionKey(), so a change to its form is
  // noticed.
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("2.3.1LocalIDE", -1), 5);
  const std::string page = "file://" + archive + "/build/index.html";
  EXPECT_EQ(GameData::ConfigData().BianChengApiH5IdeUrl(), page);
  // The "ide" given in Open is replaced by the address of the installed page.
  EXPECT_EQ(param->WebUrlParam->m_params[0], page);
  // The two working folders of the swap must be gone after a success, while the downloaded archive
  // itself stays.
  EXPECT_FALSE(fs::exists(archive + "/build.new"));
  EXPECT_FALSE(fs::exists(archive + "/build.old"));
  EXPECT_TRUE(fs::exists(archive + "/build.zip"));
  EXPECT_FALSE(Shown(UIIDELoading::kPath));
}

TEST_F(UIIDELoadingTest, AnAnswerOf2000BytesIsUnpackedAndOneOf1999GivesTheToast) {
  // One page, padded so that the whole archive has 2000 bytes.
  const std::string exact = peer::BuildFolderArchive({{"build/index.html", "exact" + std::string(2000 - 36 - 5, ' ')}});
  // The size adds up as 36 bytes around the content, 5 for "exact" and 1959 spaces. The assertion
  // stops the test if the archive layout changes, as the limit would then be tested at the wrong
  // size.
  ASSERT_EQ(exact.size(), 2000u);
  UIIDELoading* w = Open(Serve("build.zip", exact));
  w->StartDownload();
  ASSERT_TRUE(PumpUntil([&] { return Shown("Kelmarks/UI/Main/WebIDEPanel"); }));
  EXPECT_EQ(ReadFile(archive + "/build/index.html").substr(0, 5), "exact");

  UIManager::Singleton().Clear();
  // The first half installed version 5, so the old page and version 4 are put back before
  // OldCopyKept() can mean anything.
  std::ofstream(archive + "/build/index.html") << "old copy";
  PrefsSystem::Singleton().SetInt(UIIDELoading::VersionKey(), 4, true);
  // The same archive without its last byte, one below the limit.
  w = Open(Serve("build.zip", exact.substr(0, 1999)));
  w->StartDownload();
  ASSERT_TRUE(PumpUntil([&] { return ToastShown(UIIDELoading::kFaultyToast); }));
  // A few more frames, so an install that wrongly followed the toast would be seen.
  host().Step(3);
  EXPECT_TRUE(OldCopyKept());
}

TEST_F(UIIDELoadingTest, ABadArchiveOrAnErrorPageLeavesTheOldCopyAndItsVersion) {
  // Unpacked in build.new, the second entry would climb out of the archive folder and land beside
  // it, where the check below looks. Its 3000 bytes lift the archive over the 2000-byte limit, so
  // the size is not what gets it refused.
  std::string escaping = peer::BuildFolderArchive({{"build/index.html", "x"}, {"../../escape.txt", std::string(3000, 'e')}});
  // Also well over 2000 bytes, so it passes the size limit and has to be recognised as no archive.
  const std::string page = "<html>" + std::string(5000, 'e') + "</html>";
  for (const std::string& body : {escaping, page}) {
    UIManager::Singleton().Clear();
    UIIDELoading* w = Open(Serve("build.zip", body));
    w->StartDownload();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(UIIDELoading::kPath); }));
    EXPECT_TRUE(ToastShown(UIIDELoading::kFaultyToast));
    EXPECT_TRUE(OldCopyKept());
    EXPECT_FALSE(Shown("Kelmarks/UI/Main/WebIDEPanel"));
    EXPECT_FALSE(fs::exists(fs::path(archive).parent_path() / "escape.txt"));
    // The first entry of the escaping archive is a valid page, so this also shows that no partial
    // unpack is left behind.
    EXPECT_FALSE(fs::exists(archive + "/build.new/build"));
  }
}

TEST_F(UIIDELoadingTest, APlainHttpArchiveOffLoopbackIsRefused) {
  EXPECT_TRUE(UIIDELoading::IsAllowedArchiveUrl("https://cdn.example/build.zip"));
  EXPECT_TRUE(UIIDELoading::IsAllowedArchiveUrl("http://127.0.0.1:8080/files/build.zip"));
  EXPECT_TRUE(UIIDELoading::IsAllowedArchiveUrl("http://localhost/build.zip"));
  EXPECT_FALSE(UIIDELoading::IsAllowedArchiveUrl("http://cdn.example/build.zip"));
  // Everything before the @ is user information; the host is cdn.example. A check that only
  // compared the start of the url would take this for loopback.
  EXPECT_FALSE(UIIDELoading::IsAllowedArchiveUrl("http://127.0.0.1@cdn.example/build.zip"));
  EXPECT_FALSE(UIIDELoading::IsAllowedArchiveUrl("ftp://127.0.0.1/build.zip"));
  UIIDELoading* w = Open("http://cdn.example/build.zip");
  w->StartDownload();
  host().Step(2);
  EXPECT_TRUE(ToastShown(UIIDELoading::kFaultyToast));
  // The refusal comes before any download: no request arrives and the toast is there after two
  // frames.
  EXPECT_TRUE(FileRequests().empty());
  EXPECT_TRUE(OldCopyKept());
}

TEST_F(UIIDELoadingTest, ADroppedDownloadIsTriedThreeTimesTwoSecondsApart) {
  const std::string url = Serve("build.zip", Environment("after two drops"));
  // The last number limits how often the fault fires: two drops, and the third try gets through.
  // The 0 used further down sets no limit, so all three tries are dropped.
  peer().faults().Add({"/files/build.zip", "drop", "", 2});
  UIIDELoading* w = Open(url);
  w->StartDownload();
  // A longer limit than usual, because two retry pauses pass before the third try.
  ASSERT_TRUE(PumpUntil([&] { return Shown("Kelmarks/UI/Main/WebIDEPanel"); }, 20));
  EXPECT_EQ(ReadFile(archive + "/build/index.html"), "after two drops");
  EXPECT_EQ(peer().faults().FiredCount("drop"), 2);

  UIManager::Singleton().Clear();
  peer().faults().Add({"/files/build.zip", "drop", "", 0});
  // Version 5 is installed by now, so version 6 is offered. A stored 5 at the end shows that the
  // failure did not record the new number.
  w = Open(url, 6);
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  w->StartDownload();
  ASSERT_TRUE(PumpUntil([&] { return !Shown(UIIDELoading::kPath); }, 20));
  // Three tries have two pauses between them, so with two seconds each at least four seconds must
  // pass.
  EXPECT_GE(engine::Time::realtimeSinceStartupAsDouble() - start, 2 * UIIDELoading::kRetryPauseSeconds);
  // The count runs on from the first half: 2 drops there and 3 here.
  EXPECT_EQ(peer().faults().FiredCount("drop"), 5);
  EXPECT_TRUE(ToastShown(TextConfig::GetString(101)));
  EXPECT_EQ(PrefsSystem::Singleton().GetInt(UIIDELoading::VersionKey(), -1), 5);
}

TEST_F(UIIDELoadingTest, LeavingDuringTheUnpackIsSafeAndInstallsNothing) {
  // Many files, so that the unpack is still running when the window goes.
  std::vector<peer::ArchiveEntry> entries{{"build/index.html", "left"}};
  // About 20 MB in 1000 files, to keep the unpack thread busy over several frames.
  for (int i = 0; i < 1000; ++i) entries.push_back({"build/f/" + std::to_string(i) + ".js", std::string(20000, 'f')});
  UIIDELoading* w = Open(Serve("build.zip", peer::BuildFolderArchive(entries)));
  w->StartDownload();
  bool refused = false;
  ASSERT_TRUE(PumpUntil([&] {
    // If the window closes before an unpack was ever seen, the wait ends with refused still false,
    // and the check after it fails instead of passing by luck.
    if (!w->isUnpacking()) return !Shown(UIIDELoading::kPath);
    w->Exit(false);  // refused while unpacking
    refused = Shown(UIIDELoading::kPath) && ToastShown(UIIDELoading::kUnpackingToast);
    return true;
  }));
  EXPECT_TRUE(refused);
  // The same call with true is not refused during the unpack, which goes on without its window.
  w->Exit(true);
  UIManager::Singleton().Clear();
  host().Step(3);
  // The thread finishes on its own; nothing is installed.
  const std::string lastFile = archive + "/build.new/build/f/999.js";
  // Waits for the last entry at its full size, so a file still being written is not taken for the
  // end. The frames after it let a late install happen, if there were one, before the old copy is
  // checked.
  PumpUntil([&] { return fs::exists(lastFile) && fs::file_size(lastFile) == 20000; }, 30);
  host().Step(5);
  EXPECT_TRUE(OldCopyKept());
}

}  // namespace
}  // namespace Client::test
