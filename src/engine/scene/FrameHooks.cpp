#include "engine/scene/FrameHooks.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "engine/scene/SceneBehaviour.h"

namespace engine {

namespace {

using Hook = void (SceneBehaviour::*)();

// The place of a virtual function in its class's table, from a pointer to it as
// the Itanium C++ ABI (GCC, Clang) lays one out: two words, the function's place
// in bytes marked as virtual by a set low bit, in the first word (x86) or the
// second (ARM). False where the layout is not one of these.
bool TablePlace(Hook hook, size_t& place) {
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__arm__))
  struct Layout {
    uintptr_t ptr;
    ptrdiff_t adj;
  };
  static_assert(sizeof(Hook) == sizeof(Layout));
  Layout l;
  std::memcpy(&l, &hook, sizeof l);
#if defined(__aarch64__) || defined(__arm__)
  if ((l.adj & 1) == 0) return false;
  uintptr_t bytes = l.ptr;
#else
  if ((l.ptr & 1) == 0) return false;
  uintptr_t bytes = l.ptr - 1;
#endif
  if (bytes % sizeof(void*) != 0) return false;
  place = bytes / sizeof(void*);
  return place < 256;  // a hook of SceneBehaviour sits among its first few dozen entries
#else
  (void)hook;
  (void)place;
  return false;
#endif
}

const void* const* TableOf(const SceneBehaviour& b) {
  const void* const* table = nullptr;
  std::memcpy(&table, static_cast<const void*>(&b), sizeof table);
  return table;
}

constexpr std::array<std::pair<FrameHook, Hook>, kFrameHookCount> kHooks{{
    {FrameHook::Frame, &SceneBehaviour::OnFrame},
    {FrameHook::LateFrame, &SceneBehaviour::OnLateFrame},
    {FrameHook::Gui, &SceneBehaviour::OnGui},
    {FrameHook::PhysicsStep, &SceneBehaviour::OnPhysicsStep},
}};

std::atomic<const void* const*>& BaseTable() {
  static std::atomic<const void* const*> table{nullptr};
  return table;
}

}  // namespace

namespace detail {

void NoteBaseFrameHooks(const SceneBehaviour& constructing) {
  if (!BaseTable().load(std::memory_order_relaxed)) BaseTable().store(TableOf(constructing), std::memory_order_relaxed);
}

uint8_t OverriddenFrameHooks(const SceneBehaviour& b) {
  const void* const* base = BaseTable().load(std::memory_order_relaxed);
  const void* const* own = TableOf(b);
  if (!base || !own) return kAllFrameHooks;
  uint8_t mask = 0;
  for (const auto& [which, hook] : kHooks) {
    size_t place = 0;
    if (!TablePlace(hook, place) || own[place] != base[place]) mask |= FrameHookBit(which);
  }
  return mask;
}

}  // namespace detail

uint8_t FrameHookCache::Of(const SceneBehaviour& b) {
  auto [it, fresh] = byTable_.try_emplace(TableOf(b), uint8_t{0});
  if (fresh) it->second = detail::OverriddenFrameHooks(b);
  return it->second;
}

}  // namespace engine
