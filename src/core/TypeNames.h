#pragma once
// Readable type names ("Client.AudioManager" and "AudioManager") for log
// lines and object names.

#include <string>
#include <typeinfo>

namespace Client {

// The full name with '.' between namespaces ("Client.Framework.X").
std::string FullTypeName(const std::type_info& type);
// The name without namespaces ("X").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace Client
