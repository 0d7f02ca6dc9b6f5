#pragma once
// The base of the typed resource wrappers: each turns a resource path into an
// object of its kind through the bundle store's lookup and refuses objects of
// another kind. Every wrapper is a process-wide singleton; the loads are static.

#include <string>
#include <typeindex>
#include <typeinfo>

#include "core/utils/TSingleton.h"
#include "resource/ResourceLookup.h"

namespace Client {

template <class T>
class RResource : public TSingleton<T> {
 public:
  // The object at the path (the kind only guides the loose resources), or null.
  static engine::Asset* Load(const std::string& path, std::type_index type) {
    return detail::LookupResource(path, type);
  }

 protected:
  // The object when its class is exactly K.
  template <class K>
  static K* Exact(engine::Asset* obj) {
    if (!obj || !obj->alive() || typeid(*obj) != typeid(K)) return nullptr;
    return static_cast<K*>(obj);
  }
  // The object when it is a K or derived from it. A destroyed object reads null.
  template <class K>
  static K* Derived(engine::Asset* obj) {
    if (!obj || !obj->alive()) return nullptr;
    return dynamic_cast<K*>(obj);
  }

  RResource() = default;
};

}  // namespace Client
