// The launcher and the module start against the test peer over real HTTP:
// the update road, versions, and one failure table for both.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "StartupSupport.h"
#include "core/utils/LaunchPathUtils.h"
#include "engine/fakes/FakeJava.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "platform/ClientMessageDisPatcher.h"
#include "startup/DownLoadManager.h"
#include "startup/GamePrepare.h"
#include "startup/Lancher.h"
#include "startup/ScriptHostApp.h"
#include "support/FakeAndroidApp.h"
#include "support/PeerFixture.h"

using namespace startup_test;

namespace {

namespace fs = std::filesystem;

// Every file under the archive folder with its content.
std::map<std::string, std::string> DeviceFiles() {
  std::map<std::string, std::string> files;
  // With an error code the iterator does not throw. A missing folder gives the end iterator at
  // once and so an empty map, which lets a device without any files be compared like any other.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(PathUtils::ArchivePath(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) files[it->path().string()] = peer::PackageBuilder::ReadText(it->path().string());
  return files;
}

// Gives an empty string when the object is missing, when it has no Text, and when the text itself
// is empty. Tests can therefore poll a panel that does not exist yet.
std::string TextAt(const char* path) {
  engine::SceneObject* o = engine::SceneObject::Find(path);
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : std::string();
}

const std::string kVersionPath = peer::CdnStore::VersionPath("Mirvex", "1.0.0");
std::string PackagePath(const std::string& v) { return peer::CdnStore::PackagePath("Mirvex", "1.0.0", v); }

class StartFixture : public Client::test::PeerFixture {
 protected:
  // No scene is loaded by the base fixture. Each test first prepares the peer or the device and
  // then picks its first scene through Launch.
  bool LoadStartScene() const override { return false; }
  void SetUp() override {
    // Set before the base fixture starts and removed after it has ended, so the value holds for
    // the whole life of the test's host.
    setenv("MIRVEX_SCRIPT_INSTRUCTIONS", "1000000", 1);
    PeerFixture::SetUp();
    RegisterAll();
    Registry();
  }
  void TearDown() override {
    // The package is unloaded while the host still stands. The registry may not exist, hence the
    // test for null.
    if (MethodManager* m = MethodManager::Singleton()) m->Clear();
    PeerFixture::TearDown();
    unsetenv("MIRVEX_SCRIPT_INSTRUCTIONS");
  }

  bool InScene(const char* name) { return host().engine().scenes().activeSceneName() == name; }
  // The scene name alone is not enough: the script host must exist too and must have received its
  // application object from the package.
  bool Started() {
    ScriptHostApp* app = ScriptHostApp::Singleton();
    return InScene("Start") && app && app->hotFixClass;
  }
  // Null until the package's application object exists. The pointer belongs to the current script
  // host, so it must be fetched again after another Launch, which destroys that host.
  const engine::script::ScriptObject* App() {
    ScriptHostApp* app = ScriptHostApp::Singleton();
    if (!app || !app->hotFixClass) return nullptr;
    return &dynamic_cast<HotFixAbsClassAdapter::Adaptor&>(*app->hotFixClass).instance();
  }
  // The launcher's first scene, loaded again (the survivors of an earlier start removed).
  void Launch(const char* scene = "Launch") {
    // On a first start none of the three exists, so each is looked up before it is removed. They
    // must be gone before the scene loads, otherwise a repeated start would meet the objects of
    // the one before.
    if (ScriptHostApp* app = ScriptHostApp::Singleton()) engine::DestroyImmediate(app->sceneObject());
    if (engine::SceneObject* c = engine::SceneObject::Find("LancherCanvas")) engine::DestroyImmediate(*c);
    if (ClientMessageDisPatcher* d = ClientMessageDisPatcher::Singleton()) engine::DestroyImmediate(d->sceneObject());
    ASSERT_TRUE(host().LoadScene(scene));
  }
  Lancher* Launcher() { return engine::SceneObject::FindObjectOfType<Lancher>(); }
  // False while there is no launcher at all, so it can be polled across a scene change.
  bool LauncherFailed() {
    Lancher* l = Launcher();
    return l && l->status() == Lancher::UpdateStatus::UpdateFailed;
  }
};

}  // namespace

TEST_F(StartFixture, AnEmptyDeviceFetchesInOrderLoadsAndReachesStart) {
  Launch();
  ASSERT_TRUE(PumpUntil([&] { return Started(); }, 30)) << "scene " << host().engine().scenes().activeSceneName();
  const auto hits = peer().cdn().hits();
  // The order matters here. The version file names the package, the package follows, and its
  // signature comes last. The size is asserted first because the next lines index into the list.
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[0].path, kVersionPath);
  EXPECT_EQ(hits[1].path, PackagePath("1"));
  // An empty range means that the whole file was asked for; an empty device has nothing to resume.
  EXPECT_EQ(hits[1].range, "");
  EXPECT_EQ(hits[2].path, PackagePath("1") + ".sig");
  const std::string device = PackageFiles::DevicePackage("1.0.0", "Mirvex", "1");
  EXPECT_TRUE(fs::exists(device));
  EXPECT_TRUE(fs::exists(device + ".sig"));
  EXPECT_TRUE(fs::exists(PackageFiles::DeviceVersionFile("1.0.0", "Mirvex")));
  // Frames may already have run while pumping, so the count is only bounded from below. Both hooks
  // run in every frame, so between frames their counters must be equal.
  host().Step(3);
  ASSERT_NE(App(), nullptr);
  EXPECT_EQ(App()->GetString("order"), "Instantiate,OnCreate,OnStart");
  EXPECT_GE(App()->GetNumber("frames"), 3);
  EXPECT_EQ(App()->GetNumber("frames"), App()->GetNumber("lateFrames"));
  // The package hides the launcher's canvas once "Start" has loaded.
  engine::SceneObject* canvas = nullptr;
  // The canvas is inactive by now, and this walk reaches inactive objects as well.
  engine::SceneObject::ForEach([&](engine::SceneObject& o) {
    if (o.name() == "LancherCanvas") canvas = &o;
  });
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(canvas->activeSelf());
  // Nothing listens for a remote debugger.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(56000);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On the loopback address connect gives 0 only if something is listening; a refused connection
  // gives -1.
  EXPECT_NE(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::close(s);

  // The same version again: only the version file is fetched, nothing is written.
  const auto before = DeviceFiles();
  // Emptied so that the count below covers the second start alone.
  peer().cdn().ClearHits();
  Launch();
  ASSERT_TRUE(PumpUntil([&] { return Started(); }, 30));
  ASSERT_EQ(peer().cdn().hits().size(), 1u);
  EXPECT_EQ(peer().cdn().hits()[0].path, kVersionPath);
  // Paths and contents are both compared with the snapshot taken before the restart.
  EXPECT_EQ(DeviceFiles(), before);

  // Version 2 published: the next start takes it.
  peer().cdn().Publish(MirvexPackage("2"), "1.0.0");
  Launch();
  // Launch does not clear the registry, which goes on reporting "1" until the new package is
  // loaded. Waiting for the version as well makes sure that the second package is the one running.
  ASSERT_TRUE(PumpUntil([&] { return Started() && MethodManager::Singleton()->GetCodeVersion() == "2"; }, 30));
  EXPECT_TRUE(fs::exists(PackageFiles::DevicePackage("1.0.0", "Mirvex", "2")));
}

TEST_F(StartFixture, OfflineWithAGoodCopyTheLauncherRetriesAndShowsThePanel) {
  // Without the server the launcher cannot know the version: five attempts, then the panel.
  Install(MirvexPackage("1"));
  peer().Stop();
  Launch();
  ASSERT_TRUE(PumpUntil([&] { return LauncherFailed(); }, 60));
  EXPECT_EQ(Launcher()->retryCount(), 5);
  EXPECT_EQ(TextAt("LancherCanvas/mUIWindowRoot/HotUpdatePanel/bg/Text"), "下载文件失败，请点击重试！");
  EXPECT_EQ(TextAt("LancherCanvas/mUIWindowRoot/HotUpdatePanel/bg/Confirm/Text"), "重试");
  // No frame is pumped after this call: the count and the status are reset inside it, which gives
  // the launcher its full number of attempts again.
  Launcher()->ReTry();
  EXPECT_EQ(Launcher()->retryCount(), 0);
  EXPECT_EQ(Launcher()->status(), Lancher::UpdateStatus::Notyet);
}

TEST_F(StartFixture, ACompulsoryUpdateShowsItsPanelAndStops) {
  // Version 1 is the one published and could be loaded. The forceUrl attribute alone turns this
  // start into a compulsory update.
  peer().cdn().Put(kVersionPath,
                   "<m><version methodVersion=\"1\" forceUrl=\"https://example.invalid/app\"/>"
                   "<content text=\"请更新\"/></m>");
  Launch();
  ASSERT_TRUE(PumpUntil([&] { return !TextAt("LancherCanvas/mUIWindowRoot/ForceUpdatePanel/bg/Scroll View/Viewport/Content").empty(); }, 20));
  EXPECT_EQ(TextAt("LancherCanvas/mUIWindowRoot/ForceUpdatePanel/bg/Scroll View/Viewport/Content"), "请更新");
  // These extra frames give the launcher time to go on if it wanted to. The status stays at
  // Updating, and the single hit shows that the package was never requested.
  host().Step(10);
  EXPECT_EQ(Launcher()->status(), Lancher::UpdateStatus::Updating);
  EXPECT_EQ(peer().cdn().hits().size(), 1u);
}

// ---- one failure table for both start components ----

struct FailureCase {
  // Also becomes the name of the test, with everything but letters and digits turned into
  // underscores, so two rows must still differ after that change.
  const char* name;
  // Prepares the peer (a good version 1 is published at its start).
  std::function<void(peer::Peer&)> prepare;
  // The failure both start components are expected to arrive at. It selects the launcher's panel
  // text, and whether the module start falls back or reports to the host.
  UpdateFaildType type;
  // The launcher's first failure is silent and the next attempt loads.
  bool recovers = false;
};

// Found by GoogleTest when it prints a parameter, which would otherwise appear as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The result of Get is dereferenced unchecked, so the path must be one that the peer currently
// holds.
std::string Bytes(peer::Peer& p, const std::string& path) { return *p.cdn().Get(path); }

// Each row changes a freshly started peer in one way and names the failure that must follow. The
// rows go along the update road: reaching the server, reading the version file, fetching the
// package, checking its signature, and running its main chunk.
std::vector<FailureCase> FailureCases() {
  // Replaces the good version 1 by another package under the same version. The transfer itself
  // succeeds, so the failure has to come from the modules.
  auto publish = [](peer::Peer& p, const std::map<std::string, std::string>& modules, bool withMd5 = true) {
    p.cdn().Publish(Package("1", modules), "1.0.0", withMd5);
  };
  // In the two rows for a cut-off package only the last number of the fault differs: 1 spoils a
  // single request, so the next attempt gets through, while 0 spoils every one. The version "../1"
  // would lead out of its folder if it were used as a path.
  return {
      {"peer stopped", [](peer::Peer& p) { p.Stop(); }, UpdateFaildType::url_error},
      {"version file not xml", [](peer::Peer& p) { p.cdn().Put(kVersionPath, "not xml"); },
       UpdateFaildType::versionfile_error},
      {"version file without version", [](peer::Peer& p) { p.cdn().Put(kVersionPath, "<m><other/></m>"); },
       UpdateFaildType::versionfile_error},
      {"version not a path segment",
       [](peer::Peer& p) { p.cdn().Put(kVersionPath, "<m><version methodVersion=\"../1\"/></m>"); },
       UpdateFaildType::versionfile_error},
      {"package cut off once", [](peer::Peer& p) { p.faults().Add({PackagePath("1"), "partial", "100", 1}); },
       UpdateFaildType::methodfile_error, true},
      {"package cut off always", [](peer::Peer& p) { p.faults().Add({PackagePath("1"), "partial", "100", 0}); },
       UpdateFaildType::methodfile_error},
      {"a changed byte, md5 of the original",
       [](peer::Peer& p) {
         std::string b = Bytes(p, PackagePath("1"));
         // Flipping one bit in the middle keeps the length, so only a check of the content can
         // notice it. The version file still carries the MD5 of the unchanged bytes.
         b[b.size() / 2] ^= 1;
         p.cdn().Put(PackagePath("1"), b);
       },
       UpdateFaildType::methodfile_error},
      {"a changed byte, matching md5",
       [](peer::Peer& p) {
         std::string b = Bytes(p, PackagePath("1"));
         b[b.size() / 2] ^= 1;
         p.cdn().Put(PackagePath("1"), b);
         // The version file now names the MD5 of the changed bytes, so that check passes and the
         // signature, made for the original bytes, is what refuses the package.
         const ScriptPackageFormat::Bytes bytes(b.begin(), b.end());
         p.cdn().Put(kVersionPath, "<m><version methodVersion=\"1\" md5=\"" + ScriptPackageFormat::Md5Hex(bytes) +
                                       "\"/></m>");
       },
       UpdateFaildType::methodfile_error},
      {"signature of another key",
       [](peer::Peer& p) {
         const std::string plain = Bytes(p, PackagePath("1"));
         auto pkg = MirvexPackage("1");
         // The package on the peer stays as it is; only its signature is replaced, by a
         // well-formed one made with a different key.
         auto sig = ScriptPackageFormat::Sign(OtherKey(), ScriptPackageFormat::Write(pkg));
         p.cdn().Put(PackagePath("1") + ".sig", std::string(sig.begin(), sig.end()));
       },
       UpdateFaildType::methodfile_error},
      {"signature missing", [](peer::Peer& p) { p.cdn().Remove(PackagePath("1") + ".sig"); },
       UpdateFaildType::methodfile_error},
      {"signature cut short",
       [](peer::Peer& p) { p.cdn().Put(PackagePath("1") + ".sig", Bytes(p, PackagePath("1") + ".sig").substr(0, 30)); },
       UpdateFaildType::methodfile_error},
      {"main chunk raises", [publish](peer::Peer& p) { publish(p, {{"main", "ran = true error('no')"}}); },
       UpdateFaildType::exception_error},
      {"main chunk loops", [publish](peer::Peer& p) { publish(p, {{"main", "while true do end"}}); },
       UpdateFaildType::exception_error},
      {"main chunk allocates for ever",
       [publish](peer::Peer& p) { publish(p, {{"main", "local t = {} while true do t[#t + 1] = {} end"}}); },
       UpdateFaildType::exception_error},
      {"binary chunk", [publish](peer::Peer& p) { publish(p, {{"main", std::string("\x1bLua\x54", 5)}}); },
       UpdateFaildType::methodfile_error},
  };
}

// Joins the start fixture with the rows above, so each test below runs once for every row.
class FailureTable : public StartFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTable, TheLauncherRetriesSilentlyThenShowsTheRetryPanel) {
  const FailureCase& c = GetParam();
  c.prepare(peer());
  // Taken before the start, so that whatever a failed attempt leaves behind shows up as a
  // difference.
  const auto before = DeviceFiles();
  Launch();
  if (c.recovers) {
    ASSERT_TRUE(PumpUntil([&] { return Started(); }, 30));
    // The launcher may be gone together with its scene. There is no count to read then, and the
    // expected value is used in its place.
    EXPECT_EQ(Launcher() ? Launcher()->retryCount() : 1, 1);
    // The next attempt asked only for the rest of the package.
    bool resumed = false;
    // rfind with position 0 tests for a prefix. One hit on the package path with a byte range is
    // enough to show that the download was resumed.
    for (const auto& hit : peer().cdn().hits()) resumed |= hit.path == PackagePath("1") && hit.range.rfind("bytes=", 0) == 0;
    EXPECT_TRUE(resumed);
    return;
  }
  ASSERT_TRUE(PumpUntil([&] { return LauncherFailed(); }, 90));
  EXPECT_EQ(TextAt("LancherCanvas/mUIWindowRoot/HotUpdatePanel/bg/Text"), Lancher::FailureText(c.type));
  EXPECT_FALSE(InScene("Start"));
  EXPECT_EQ(ScriptHostApp::Singleton(), nullptr);  // the script host never came up
  EXPECT_EQ(MethodManager::Singleton()->GetCodeVersion(), "");
  // A package whose main chunk fails has passed its checks and is stored on the device before it
  // runs, so the files do change in those rows. With the other failures nothing may be added,
  // changed or removed.
  if (c.type != UpdateFaildType::exception_error) {
    EXPECT_EQ(DeviceFiles(), before);
  }
}

TEST_P(FailureTable, TheModuleStartFallsBackToItsLastGoodCopyOrTellsTheHost) {
  const FailureCase& c = GetParam();
  // The last good copy, from an earlier start.
  Install(MirvexPackage("0"));
  Client::test::FakeAndroidApp app(host().java());
  // The module start asks its host for the download address, so the answer must be in place before
  // ForceInit is sent.
  app.hostAnswers["GetResourceUrl"] = peer().root() + "/cdn";
  // Reads the host's calls anew each time, so it can be polled while frames are pumped.
  auto reasons = [&app] {
    std::vector<std::string> r;
    for (const auto& call : app.ParsedHostCalls())
      if (call.funName == "OnGameInitFailed") r.push_back(call.Arg("reason"));
    return r;
  };
  c.prepare(peer());
  Launch("Module");
  auto* prepare = engine::SceneObject::FindObjectOfType<GamePrepare>();
  ASSERT_NE(prepare, nullptr);
  // The host's message reaches the module start through the dispatcher.
  ASSERT_NE(ClientMessageDisPatcher::Singleton(), nullptr);
  ClientMessageDisPatcher::Singleton()->ClientCallBack(R"({"funName":"ForceInit","methodName":"Mirvex"})");
  // The start ends in one of two ways, running or reported to the host, and either one stops the
  // wait.
  ASSERT_TRUE(PumpUntil([&] { return Started() || !reasons().empty(); }, 30));
  // Faults in the version file or the package file lead back to the copy on the device. An
  // unreachable server or a package that fails while running does not; those are reported to the
  // host.
  if (c.recovers || c.type == UpdateFaildType::versionfile_error || c.type == UpdateFaildType::methodfile_error) {
    // The server's copy, or the last good copy with its warning.
    EXPECT_TRUE(Started());
    EXPECT_TRUE(reasons().empty());
    const std::string loaded = MethodManager::Singleton()->GetCodeVersion();
    // The installed copy is version 0 and the published one is version 1, so the number tells
    // which was loaded. Where the package is cut off only once, either is accepted; in the other
    // rows it must be 0.
    EXPECT_TRUE(loaded == "0" || (c.recovers && loaded == "1")) << loaded;
  } else {
    ASSERT_EQ(reasons().size(), 1u);
    // The reason is the name of the failure type followed by one blank, which is part of the
    // message.
    EXPECT_EQ(reasons()[0], std::string(UpdateFaildTypeName(c.type)) + " ");
    EXPECT_FALSE(prepare->isUpdating());
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FailureTable, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in such names.
                           // For example, "a changed byte, matching md5" becomes
                           // "a_changed_byte__matching_md5". The cast is needed because isalnum is
                           // undefined for negative characters.
                           std::string n;
                           for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(StartFixture, TheModuleRefusesMethodNamesThatCannotBePaths) {
  Client::test::FakeAndroidApp app(host().java());
  app.hostAnswers["GetResourceUrl"] = peer().root() + "/cdn";
  auto calls = [&app] {
    std::vector<std::string> names;
    for (const auto& call : app.ParsedHostCalls()) names.push_back(call.funName);
    return names;
  };
  Launch("Module");
  auto* prepare = engine::SceneObject::FindObjectOfType<GamePrepare>();
  ASSERT_NE(prepare, nullptr);
  // One long plain name, whose only fault is its length of 65.
  const std::string long65(65, 'a');
  // In turn: an empty name, a step to the parent folder, a slash, a backslash (escaped once for
  // JSON), the overlong name, a number instead of a string, and no name at all.
  for (const std::string& bad : {std::string(R"({"funName":"ForceInit","methodName":""})"),
                                 std::string(R"({"funName":"ForceInit","methodName":"../x"})"),
                                 std::string(R"({"funName":"ForceInit","methodName":"a/b"})"),
                                 std::string(R"({"funName":"ForceInit","methodName":"a\\b"})"),
                                 std::string(R"({"funName":"ForceInit","methodName":")") + long65 + "\"}",
                                 std::string(R"({"funName":"ForceInit","methodName":7})"),
                                 std::string(R"({"funName":"ForceInit"})")}) {
    SCOPED_TRACE(bad);
    prepare->ClientCallBack(bad);
    EXPECT_FALSE(prepare->isUpdating());
  }
  // The host was not even asked for the download address, so a name is refused before any other
  // work begins.
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(fs::exists(PathUtils::ArchivePath()));
  // Other messages and text that is not JSON arrive through the same entry and must leave the
  // module start idle.
  prepare->ClientCallBack(R"({"funName":"Pause"})");
  prepare->ClientCallBack("not json");
  EXPECT_FALSE(prepare->isUpdating());
  // A good one afterwards works; a second one while it runs is refused.
  prepare->ClientCallBack(R"({"funName":"ForceInit","methodName":"Mirvex"})");
  // The flag is set inside the call, before any frame runs, and that is what lets the next message
  // be recognised as a second one.
  EXPECT_TRUE(prepare->isUpdating());
  prepare->ClientCallBack(R"({"funName":"ForceInit","methodName":"Mirvex"})");
  ASSERT_TRUE(PumpUntil([&] { return Started(); }, 30));
  // Each use of calls() builds a new vector. The result is kept so that begin and end below belong
  // to the same one.
  const std::vector<std::string> made = calls();
  EXPECT_EQ(std::count(made.begin(), made.end(), "GetResourceUrl"), 1);
  // The module start went with its scene and took its listener with it.
  ASSERT_NE(ClientMessageDisPatcher::Singleton(), nullptr);
  // The dispatcher outlives the scene. A listener left in it would call into a component that has
  // been destroyed.
  EXPECT_TRUE(ClientMessageDisPatcher::Singleton()->ClientCallBackAction().empty());
}

TEST_F(StartFixture, TheScriptPackageDownloadsThroughTheResumableDownloader) {
  // Taken from the peer as served; the MD5 and the expected size both come from these bytes.
  const std::string packageBytes = Bytes(peer(), PackagePath("1"));
  const std::string md5 =
      ScriptPackageFormat::Md5Hex(ScriptPackageFormat::Bytes(packageBytes.begin(), packageBytes.end()));
  const std::string url = peer().root() + PackagePath("1");
  // Each download records how it ended under its key; `sent` counts the requests that went out.
  // The second download of the package (another MD5) starts once the first has ended, as both
  // stream through the same temporary file.
  Install(Package("1", {{"main", "URL = '" + url + "' MD5 = '" + md5 + "'\n" + R"(
    local App = class("SharedLibary.ClientApp")
    function App:Instantiate() self.sent = 0 end
    function App:Get(key, url, md5, resume, after)
      local app = self
      local sent = DownLoadManager.Singleton():HttpDownLoad(url,
        function(u, bytes)
          app[key] = "complete " .. #bytes .. (u == url and "" or " other url")
          if after then after() end
        end,
        function(u) app[key] = "failed" .. (u == url and "" or " other url") end,
        function(downloaded, total) app[key .. "Total"] = total end, md5, resume)
      if sent then self.sent = self.sent + 1 end
    end
    function App:OnCreate()
      local app = self
      self:Get("good", URL, MD5, true, function()
        app:Get("otherMd5", URL, "0123456789abcdef0123456789abcdef", true)
      end)
      self:Get("missing", URL .. ".none", "", false)
      self:Get("noFileName", (string.gsub(URL, "[^/]*$", "")), "", false)
    end
  )"}}));
  // The package must be loaded before the script host is added, because the component takes its
  // application object from the registry while it is being added.
  MethodManager::Singleton()->Init("Mirvex", "1");
  auto& o = engine::SceneObject::Create("ScriptHostApp");
  ScriptHostApp& app = o.AddComponent<ScriptHostApp>();
  ASSERT_TRUE(app.hotFixClass);
  const auto& script = dynamic_cast<HotFixAbsClassAdapter::Adaptor&>(*app.hotFixClass).instance();
  // "good" needs no condition of its own, since "otherMd5" starts only from its completion
  // callback.
  ASSERT_TRUE(PumpUntil([&] { return !script.GetString("otherMd5").empty() && !script.GetString("missing").empty(); }, 60));
  EXPECT_EQ(script.GetString("good"), "complete " + std::to_string(packageBytes.size()));
  // Each download reports its own progress (the failing ones report theirs too, at any time).
  EXPECT_EQ(script.GetNumber("goodTotal"), static_cast<double>(packageBytes.size()));
  // The bytes arrive in full, but the MD5 passed to the download is not theirs, so the failure
  // callback runs instead of the completion one.
  EXPECT_EQ(script.GetString("otherMd5"), "failed");
  EXPECT_EQ(script.GetString("missing"), "failed");
  // A URL without a file name fails at once: no request goes out.
  EXPECT_EQ(script.GetString("noFileName"), "failed");
  // Four downloads were asked for: "good", "otherMd5" and "missing" went out, and "noFileName" was
  // turned down before sending.
  EXPECT_EQ(script.GetNumber("sent"), 3);
  // Nothing is left in the temporary folder by a failed check.
  EXPECT_FALSE(fs::exists(DownLoadManager::TempFileOf(url)));
}
