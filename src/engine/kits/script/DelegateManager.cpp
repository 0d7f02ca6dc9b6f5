/*
 * Keeps the registered adapters as an ordered list of rows plus an index from signature to row
 * position, and turns script functions into C++ callbacks through them. Registration appends a
 * row; Convert finds it by signature and runs its converter.
 */
#include "engine/kits/script/DelegateManager.h"

namespace engine::script {

void DelegateManager::Add(Kind kind, const std::string& signature, Converter convert) {
  // A signature registered twice keeps its first converter (registering again is harmless).
  index_.emplace(signature, rows_.size());
  // Appended even for a repeated signature, so Count includes the repeat although Convert keeps
  // using the first row. The index entry took the size before this push, which is the new row's
  // position.
  rows_.push_back(Row{kind, signature, std::move(convert)});
}

void DelegateManager::RegisterAction(const std::string& signature, Converter convert) {
  Add(Kind::Action, signature, std::move(convert));
}
void DelegateManager::RegisterFunction(const std::string& signature, Converter convert) {
  Add(Kind::Function, signature, std::move(convert));
}
void DelegateManager::RegisterConversion(const std::string& signature, Converter convert) {
  Add(Kind::Conversion, signature, std::move(convert));
}

size_t DelegateManager::Count(Kind kind) const {
  size_t n = 0;
  for (const Row& r : rows_) n += r.kind == kind;
  return n;
}

std::any DelegateManager::Convert(const std::string& signature, const ScriptFunction& fn) const {
  auto it = index_.find(signature);
  if (it == index_.end())
    throw ScriptError("no delegate adapter is registered for " + signature + "; the script function is refused");
  const Row& row = rows_[it->second];
  if (!row.convert) return fn;
  return row.convert(fn);
}

}  // namespace engine::script
