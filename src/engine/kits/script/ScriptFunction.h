#pragma once
// A script function or script object seen from C++.
//
//   ScriptFunction f = ...;            // handed over by a script
//   f.Call("button listener", 3, "x"); // protected; false when it failed or the domain is gone
//   int n = f.CallResult<int>("count", -1, list);
//
//   ScriptObject app = ScriptObject::New(domain, "SharedLibary.ClientApp");
//   ScriptRef onFrame = app.Method("OnFrame");     // looked up once, called many times
//   app.CallMethod(onFrame, "OnFrame");

#include <string>

#include <lua.hpp>

#include "engine/kits/script/ScriptRef.h"

namespace engine::script {

class ScriptFunction {
 public:
  ScriptFunction() = default;
  explicit ScriptFunction(ScriptRef fn) : fn_(std::move(fn)) {}
  bool valid() const { return fn_.valid(); }
  const ScriptRef& ref() const { return fn_; }

  template <class... A>
  bool Call(const std::string& what, const A&... args) const {
    auto d = fn_.domain();
    if (!d) return false;
    return d->Invoke(what, [&](lua_State* L) {
      fn_.Push(L);
      (PushValue(L, args), ...);
      return static_cast<int>(sizeof...(A));
    });
  }

  template <class R, class... A>
  R CallResult(const std::string& what, R fallback, const A&... args) const {
    auto d = fn_.domain();
    if (!d) return fallback;
    R result = fallback;
    d->Invoke(
        what,
        [&](lua_State* L) {
          fn_.Push(L);
          (PushValue(L, args), ...);
          return static_cast<int>(sizeof...(A));
        },
        1, [&](lua_State* L, int) { result = ReadValue<R>(L, -1); });
    return result;
  }

 private:
  ScriptRef fn_;
};

class ScriptObject {
 public:
  ScriptObject() = default;
  // A new instance of the class registered under the full name (setmetatable
  // of a fresh table; no constructor runs); empty when there is no such class
  // or the domain is closed.
  static ScriptObject New(ScriptDomain& domain, const std::string& fullName);
  // Wraps a script table.
  explicit ScriptObject(ScriptRef self, std::string className = {})
      : self_(std::move(self)), className_(std::move(className)) {}

  bool valid() const { return self_.valid(); }
  const ScriptRef& ref() const { return self_; }
  const std::string& className() const { return className_; }

  // The script's own method of that name (inherited ones included), or an
  // empty handle when there is none or only the base class's empty one.
  ScriptRef Method(const std::string& name) const;

  template <class... A>
  bool CallMethod(const ScriptRef& method, const std::string& what, const A&... args) const {
    auto d = self_.domain();
    if (!d || !method.valid()) return false;
    return d->Invoke(className_ + "." + what, [&](lua_State* L) {
      method.Push(L);
      self_.Push(L);
      (PushValue(L, args), ...);
      return static_cast<int>(sizeof...(A)) + 1;
    });
  }

  // A field of the instance (tests and probes); the fallback when absent.
  double GetNumber(const std::string& field, double fallback = 0) const;
  std::string GetString(const std::string& field) const;
  // The script's text of the object: its __tostring, else the class name.
  std::string ToString() const;

 private:
  ScriptRef self_;
  std::string className_;
};

}  // namespace engine::script
