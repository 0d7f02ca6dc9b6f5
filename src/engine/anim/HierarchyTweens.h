#pragma once
// Tweens by the objects they animate, for an object that goes away with the
// things below it (a window): every top-level tween or sequence whose target
// is the object, one of its components or anything below it. A sequence
// answers to the target of the first tween put in it that has one.

namespace engine {

class SceneObject;

// Kills them, without callbacks; gives how many.
int KillTweensInHierarchy(const SceneObject& root);

}  // namespace engine
