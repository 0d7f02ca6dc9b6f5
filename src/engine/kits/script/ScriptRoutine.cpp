/*
 * Runs a Lua coroutine from the engine's frame loop. StartScriptRoutine turns a function or thread
 * into a ScriptRef and hands it to Run, which resumes it, turns each yield into an engine wait and
 * loops until a check or the step says to stop.
 */
#include "engine/kits/script/ScriptRoutine.h"

#include <lua.hpp>

namespace engine::script {

namespace {

Routine Run(ScriptRef thread) {
  int nargs = 0;
  while (true) {
    auto d = thread.domain();
    if (!d) co_return;
    lua_State* L = d->state();
    thread.Push(L);
    lua_State* co = lua_tothread(L, -1);
    lua_pop(L, 1);  // the anchor keeps it alive
    if (!co) co_return;
    const int status = lua_status(co);
    if (status != LUA_OK && status != LUA_YIELD) co_return;
    // A new coroutine is LUA_OK too, but still has its function on the stack.
    if (status == LUA_OK && lua_gettop(co) == 0) co_return;  // finished earlier
    const ScriptDomain::Step step = d->Resume(co, nargs);
    nargs = 0;
    if (step.done) co_return;
    // Let go before waiting; the next round asks again and ends if the domain has closed.
    d.reset();
    if (step.waitSeconds > 0) co_await Seconds(step.waitSeconds);
    else co_await NextFrame();
  }
}

}  // namespace

RoutineHandle StartScriptRoutine(SceneBehaviour& host, const ScriptRef& body, const std::string& name) {
  auto d = body.domain();
  if (!d) return {};
  lua_State* L = d->state();
  body.Push(L);
  ScriptRef thread;
  if (lua_isfunction(L, -1)) {
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, -2);
    lua_xmove(L, co, 1);
    thread = ScriptRef::FromStack(L, -1);
    // lua_xmove took the copy, so the function and the new thread remain.
    lua_pop(L, 2);
  } else if (lua_isthread(L, -1)) {
    thread = ScriptRef::FromStack(L, -1);
    lua_pop(L, 1);
  } else {
    lua_pop(L, 1);
    return {};
  }
  return host.StartRoutine(Run(std::move(thread)), name);
}

}  // namespace engine::script
