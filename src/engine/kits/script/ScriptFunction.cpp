/*
 * Creates instances of script classes and looks up their methods, fields and text from C++. New,
 * Method and ToString run inside ScriptDomain::Invoke: one lambda pushes a function with its
 * arguments, another copies the result into a local. If the call fails, that local keeps its
 * starting value, which is what the caller gets. The two field getters read the live state
 * directly and restore the stack themselves.
 */
#include "engine/kits/script/ScriptFunction.h"

namespace engine::script {

ScriptObject ScriptObject::New(ScriptDomain& domain, const std::string& fullName) {
  ScriptObject out;
  domain.Invoke("new " + fullName,
                [&](lua_State* L) {
                  domain.PushClass(fullName);
                  if (!lua_istable(L, -1)) {
                    lua_pop(L, 1);
                    // Invoke needs a function to call, so an unknown class gets one that returns
                    // nothing; the read step then finds no table and the object stays empty.
                    lua_pushcfunction(L, [](lua_State*) { return 0; });
                    return 0;
                  }
                  // The closure takes the class table off the stack as its upvalue, so only the
                  // function remains and the argument count is 0.
                  lua_pushcclosure(
                      L,
                      [](lua_State* L) {
                        lua_newtable(L);
                        lua_pushvalue(L, lua_upvalueindex(1));
                        lua_setmetatable(L, -2);
                        return 1;
                      },
                      1);
                  return 0;
                },
                1,
                [&](lua_State* L, int) {
                  if (lua_istable(L, -1)) out = ScriptObject(ScriptRef::FromStack(L, -1), fullName);
                });
  return out;
}

ScriptRef ScriptObject::Method(const std::string& name) const {
  auto d = self_.domain();
  if (!d) return {};
  ScriptRef found;
  d->Invoke(
      className_ + " lookup " + name,
      [&](lua_State* L) {
        lua_pushcfunction(L, [](lua_State* L) {
          // (self, name) -> the method unless it is the base class's empty one.
          lua_getfield(L, 1, lua_tostring(L, 2));
          ScriptDomain::From(L)->PushBaseClass();
          lua_getfield(L, -1, lua_tostring(L, 2));
          // Slot 3 holds the method found, 4 the base class, 5 the base's field, so -1 and -3
          // compare 5 with 3. Popping two leaves the found value on top.
          const bool inherited = lua_rawequal(L, -1, -3);
          lua_pop(L, 2);
          if (inherited || !lua_isfunction(L, -1)) lua_pushnil(L);
          return 1;
        });
        self_.Push(L);
        lua_pushstring(L, name.c_str());
        return 2;
      },
      1, [&](lua_State* L, int) { found = ScriptRef::FromStack(L, -1); });
  return found;
}

double ScriptObject::GetNumber(const std::string& field, double fallback) const {
  auto d = self_.domain();
  lua_State* L = d ? d->state() : nullptr;
  if (!L) return fallback;
  self_.Push(L);
  lua_getfield(L, -1, field.c_str());  // plain tables: no metamethod raises here
  // Text that reads as a number counts too: "12" gives 12.
  const double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : fallback;
  lua_pop(L, 2);
  return v;
}

std::string ScriptObject::GetString(const std::string& field) const {
  auto d = self_.domain();
  lua_State* L = d ? d->state() : nullptr;
  if (!L) return {};
  self_.Push(L);
  lua_getfield(L, -1, field.c_str());
  std::string v = ReadValue<std::string>(L, -1);
  lua_pop(L, 2);
  return v;
}

std::string ScriptObject::ToString() const {
  auto d = self_.domain();
  if (!d) return className_;
  std::string text = className_;
  d->Invoke(
      className_ + " text",
      [&](lua_State* L) {
        lua_pushcfunction(L, [](lua_State* L) {
          // A failed lookup pushes nothing, hence the explicit nil below, which leaves the class
          // name as the text.
          if (luaL_getmetafield(L, 1, "__tostring") != LUA_TNIL) {
            lua_pushvalue(L, 1);
            lua_call(L, 1, 1);
            return 1;
          }
          lua_pushnil(L);
          return 1;
        });
        self_.Push(L);
        return 1;
      },
      1, [&](lua_State* L, int) {
        if (lua_type(L, -1) == LUA_TSTRING) text = lua_tostring(L, -1);
      });
  return text;
}

}  // namespace engine::script
