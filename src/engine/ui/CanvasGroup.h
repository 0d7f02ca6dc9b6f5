#pragma once
// Alpha, interactability and hit blocking for a whole part of the tree. Nested
// groups multiply their alpha and combine their flags, unless a group ignores
// the groups above it.

#include "engine/scene/SceneBehaviour.h"

namespace engine {

class CanvasGroup : public SceneBehaviour {
 public:
  float alpha() const { return m_Alpha; }
  void set_alpha(float a) { m_Alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return m_Interactable; }
  void set_interactable(bool v) { m_Interactable = v; }
  bool blocksRaycasts() const { return m_BlocksRaycasts; }
  void set_blocksRaycasts(bool v) { m_BlocksRaycasts = v; }
  bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
  void set_ignoreParentGroups(bool v) { m_IgnoreParentGroups = v; }

  // The combined values of the enabled groups at and above an object.
  static float AlphaOf(const SceneObject& o);
  static bool InteractableAt(const SceneObject& o);
  static bool BlocksRaycastsAt(const SceneObject& o);

  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

}  // namespace engine
