#pragma once
// The root of the window canvas. The current root's transform is the parent of
// singleton components that are marked for the UI.

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client {

class WindowRoot : public engine::SceneBehaviour {
 public:
  // The current root; reads null once it is destroyed.
  static WindowRoot* Current() { return s_Current.get(); }
  static void set_Current(WindowRoot* root) { s_Current = root; }

  // A root becomes the current one when it first comes alive in the scene
  // (a template's detached copy never does).
  void OnCreate() override;
  void OnDestroyed() override;

  inline static engine::Ref<WindowRoot> s_Current;
};

}  // namespace Client
