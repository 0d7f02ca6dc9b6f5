/*
 * Turns a call on a compiled comparer interface into a protected call of the script method with
 * the same name. Each adaptor method takes its function from its own slot and hands it to CallFor,
 * which pushes the function, the instance and the arguments and reads one result back. A failure
 * on the way ends as the fallback value, so the caller cannot tell it from a real false or 0.
 */
#include "startup/ScriptComparers.h"

#include <lua.hpp>

using engine::script::ScriptObject;
using engine::script::ScriptRef;

namespace {

// Calls the method with the instance and the arguments; its first result, or
// the fallback when there is no method, no domain or the call failed.
template <class R, class... A>
R CallFor(const ScriptObject& self, const ScriptRef& method, const char* what, R fallback, const A&... args) {
  auto domain = self.ref().domain();
  if (!domain || !method.valid()) return fallback;
  R result = fallback;
  const bool ok = domain->Invoke(
      self.className() + "." + what,
      [&](lua_State* L) {
        method.Push(L);
        self.ref().Push(L);
        (engine::script::PushValue(L, args), ...);
        // The instance counts as the first argument, the function itself does not: Compare(x, y)
        // gives 2 + 1 = 3.
        return static_cast<int>(sizeof...(A)) + 1;
      },
      1, [&](lua_State* L, int) { result = engine::script::ReadValue<R>(L, -1); });
  return ok ? result : fallback;
}

}  // namespace

const ScriptRef& ScriptMethodSlot::Get(const ScriptObject& instance, const char* name) {
  if (!looked_) {
    // A slot serves one instance and one name, because later calls return the stored method
    // without looking at either parameter.
    looked_ = true;
    method_ = instance.Method(name);
  }
  return method_;
}

bool EqualityComparerAdapter::Adaptor::Equals(const ScriptRef& x, const ScriptRef& y) {
  return CallFor<bool>(instance_, equals_.Get(instance_, "Equals"), "Equals", false, x, y);
}

int EqualityComparerAdapter::Adaptor::GetHashCode(const ScriptRef& obj) {
  return CallFor<int>(instance_, hash_.Get(instance_, "GetHashCode"), "GetHashCode", 0, obj);
}

std::unique_ptr<IEqualityComparer<ScriptRef>> EqualityComparerAdapter::Create(ScriptObject instance) {
  return std::make_unique<Adaptor>(std::move(instance));
}

int IComparerAdapter::Adaptor::Compare(const ScriptRef& x, const ScriptRef& y) {
  return CallFor<int>(instance_, compare_.Get(instance_, "Compare"), "Compare", 0, x, y);
}

std::unique_ptr<IComparer<ScriptRef>> IComparerAdapter::Create(ScriptObject instance) {
  return std::make_unique<Adaptor>(std::move(instance));
}

int IComparableAdapter::Adaptor::CompareTo(const ScriptRef& other) {
  return CallFor<int>(instance_, compareTo_.Get(instance_, "CompareTo"), "CompareTo", 0, other);
}

std::unique_ptr<IComparable<ScriptRef>> IComparableAdapter::Create(ScriptObject instance) {
  return std::make_unique<Adaptor>(std::move(instance));
}
