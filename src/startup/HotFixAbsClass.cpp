/*
 * Carries data and calls from compiled code into script objects. PushValue turns a binding record
 * into nested Lua tables, and the adaptor forwards life-cycle calls to the script instance that
 * Create makes, with a cached method and a running flag per operation. ListenerEvent stands apart
 * and attaches UI callbacks to scene objects.
 */
#include "startup/HotFixAbsClass.h"

#include <lua.hpp>

#include "engine/scene/SceneObject.h"

// Leaves exactly one new table on the Lua stack. lua_setfield and lua_rawseti pop the value they
// store, so the table being filled is back on top after each field.
void PushValue(lua_State* L, const HotFixedObject& object) {
  using engine::script::PushObject;
  using engine::script::PushValue;
  lua_createtable(L, 0, 3);
  PushValue(L, object.hotFixedClassName);
  lua_setfield(L, -2, "hotFixedClassName");
  lua_createtable(L, static_cast<int>(object.datas.size()), 0);
  int i = 0;
  for (const auto& d : object.datas) {
    lua_createtable(L, 0, 3);
    PushValue(L, d.objname);
    lua_setfield(L, -2, "objname");
    PushObject(L, d.o.get());
    lua_setfield(L, -2, "o");
    PushObject(L, d.compoent.get());
    lua_setfield(L, -2, "compoent");
    // The increment comes first, so the lists start at index 1 as Lua expects.
    lua_rawseti(L, -2, ++i);
  }
  lua_setfield(L, -2, "datas");
  lua_createtable(L, static_cast<int>(object.values.size()), 0);
  i = 0;
  for (const auto& v : object.values) {
    lua_createtable(L, 0, 2);
    PushValue(L, v.strKey);
    lua_setfield(L, -2, "strKey");
    PushValue(L, v.strValue);
    lua_setfield(L, -2, "strValue");
    lua_rawseti(L, -2, ++i);
  }
  lua_setfield(L, -2, "values");
}

void HotFixAbsClass::ListenerEvent(engine::SceneObject* go, engine::EventTriggerType eventType,
                                   std::function<void(engine::BaseEventData&)> callback) {
  if (!go) return;
  auto* trigger = go->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = &go->AddComponent<engine::EventTrigger>();
  // An existing entry for the event kind is reused, which keeps one entry per kind; a new one is
  // appended only when the loop finds none.
  for (auto& entry : trigger->triggers()) {
    if (entry.eventID != eventType) continue;
    entry.callback.AddListener(std::move(callback));
    return;
  }
  engine::EventTrigger::Entry entry;
  entry.eventID = eventType;
  entry.callback.AddListener(std::move(callback));
  trigger->triggers().push_back(std::move(entry));
}

void HotFixAbsClassAdapter::Adaptor::Instantiate(const HotFixedObject& obj) {
  engine::script::ScriptRef method = instance_.Method("Instantiate");
  if (method.valid()) instance_.CallMethod(method, "Instantiate", obj);
}

void HotFixAbsClassAdapter::Adaptor::Call(Slot slot, const char* name) {
  if (!methods_[slot].valid()) {
    methods_[slot] = instance_.Method(name);  // a missing one is looked up again next time
    if (!methods_[slot].valid()) return;
  }
  // Stops recursion per operation: if a script's OnFrame calls its base OnFrame, the call comes
  // back here with the flag set and returns. A different operation has its own flag and still
  // runs.
  if (invoking_[slot]) return;
  invoking_[slot] = true;
  instance_.CallMethod(methods_[slot], name);
  invoking_[slot] = false;
}

std::unique_ptr<HotFixAbsClass> HotFixAbsClassAdapter::Create(engine::script::ScriptDomain& domain,
                                                             const std::string& className) {
  engine::script::ScriptObject instance = engine::script::ScriptObject::New(domain, className);
  if (!instance.valid()) return nullptr;
  return std::make_unique<Adaptor>(std::move(instance));
}
