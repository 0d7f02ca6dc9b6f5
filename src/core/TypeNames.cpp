/*
 * Turns compiler type names into dotted ones; ShortTypeName trims the result of FullTypeName.
 */
#include "core/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Client {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangled buffer comes from malloc, hence std::free as its deleter. When demangling fails,
  // the raw name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Keep template arguments whole: the last '.' outside angle brackets.
  int depth = 0;
  // "Client.Box<Client.Item>" is cut after the first dot, giving "Box<Client.Item>", since the
  // second lies at depth 1. With no such dot the full name is returned.
  size_t cut = std::string::npos;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    else if (full[i] == '>') --depth;
    else if (full[i] == '.' && depth == 0) cut = i;
  }
  return cut == std::string::npos ? full : full.substr(cut + 1);
}

}  // namespace Client
