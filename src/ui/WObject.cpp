/*
 * Common base behaviour of UI objects: lazy setup, showing and hiding, click listeners and
 * template instances. Init records the starting position and runs by itself on the first SetActive
 * or SetActiveForPosition if nobody called it before. An object can be hidden by deactivating it
 * or by moving it far away while it stays active. Listeners sit on a UIEventTrigger of the
 * control, found by name or given as a component, and removal needs an equal delegate.
 */
#include "ui/WObject.h"

#include "base/LogManager.h"
#include "core/TypeNames.h"
#include "core/utils/PathUtils.h"
#include "engine/assets/Blueprint.h"
#include "resource/RBlueprint.h"
#include "ui/UIEventTrigger.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
// Local coordinate used on all three axes for an object hidden by position.
constexpr float kParked = 32767.0f;
}

// Looked up once and kept as a plain pointer until OnDestroyed clears it.
engine::Transform* WObject::cachedTransform() {
  if (!mTransform) mTransform = &transform();
  return mTransform;
}

engine::SceneObject* WObject::cachedSceneObject() {
  if (!mSceneObject) mSceneObject = &sceneObject();
  return mSceneObject;
}

bool WObject::activeInHierarchy() { return cachedSceneObject()->activeInHierarchy(); }

// An override must reach this method: without the flag set here, each later SetActive would run
// Init again, and the position to return to would be missing.
void WObject::Init() {
  m_bStart_ = true;
  m_Position_ = cachedTransform()->localPosition();
}

void WObject::Show() { SetActive(true); }

void WObject::Hide() { SetActive(false); }

void WObject::OnDestroyed() {
  mTransform = nullptr;
  mSceneObject = nullptr;
}

void WObject::SetActive(bool bActive) {
  if (!m_bStart_) Init();
  engine::SceneObject* obj = cachedSceneObject();
  // Compares the object's own flag, not its state in the hierarchy, so an object already switched
  // on under an inactive parent is not touched.
  if (obj->activeSelf() != bActive) obj->SetActive(bActive);
}

// The object returns to the position recorded by Init, not to a later one: recorded at (10, 20, 0)
// and moved since, it still comes back to (10, 20, 0). Init runs before the first move, so the
// parked place is not taken for the starting one.
void WObject::SetActiveForPosition(bool bActive) {
  if (!m_bStart_) Init();
  cachedTransform()->set_localPosition(bActive ? m_Position_ : engine::Vec3(kParked, kParked, kParked));
}

// A missing control is logged and gives null, which the listener methods here treat as nothing to
// do.
engine::Transform* WObject::FindControl(const std::string& controlName) {
  engine::Transform* t = cachedTransform()->Find(controlName);
  if (!t) LogManager::LogError("未找到UI控件：" + controlName);
  return t;
}

void WObject::AddUIClickListener(const std::string& controlName, const Delegate<const std::string&>& listener) {
  if (engine::Transform* t = FindControl(controlName)) UIEventTrigger::Get(*t)->onClickWithName.Add(listener);
}

void WObject::AddUIClickListener(const std::string& controlName, const Delegate<>& listener) {
  if (engine::Transform* t = FindControl(controlName)) UIEventTrigger::Get(*t)->onClick.Add(listener);
}

void WObject::AddUIClickListener(engine::Component* target, const Delegate<>& listener) {
  if (!target) return;
  UIEventTrigger::Get(*target)->onClick.Add(listener);
}

// Removal looks up an existing trigger with GetComponent instead of UIEventTrigger::Get, and a
// control without one is left alone.
void WObject::RemoveUIClickListener(const std::string& controlName, const Delegate<const std::string&>& listener) {
  if (engine::Transform* t = FindControl(controlName))
    if (auto* trigger = t->sceneObject().GetComponent<UIEventTrigger>()) trigger->onClickWithName.Remove(listener);
}

void WObject::RemoveUIClickListener(const std::string& controlName, const Delegate<>& listener) {
  if (engine::Transform* t = FindControl(controlName))
    if (auto* trigger = t->sceneObject().GetComponent<UIEventTrigger>()) trigger->onClick.Remove(listener);
}

void WObject::RemoveUIClickListener(engine::Component* target, const Delegate<>& listener) {
  if (!target) return;
  if (auto* trigger = target->sceneObject().GetComponent<UIEventTrigger>()) trigger->onClick.Remove(listener);
}

// Clears the listeners without a parameter, whoever added them; those in onClickWithName stay.
void WObject::RemoveUIClickListeners(const std::string& controlName) {
  if (engine::Transform* t = FindControl(controlName))
    if (auto* trigger = t->sceneObject().GetComponent<UIEventTrigger>()) trigger->onClick.Clear();
}

void WObject::RemoveUIClickListeners(engine::Component* target) {
  if (!target) return;
  if (auto* trigger = target->sceneObject().GetComponent<UIEventTrigger>()) trigger->onClick.Clear();
}

// Gives null when the template cannot be loaded or instantiated and logs nothing itself, so the
// caller must check and report. The new object is renamed after the file name in the path.
engine::SceneObject* WObject::InstantiateTemplate(const std::string& path, engine::Transform* parent) {
  engine::Blueprint* blueprint = RBlueprint::Load(path);
  if (!blueprint) return nullptr;
  engine::SceneObject* obj = RBlueprint::Instantiate(blueprint, parent);
  if (obj) obj->set_name(PathUtils::GetFileNameFormURL(path, true));
  return obj;
}

void WObject::LogCreateError(const std::type_info& type) {
  LogManager::LogError("Create WObject error! type is" + FullTypeName(type));
}

}  // namespace Client
