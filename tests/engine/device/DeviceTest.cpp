/*
 * Tests the process-wide device state (folders, application, system info, screen) and the bridge
 * to Java. These classes keep static state, so each test changes it through setters and the
 * fixture resets it afterwards. Java calls go through whichever bridge is installed: with none
 * they throw JavaError, and with FakeJava they are answered from tables the test fills first, and
 * recorded for later checks. Tests that redirect an environment variable put the old value back
 * themselves, as the fixture does not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/device/Reachability.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/fakes/FakeJava.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  // Without these resets a path, handler or bridge from one test would still be in place for the
  // next; handlers that captured a test's locals would then refer to dead variables.
  void TearDown() override {
    Folders::Reset();
    Application::Reset();
    SystemInfo::Reset();
    Screen::Reset();
    JavaBridge::Install(nullptr);
  }
};

TEST_F(DeviceTest, CommandLineSetsFoldersAndKeepsOtherArguments) {
  // Both "--data value" and "--persist=value" are taken out of the list and a trailing slash is
  // dropped. The last "--data" has no value after it, so it stays with the other arguments.
  auto rest = Folders::ApplyCommandLine({"app", "--data", "/opt/d/", "--headless", "--persist=/tmp/p", "--data"});
  EXPECT_EQ(Folders::dataPath(), "/opt/d");
  EXPECT_EQ((std::vector<std::string>{"app", "--headless", "--data"}), rest);
  Folders::set_persistentDataPath("/tmp/p");  // not created here: just the text
  Folders::Reset();
  EXPECT_EQ(Folders::dataPath(), Folders::DefaultDataPath());
}

TEST_F(DeviceTest, WritableFolderFollowsXdgAndTempDirsAreOwnerOnly) {
  auto dir = Folders::MakeTempDirectory("devtest");
  struct stat st {};
  ASSERT_EQ(0, stat(dir.c_str(), &st));
  // The mask leaves out the file type bits that st_mode also carries.
  EXPECT_EQ(0700u, st.st_mode & 0777);
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  EXPECT_EQ(Folders::persistentDataPath(), dir.string() + "/mirvex");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "mirvex"));
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(dir);
}

TEST_F(DeviceTest, WritableFolderMakerRunsOnceOnTheFirstRead) {
  int made = 0;
  // The maker's path ends in a slash on purpose: the reader must get it without one.
  Folders::set_persistentDataPathMaker([&made] {
    ++made;
    return Folders::MakeTempDirectory("devtest").string() + "/";
  });
  EXPECT_EQ(0, made);
  const std::string dir = Folders::persistentDataPath();
  EXPECT_EQ(dir, Folders::persistentDataPath());
  EXPECT_EQ(1, made);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_NE('/', dir.back());
  std::filesystem::remove_all(dir);

  // A path set, or a reset, drops a maker that has not run.
  Folders::set_persistentDataPathMaker([&made] { return std::to_string(++made); });
  Folders::set_persistentDataPath(dir);
  EXPECT_EQ(dir, Folders::persistentDataPath());
  Folders::set_persistentDataPathMaker([&made] { return std::to_string(++made); });
  Folders::Reset();
  EXPECT_EQ(Folders::DefaultPersistentDataPath(), Folders::persistentDataPath());
  // Still 1: either dropped maker would have raised the count had it run.
  EXPECT_EQ(1, made);
  std::filesystem::remove_all(dir);
}

// A host that keeps no preferences makes its writable folder only when it is asked for
// (its persistentDir() is empty until then), and removes it with itself.
TEST_F(DeviceTest, HostWithoutStoredPreferencesMakesItsFolderOnFirstUse) {
  const auto temp = Folders::MakeTempDirectory("devtest");
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  // Set after temp was made, so temp is not inside itself and starts out empty.
  setenv("TMPDIR", temp.c_str(), 1);
  // Opens the folder anew on each call, so the count is the current one.
  auto entries = [&temp] {
    return std::distance(std::filesystem::directory_iterator(temp), std::filesystem::directory_iterator());
  };
  {
    TestHostOptions options;
    options.persistPrefs = false;
    TestHost host(options);
    EXPECT_EQ(0, entries());
    EXPECT_TRUE(host.persistentDir().empty());
    // This read is what makes the folder; the host then reports the same path.
    const std::string dir = Folders::persistentDataPath();
    EXPECT_EQ(1, entries());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(temp, std::filesystem::path(dir).parent_path());
    EXPECT_EQ(dir, host.persistentDir().string());
  }
  EXPECT_EQ(0, entries());
  {
    // A host whose folder was never asked for must leave nothing behind either.
    TestHostOptions options;
    options.persistPrefs = false;
    TestHost host(options);
  }
  EXPECT_EQ(0, entries());
  if (old) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  std::filesystem::remove_all(temp);
}

TEST_F(DeviceTest, ApplicationRecordsQuitAndUrls) {
  int quitCode = -1;
  Application::set_quitHandler([&](int c) { quitCode = c; });
  Application::OpenURL("https://example.com/a");
  Application::Quit(3);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(3, quitCode);
  EXPECT_EQ(std::vector<std::string>{"https://example.com/a"}, Application::openedUrls());
  EXPECT_EQ("Android", Application::platformName());
  Application::Reset();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(Application::openedUrls().empty());
}

TEST_F(DeviceTest, SystemInfoIsStableAndOverridable) {
  std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(40u, id.size());
  // The identifier has to come out the same after a reset, so it cannot be drawn at random each
  // time.
  SystemInfo::Reset();
  EXPECT_EQ(id, SystemInfo::deviceUniqueIdentifier());
  EXPECT_GE(SystemInfo::processorCount(), 1);
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  SystemInfo::set_deviceModel("Pixel 7");
  EXPECT_EQ("Pixel 7", SystemInfo::deviceModel());
  Screen::SetResolution(2160, 1080);
  EXPECT_EQ(2160, Screen::width());
  Reachability::set_internetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(NetworkReachability::NotReachable, Application::internetReachability());
  // Resetting the application also brings the network state back to reachable.
  Application::Reset();
  EXPECT_TRUE(Reachability::isReachable());
}

TEST_F(DeviceTest, WithoutBridgeEveryJavaCallFails) {
  EXPECT_THROW(JavaBridge::Get().CallStatic("com.tavrel.mirvex.Platform", "getInstance", {}), JavaError);
  EXPECT_FALSE(JavaBridge::Get().HasClass("com.tavrel.mirvex.Platform"));
}

TEST_F(DeviceTest, FakeJavaAnswersFromItsTablesAndRecords) {
  auto java = std::make_shared<FakeJava>();
  // Makes one object and lets the static getInstance answer with it, which is why inst equals
  // platform below.
  JavaObject platform = java->DefineSingleton("com.tavrel.mirvex.Platform");
  java->DefineMethod("com.tavrel.mirvex.Platform", "GetChannel",
                     [](const JavaObject&, const JavaArgs&) -> JavaValue { return std::string("huawei"); });
  java->SetStaticField("com.unity3d.player.UnityPlayer", "currentActivity", java->NewObject("Activity"));
  JavaBridge::Install(java);

  IJavaBridge& b = JavaBridge::Get();
  JavaObject inst = JavaResult<JavaObject>(b.CallStatic("com.tavrel.mirvex.Platform", "getInstance", {}));
  EXPECT_EQ(platform, inst);
  EXPECT_EQ("huawei", JavaResult<std::string>(b.Call(inst, "GetChannel", {})));
  EXPECT_FALSE(IsJavaNull(b.GetStatic("com.unity3d.player.UnityPlayer", "currentActivity")));

  // Unknown class, method, field, a null receiver and a wrong result kind all raise JavaError.
  EXPECT_THROW(b.CallStatic("com.nowhere.X", "f", {}), JavaError);
  EXPECT_THROW(b.Call(inst, "IsPad", {}), JavaError);
  EXPECT_THROW(b.GetStatic("com.tavrel.mirvex.Platform", "m_instance"), JavaError);
  EXPECT_THROW(b.Call(nullptr, "GetChannel", {}), JavaError);
  EXPECT_THROW(JavaResult<bool>(b.Call(inst, "GetChannel", {})), JavaError);

  auto calls = java->CallsOf("GetChannel");
  // One call read as text and one read as bool. The second did run and failed only when its result
  // was converted; the call on a null receiver is not recorded.
  ASSERT_EQ(2u, calls.size());
  EXPECT_FALSE(calls[0].isStatic);
  EXPECT_EQ("True", JavaValueText(JavaValue(true)));
}

TEST_F(DeviceTest, JavaObjectsAreMadeCalledReadAndReleased) {
  // The handlers below capture this pointer by reference. The fake stores them, so a captured copy
  // would make it own itself and never be freed; in return, they may run only while this variable
  // lives.
  auto java = std::make_shared<FakeJava>();
  // The keyboard's height: the decor view fills a new Rect with the visible frame.
  java->DefineConstructor("android.graphics.Rect", [&](const JavaObject& self, const JavaArgs& args) {
    if (!args.empty()) throw JavaError("java.lang.NoSuchMethodError: Rect(" + JavaValueText(args[0]) + ")");
    for (const char* f : {"left", "top", "right", "bottom"}) java->SetField(self, f, int32_t{0});
  });
  java->DefineMethod("android.graphics.Rect", "height", [&](const JavaObject& self, const JavaArgs&) -> JavaValue {
    return JavaResult<int32_t>(java->GetField(self, "bottom")) - JavaResult<int32_t>(java->GetField(self, "top"));
  });
  JavaObject view = java->NewObject("android.view.View");
  java->DefineMethod("android.view.View", "getWindowVisibleDisplayFrame",
                     [&](const JavaObject&, const JavaArgs& args) -> JavaValue {
                       const JavaObject rect = JavaResult<JavaObject>(args.at(0));
                       java->SetField(rect, "top", int32_t{24});
                       java->SetField(rect, "bottom", int32_t{450});
                       return {};
                     });
  JavaBridge::Install(java);
  IJavaBridge& b = JavaBridge::Get();
  JavaObject kept;
  {
    ScopedJavaObject rect(b, b.New("android.graphics.Rect", {}));
    // A plain copy of the handle, which does not keep the object alive; it is there to test use
    // after release.
    kept = rect.get();
    // Only the Rect counts: view was made by the fake's own NewObject, not through the bridge.
    EXPECT_EQ(java->LiveObjectCount(), 1u);
    b.Call(view, "getWindowVisibleDisplayFrame", {rect.get()});
    EXPECT_EQ(JavaResult<int32_t>(b.GetField(rect.get(), "bottom")), 450);
    // 450 - 24 = 426, from the fields the view has just filled in.
    EXPECT_EQ(JavaResult<int32_t>(b.Call(rect.get(), "height", {})), 426);
    EXPECT_THROW(b.GetField(rect.get(), "width"), JavaError);
  }
  // Released with its scope: the handle is dead on the Java side.
  EXPECT_EQ(java->LiveObjectCount(), 0u);
  EXPECT_TRUE(java->IsReleased(kept));
  EXPECT_THROW(b.Call(kept, "height", {}), JavaError);
  EXPECT_THROW(b.GetField(kept, "bottom"), JavaError);
  b.Release(kept);  // twice is harmless
  // Unknown class, a class without a constructor, a constructor refusing its arguments.
  EXPECT_THROW(b.New("android.graphics.RectF", {}), JavaError);
  EXPECT_THROW(b.New("android.view.View", {}), JavaError);
  EXPECT_THROW(b.New("android.graphics.Rect", {int32_t{3}}), JavaError);
  EXPECT_EQ(java->LiveObjectCount(), 0u);
  // The first Rect and the three refused attempts: a constructor call is recorded even when it
  // fails, but leaves no live object.
  EXPECT_EQ(java->CallsOf("<init>").size(), 4u);
  JavaBridge::Install(nullptr);
  EXPECT_THROW(JavaBridge::Get().New("android.graphics.Rect", {}), JavaError);
}

}  // namespace
}  // namespace engine
