/*
 * Holds the process's store in a static pointer that starts as a memory store and is never null,
 * so Get needs no check.
 */
#include "engine/device/IPrefsStore.h"
#include "engine/device/MemoryPrefsStore.h"

namespace engine {

namespace {
std::shared_ptr<IPrefsStore>& installed() {
  static std::shared_ptr<IPrefsStore> s = std::make_shared<MemoryPrefsStore>();
  return s;
}
}  // namespace

IPrefsStore& Prefs::Get() { return *installed(); }

void Prefs::Install(std::shared_ptr<IPrefsStore> store) {
  installed() = store ? std::move(store) : std::make_shared<MemoryPrefsStore>();
}

}  // namespace engine
