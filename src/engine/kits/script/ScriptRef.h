#pragma once
// Handles from C++ to values of a script domain, and the conversion of C++
// values onto the script stack.
//
// A ScriptRef anchors one value (a function, a table, a coroutine) in its
// domain's registry and holds the domain weakly: once the domain is closed the
// handle is empty and every call through it does nothing and gives its default.
// Copies share one anchor, released with the last copy.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/kits/script/ScriptDomain.h"

struct lua_State;

namespace engine::script {

class ScriptRef {
 public:
  ScriptRef() = default;
  // Anchors the value at the given stack index of the domain's state.
  static ScriptRef FromStack(lua_State* L, int index);

  // The domain, when it is still open.
  std::shared_ptr<ScriptDomain> domain() const;
  bool valid() const { return domain() != nullptr; }
  explicit operator bool() const { return valid(); }
  // Pushes the value (nil when invalid). Needs the domain's state.
  void Push(lua_State* L) const;
  bool operator==(const ScriptRef& o) const { return anchor_ == o.anchor_; }

 private:
  struct Anchor;
  std::shared_ptr<Anchor> anchor_;
};

// Boxed C++ values handed to scripts without a binding of their own.
struct BoxedValue {
  std::any value;
  std::string typeName;
};

// Pushes a C++ value: numbers, booleans, texts, engine objects (as weak
// handles), script handles, and anything else boxed.
void PushValue(lua_State* L, bool v);
void PushValue(lua_State* L, int v);
void PushValue(lua_State* L, int64_t v);
void PushValue(lua_State* L, uint32_t v);
void PushValue(lua_State* L, uint64_t v);
void PushValue(lua_State* L, float v);
void PushValue(lua_State* L, double v);
void PushValue(lua_State* L, const std::string& v);
void PushValue(lua_State* L, const char* v);
void PushValue(lua_State* L, const std::vector<uint8_t>& bytes);
void PushValue(lua_State* L, const ScriptRef& v);
void PushObject(lua_State* L, Object* object);
template <class T>
void PushValue(lua_State* L, T* object) {
  PushObject(L, object);
}
void PushBoxed(lua_State* L, BoxedValue boxed);
template <class T>
void PushValue(lua_State* L, const T& v) {
  PushBoxed(L, BoxedValue{std::any(v), typeid(T).name()});
}

// The engine object behind a handle at the index (null for anything else or a
// destroyed object).
Object* ToObject(lua_State* L, int index);
// The boxed value at the index, or null.
const BoxedValue* ToBoxed(lua_State* L, int index);

// Reads a result into a C++ value; a value of another type gives the default.
template <class R>
R ReadValue(lua_State* L, int index);

// Registers the metatable of engine object handles (done once per domain by the host).
void OpenObjectHandles(lua_State* L);

}  // namespace engine::script
