/*
 * Points the engine's device facades at one set of fakes per host and gives tests access to the
 * same objects. InstallKits sets the folders, installs the base parts, then puts each fake behind
 * its facade and picks the HTTP transport and the preferences store by the host's options. The
 * accessors read the KitFakes kept in the host's extension list, so what a test scripts there is
 * what the engine code meets.
 */
#include <exception>
#include <filesystem>
#include <memory>

#include "engine/device/Application.h"
#include "engine/device/CurlHttpTransport.h"
#include "engine/device/Folders.h"
#include "engine/device/MemoryPrefsStore.h"
#include "engine/device/SqlitePrefsStore.h"
#include "engine/kits/DesktopFileDialog.h"
#include "engine/kits/MediaPlayer.h"
#include "engine/kits/PushKit.h"
#include "engine/kits/ShareKit.h"
#include "engine/kits/WebViewKit.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/fakes/FakeCrashKit.h"
#include "engine/fakes/FakeFileDialogs.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/fakes/FakeJava.h"
#include "engine/fakes/FakePushKit.h"
#include "engine/fakes/FakeShareKit.h"
#include "engine/fakes/FakeWebView.h"
#include "engine/fakes/FakeVideo.h"
#include "engine/host/HostParts.h"
#include "engine/testing/TestHost.h"

namespace engine {

namespace {
// The device fakes of one host, installed behind the engine's facades.
struct KitFakes {
  // Shared pointers let the host keep its own hold on a fake that is also handed to a facade.
  std::shared_ptr<FakeJava> java = std::make_shared<FakeJava>();
  std::shared_ptr<FakeAnalyticsKit> analytics = std::make_shared<FakeAnalyticsKit>();
  std::shared_ptr<FakeCrashKit> crash = std::make_shared<FakeCrashKit>();
  std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
  std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
  std::shared_ptr<FakeShareKit> share = std::make_shared<FakeShareKit>();
  std::shared_ptr<FakePushKit> push = std::make_shared<FakePushKit>();
  std::shared_ptr<FakeWebView> webview = std::make_shared<FakeWebView>();
  std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
};
}  // namespace

void TestHost::InstallKits() {
  Folders::set_dataPath(dataDir_.string());
  if (persistentDir_.empty()) {
    // The folder is made when Folders runs this callback, not here. The callback captures the host
    // and writes its fields, so it must not run after the host is gone.
    Folders::set_persistentDataPathMaker([this] {
      try {
        persistentDir_ = Folders::MakeTempDirectory("mirvex-test");
        ownsPersistentDir_ = true;
      } catch (const std::exception&) {
        // The fallback has a fixed name that other hosts may use too, so ownsPersistentDir_ stays
        // false for it.
        persistentDir_ = std::filesystem::temp_directory_path() / "mirvex-test";
      }
      return persistentDir_.string();
    });
  } else {
    Folders::set_persistentDataPath(persistentDir_.string());
  }
  host::InstallBase(options_.screenWidth, options_.screenHeight);

  auto& k = Extension<KitFakes>();
  JavaBridge::Install(k.java);
  AnalyticsKit::Install(k.analytics);
  CrashKit::Install(k.crash);
  DesktopFileDialog::Install(k.dialogs);
  ShareKit::Install(k.share);
  PushChannelBridge::Install(k.push);
  WebViewKit::Install(k.webview);
  VideoDecoder::Install(k.video);
  // With realHttp the fake still exists and http() still returns it, but it is not installed and
  // gets no requests from Http.
  if (options_.realHttp) Http::Install(std::make_shared<CurlHttpTransport>());
  else Http::Install(k.http);
  if (options_.persistPrefs)
    Prefs::Install(std::make_shared<SqlitePrefsStore>((persistentDir_ / "prefs.db").string()));
  else
    Prefs::Install(std::make_shared<MemoryPrefsStore>());
}

// Resets the engine side only; the fakes stay in the extension list, which owns them.
void TestHost::UninstallKits() { host::ResetDevice(); }

// Extension makes the set on first use and then finds it again, so these references hold for the
// host's life.
FakeHttp& TestHost::http() { return *Extension<KitFakes>().http; }
FakeJava& TestHost::java() { return *Extension<KitFakes>().java; }
FakeAnalyticsKit& TestHost::analytics() { return *Extension<KitFakes>().analytics; }
FakeCrashKit& TestHost::crash() { return *Extension<KitFakes>().crash; }
FakeFileDialogs& TestHost::dialogs() { return *Extension<KitFakes>().dialogs; }
FakeShareKit& TestHost::share() { return *Extension<KitFakes>().share; }
FakePushKit& TestHost::push() { return *Extension<KitFakes>().push; }
FakeWebView& TestHost::webview() { return *Extension<KitFakes>().webview; }
FakeVideo& TestHost::video() { return *Extension<KitFakes>().video; }

}  // namespace engine
