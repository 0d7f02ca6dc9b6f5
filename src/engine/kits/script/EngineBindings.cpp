/*
 * Exposes scene objects, components and two global look-ups to Lua as C functions. The handle
 * methods fetch their receiver from stack slot 1 with SelfObject or SelfComponent, push their
 * result and return how many values they pushed. OpenEngineBindings fills the shared method tables
 * once per process and then prepares handles and global tables for each domain it is given.
 */
#include "engine/kits/script/EngineBindings.h"

#include <lua.hpp>

#include "engine/kits/script/ObjectMethods.h"
#include "engine/kits/script/ScriptDomain.h"
#include "engine/kits/script/ScriptRef.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::script {

namespace {

SceneObject* SelfObject(lua_State* L) {
  auto* o = dynamic_cast<SceneObject*>(ToObject(L, 1));
  // luaL_error does not return, so callers use the pointer without a null check. A null object and
  // one of another type both end here.
  if (!o) luaL_error(L, "a scene object is expected (call it with ':')");
  return o;
}
Component* SelfComponent(lua_State* L) {
  auto* c = dynamic_cast<Component*>(ToObject(L, 1));
  if (!c) luaL_error(L, "a component is expected (call it with ':')");
  return c;
}

int ObjName(lua_State* L) {
  PushValue(L, SelfObject(L)->name());
  return 1;
}
int ObjActiveSelf(lua_State* L) {
  PushValue(L, SelfObject(L)->activeSelf());
  return 1;
}
int ObjSetActive(lua_State* L) {
  SceneObject* o = SelfObject(L);
  // Lua's truth rule applies: nil, false or a left-out argument deactivates, while the number 0
  // activates.
  o->SetActive(lua_toboolean(L, 2) != 0);
  return 0;
}
int ObjFind(lua_State* L) {
  SceneObject* o = SelfObject(L);
  const char* path = luaL_checkstring(L, 2);
  Transform* t = o->transform().Find(path);
  // A path without a match pushes a null object instead of raising an error.
  PushObject(L, t ? &t->sceneObject() : nullptr);
  return 1;
}
int ObjId(lua_State* L) {
  PushValue(L, SelfObject(L)->GetInstanceID());
  return 1;
}
int CompObject(lua_State* L) {
  PushObject(L, &SelfComponent(L)->sceneObject());
  return 1;
}
int CompName(lua_State* L) {
  PushValue(L, SelfComponent(L)->name());
  return 1;
}

int GlobalFind(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  PushObject(L, SceneObject::Find(path));
  return 1;
}
int ActiveSceneName(lua_State* L) {
  PushValue(L, Engine::Get().scenes().activeSceneName());
  return 1;
}

}  // namespace

void OpenEngineBindings(ScriptDomain& domain) {
  // The method tables belong to the process, not to a domain, so a static initialiser adds them
  // once however many domains are opened.
  static const bool registered = [] {
    ObjectMethods::Add<Component>(
        "Component", {{"sceneObject", &CompObject}, {"name", &CompName}});
    ObjectMethods::Add<SceneObject>("SceneObject", {{"name", &ObjName},
                                                    {"activeSelf", &ObjActiveSelf},
                                                    {"SetActive", &ObjSetActive},
                                                    {"Find", &ObjFind},
                                                    {"GetInstanceID", &ObjId}});
    return true;
  }();
  (void)registered;
  // BindTable makes the same null check itself, so a domain without a state gets neither handles
  // nor tables.
  if (lua_State* L = domain.state()) OpenObjectHandles(L);
  domain.BindTable("SceneObject", {{"Find", &GlobalFind}});
  domain.BindTable("SceneManager", {{"GetActiveSceneName", &ActiveSceneName}});
}

}  // namespace engine::script
