#pragma once
// The root of the window canvas: the parent of all windows, the owner of the
// top layer "windowTop" (dialogs, toasts, the network-wait panel) and the
// keeper of the counted input block that panels take while they animate.
// The current root's transform is also the parent of singleton components
// that are marked for the UI.

#include <deque>

#include "engine/base/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/WObject.h"

namespace engine {
class Camera;
}

namespace Client {

class WindowRoot : public WObject {
 public:
  // The current root; reads null once it is destroyed.
  static WindowRoot* Current() { return s_Current.get(); }
  static void set_Current(WindowRoot* root) { s_Current = root; }

  // The counted input block: false adds `who` to the queue and switches the
  // event-system object off; true takes one entry off and switches it on again
  // once the queue is empty. Nothing for a null `who` or without event system.
  static void SetEventSystemEnabled(const void* who, bool bEnabled);
  // Outstanding blocks.
  static size_t BlockCount() { return m_EventSystemDisabaleCache.size(); }
  static engine::SceneObject* eventSystemObject() { return m_sEventSystem_.get(); }
  static void set_eventSystemObject(engine::SceneObject* o) { m_sEventSystem_ = engine::Ref<engine::SceneObject>(o); }
  // Forgets the blocks and the event-system object (an engine restart, tests).
  static void ResetInputBlocks();

  // Takes the canvas scaler and the canvas from the root and its parents.
  void InitRoot();
  void SetCanvasSize(bool isPC);
  static engine::Camera* GetCurrentCamera();
  engine::RectTransform* canvasRect() const;

  // A root becomes the current one when it first comes alive in the scene
  // (a template's detached copy never does) and again when it starts.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  inline static engine::Ref<WindowRoot> s_Current;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Ref<engine::Transform> windowTop;
  engine::Ref<engine::Canvas> canvas;

 private:
  inline static engine::Ref<engine::SceneObject> m_sEventSystem_;
  inline static std::deque<const void*> m_EventSystemDisabaleCache;
};

}  // namespace Client
