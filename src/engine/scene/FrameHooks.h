#pragma once
// Which of the per-frame hooks (OnFrame, OnLateFrame, OnGui, OnPhysicsStep) a
// behaviour's class overrides, so that the frame loop calls a behaviour only for
// the hooks that do something. Worked out once per class from the class's table
// of virtual functions: a hook whose entry is still SceneBehaviour's own does
// nothing. A class that overrides a hook and calls the base from it is an
// override like any other. Where the build's compiler keeps its tables in a way
// not known here, every hook counts as overridden (every behaviour is called).

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

class SceneBehaviour;

enum class FrameHook : uint8_t { Frame, LateFrame, Gui, PhysicsStep };
inline constexpr std::size_t kFrameHookCount = 4;
inline constexpr uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;
constexpr uint8_t FrameHookBit(FrameHook h) { return static_cast<uint8_t>(1u << static_cast<unsigned>(h)); }

namespace detail {
// Called by SceneBehaviour's constructor: while it runs, the object's table is
// SceneBehaviour's own, the one a class that overrides nothing shares.
void NoteBaseFrameHooks(const SceneBehaviour& constructing);
// The hooks (bits of FrameHookBit) the class of `b` overrides, worked out afresh.
uint8_t OverriddenFrameHooks(const SceneBehaviour& b);
}  // namespace detail

// The answer of detail::OverriddenFrameHooks kept per class.
class FrameHookCache {
 public:
  uint8_t Of(const SceneBehaviour& b);

 private:
  std::unordered_map<const void*, uint8_t> byTable_;  // by the class's table
};

}  // namespace engine
