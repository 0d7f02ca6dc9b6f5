/*
 * Runs Lua scripts in one restricted state per domain, with a cap on memory and a budget of
 * instructions for each outermost call. Invoke and Resume bracket the Lua call with BeginCall and
 * EndCall, which count nesting, refill the budget at the outermost level and carry out a Close
 * that arrived during a call. Alloc keeps the memory count, CountHook spends the budget, and
 * errors of a call go to Report. Loaded modules and classes live in registry tables. SetModules
 * has to come before RunMain, since Require reads the sources from that map.
 */
#include "engine/kits/script/ScriptDomain.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>

#include "engine/kits/script/DelegateManager.h"
#include "engine/scene/Log.h"

namespace engine::script {

namespace {

// Instructions between two looks at the budget.
constexpr int kHookStep = 1000;
const char* const kClassesKey = "mirvex.classes";
const char* const kLoadedKey = "mirvex.loaded";
const char* const kBaseClassName = "HotFixAbsClass";

// The message handler of protected calls: the message with the script's traceback.
int Traceback(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (!msg) {
    // An error object whose __tostring gives a string becomes the message as it is, without a
    // traceback.
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) return 1;
    msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  // Level 1 leaves this handler out of the trace.
  luaL_traceback(L, L, msg, 1);
  return 1;
}

// Splits "message\nstack traceback:..." into its two halves.
void SplitTraceback(const std::string& text, std::string& message, std::string& traceback) {
  const size_t at = text.find("\nstack traceback:");
  if (at == std::string::npos) {
    message = text;
    traceback.clear();
  } else {
    message = text.substr(0, at);
    // Skips only the newline, so the traceback keeps its heading line.
    traceback = text.substr(at + 1);
  }
}

// The base class's life-cycle operations: empty.
int EmptyOperation(lua_State*) { return 0; }

}  // namespace

std::shared_ptr<ScriptDomain> ScriptDomain::Create(DomainLimits limits) {
  // Shared ownership is needed from the start: Invoke and Resume lock weak_from_this() to keep the
  // domain alive during a call.
  std::shared_ptr<ScriptDomain> d(new ScriptDomain(limits));
  return d;
}

ScriptDomain::ScriptDomain(DomainLimits limits) : limits_(limits), delegates_(std::make_unique<DelegateManager>()) {
  L_ = lua_newstate(&ScriptDomain::Alloc, this);
  if (!L_) throw ScriptError("script domain: no memory for a new state");
  *static_cast<ScriptDomain**>(lua_getextraspace(L_)) = this;
  // An error outside any protected call (the C++ side pushing or anchoring
  // values when memory runs out) becomes an exception the caller's guard
  // catches, instead of ending the process.
  lua_atpanic(L_, [](lua_State* L) -> int {
    const char* m = lua_tostring(L, -1);
    throw ScriptError(std::string("script domain: ") + (m ? m : "unprotected error"));
  });
  try {
    OpenSandbox();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the state has to be closed
    // here.
    FreeState();
    throw;
  }
}

ScriptDomain::~ScriptDomain() { FreeState(); }

ScriptDomain* ScriptDomain::From(lua_State* L) { return *static_cast<ScriptDomain**>(lua_getextraspace(L)); }

void* ScriptDomain::Alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* self = static_cast<ScriptDomain*>(ud);
  // For a new block Lua passes a type tag in osize, not a size, so it must not count as released
  // bytes.
  const size_t old = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    self->used_ -= old;
    return nullptr;
  }
  // The min keeps the unsigned subtraction from wrapping when used_ is above the cap. With a cap
  // of 1000 and 900 used, growing a block from 50 to 150 bytes needs 100 more and passes; growing
  // it to 151 is refused. Shrinking skips the test.
  if (nsize > old && nsize - old > self->limits_.memoryBytes - std::min(self->used_, self->limits_.memoryBytes))
    return nullptr;  // over the cap: Lua raises its memory error
  void* p = std::realloc(ptr, nsize);
  // After a failed realloc the old block is still live, so used_ stays as it was.
  if (p) self->used_ = self->used_ - old + nsize;
  return p;
}

void ScriptDomain::CountHook(lua_State* L, lua_Debug*) {
  ScriptDomain* self = From(L);
  const int step = lua_gethookcount(L);
  // The hook fires once every step instructions, so a limit of 2500 with a step of 1000 ends at
  // the third look, after 3000.
  self->budget_ -= step;
  if (self->budget_ > 0 && !self->spent_) {
    // A thread still on a step of 1 from an earlier spent call returns to the normal step here,
    // because BeginCall resets the main state only.
    if (step != kHookStep) lua_sethook(L, &ScriptDomain::CountHook, LUA_MASKCOUNT, kHookStep);
    return;
  }
  if (!self->spent_) {
    // From now on every instruction raises, so a script's own pcall cannot
    // keep a spent call running.
    self->spent_ = true;
    lua_sethook(L, &ScriptDomain::CountHook, LUA_MASKCOUNT, 1);
    // Hooks belong to single threads. When a coroutine spends the budget, the main state must be
    // armed as well, or it could run on until its next regular look.
    if (L != self->L_) lua_sethook(self->L_, &ScriptDomain::CountHook, LUA_MASKCOUNT, 1);
  }
  luaL_error(L, "instruction budget spent (%I instructions)", static_cast<lua_Integer>(self->limits_.instructions));
}

void ScriptDomain::OpenSandbox() {
  lua_State* L = L_;
  static const luaL_Reg libs[] = {{LUA_GNAME, luaopen_base},        {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_TABLIBNAME, luaopen_table},  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_UTF8LIBNAME, luaopen_utf8},  {LUA_COLIBNAME, luaopen_coroutine}};
  for (const luaL_Reg& lib : libs) {
    luaL_requiref(L, lib.name, lib.func, 1);
    lua_pop(L, 1);
  }
  // os: only the clock and the calendar.
  luaL_requiref(L, "os.full", luaopen_os, 0);
  lua_newtable(L);
  for (const char* f : {"time", "clock", "date"}) {
    // Here -2 is the full os table; with the value pushed on top, the -2 of the next line is the
    // new table.
    lua_getfield(L, -2, f);
    lua_setfield(L, -2, f);
  }
  lua_setglobal(L, "os");
  lua_pop(L, 1);
  lua_pushnil(L);
  lua_setfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);  // the loaders' own table is not reachable
  // dofile and loadfile reach the file system and load can take precompiled chunks; require gets
  // the domain's own version below.
  for (const char* name : {"dofile", "loadfile", "load", "collectgarbage", "require"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  lua_getglobal(L, "string");
  lua_pushnil(L);
  lua_setfield(L, -2, "dump");
  lua_pop(L, 1);

  lua_pushcfunction(L, &ScriptDomain::Require);
  lua_setglobal(L, "require");
  lua_pushcfunction(L, &ScriptDomain::Print);
  lua_setglobal(L, "print");
  lua_pushcfunction(L, &ScriptDomain::DefineClass);
  lua_setglobal(L, "class");
  lua_newtable(L);
  lua_setfield(L, LUA_REGISTRYINDEX, kClassesKey);
  lua_newtable(L);
  lua_setfield(L, LUA_REGISTRYINDEX, kLoadedKey);

  // HotFixAbsClass: the base of script classes, with empty life-cycle operations.
  lua_newtable(L);
  for (const char* op : {"OnCreate", "OnStart", "OnFrame", "OnDestroyed", "OnLateFrame", "OnPhysicsStep"}) {
    lua_pushcfunction(L, &EmptyOperation);
    lua_setfield(L, -2, op);
  }
  lua_pushstring(L, kBaseClassName);
  lua_setfield(L, -2, "__name");
  lua_pushvalue(L, -1);
  lua_setfield(L, -2, "__index");
  lua_getfield(L, LUA_REGISTRYINDEX, kClassesKey);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, kBaseClassName);
  lua_pop(L, 1);
  lua_setglobal(L, kBaseClassName);

  lua_sethook(L, &ScriptDomain::CountHook, LUA_MASKCOUNT, kHookStep);
}

void ScriptDomain::FreeState() {
  if (!L_) return;
  lua_State* L = L_;
  // Cleared before lua_close, which runs the scripts' finalisers: a Close reached from one of them
  // returns at once instead of closing the state twice.
  L_ = nullptr;
  lua_close(L);
}

void ScriptDomain::Close() {
  if (!L_) return;
  closing_ = true;
  // Freeing the state under a running call would take away the stack it runs on, so in that case
  // EndCall frees it once the outermost call ends.
  if (depth_ == 0) FreeState();
}

void ScriptDomain::BeginCall() {
  // Nested calls share the outer budget; a refill here would let a script renew it by going
  // through C++ and back.
  if (depth_++ > 0) return;
  budget_ = limits_.instructions;
  if (spent_) {
    spent_ = false;
    lua_sethook(L_, &ScriptDomain::CountHook, LUA_MASKCOUNT, kHookStep);
  }
}

void ScriptDomain::EndCall() {
  if (--depth_ > 0) return;
  if (closing_) FreeState();
}

// A sink that throws a standard exception falls through to the log, so the script error itself is
// still recorded.
void ScriptDomain::Report(const std::string& message, const std::string& traceback) {
  if (sink_) {
    try {
      sink_(message, traceback);
      return;
    } catch (const std::exception& e) {
      Log::Exception(e, "script error sink");
    }
  }
  Log::Write(LogType::Error, "Script error: " + message, traceback);
}

// push leaves the function and its arguments on the stack and returns the argument count; read
// sees the results before the stack is cut back to where it was.
bool ScriptDomain::Invoke(const std::string& what, const PushFn& push, int nresults, const ReadFn& read) {
  if (!alive()) return false;
  std::shared_ptr<ScriptDomain> keep = weak_from_this().lock();  // survives a Close inside the call
  lua_State* L = L_;
  const int top = lua_gettop(L);
  if (!lua_checkstack(L, 8)) return false;
  lua_pushcfunction(L, &Traceback);
  const int handler = top + 1;
  BeginCall();
  // Starts as an error, so a push that throws before lua_pcall has run counts as failed even with
  // an empty message.
  int status = LUA_ERRRUN;
  std::string failure;
  try {
    const int nargs = push(L);
    status = lua_pcall(L, nargs, nresults, handler);
    // After a Close inside the call the results are not read, yet the call still counts as
    // successful.
    if (status == LUA_OK && read && !closing_) read(L, nresults);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (status != LUA_OK && failure.empty()) {
    const char* m = lua_tostring(L, -1);
    failure = m ? m : "(error object is not a string)";
    // Lua runs no message handler for a memory error, so this text has no traceback to split off.
    if (status == LUA_ERRMEM) failure = "not enough memory (the domain's memory cap is reached)";
  }
  // The failure text was copied first, since lua_tostring's pointer is good only while its value
  // is on the stack. EndCall has to follow, as it may free the state.
  lua_settop(L, top);
  EndCall();
  if (status != LUA_OK || !failure.empty()) {
    std::string message, traceback;
    SplitTraceback(failure, message, traceback);
    Report(what + ": " + message, traceback);
    return false;
  }
  return true;
}

ScriptDomain::Step ScriptDomain::Resume(lua_State* thread, int nargs) {
  Step step;
  if (!alive()) return step;
  std::shared_ptr<ScriptDomain> keep = weak_from_this().lock();
  BeginCall();
  int nres = 0;
  const int status = lua_resume(thread, L_, nargs, &nres);
  if (status == LUA_YIELD) {
    step.done = false;
    // The first yielded value lies at -nres: a yield of 0.5 and "x" gives nres 2, and index -2
    // holds the 0.5.
    if (nres > 0 && lua_isnumber(thread, -nres)) step.waitSeconds = lua_tonumber(thread, -nres);
    lua_pop(thread, nres);
  } else if (status != LUA_OK) {
    const char* m = lua_tostring(thread, -1);
    std::string message = m ? m : "(error object is not a string)";
    if (status == LUA_ERRMEM) message = "not enough memory (the domain's memory cap is reached)";
    // A failed coroutine keeps its stack, so the trace can still be taken from it. It is built on
    // the main state and must be read before the thread is cleared.
    luaL_traceback(L_, thread, nullptr, 0);
    std::string traceback = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "";
    lua_pop(L_, 1);
    lua_settop(thread, 0);
    // Ends the call before reporting, as Invoke does, and returns so that the EndCall below is not
    // reached a second time.
    EndCall();
    Report("routine: " + message, traceback);
    return step;
  } else {
    lua_settop(thread, 0);
  }
  EndCall();
  return step;
}

void ScriptDomain::SetModules(std::map<std::string, std::string> modules) { modules_ = std::move(modules); }

void ScriptDomain::RunMain(const std::string& name) {
  if (!modules_.count(name)) throw ScriptError("the package has no main module \"" + name + "\"");
  std::string error;
  ErrorSink saved = sink_;
  // Swapped in for this one call to keep the first error message for the exception below, while
  // the saved sink or the log still gets each report.
  sink_ = [&](const std::string& message, const std::string& traceback) {
    if (saved) saved(message, traceback);
    else Log::Write(LogType::Error, "Script error: " + message, traceback);
    if (error.empty()) error = message;
  };
  const bool ok = Invoke("main chunk " + name, [&](lua_State* L) {
    // Going through Require stores the main module under its name like the others, so a module
    // that requires it does not run it again.
    lua_pushcfunction(L, &ScriptDomain::Require);
    lua_pushstring(L, name.c_str());
    return 1;
  });
  sink_ = std::move(saved);
  // The message is empty when Invoke returned false without reporting, as it does for a domain
  // that is not alive.
  if (!ok) throw ScriptError(error.empty() ? "the main chunk failed" : error);
}

bool ScriptDomain::RunText(const std::string& source, const std::string& chunkName) {
  return Invoke("chunk " + chunkName, [&](lua_State* L) {
    if (luaL_loadbufferx(L, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK) {
      std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "chunk not loaded";
      // Caught in Invoke, which reports it like a runtime error. On success the loaded chunk
      // itself is the function to call, with no arguments.
      throw ScriptError(message);
    }
    return 0;
  });
}

int ScriptDomain::Require(lua_State* L) {
  ScriptDomain* self = From(L);
  const char* name = luaL_checkstring(L, 1);
  lua_getfield(L, LUA_REGISTRYINDEX, kLoadedKey);
  lua_getfield(L, -1, name);
  // An entry is absent before loading, a light userdata while the module's chunk runs, and the
  // module's value afterwards.
  if (lua_toboolean(L, -1)) {
    if (lua_islightuserdata(L, -1)) return luaL_error(L, "module '%s' requires itself", name);
    return 1;
  }
  lua_pop(L, 1);
  auto it = self->modules_.find(name);
  if (it == self->modules_.end()) return luaL_error(L, "module '%s' is not in the package", name);
  lua_pushlightuserdata(L, self);  // marks the module as loading
  lua_setfield(L, -2, name);
  const std::string chunkName = "@" + it->first;
  if (luaL_loadbufferx(L, it->second.data(), it->second.size(), chunkName.c_str(), "t") != LUA_OK) {
    // Removes the loading mark, so another require gives the syntax error again and not the
    // "requires itself" one. The table is at -3, below the message and this nil.
    lua_pushnil(L);
    lua_setfield(L, -3, name);
    return lua_error(L);
  }
  lua_pushstring(L, name);
  lua_call(L, 1, 1);
  // A module that returns nothing is stored as true, so the next require finds it and does not run
  // it again.
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_pushboolean(L, 1);
  }
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, name);
  return 1;
}

// class(fullName[, base]): a new class table registered under its full name.
int ScriptDomain::DefineClass(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  // Pads or cuts the stack to two slots, so a left-out base reads as nil at index 2.
  lua_settop(L, 2);
  if (lua_isnil(L, 2)) {
    lua_getglobal(L, kBaseClassName);
    lua_replace(L, 2);
  }
  luaL_checktype(L, 2, LUA_TTABLE);
  lua_newtable(L);  // 3: the class
  lua_pushvalue(L, 1);
  lua_setfield(L, 3, "__name");
  lua_pushvalue(L, 3);
  // A table with this class as its metatable finds the methods here; a miss goes on through the
  // class's own metatable to the base, one level at a time.
  lua_setfield(L, 3, "__index");
  lua_pushvalue(L, 2);
  lua_setfield(L, 3, "super");
  lua_newtable(L);  // its metatable: look-ups go on to the base
  lua_pushvalue(L, 2);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, 3);
  lua_getfield(L, LUA_REGISTRYINDEX, kClassesKey);
  lua_pushvalue(L, 3);
  // A second definition under the same name replaces the entry, while objects of the first keep
  // their old class table.
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
  return 1;
}

int ScriptDomain::Print(lua_State* L) {
  std::string line;
  const int n = lua_gettop(L);
  for (int i = 1; i <= n; ++i) {
    size_t len = 0;
    // luaL_tolstring pushes the text, so it is popped in each round. The length keeps zero bytes
    // inside the string.
    const char* s = luaL_tolstring(L, i, &len);
    if (i > 1) line += '\t';
    line.append(s, len);
    lua_pop(L, 1);
  }
  Log::Debug(line);
  return 0;
}

bool ScriptDomain::HasClass(const std::string& fullName) {
  lua_State* L = state();
  if (!L) return false;
  PushClass(fullName);
  const bool found = lua_istable(L, -1);
  lua_pop(L, 1);
  return found;
}

void ScriptDomain::PushClass(const std::string& fullName) {
  lua_getfield(L_, LUA_REGISTRYINDEX, kClassesKey);
  lua_getfield(L_, -1, fullName.c_str());
  // Drops the classes table from beneath, leaving one value: the class, or nil for an unknown
  // name. Needs a live state, which HasClass checks first.
  lua_remove(L_, -2);
}

void ScriptDomain::PushBaseClass() { PushClass(kBaseClassName); }

void ScriptDomain::BindTable(const char* name, const std::map<std::string, int (*)(lua_State*)>& functions) {
  lua_State* L = state();
  if (!L) return;
  lua_getglobal(L, name);
  // An existing global table is extended in place, so a name can be bound in several steps; a
  // global that is not a table is replaced.
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
  }
  for (const auto& [fname, fn] : functions) {
    lua_pushcfunction(L, fn);
    lua_setfield(L, -2, fname.c_str());
  }
  lua_pop(L, 1);
}

}  // namespace engine::script
