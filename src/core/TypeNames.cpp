#include "core/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Client {

namespace {

std::string Demangled(const std::type_info& type) {
  int status = 0;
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

std::string WithoutNamespaces(const std::string& full) {
  // Keep template arguments whole: the last '.' outside angle brackets.
  int depth = 0;
  size_t cut = std::string::npos;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    else if (full[i] == '>') --depth;
    else if (full[i] == '.' && depth == 0) cut = i;
  }
  return cut == std::string::npos ? full : full.substr(cut + 1);
}

struct Names {
  std::string full;
  std::string shortName;
};

// A type's names are facts about the type: each is worked out once. Actors name
// their class and their messages' kinds on every message, and demangling was
// most of that. The table lives to the end of the process, so that names asked
// for at exit (a singleton's destroyed warning) still find it.
class NameTable {
 public:
  static NameTable& Get() {
    static NameTable& table = *std::make_unique<NameTable>().release();
    return table;
  }

  // The entries are never removed or changed once made; a node-based map keeps
  // each where it is while others are added.
  const Names& Of(const std::type_info& type) {
    std::lock_guard lock(mutex_);
    if (auto it = names_.find(std::type_index(type)); it != names_.end()) return it->second;
    Names names{Demangled(type), {}};
    names.shortName = WithoutNamespaces(names.full);
    return names_.emplace(std::type_index(type), std::move(names)).first->second;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::type_index, Names> names_;
};

}  // namespace

std::string FullTypeName(const std::type_info& type) { return NameTable::Get().Of(type).full; }

std::string ShortTypeName(const std::type_info& type) { return NameTable::Get().Of(type).shortName; }

}  // namespace Client
