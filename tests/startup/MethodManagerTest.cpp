// Loading script packages and the components that host their classes.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>

#include "StartupSupport.h"
#include "base/LogUtils.h"
#include "core/utils/LaunchPathUtils.h"
#include "engine/kits/script/DelegateManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/EventTrigger.h"
#include "startup/MethodAdapters.h"
#include "startup/ScriptHostApp.h"

using namespace startup_test;

namespace {

// Installs small script packages on the test device, loads them through MethodManager and runs
// them in the components that host their classes, ScriptHostApp and BaseBehaviour. Init turns the
// installed files into a script domain, a component then creates its script object from that
// domain, and host steps call the object's hooks. Results are read back from the object's fields
// through Script, or as Lua globals from the domain's state. The registry is shared, so it is
// cleared after each test. The adapter test at the end needs neither package nor host and checks
// the delegate tables directly.
class MethodManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    methods_ = &Registry();
  }
  void TearDown() override { methods_->Clear(); }

  // The application object of the script host made on a new object.
  ScriptHostApp& Host() {
    // A package has to be loaded before this call if the component is to get an application
    // object; without one its hotFixClass stays empty.
    auto& o = engine::SceneObject::Create("ScriptHostApp");
    return o.AddComponent<ScriptHostApp>();
  }
  // The argument must not be null. The cast to a reference throws std::bad_cast if the object is
  // not a script adaptor.
  static const engine::script::ScriptObject& Script(HotFixAbsClass* c) {
    return dynamic_cast<HotFixAbsClassAdapter::Adaptor&>(*c).instance();
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the registry is cleared
  // while the engine still exists.
  engine::TestHost host_;
  MethodManager* methods_ = nullptr;
};

}  // namespace

TEST_F(MethodManagerTest, OurPackageLoadsAndItsApplicationObjectGetsTheLifeCycle) {
  Install(MirvexPackage("1"));
  methods_->Init("Mirvex", "1");
  EXPECT_EQ(methods_->GetMethodName(), "Mirvex");
  EXPECT_EQ(methods_->GetCodeVersion(), "1");
  // The letter v, the application version 1.0.0 and the package version 1, joined by dots.
  EXPECT_EQ(LaunchVersion::Singleton()->GetViewVersion(), "v1.0.0.1");
  ScriptHostApp& app = Host();
  ASSERT_TRUE(app.hotFixClass);
  // Creating the host runs no frame hook, so three steps give exactly three calls of each.
  host_.Step(3);
  const auto& script = Script(app.hotFixClass.get());
  EXPECT_EQ(script.GetString("order"), "Instantiate,OnCreate,OnStart");
  EXPECT_EQ(script.GetNumber("frames"), 3);
  EXPECT_EQ(script.GetNumber("lateFrames"), 3);
  EXPECT_EQ(app.hotFixClass->ToString(), "SharedLibary.ClientApp");
  // Nothing listens for a remote debugger.
  EXPECT_FALSE(methods_->debuggerListening());

  // The same package again: nothing happens; cleared, it loads again.
  auto domain = methods_->Domain();
  methods_->Init("Mirvex", "1");
  // The same domain object shows that nothing was loaded again.
  EXPECT_EQ(methods_->Domain(), domain);
  methods_->Clear();
  EXPECT_EQ(methods_->GetCodeVersion(), "");
  // The test's own pointer keeps the closed domain in memory. It can still be asked whether it is
  // alive, and its address cannot be reused, which the comparison with the new domain relies on.
  EXPECT_FALSE(domain->alive());
  host_.Step(1);  // the application object of a cleared package does nothing
  methods_->Init("Mirvex", "1");
  EXPECT_NE(methods_->Domain(), domain);
}

TEST_F(MethodManagerTest, APackageThatFailsIsNotRecordedAndTheLoadedOneStays) {
  Install(MirvexPackage("1"));
  methods_->Init("Mirvex", "1");
  auto good = methods_->Domain();
  // Each package has a version of its own, so installing it does not overwrite version 1. The last
  // three rows install nothing and fail on the version alone.
  const struct {
    const char* name;
    std::string version;
    std::function<void()> install;
  } cases[] = {
      {"raises", "2", [] { Install(Package("2", {{"main", "error('broken package')"}})); }},
      {"loops", "3", [] { Install(Package("3", {{"main", "ran = true while true do end"}})); }},
      {"allocates", "4", [] { Install(Package("4", {{"main", "local t = {} while true do t[#t + 1] = {} end"}})); }},
      {"another key", "5", [] { Install(Package("5", {{"main", "ran = true"}}), OtherKey()); }},
      {"no file", "6", [] {}},
      {"empty version", "", [] {}},
      {"not a path segment", "../1", [] {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.install();
    // The kind of exception differs between the rows. What counts is that the loaded package is
    // replaced only after the new one has come through completely, so version and domain must be
    // untouched after each failure.
    EXPECT_ANY_THROW(methods_->Init("Mirvex", c.version));
    EXPECT_EQ(methods_->GetCodeVersion(), "1");
    EXPECT_EQ(methods_->Domain(), good);
    EXPECT_TRUE(good->alive());
  }
  // A binary chunk, and a package of another version than its folder.
  Install(Package("7", {{"main", std::string("\x1bLua", 4)}}));
  // These four bytes are the signature that opens a precompiled Lua chunk. It is refused as a bad
  // package instead of being run.
  EXPECT_THROW(methods_->Init("Mirvex", "7"), ScriptPackageFormat::PackageError);
  Install(Package("8", {{"main", "x = 1"}}));
  // Package and signature move together over those of version 1. The signature still fits the
  // bytes, so only the version written inside disagrees with the place.
  std::filesystem::rename(PackageFiles::DevicePackage("1.0.0", "Mirvex", "8"),
                          PackageFiles::DevicePackage("1.0.0", "Mirvex", "1"));
  std::filesystem::rename(PackageFiles::DevicePackage("1.0.0", "Mirvex", "8") + ".sig",
                          PackageFiles::DevicePackage("1.0.0", "Mirvex", "1") + ".sig");
  // Needed because Init returns without doing anything while the same name and version are loaded,
  // and the moved file would never be read.
  methods_->Clear();
  EXPECT_THROW(methods_->Init("Mirvex", "1"), ScriptPackageFormat::PackageError);
}

TEST_F(MethodManagerTest, APackageFileOver32MiBIsRefusedUnread) {
  const std::string path = PackageFiles::DevicePackage("1.0.0", "Mirvex", "9");
  // The stream creates the file but not its folders.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    std::ofstream big(path, std::ios::binary);
    // Seeking past the end and writing one byte gives a file of 33554434 bytes, two over 32 MiB,
    // without writing the rest. The enclosing block closes it before Init looks at it.
    big.seekp((32 << 20) + 1);
    big.put('x');
  }
  try {
    methods_->Init("Mirvex", "9");
    ADD_FAILURE() << "loaded";
  } catch (const ScriptPackageFormat::PackageError& e) {
    // No signature was written next to the file, so the text is needed to show that the size was
    // the reason.
    EXPECT_NE(std::string(e.what()).find("32 MiB"), std::string::npos) << e.what();
  }
}

TEST_F(MethodManagerTest, RefusedCallsFromAHookAreLoggedAndTheHookRunsAgain) {
  engine::LogRecorder log;
  Install(Package("1", {{"main", R"(
    local App = class("SharedLibary.ClientApp")
    function App:Instantiate() self.frames = 0 self.tried = 0 end
    local attempts = {
      function() os.execute("touch /tmp/mirvex-hook") end,
      function() io.popen("ls") end,
      function() loadfile("/etc/passwd") end,
      function() package.loadlib("libc.so.6", "system") end,
      function() while true do end end,
      function() local function f() return 1 + f() end return f() end,
      function() return string.rep("x", 1 << 31) end,
      function() FileUtils.WriteAllBytes("../mirvex-escape-1", "data") end,
      function() FileUtils.WriteAllBytes(PathUtils.TempPath() .. "/../../mirvex-escape-2", "data") end,
    }
    function App:OnFrame()
      self.frames = self.frames + 1
      local a = attempts[self.frames]
      if a then self.tried = self.tried + 1 a() end
    end
  )"}}));
  methods_->Init("Mirvex", "1");
  ScriptHostApp& app = Host();
  // The hook counts the frame first and then makes the attempt of that number. Nine frames each
  // run one and the last three find none, so 12 frames and 9 tries mean that an error in one frame
  // did not keep the hook from running in the next.
  host_.Step(12);
  const auto& script = Script(app.hotFixClass.get());
  EXPECT_EQ(script.GetNumber("frames"), 12);
  EXPECT_EQ(script.GetNumber("tried"), 9);
  // An entry counts only if it names the failing hook and also carries the Lua stack.
  size_t withStack = 0;
  for (const auto& e : log.entries())
    if (e.message.find("SharedLibary.ClientApp.OnFrame") != std::string::npos &&
        e.message.find("stack traceback") != std::string::npos)
      ++withStack;
  EXPECT_GE(withStack, 8u) << log.Dump();
  EXPECT_FALSE(std::filesystem::exists("/tmp/mirvex-hook"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(PathUtils::PersistentDataPath()).parent_path() / "mirvex-escape-1"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(PathUtils::PersistentDataPath()).parent_path() / "mirvex-escape-2"));
}

TEST_F(MethodManagerTest, ScriptHostAppWithoutAPackageLogsAndStillTicksTheTimers) {
  engine::LogRecorder log;
  int fired = 0;
  TimerManager::Register(0, [&](TimeLine&) { ++fired; }, false);
  ScriptHostApp& app = Host();
  EXPECT_FALSE(app.hotFixClass);
  EXPECT_TRUE(log.Contains("Client App Init Error! method is null!"));
  // The timer was registered before the component existed. It fires once, although two frames run.
  host_.Step(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(MethodManagerTest, ScriptHostAppAdvancesTheTimersOncePerFrame) {
  // The game's application object advances them as well: a scene holding both
  // advances them twice a frame (kept as it always was).
  Install(MirvexPackage("1"));
  methods_->Init("Mirvex", "1");
  Host();
  // A paused line keeps its position only when it is stepped once a frame.
  auto line = TimerManager::RegisterMsec(1000000, {});
  line->Pause();
  // One step lets the pause take effect before the position is read.
  host_.Step(1);
  const float paused = line->ElapseTime();
  host_.Step(10);
  EXPECT_NEAR(line->ElapseTime(), paused, 1e-4);
}

TEST_F(MethodManagerTest, BaseBehaviourHandsItsOwnObjectFirstAndCallsEveryHook) {
  Install(MirvexPackage("1"));
  methods_->Init("Mirvex", "1");
  auto& other1 = engine::SceneObject::Create("A");
  auto& other2 = engine::SceneObject::Create("B");
  auto& o = engine::SceneObject::Create("Probe");
  // Kept inactive while the component is added, so that no hook runs before the class name and the
  // object list are filled in.
  o.SetActive(false);
  auto& b = o.AddComponent<BaseBehaviour>();
  b.sceneObjectList.hotFixedClassName = "SharedLibary.FrameProbe";
  b.sceneObjectList.datas.push_back({"A", engine::Ref<engine::SceneObject>(&other1), {}});
  b.sceneObjectList.datas.push_back({"B", engine::Ref<engine::SceneObject>(&other2), {}});
  o.SetActive(true);
  ASSERT_TRUE(b.hotFixClass);
  host_.Step(4);
  const auto& probe = Script(b.hotFixClass.get());
  // The list holds A and B; the component puts its own object before them, which makes three.
  EXPECT_EQ(probe.GetNumber("datas"), 3);
  EXPECT_EQ(probe.GetString("firstName"), "Probe");
  EXPECT_EQ(probe.GetNumber("creates"), 1);
  EXPECT_EQ(probe.GetNumber("starts"), 1);
  EXPECT_EQ(probe.GetNumber("frames"), 4);
  EXPECT_EQ(probe.GetNumber("lateFrames"), 4);
  // The number of fixed steps depends on the time that passes, so only a lower bound is checked.
  EXPECT_GT(probe.GetNumber("steps"), 0);
}

TEST_F(MethodManagerTest, AnOverrideThatCallsItsBaseReturnsAtOnceAndAMissingHookCostsNothing) {
  Install(Package("1", {{"main", R"(
    local App = class("SharedLibary.ClientApp")
    function App:Instantiate() self.frames = 0 end
    function App:OnFrame() self.frames = self.frames + 1 HotFixAbsClass.OnFrame(self) end
  )"}}));
  methods_->Init("Mirvex", "1");
  ScriptHostApp& app = Host();
  host_.Step(3);
  // If the base method led back into the override, the count would run ahead of the frames.
  EXPECT_EQ(Script(app.hotFixClass.get()).GetNumber("frames"), 3);
}

TEST_F(MethodManagerTest, ListenersOfAReplacedPackageDoNothing) {
  Install(Package("1", {{"main", R"(
    clicks = 0
    local App = class("SharedLibary.ClientApp")
    function App:Instantiate(obj)
      HotFixAbsClass.ListenerEvent(obj.datas[1].o, 4, function() clicks = clicks + 1 end)
      HotFixAbsClass.ListenerEvent(obj.datas[1].o, 4, function() clicks = clicks + 10 end)
    end
  )"}}));
  methods_->Init("Mirvex", "1");
  ScriptHostApp& app = Host();
  auto* trigger = app.sceneObject().GetComponent<engine::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  ASSERT_EQ(trigger->triggers().size(), 1u);  // one entry for the click kind, two listeners
  engine::PointerEventData click(nullptr);
  trigger->OnPointerClick(click);
  // Asks the registry for its domain at each call, so after the second Init it reads the new
  // package's variable. The pop leaves the Lua stack as it was.
  auto clicks = [&] {
    lua_State* L = methods_->Domain()->state();
    lua_getglobal(L, "clicks");
    const double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
  };
  // The listeners add 1 and 10, so 11 means that each ran exactly once.
  EXPECT_EQ(clicks(), 11);
  Install(Package("2", {{"main", "clicks = 100"}}));
  methods_->Init("Mirvex", "2");
  trigger->OnPointerClick(click);  // the old package's listeners are gone with it
  // Listeners that still reached the new package would have made this 111.
  EXPECT_EQ(clicks(), 100);
}

TEST_F(MethodManagerTest, APackageThatLeavesInsideItsOwnCallClosesAfterIt) {
  Install(Package("1", {{"main", R"(
    local App = class("SharedLibary.ClientApp")
    function App:Instantiate() self.frames = 0 end
    function App:OnFrame()
      self.frames = self.frames + 1
      if self.frames == 2 then MethodManager.OnExitMethod() self.after = true end
    end
  )"}}));
  methods_->Init("Mirvex", "1");
  auto domain = methods_->Domain();
  Host();
  // The package leaves in the second frame, in the middle of its own hook, so its domain can close
  // only when that call has returned. The other two frames run without a package.
  host_.Step(4);
  EXPECT_FALSE(domain->alive());
  EXPECT_EQ(methods_->GetMethodName(), "");
  EXPECT_EQ(ScriptHostApp::Singleton(), nullptr);
}

TEST_F(MethodManagerTest, ScriptRoutinesRunOnTheScriptHost) {
  Install(Package("1", {{"main", R"(
    steps = 0
    local App = class("SharedLibary.ClientApp")
    function App:Instantiate() end
    function App:OnStart()
      self.id = MethodManager.DoRoutine(function()
        while true do steps = steps + 1 coroutine.yield() end
      end)
    end
    function App:OnFrame() if steps >= 3 and self.id then MethodManager.StopRoutine(self.id) self.id = nil end end
  )"}}));
  methods_->Init("Mirvex", "1");
  Host();
  host_.Step(10);
  lua_State* L = methods_->Domain()->state();
  lua_getglobal(L, "steps");
  // The routine adds one per frame until the frame hook sees 3 and stops it. One more turn may
  // come before the stop takes effect, hence 3 or 4; a routine that was never stopped would go
  // well past that in ten frames.
  EXPECT_LE(lua_tonumber(L, -1), 4);
  EXPECT_GE(lua_tonumber(L, -1), 3);
  lua_pop(L, 1);
}

TEST(MethodAdapterTest, TheTablesHaveTheirRowsInOrder) {
  using Kind = engine::script::DelegateManager::Kind;
  auto plain = engine::script::ScriptDomain::Create();
  DefaultMethodAdapter().DelegaterRegister(*plain);
  const auto& d = plain->delegates();
  EXPECT_EQ(d.rows().size(), 71u);
  EXPECT_EQ(d.Count(Kind::Action) + d.Count(Kind::Function), 53u);
  EXPECT_EQ(d.Count(Kind::Conversion), 18u);
  EXPECT_EQ(d.rows().front().signature, "Action<LoopListViewItem2,object>");
  // The 53 signatures take rows 0 to 52 and the 18 conversions follow, which makes 71.
  EXPECT_EQ(d.rows()[52].signature, "Func<RaycastResult,bool>");

  auto product = engine::script::ScriptDomain::Create();
  MirvexMethodAdapter().DelegaterRegister(*product);
  const auto& m = product->delegates();
  // The product's adapter begins with the default rows and appends 37 of its own, so those start
  // at index 71.
  ASSERT_EQ(m.rows().size(), 71u + 37u);
  size_t signatures = 0, conversions = 0;
  // The conditional yields one of the two counters itself, and that one is increased.
  for (size_t i = 71; i < m.rows().size(); ++i) (m.rows()[i].kind == Kind::Conversion ? conversions : signatures)++;
  EXPECT_EQ(signatures, 21u);
  EXPECT_EQ(conversions, 16u);
  EXPECT_EQ(m.rows()[71].signature, "Action<EmbeddedWebView,int,string>");
  EXPECT_EQ(m.rows().back().signature, "Func<bytes,int,int>");

  // The string dictionary: refused by the default table, accepted by the product's.
  ASSERT_TRUE(plain->RunText("function f() end"));
  ASSERT_TRUE(product->RunText("function f() end"));
  // The reference must be taken before the pop, while the function is still on the stack. It
  // belongs to the domain it came from, so each table is given a function of its own domain.
  auto fnOf = [](engine::script::ScriptDomain& dom) {
    lua_getglobal(dom.state(), "f");
    engine::script::ScriptFunction f(engine::script::ScriptRef::FromStack(dom.state(), -1));
    lua_pop(dom.state(), 1);
    return f;
  };
  EXPECT_THROW(d.Convert("Action<Dictionary<string,string>>", fnOf(*plain)), engine::script::ScriptError);
  EXPECT_NO_THROW(m.Convert("Action<Dictionary<string,string>>", fnOf(*product)));
  // A button listener without parameters goes through the conversion to a plain action.
  EXPECT_NO_THROW(d.ConvertTo<std::function<void()>>("UIAction <- Action", fnOf(*plain)));
}
