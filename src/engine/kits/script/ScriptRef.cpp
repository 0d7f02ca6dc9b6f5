/*
 * Keeps script values reachable from C++ through registry references and converts values in both
 * directions. Engine objects and boxed C++ values become full userdata, built in place in memory
 * Lua owns and recognised later by their metatable. Their __gc functions run the C++ destructors,
 * since Lua itself only frees the bytes. References and handles both check that their target still
 * exists before use.
 */
#include "engine/kits/script/ScriptRef.h"

#include <lua.hpp>

#include <new>

#include "engine/kits/script/ObjectMethods.h"

namespace engine::script {

// The reference is released only while the domain still answers with the same state. After Close,
// state() gives null and the registry goes away with the state, so unreferencing then could touch
// freed memory.
struct ScriptRef::Anchor {
  std::weak_ptr<ScriptDomain> domain;
  lua_State* state = nullptr;  // the state the anchor lives in
  int ref = LUA_NOREF;
  ~Anchor() {
    auto d = domain.lock();
    if (d && d->state() == state && ref != LUA_NOREF) luaL_unref(state, LUA_REGISTRYINDEX, ref);
  }
};

ScriptRef ScriptRef::FromStack(lua_State* L, int index) {
  ScriptRef r;
  ScriptDomain* d = ScriptDomain::From(L);
  if (!d || lua_isnoneornil(L, index)) return r;
  // Gives null when no shared_ptr owns the domain any more, as during its destruction; the handle
  // then stays empty.
  auto shared = d->weak_from_this().lock();
  if (!shared || !shared->alive()) return r;
  r.anchor_ = std::make_shared<Anchor>();
  r.anchor_->domain = shared;
  // L may be a coroutine that is collected before the handle, so the domain's main state is kept.
  // Both share one registry, so the reference works from either.
  r.anchor_->state = shared->state();
  // luaL_ref pops what it stores, so a copy is pushed and the caller's stack stays as it was.
  lua_pushvalue(L, index);
  r.anchor_->ref = luaL_ref(L, LUA_REGISTRYINDEX);
  return r;
}

// The returned pointer keeps the domain object alive while the caller uses it, even if the script
// closes the domain meanwhile.
std::shared_ptr<ScriptDomain> ScriptRef::domain() const {
  if (!anchor_) return nullptr;
  auto d = anchor_->domain.lock();
  if (!d || !d->alive() || d->state() != anchor_->state) return nullptr;
  return d;
}

// Pushes exactly one value in both cases, so argument counts worked out by callers stay right.
void ScriptRef::Push(lua_State* L) const {
  if (!valid()) {
    lua_pushnil(L);
    return;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, anchor_->ref);
}

void PushValue(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
void PushValue(lua_State* L, int v) { lua_pushinteger(L, v); }
void PushValue(lua_State* L, int64_t v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
void PushValue(lua_State* L, uint32_t v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
// Lua integers are signed, so values above 9223372036854775807 arrive negative:
// 18446744073709551615 becomes -1.
void PushValue(lua_State* L, uint64_t v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
void PushValue(lua_State* L, float v) { lua_pushnumber(L, v); }
void PushValue(lua_State* L, double v) { lua_pushnumber(L, v); }
void PushValue(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
// lua_pushstring would turn a null pointer into nil; scripts get an empty string instead.
void PushValue(lua_State* L, const char* v) { lua_pushstring(L, v ? v : ""); }
// Bytes arrive as a Lua string; the explicit length keeps zero bytes inside it.
void PushValue(lua_State* L, const std::vector<uint8_t>& bytes) {
  lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
void PushValue(lua_State* L, const ScriptRef& v) { v.Push(L); }

namespace {
const char* const kObjectMeta = "engine.ObjectHandle";
const char* const kBoxedMeta = "engine.Boxed";

struct ObjectHandle {
  Ref<Object> ref;
};

int ObjectGc(lua_State* L) {
  static_cast<ObjectHandle*>(luaL_checkudata(L, 1, kObjectMeta))->~ObjectHandle();
  return 0;
}

// Runs on each access such as handle.name, so a destroyed object raises a script error here, while
// an unknown name just reads as nil.
int ObjectIndex(lua_State* L) {
  auto* h = static_cast<ObjectHandle*>(luaL_checkudata(L, 1, kObjectMeta));
  const char* key = luaL_checkstring(L, 2);
  Object* o = h->ref.get();
  if (!o) return luaL_error(L, "the object behind '%s' has been destroyed", key);
  if (lua_CFunction fn = ObjectMethods::Find(o, key)) {
    lua_pushcfunction(L, fn);
    return 1;
  }
  lua_pushnil(L);
  return 1;
}

// PushObject makes a new userdata each time, so without this two handles to one object would
// differ. Table keys ignore __eq, so such handles are still separate keys.
int ObjectEq(lua_State* L) {
  lua_pushboolean(L, ToObject(L, 1) == ToObject(L, 2));
  return 1;
}

int BoxedGc(lua_State* L) {
  static_cast<BoxedValue*>(luaL_checkudata(L, 1, kBoxedMeta))->~BoxedValue();
  return 0;
}
}  // namespace

// luaL_newmetatable pushes the existing table and returns 0 when the name is taken, so repeated
// calls change nothing, and the pop is needed either way.
void OpenObjectHandles(lua_State* L) {
  if (luaL_newmetatable(L, kObjectMeta)) {
    lua_pushcfunction(L, ObjectGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, ObjectIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, ObjectEq);
    lua_setfield(L, -2, "__eq");
  }
  lua_pop(L, 1);
  if (luaL_newmetatable(L, kBoxedMeta)) {
    lua_pushcfunction(L, BoxedGc);
    lua_setfield(L, -2, "__gc");
  }
  lua_pop(L, 1);
}

void PushObject(lua_State* L, Object* object) {
  if (!object || !object->alive()) {
    lua_pushnil(L);
    return;
  }
  void* mem = lua_newuserdatauv(L, sizeof(ObjectHandle), 0);
  // Construction comes before the metatable is set, so __gc can never run on raw memory.
  new (mem) ObjectHandle{Ref<Object>(object)};
  if (luaL_getmetatable(L, kObjectMeta) != LUA_TTABLE) {
    lua_pop(L, 1);
    OpenObjectHandles(L);
    luaL_getmetatable(L, kObjectMeta);
  }
  lua_setmetatable(L, -2);
}

void PushBoxed(lua_State* L, BoxedValue boxed) {
  void* mem = lua_newuserdatauv(L, sizeof(BoxedValue), 0);
  new (mem) BoxedValue(std::move(boxed));
  // A missing metatable leaves nil on the stack; it is dropped, both metatables are registered,
  // and the lookup is repeated.
  if (luaL_getmetatable(L, kBoxedMeta) != LUA_TTABLE) {
    lua_pop(L, 1);
    OpenObjectHandles(L);
    luaL_getmetatable(L, kBoxedMeta);
  }
  lua_setmetatable(L, -2);
}

Object* ToObject(lua_State* L, int index) {
  auto* h = static_cast<ObjectHandle*>(luaL_testudata(L, index, kObjectMeta));
  return h ? h->ref.get() : nullptr;
}

// The pointer leads into Lua's userdata and holds only while the script value stays reachable.
const BoxedValue* ToBoxed(lua_State* L, int index) {
  return static_cast<const BoxedValue*>(luaL_testudata(L, index, kBoxedMeta));
}

// Lua truth applies: only nil and false give false, so 0 and "" read as true.
template <>
bool ReadValue<bool>(lua_State* L, int index) {
  return lua_toboolean(L, index) != 0;
}
template <>
int ReadValue<int>(lua_State* L, int index) {
  // Floats lose their fraction (3.9 gives 3), numeric text is converted, and anything else gives
  // 0.
  return lua_isinteger(L, index) ? static_cast<int>(lua_tointeger(L, index)) : static_cast<int>(lua_tonumber(L, index));
}
template <>
int64_t ReadValue<int64_t>(lua_State* L, int index) {
  // Integers skip the double, which is exact only up to 53 bits: 9007199254740993 would come back
  // as 9007199254740992.
  return lua_isinteger(L, index) ? static_cast<int64_t>(lua_tointeger(L, index))
                                 : static_cast<int64_t>(lua_tonumber(L, index));
}
template <>
double ReadValue<double>(lua_State* L, int index) {
  return lua_tonumber(L, index);
}
template <>
float ReadValue<float>(lua_State* L, int index) {
  return static_cast<float>(lua_tonumber(L, index));
}
template <>
std::string ReadValue<std::string>(lua_State* L, int index) {
  // lua_tolstring gives null for other types, and std::string cannot be built from that. A number
  // is turned into text in its stack slot.
  if (lua_type(L, index) != LUA_TSTRING && lua_type(L, index) != LUA_TNUMBER) return {};
  size_t len = 0;
  const char* s = lua_tolstring(L, index, &len);
  return std::string(s, len);
}
template <>
ScriptRef ReadValue<ScriptRef>(lua_State* L, int index) {
  return ScriptRef::FromStack(L, index);
}

}  // namespace engine::script
