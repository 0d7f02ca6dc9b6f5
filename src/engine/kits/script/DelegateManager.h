#pragma once
// The delegate adapters of a domain: which script functions may be handed to
// C++ and what C++ callback each becomes.
//
// A row is an action signature (parameter types, no result), a function
// signature (parameter types, then the result type) or a conversion (a C++
// callback type made from one of those signatures). Signatures are named as
// the callback types are written ("Action<float,float>", "Func<string,bool>",
// "UIAction<Vector2> <- Action<Vector2>"). A row for a C++ type that exists has
// a converter that wraps the script function into the typed std::function;
// rows for kinds of callback this client does not have are registered by
// name only. Converting under a signature with no row raises a ScriptError:
// the script that handed the function over sees it as an error.
//
// The wrapped function holds the script function and its domain weakly: after
// the domain is closed (or replaced by a new load) calling it does nothing and
// gives the result type's default.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/kits/script/ScriptDomain.h"
#include "engine/kits/script/ScriptFunction.h"

namespace engine::script {

class DelegateManager {
 public:
  enum class Kind { Action, Function, Conversion };
  using Converter = std::function<std::any(const ScriptFunction&)>;
  struct Row {
    Kind kind;
    std::string signature;
    Converter convert;  // empty for a row registered by name only
  };

  void RegisterAction(const std::string& signature, Converter convert = {});
  void RegisterFunction(const std::string& signature, Converter convert = {});
  void RegisterConversion(const std::string& signature, Converter convert = {});

  const std::vector<Row>& rows() const { return rows_; }
  size_t Count(Kind kind) const;
  bool Has(const std::string& signature) const { return index_.count(signature) != 0; }

  // The script function converted under the signature: a std::function of the
  // row's type in a std::any (or the ScriptFunction itself for a row without a
  // converter). Throws ScriptError for an unregistered signature.
  std::any Convert(const std::string& signature, const ScriptFunction& fn) const;
  // The same, read back as F; throws ScriptError when the row makes another type.
  template <class F>
  F ConvertTo(const std::string& signature, const ScriptFunction& fn) const {
    std::any a = Convert(signature, fn);
    if (auto* f = std::any_cast<F>(&a)) return *f;
    throw ScriptError("the delegate adapter of " + signature + " makes another callback type");
  }

  // Converters for the common shapes.
  template <class... A>
  static Converter Action(std::string what) {
    return [what](const ScriptFunction& fn) -> std::any {
      return std::function<void(A...)>([fn, what](A... args) { fn.Call(what, args...); });
    };
  }
  template <class R, class... A>
  static Converter Function(std::string what) {
    return [what](const ScriptFunction& fn) -> std::any {
      return std::function<R(A...)>([fn, what](A... args) { return fn.CallResult<R>(what, R{}, args...); });
    };
  }

 private:
  void Add(Kind kind, const std::string& signature, Converter convert);
  std::vector<Row> rows_;
  std::map<std::string, size_t> index_;  // first row of each signature
};

}  // namespace engine::script
