// The script domain's sandbox, limits, protected calls, classes, delegate
// adapters and routines.

#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/kits/script/DelegateManager.h"
#include "engine/kits/script/ScriptDomain.h"
#include "engine/kits/script/ScriptFunction.h"
#include "engine/kits/script/ScriptRoutine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

using namespace engine::script;

namespace {

// Collects each reported message with its traceback. The sink holds a pointer to this object, so
// it must outlive the domain; the tests declare it first, which destroys it last.
struct Errors {
  std::vector<std::pair<std::string, std::string>> lines;
  void Attach(ScriptDomain& d) {
    d.set_errorSink([this](const std::string& m, const std::string& t) { lines.emplace_back(m, t); });
  }
};

// Limits are small so that runaway scripts end quickly: 16 << 20 is 16,777,216 bytes, and a loop
// stops after two million instructions.
std::shared_ptr<ScriptDomain> SmallDomain(Errors& errors) {
  DomainLimits limits;
  limits.memoryBytes = size_t{16} << 20;
  limits.instructions = 2'000'000;
  auto d = ScriptDomain::Create(limits);
  errors.Attach(*d);
  return d;
}

// Pushes one value and pops it, leaving the stack as it was. lua_tonumber gives 0 for nil, so an
// unset global reads as 0. The domain must still be open, since state() is null after Close.
double Global(ScriptDomain& d, const char* name) {
  lua_State* L = d.state();
  lua_getglobal(L, name);
  const double v = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return v;
}

}  // namespace

TEST(ScriptDomainTest, RefusedCallsFailWithATracebackAndTheDomainRunsOn) {
  struct Case {
    const char* name;
    const char* code;
    const char* messagePart;
  };
  // The last field lists accepted message parts separated by a bar, for cases that may hit either
  // of two limits. The huge string asks for 1 << 31 characters, about 2 GB against the 16 MB
  // limit. The loop behind pcall shows that a script cannot catch the budget error and carry on.
  const Case cases[] = {
      {"os.execute", "os.execute('touch /tmp/mirvex-sandbox')", "execute"},
      {"io.popen", "io.popen('ls')", "io"},
      {"loadfile", "loadfile('/etc/passwd')", "loadfile"},
      {"dofile", "dofile('/etc/passwd')", "dofile"},
      {"load", "load('return 1')", "load"},
      {"package.loadlib", "package.loadlib('libc.so.6', 'system')", "package"},
      {"debug", "debug.sethook()", "debug"},
      {"string.dump", "string.dump(print)", "dump"},
      {"endless loop", "while true do end", "instruction budget spent"},
      {"loop behind pcall", "while true do pcall(function() while true do end end) end", "instruction budget spent"},
      {"endless recursion", "local function f() return 1 + f() end f()", "stack overflow|not enough memory"},
      {"huge string", "local s = string.rep('x', 1 << 31)", "too large|not enough memory"},
      {"growing table", "local t = {} local i = 0 while true do i = i + 1 t[i] = {i} end", "not enough memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Errors errors;
    auto d = SmallDomain(errors);
    EXPECT_FALSE(d->RunText(c.code, "=hook"));
    // Exactly one report per failure; the assert also protects the reads of the first line below.
    ASSERT_EQ(errors.lines.size(), 1u);
    const std::string& message = errors.lines[0].first;
    bool named = false;
    std::string parts = c.messagePart;
    // Walks the alternatives: for 'too large|not enough memory' the bar is at 9, so the first turn
    // looks for 'too large' and the next starts at 10. With no further bar, substr takes the rest
    // and the loop ends.
    for (size_t at = 0; at != std::string::npos;) {
      const size_t bar = parts.find('|', at);
      named |= message.find(parts.substr(at, bar == std::string::npos ? bar : bar - at)) != std::string::npos;
      at = bar == std::string::npos ? bar : bar + 1;
    }
    EXPECT_TRUE(named) << message;
    // Lua does not call the message handler when memory runs out, so such an error may come
    // without a traceback.
    if (message.find("not enough memory") == std::string::npos) {
      EXPECT_NE(errors.lines[0].second.find("stack traceback"), std::string::npos) << errors.lines[0].second;
    }
    // The next call in gets a fresh budget and runs.
    EXPECT_TRUE(d->RunText("ok = 41 + 1"));
    EXPECT_EQ(Global(*d, "ok"), 42);
  }
}

TEST(ScriptDomainTest, OnlyTheAllowedLibrariesAreThere) {
  Errors errors;
  auto d = SmallDomain(errors);
  // A chain of 'and' yields 1 only if every name exists, and a chain of 'or' leads to 1 only if
  // none does. One missing or extra library therefore flips its number to 0.
  ASSERT_TRUE(d->RunText(
      "present = (string and table and math and utf8 and coroutine and os.time and os.clock and os.date) and 1 or 0\n"
      "absent = (io or package or debug or os.execute or os.remove or os.getenv or dofile or loadfile or load"
      " or collectgarbage) and 0 or 1"));
  EXPECT_EQ(Global(*d, "present"), 1);
  EXPECT_EQ(Global(*d, "absent"), 1);
}

TEST(ScriptDomainTest, RequireRunsPackageModulesOnceAndRefusesBinaryChunks) {
  Errors errors;
  auto d = SmallDomain(errors);
  // A counts its own runs. Main requires it twice but it runs once, so count is 1 while both
  // results share the same table and 7 + 7 gives 14. Bin is built with an explicit length of 6,
  // because a plain C string would end at its zero byte.
  d->SetModules({{"A", "count = (count or 0) + 1 return {v = 7}"},
                 {"Main", "local a = require('A') local b = require('A') value = a.v + b.v"},
                 {"Bin", std::string("\x1bLua\x54\x00", 6) + "rest"},
                 {"Other", "require('os')"}});
  d->RunMain("Main");
  EXPECT_EQ(Global(*d, "count"), 1);
  EXPECT_EQ(Global(*d, "value"), 14);
  // RunMain throws on failure, unlike RunText, which returns false and reports to the error sink.
  // 'Other' fails because require looks among the package's modules, where 'os' is not listed.
  EXPECT_THROW(d->RunMain("Bin"), ScriptError);
  EXPECT_THROW(d->RunMain("Other"), ScriptError);
  EXPECT_THROW(d->RunMain("Missing"), ScriptError);
  try {
    d->RunMain("Bin");
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("binary"), std::string::npos) << e.what();
  }
}

TEST(ScriptDomainTest, ClassesAreFoundByFullNameAndSkipTheBaseOperations) {
  Errors errors;
  auto d = SmallDomain(errors);
  // OnFrame also calls the base operation through HotFixAbsClass, which must be reachable from
  // scripts for this to run without an error.
  EXPECT_TRUE(d->RunText(
      "local C = class('Game.Probe')\n"
      "function C:OnFrame() self.frames = (self.frames or 0) + 1 HotFixAbsClass.OnFrame(self) end\n"
      "local D = class('Game.Derived', C)\n"
      "function D:__tostring() return 'derived!' end"))
      << (errors.lines.empty() ? "" : errors.lines[0].first);
  EXPECT_TRUE(d->HasClass("Game.Probe"));
  EXPECT_FALSE(d->HasClass("Game.None"));
  // An unknown class gives an invalid object instead of an exception, so callers have to test
  // valid().
  EXPECT_FALSE(ScriptObject::New(*d, "Game.None").valid());

  ScriptObject probe = ScriptObject::New(*d, "Game.Probe");
  ASSERT_TRUE(probe.valid());
  EXPECT_FALSE(probe.Method("OnStart").valid());  // only the base's empty one
  // The method is looked up once and the reference reused for all three calls; frames goes from
  // nil to 1, 2 and 3 on the same instance.
  ScriptRef onFrame = probe.Method("OnFrame");
  ASSERT_TRUE(onFrame.valid());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(probe.CallMethod(onFrame, "OnFrame"));
  EXPECT_EQ(probe.GetNumber("frames"), 3);
  // Without a __tostring of its own, an object prints as its full class name.
  EXPECT_EQ(probe.ToString(), "Game.Probe");

  ScriptObject derived = ScriptObject::New(*d, "Game.Derived");
  EXPECT_TRUE(derived.Method("OnFrame").valid());  // inherited from the script class
  EXPECT_EQ(derived.ToString(), "derived!");
  EXPECT_TRUE(errors.lines.empty());
}

TEST(ScriptDomainTest, HandlesDoNothingOnceTheDomainIsClosedEvenFromInsideItsOwnCall) {
  Errors errors;
  auto d = SmallDomain(errors);
  // A lua_CFunction cannot capture, so the lambda below reaches the domain through this static
  // pointer. It is reset at the end because it points at a local variable.
  static std::shared_ptr<ScriptDomain>* current = nullptr;
  current = &d;
  lua_pushcfunction(d->state(), [](lua_State*) {
    (*current)->Close();
    return 0;
  });
  lua_setglobal(d->state(), "leave");
  ASSERT_TRUE(d->RunText("function f(x) return x * 2 end\nfunction bye() leave() after = 1 return 5 end"));
  ScriptFunction f;
  ScriptFunction bye;
  // The first callback pushes a function and returns its argument count, here 0; the 2 asks for
  // two results. The second callback reads them in push order, f at -2 and bye at -1, and must
  // turn them into references while they are still on the stack.
  d->Invoke("get", [&](lua_State* L) {
    lua_pushcfunction(L, [](lua_State* L) {
      lua_getglobal(L, "f");
      lua_getglobal(L, "bye");
      return 2;
    });
    return 0;
  }, 2, [&](lua_State* L, int) {
    f = ScriptFunction(ScriptRef::FromStack(L, -2));
    bye = ScriptFunction(ScriptRef::FromStack(L, -1));
  });
  // The -1 is the fallback returned when the call cannot be made; here the script answers with 21
  // * 2.
  EXPECT_EQ(f.CallResult<int>("f", -1, 21), 42);

  // The script leaves its own domain: the call ends normally, then the state goes.
  EXPECT_TRUE(bye.Call("bye"));
  EXPECT_FALSE(d->alive());
  EXPECT_EQ(d->state(), nullptr);
  EXPECT_FALSE(f.valid());
  // The handle still exists but its domain has gone, so the fallback comes back and no error is
  // reported.
  EXPECT_EQ(f.CallResult<int>("f", -1, 21), -1);
  EXPECT_FALSE(d->RunText("x = 1"));
  EXPECT_TRUE(errors.lines.empty());
  current = nullptr;
}

TEST(ScriptDomainTest, DelegatesConvertRegisteredSignaturesOnly) {
  Errors errors;
  auto d = SmallDomain(errors);
  DelegateManager& m = d->delegates();
  // Registration ties a signature text to a C++ type. Conversion needs both to match, as the two
  // throwing cases below show.
  m.RegisterAction("Action<int>", DelegateManager::Action<int>("listener"));
  m.RegisterFunction("Func<string,bool>", DelegateManager::Function<bool, std::string>("predicate"));
  m.RegisterAction("Action<LoopListView2,int>");  // a kind of callback this client does not have
  // The signature registered without an adapter counts too.
  EXPECT_EQ(m.Count(DelegateManager::Kind::Action), 2u);
  ASSERT_TRUE(d->RunText("sum = 0 function add(n) sum = sum + n end function long(s) return #s > 3 end"));
  ScriptFunction add, isLong;
  d->Invoke("get", [&](lua_State* L) {
    lua_pushcfunction(L, [](lua_State* L) {
      lua_getglobal(L, "add");
      lua_getglobal(L, "long");
      return 2;
    });
    return 0;
  }, 2, [&](lua_State* L, int) {
    add = ScriptFunction(ScriptRef::FromStack(L, -2));
    isLong = ScriptFunction(ScriptRef::FromStack(L, -1));
  });
  auto listener = m.ConvertTo<std::function<void(int)>>("Action<int>", add);
  listener(5);
  listener(6);
  EXPECT_EQ(Global(*d, "sum"), 11);
  auto pred = m.ConvertTo<std::function<bool(std::string)>>("Func<string,bool>", isLong);
  EXPECT_TRUE(pred("abcd"));
  EXPECT_FALSE(pred("ab"));
  EXPECT_THROW(m.Convert("Action<Dictionary<string,string>>", add), ScriptError);
  // The signature is registered, but for a function taking an int, so asking for another C++ type
  // throws instead of giving an unusable delegate.
  EXPECT_THROW(m.ConvertTo<std::function<void()>>("Action<int>", add), ScriptError);
  // A signature registered without an adapter still converts to some value, where an unregistered
  // one throws.
  EXPECT_TRUE(m.Convert("Action<LoopListView2,int>", add).has_value());

  d->Close();
  listener(100);  // the domain is gone: nothing happens
  // Six characters would have passed the script's test of more than 3; false is now the default
  // result of a closed domain.
  EXPECT_FALSE(pred("abcdef"));
}

TEST(ScriptDomainTest, ScriptRoutinesYieldFramesAndSecondsAndEndWithTheDomain) {
  engine::TestHost host;
  Errors errors;
  auto d = SmallDomain(errors);
  ASSERT_TRUE(d->RunText(
      "steps = 0\n"
      "function body() steps = 1 coroutine.yield() steps = 2 coroutine.yield(1.0) steps = 3 end\n"
      "function bad() coroutine.yield() error('routine broke') end\n"
      "function forever() while true do steps2 = (steps2 or 0) + 1 coroutine.yield() end end"));
  auto& obj = engine::SceneObject::Create("Host");
  auto& behaviour = obj.AddComponent<engine::SceneBehaviour>();
  // Fetches a global function as a reference. The inner C function cannot capture the name, so it
  // is pushed as the call's one argument and read back at index 1.
  auto grab = [&](const char* name) {
    ScriptRef r;
    d->Invoke("get", [&](lua_State* L) {
      lua_pushcfunction(L, [](lua_State* L) {
        lua_getglobal(L, lua_tostring(L, 1));
        return 1;
      });
      lua_pushstring(L, name);
      return 1;
    }, 1, [&](lua_State* L, int) { r = ScriptRef::FromStack(L, -1); });
    return r;
  };
  auto h = StartScriptRoutine(behaviour, grab("body"));
  EXPECT_EQ(Global(*d, "steps"), 1);  // the first step runs inside the start
  host.Step(1);
  EXPECT_EQ(Global(*d, "steps"), 2);
  // The second yield asked for 1.0 second, and ten frames are too short for that; the 1.1 seconds
  // below are enough.
  host.Step(10);
  EXPECT_EQ(Global(*d, "steps"), 2);
  host.Advance(1.1);
  EXPECT_EQ(Global(*d, "steps"), 3);
  EXPECT_FALSE(h.running());

  auto bad = StartScriptRoutine(behaviour, grab("bad"));
  // The start runs up to the first yield, so the error comes on a later frame. It ends the routine
  // and goes to the error sink without reaching the host's step.
  host.Step(2);
  EXPECT_FALSE(bad.running());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].first.find("routine broke"), std::string::npos);

  auto forever = StartScriptRoutine(behaviour, grab("forever"));
  host.Step(3);
  // One pass inside the start and one for each of the three frames.
  EXPECT_EQ(Global(*d, "steps2"), 4);
  // The routine is suspended at its yield when the state goes, so the next frame has to end it,
  // not resume it.
  d->Close();
  host.Step(2);
  EXPECT_FALSE(forever.running());
  // An empty reference starts nothing and returns a handle that is not running.
  EXPECT_FALSE(StartScriptRoutine(behaviour, ScriptRef()).running());
}
