#pragma once
// What the frame's drawing asks of the enabled cameras without making their list
// (engine_render only).

namespace engine::detail {

// Whether any enabled camera, active in the hierarchy, draws into a render texture.
bool AnyCameraDrawsIntoTexture();

}  // namespace engine::detail
