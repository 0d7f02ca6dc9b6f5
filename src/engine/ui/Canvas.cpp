/*
 * Keeps a registry of the enabled canvases, fits root screen-space canvases to the screen or their
 * camera's view, and finds the canvas that sorts an object and the camera it is seen through.
 * Enabling a canvas registers it and hooks the layout stage, where the first registered canvas
 * runs the pass for all: scalers and fitting first, then the layout rebuild. Changing the camera,
 * mode or scale refits at once through UpdateRoot. Camera lookups walk up the parents and share
 * their answers while an EventCameraMemo lives.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventCameraMemo.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiCamera.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> all;
  return all;
}
// The live enabled canvases (entries of destroyed ones are dropped).
const std::vector<Canvas*>& Enabled() {
  // One buffer serves every call, so a returned reference shows new contents after the next call.
  static std::vector<Canvas*> view;
  auto& reg = Registry();
  std::erase_if(reg, [](const Ref<Canvas>& r) { return !r; });
  view.clear();
  for (auto& r : reg) view.push_back(r.get());
  return view;
}
}  // namespace

const std::vector<Canvas*>& Canvas::allCanvases() { return Enabled(); }

// camera_ is a raw pointer; the component's Ref decides whether it may still be handed out, so a
// destroyed camera reads as null.
UiCamera* Canvas::worldCamera() const { return cameraComponent_.get() ? camera_ : nullptr; }
void Canvas::set_worldCamera(UiCamera* cam) {
  // Cameras are components: the cross-cast keeps this layer free of the render layer's code.
  auto* component = dynamic_cast<Component*>(cam);
  cameraComponent_ = Ref<Component>(component);
  camera_ = component ? cam : nullptr;
  UpdateRoot();
}

void Canvas::set_worldCameraComponent(Component* c) { set_worldCamera(dynamic_cast<UiCamera*>(c)); }

void Canvas::set_renderMode(RenderMode m) {
  m_RenderMode = m;
  UpdateRoot();
}

void Canvas::set_scaleFactor(float f) {
  // UpdateRoot divides by the factor, so zero and negative values become 1.
  if (f <= 0) f = 1;
  if (f == m_ScaleFactor) return;
  m_ScaleFactor = f;
  UpdateRoot();
}

bool Canvas::isRootCanvas() const {
  for (SceneObject* p = sceneObject().parentObject(); p; p = p->parentObject())
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  // The walk goes on to the top, so the outermost enabled canvas wins; with none above, it is this
  // one.
  Canvas* root = const_cast<Canvas*>(this);
  for (SceneObject* p = sceneObject().parentObject(); p; p = p->parentObject())
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  return root;
}

int Canvas::renderOrder() const {
  if (isRootCanvas() || m_OverrideSorting) return m_SortingOrder;
  return rootCanvas()->m_SortingOrder;
}

Canvas* Canvas::SortingCanvasOf(const SceneObject& o) {
  // Nested canvases that do not override sorting are passed over on the way up.
  for (const SceneObject* p = &o; p; p = p->parentObject())
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled())
      if (c->m_OverrideSorting || c->isRootCanvas()) return c;
  return nullptr;
}

UiCamera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  // The root's mode decides here, whatever mode a nested canvas has itself.
  if (root->m_RenderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  UiCamera* cam = root->worldCamera();
  return cam && cam->usableForUi() ? cam : nullptr;
}

namespace {
// The answers kept while an EventCameraMemo lives, and the one noted last.
struct Answers {
  // Null answers are kept too, so objects outside canvases are not walked again.
  std::unordered_map<const SceneObject*, UiCamera*> found;
  const SceneObject* noted = nullptr;
  UiCamera* notedCamera = nullptr;
};
std::unique_ptr<Answers>& Memo() {
  static std::unique_ptr<Answers> memo;
  return memo;
}
}  // namespace

EventCameraMemo::EventCameraMemo() {
  auto& memo = Memo();
  // An inner memo leaves owner_ false, so its destructor does not drop the outer one's answers.
  if (memo) return;
  memo = std::make_unique<Answers>();
  owner_ = true;
}

void EventCameraMemo::Note(const SceneObject& o, UiCamera* camera) {
  if (Answers* memo = Memo().get()) {
    memo->noted = &o;
    memo->notedCamera = camera;
  }
}

EventCameraMemo::~EventCameraMemo() {
  if (owner_) Memo().reset();
}

UiCamera* Canvas::EventCameraOf(const SceneObject& o) {
  auto* memo = Memo().get();
  if (!memo) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
      if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c->eventCamera();
    return nullptr;
  }
  if (memo->noted == &o) return memo->notedCamera;
  // Up to the first object answered or with an enabled canvas; the answer holds
  // for every object passed on the way.
  std::vector<const SceneObject*> passed;
  UiCamera* found = nullptr;
  for (const SceneObject* p = &o; p; p = p->parentObject()) {
    if (auto it = memo->found.find(p); it != memo->found.end()) {
      found = it->second;
      break;
    }
    passed.push_back(p);
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
      found = c->eventCamera();
      break;
    }
  }
  // If C lies in B under canvas A, all three get A's camera; a later lookup for another child of B
  // stops at B.
  for (const SceneObject* p : passed) memo->found[p] = found;
  return found;
}

const UiCamera* Canvas::ProjectionOf(const SceneObject& o) { return ProjectionOf(EventCameraOf(o)); }

void Canvas::UpdateRoot() {
  if (!isActiveAndEnabled() || m_RenderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = rectTransform();
  if (!rt) return;
  if (const UiCamera* cam = ProjectionOf(eventCamera())) {
    // In front of the camera, filling its view: one canvas unit is scaleFactor pixels on screen.
    const Rect px = cam->pixelRect();
    const Vec2 size{px.width / m_ScaleFactor, px.height / m_ScaleFactor};
    // With a view 1334 pixels wide, factor 2 and 0.1 world units per pixel, the width is 667
    // canvas units of 0.2 each: 133.4 world units, exactly the view.
    const float unit = cam->UnitsPerPixelAt(m_PlaneDistance) * m_ScaleFactor;
    rt->SetAll({0, 0}, {0, 0}, {0.5f, 0.5f}, rt->anchoredPosition(), size);
    rt->set_rotation(cam->viewRotation());
    rt->set_localScale({unit, unit, unit});
    const Vec2 c = px.center();
    rt->set_position(cam->ScreenToWorldPoint({c.x, c.y, m_PlaneDistance}));
    return;
  }
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const Vec2 size{w / m_ScaleFactor, h / m_ScaleFactor};
  // At 1334 x 750 and factor 2 the size is 667 x 375; scaled by 2 about its centre at (667, 375),
  // it covers the screen from (0, 0).
  rt->SetAll({0, 0}, {0, 0}, {0.5f, 0.5f}, {w / 2, h / 2}, size);
  rt->set_localRotation(Quat::identity());
  rt->set_localScale({m_ScaleFactor, m_ScaleFactor, 1});
}

void Canvas::OnEnabled() {
  auto& reg = Registry();
  if (std::find(reg.begin(), reg.end(), Ref<Canvas>(this)) == reg.end()) reg.emplace_back(this);
  // The scaler goes first so that the fit below uses its factor.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
  UpdateRoot();
  hookId_ = Engine::Get().AddStageHook(Stage::Layout, [this] {
    // Every canvas registers the pass; the first enabled one runs it.
    const auto& all = Enabled();
    if (!all.empty() && all.front() == this) UpdateCanvases();
  });
}

void Canvas::OnDisabled() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; });
  if (hookId_) Engine::Get().RemoveStageHook(hookId_);
  // Zero means no hook, so disabling again removes nothing.
  hookId_ = 0;
}

void Canvas::UpdateCanvases() {
  // A copy, because a call to Enabled() during the loop would refill the shared vector.
  const std::vector<Canvas*> canvases = Enabled();
  for (Canvas* c : canvases) {
    if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
    c->UpdateRoot();
  }
  LayoutGroup::CheckChildrenChanged();
  LayoutRebuilder::RebuildDirty();
}

}  // namespace engine
