/*
 * Keeps the window canvas alive across scene loads and switches UI input off while blocks are
 * outstanding. OnStart hands the root's transform to UIManager, looks up the event-system object
 * and caches the canvas parts that SetCanvasSize works on. The block queue and the event-system
 * reference are static, so all callers share them and they outlive a single root until
 * ResetInputBlocks clears them.
 */
#include "ui/WindowRoot.h"

#include "config/Global.h"
#include "base/LogManager.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "ui/UIManager.h"

namespace Client {

void WindowRoot::SetEventSystemEnabled(const void* who, bool bEnabled) {
  engine::SceneObject* es = m_sEventSystem_.get();
  if (!who || !es) return;
  if (!bEnabled) {
    m_EventSystemDisabaleCache.push_back(who);
    es->SetActive(false);
    return;
  }
  // Blocks are counted, not matched by `who`: a release takes off the oldest entry. With two
  // panels blocking, the first release leaves one entry and input stays off; the second empties
  // the queue and input returns.
  if (!m_EventSystemDisabaleCache.empty()) m_EventSystemDisabaleCache.pop_front();
  if (!m_EventSystemDisabaleCache.empty()) return;
  es->SetActive(true);
}

void WindowRoot::ResetInputBlocks() {
  m_EventSystemDisabaleCache.clear();
  m_sEventSystem_.reset();
}

void WindowRoot::InitRoot() {
  canvasScaler = engine::Ref<engine::CanvasScaler>(GetComponentInParent<engine::CanvasScaler>());
  canvas = engine::Ref<engine::Canvas>(GetComponentInParent<engine::Canvas>());
}

void WindowRoot::SetCanvasSize(bool isPC) {
  if (!canvasScaler) return;
  if (isPC)
    canvasScaler->set_referenceResolution(
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
  else
    canvasScaler->set_referenceResolution({Global::ReferenceResolutionx, Global::ReferenceResolutiony});
}

engine::Camera* WindowRoot::GetCurrentCamera() { return engine::Camera::main(); }

engine::RectTransform* WindowRoot::canvasRect() const {
  // The walk starts at the root's own transform, so the nearest RectTransform going upwards wins.
  for (engine::Transform* t = &transform(); t; t = t->parent())
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) return rt;
  return nullptr;
}

void WindowRoot::OnCreate() { s_Current = this; }

void WindowRoot::OnStart() {
  s_Current = this;
  engine::SceneObject* parent = sceneObject().parentObject();
  engine::DontDestroyOnLoad(parent ? *parent : sceneObject());
  UIManager::Singleton().set_rootTransform(&transform());
  auto tagged = engine::SceneObject::FindGameObjectsWithTag("event");
  // Exactly one tagged object is accepted; none or several leave the reference null, and
  // SetEventSystemEnabled then does nothing.
  m_sEventSystem_ = engine::Ref<engine::SceneObject>(tagged.size() == 1 ? tagged.front() : nullptr);
  if (!m_sEventSystem_) LogManager::LogError("can not find event system!");
  else engine::DontDestroyOnLoad(*m_sEventSystem_);
  InitRoot();
}

void WindowRoot::OnDestroyed() {
  // A newer root may already have taken over as current, so only the root's own registration is
  // cleared.
  if (s_Current.get() == this) s_Current = nullptr;
  WObject::OnDestroyed();
}

}  // namespace Client
