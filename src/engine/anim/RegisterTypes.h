#pragma once

namespace engine::anim {

// Registers the animation components under their class names ("Animator",
// "SkeletonAnimation", "SkeletonGraphic", "TweenAnimation") and the Ease and
// TweenAnimationType names. Safe to call again.
void RegisterTypes();

}  // namespace engine::anim
