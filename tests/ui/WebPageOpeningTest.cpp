// How a window opens a web page, against the local test peer: server pages,
// the training window on a phone, and on a tablet the check of the local
// programming environment that either opens the download window or points
// the page at the copy in use.

#include <filesystem>
#include <fstream>

#include "config/Global.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/utils/PathUtils.h"
#include "engine/device/Application.h"
#include "support/PeerFixture.h"
#include "support/RecordingWindow.h"
#include "ui/DeviceKind.h"
#include "ui/IDEServerData.h"
#include "ui/UIIDELoading.h"
#include "ui/UITrainPanel.h"
#include "ui/WWindow.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;

// Sends pages through an opener object and finds out which window opened, and with what, from
// recording windows placed at the four possible paths. SetUp puts the test template lookup in
// front, adds those windows and creates the opener; the tests then choose the device kind, prepare
// the stored version, the files and the peer's settings, and call OpenH5Page or ExecuteH5Page. On
// a tablet the environment check goes to the peer first, so those tests pump frames until the
// answer is handled before they look. The recorded parameters pile up, so they are cleared before
// another page is tried.
constexpr const char* kWebUrlPanel = "Kelmarks/UI/Main/WebUrlPanel";
constexpr const char* kWebIDEPanel = "Kelmarks/UI/Main/WebIDEPanel";
constexpr const char* kIDERoute = "/api/version/getIDEVersionUrl";

// The window that opens pages; it records that its own ExecuteH5Page ran.
class Opener : public WObject {
 public:
  // Counts and then runs the real method, so a test can tell a page shown through this object from
  // a window opened by other means.
  void ExecuteH5Page(const std::shared_ptr<WebUrlParam>& p) override {
    ++executed;
    WObject::ExecuteH5Page(p);
  }
  int executed = 0;
};

class WebPageOpeningTest : public PeerFixture {
 protected:
  void SetUp() override {
    PeerFixture::SetUp();
    // The stored version's key begins with the application version, so this fixes it as
    // "2.3.1LocalIDE", the key the tests read and write.
    engine::Application::set_version("2.3.1");
    Global::set_IsDeliverIOS(false);
    GameData::ConfigData().set_BianChengApiH5IdeUrl("");
    // Keeps the lookup in place so that TestTemplateLookup can pass other paths on to it and
    // TearDown can put it back.
    g_storeLookup = detail::ResourceLookupSlot();
    detail::ResourceLookupSlot() = &TestTemplateLookup;
    for (const char* path : {kWebUrlPanel, kWebIDEPanel, UIIDELoading::kPath, UITrainPanel::kPath}) {
      // The path must be listed before AddWindow asks for its template, or the lookup would hand
      // out the path's own template and not the plain test one.
      RecordedPaths().insert(path);
      windows[path] = UIManager::Singleton().AddWindow<RecordingWindow>(path, true);
      ASSERT_NE(windows[path], nullptr) << path;
    }
    opener = &engine::SceneObject::Create("Opener").AddComponent<Opener>();
    // An unpacked copy on disk outlives a run and would change what the environment check finds.
    fs::remove_all(PathUtils::ArchivePath() + "/build");
  }
  void TearDown() override {
    // The lookup, the path list, the device kind and the delivery flag are shared by the whole
    // process, so they are put back here for the tests that follow.
    detail::ResourceLookupSlot() = g_storeLookup;
    RecordedPaths().clear();
    DeviceKind::Install(nullptr);
    Global::set_IsDeliverIOS(false);
    PeerFixture::TearDown();
  }

  void Tablet(bool on) {
    // The flag is captured by value, because the installed function is called after this method
    // has returned.
    DeviceKind::Install([on] { return on; });
  }
  static std::shared_ptr<WebUrlParam> Page(const std::string& address) {
    auto p = std::make_shared<WebUrlParam>();
    // The address is the first entry. The two after it are there to show that pointing the page
    // elsewhere leaves the rest alone.
    p->m_params = {address, "token", "t1"};
    return p;
  }
  // The window that was shown, or "" for none; more than one fails.
  std::string ShownPath() {
    // Goes by recorded shows and not by what is visible now, so a window that was shown and then
    // hidden still counts.
    std::string shown;
    for (auto& [path, w] : windows)
      if (!w->params.empty()) {
        EXPECT_TRUE(shown.empty()) << shown << " and " << path;
        shown = path;
      }
    return shown;
  }
  // Needs at least one recorded show, as back() on an empty vector is undefined. Callers check
  // ShownPath first.
  const std::any& ShownParam(const std::string& path) { return windows[path]->params.back(); }
  size_t Asked() { return peer().journal().For(kIDERoute).size(); }
  // Frames until the environment check has been answered and handled.
  bool Answered() {
    // Both halves are needed: AllFree also holds while no request has been started, and the peer's
    // journal can list the request before its answer has been handled.
    return PumpUntil([&] { return AllFree() && Asked() > 0; });
  }
  void Unpacked() {
    fs::create_directories(PathUtils::ArchivePath() + "/build");
    std::ofstream(PathUtils::ArchivePath() + "/build/index.html") << "copy";
  }
  // The default of -1 tells a missing key from a stored 0.
  static int32_t StoredVersion() { return PrefsSystem::Singleton().GetInt("2.3.1LocalIDE", -1); }

  std::map<std::string, RecordingWindow*> windows;
  Opener* opener = nullptr;
};

// An address containing "http" in any letter case goes to the web window, on a tablet as on a
// phone. The other addresses here are opened on a phone and lead to the training window.
TEST_F(WebPageOpeningTest, ServerPagesLocalPagesOnAPhoneAndMissingAddresses) {
  struct Case {
    bool tablet;
    std::string address;
    std::string window;  // "" : nothing
  };
  const Case cases[] = {
      {false, "https://h5.example.com/lesson", kWebUrlPanel},
      {true, "HTTPS://H5.EXAMPLE.COM/lesson", kWebUrlPanel},
      {false, "Http://127.0.0.1/h5/ide/index.html", kWebUrlPanel},
      // "http" anywhere counts, not only as the scheme.
      {false, "file:///data/httpdocs/index.html", kWebUrlPanel},
      {false, "file:///android_asset/build/index.html", UITrainPanel::kPath},
      {false, "", UITrainPanel::kPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    for (auto& [path, w] : windows) w->params.clear();
    Tablet(c.tablet);
    auto page = Page(c.address);
    opener->OpenH5Page(page);
    host().Step();
    ASSERT_EQ(ShownPath(), c.window);
    if (c.window == kWebUrlPanel) {
      // Compares the pointers: the window must get the caller's own parameter object, not a copy.
      EXPECT_EQ(std::any_cast<std::shared_ptr<WebUrlParam>>(ShownParam(c.window)), page);
      EXPECT_EQ(opener->executed, 1);
    } else {
      EXPECT_FALSE(ShownParam(c.window).has_value()) << "the training window takes no parameter";
    }
    opener->executed = 0;
  }
  // None of the cases is a local page on a tablet, so the peer must not have been asked at all.
  EXPECT_EQ(Asked(), 0u);

  for (auto& [path, w] : windows) w->params.clear();
  // A null page, a page that was given no parameters and a null passed straight to ExecuteH5Page
  // must all return without a window.
  opener->OpenH5Page(nullptr);
  opener->OpenH5Page(std::make_shared<WebUrlParam>());
  opener->ExecuteH5Page(nullptr);
  EXPECT_EQ(ShownPath(), "");
}

TEST_F(WebPageOpeningTest, ExecuteShowsALocalPageOnATabletAndTheTrainingWindowOnAPhone) {
  Tablet(true);
  auto page = Page("file:///android_asset/build/index.html");
  // ExecuteH5Page skips the environment check: the address is shown as it is and the peer is not
  // asked, on either device.
  opener->ExecuteH5Page(page);
  ASSERT_EQ(ShownPath(), kWebIDEPanel);
  EXPECT_EQ(std::any_cast<std::shared_ptr<WebUrlParam>>(ShownParam(kWebIDEPanel)), page);
  // Without this the first show would still be recorded, and ShownPath would fail on two windows.
  windows[kWebIDEPanel]->params.clear();
  Tablet(false);
  opener->ExecuteH5Page(page);
  EXPECT_EQ(ShownPath(), UITrainPanel::kPath);
  EXPECT_EQ(Asked(), 0u);
}

// The environment check on a tablet: what is stored and asked, what the peer
// answers and which window opens with what.
TEST_F(WebPageOpeningTest, OnATabletTheEnvironmentCheckDecidesBetweenTheDownloadAndThePage) {
  struct Case {
    const char* name;
    std::optional<int32_t> stored;  // none: no key
    bool unpacked;
    bool deliverIOS;
    int newest;  // the peer's version
    std::string window;
    std::string page;  // the address the page opens with ("" : the download window)
  };
  // The page shipped with the application, expected while the stored version is 0 and the peer has
  // nothing newer.
  const std::string packaged = "file:///android_asset/build/index.html";
  // The unpacked copy, expected for a stored version above 0. With 3 stored and 3 on the peer it
  // opens if the file exists; if the file is missing the download window comes, except under iOS
  // delivery, where the local address is used all the same.
  const std::string local = "file://" + PathUtils::ArchivePath() + "/build/index.html";
  const Case cases[] = {
      {"no key, nothing newer", std::nullopt, false, false, 0, kWebIDEPanel, packaged},
      {"no key, a newer copy", std::nullopt, false, false, 1, UIIDELoading::kPath, ""},
      {"stored copy, page missing", 3, false, false, 3, UIIDELoading::kPath, ""},
      {"stored copy, page missing, iOS delivery", 3, false, true, 3, kWebIDEPanel, local},
      {"stored copy in place", 3, true, false, 3, kWebIDEPanel, local},
      {"stored copy in place, a newer one", 3, true, false, 4, UIIDELoading::kPath, ""},
      {"packaged copy, nothing unpacked, not newer", 0, false, false, 0, kWebIDEPanel, packaged},
  };
  Tablet(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& [path, w] : windows) w->params.clear();
    opener->executed = 0;
    peer().journal().Clear();
    // Removes what the previous case stored, so that the cases without a version really start with
    // no key.
    PrefsSystem::Singleton().DeletePref("2.3.1LocalIDE");
    if (c.stored) PrefsSystem::Singleton().SetInt("2.3.1LocalIDE", *c.stored, true);
    fs::remove_all(PathUtils::ArchivePath() + "/build");
    if (c.unpacked) Unpacked();
    Global::set_IsDeliverIOS(c.deliverIOS);
    peer().db().SetSetting("ide.version", std::to_string(c.newest));
    peer().db().SetSetting("ide.versionDesc", "新的编程环境");
    GameData::ConfigData().set_BianChengApiH5IdeUrl("");

    auto page = Page("ide");
    opener->OpenH5Page(page);
    // Read before any frame is pumped, so the 0 is written by the call itself and does not wait
    // for the peer.
    EXPECT_EQ(StoredVersion(), c.stored.value_or(0)) << "a missing key is stored at once as 0";
    EXPECT_EQ(ShownPath(), "") << "nothing before the answer";
    ASSERT_TRUE(Answered());
    host().Step();
    const auto asked = peer().journal().For(kIDERoute);
    ASSERT_EQ(asked.size(), 1u);
    // The peer is told the stored version, or 0 where there was none.
    EXPECT_EQ(asked[0].First("version").value_or(""), std::to_string(c.stored.value_or(0)));
    ASSERT_EQ(ShownPath(), c.window);
    if (c.window == UIIDELoading::kPath) {
      auto data = std::any_cast<std::shared_ptr<IDEServerData>>(ShownParam(c.window));
      // True also for the case with 3 stored and 3 on the peer, where the page is missing: the
      // download window is told there is something to fetch although the numbers are equal.
      EXPECT_TRUE(data->HaveNew);
      EXPECT_EQ(data->Version, c.newest);
      EXPECT_EQ(data->VersionDesc, "新的编程环境");
      EXPECT_EQ(data->Url, peer().root() + "/files/build.zip");
      EXPECT_EQ(data->WebUrlParam, page);
      EXPECT_EQ(page->m_params[0], "ide") << "the download window points the page itself";
      EXPECT_EQ(opener->executed, 0);
      EXPECT_EQ(GameData::ConfigData().BianChengApiH5IdeUrl(), "");
    } else {
      EXPECT_EQ(std::any_cast<std::shared_ptr<WebUrlParam>>(ShownParam(c.window)), page);
      // The first entry is replaced in the caller's own object, and the token entries stay as they
      // were.
      EXPECT_EQ(page->m_params, (std::vector<std::string>{c.page, "token", "t1"}));
      EXPECT_EQ(GameData::ConfigData().BianChengApiH5IdeUrl(), c.page);
      EXPECT_EQ(opener->executed, 1) << "shown by the window that asked";
    }
  }
}

TEST_F(WebPageOpeningTest, AFailedAnswerOrAGoneWindowOpensNothing) {
  Tablet(true);
  peer().db().SetSetting("ide.version", "0");
  // The check is answered with status 500. The request still ends, so Answered returns true, but
  // no window may open and the page keeps its address for the second attempt.
  peer().faults().Add({kIDERoute, "status", "500", 1});
  auto page = Page("ide");
  opener->OpenH5Page(page);
  ASSERT_TRUE(Answered());
  host().Step();
  EXPECT_EQ(ShownPath(), "");
  EXPECT_EQ(page->m_params[0], "ide");
  EXPECT_EQ(opener->executed, 0);

  // The asking window goes before the answer: the page does not open.
  peer().journal().Clear();
  // The journal was cleared just before, so Answered waits for this second request and is not
  // satisfied by the first.
  opener->OpenH5Page(page);
  // No frame runs between the request and this line, so the opener is gone before its answer can
  // be handled. The pointer is cleared because it would dangle.
  engine::DestroyImmediate(opener->sceneObject());
  opener = nullptr;
  ASSERT_TRUE(Answered());
  host().Step();
  EXPECT_EQ(ShownPath(), "");
  // The log line shows that the answer did arrive and was dropped because the opener is gone, so
  // the empty result is not just an answer still on its way.
  EXPECT_TRUE(host().log().Contains("the window that asked for the programming page is gone"));
}

}  // namespace
}  // namespace Client::test
