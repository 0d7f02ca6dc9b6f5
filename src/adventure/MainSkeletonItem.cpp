/*
 * Shows one selectable item built from a template: a skeleton animation, a button, two backgrounds
 * and a title. SetInitTemplate must run first, as it finds the parts the other methods work on.
 * SetAnimation then selects or deselects the item by its scale, and ChangeAnimationType plays the
 * matching animation and colours. A click animation plays once, and its completion leads on to the
 * work or rest loop, depending on IsSelected.
 */
#include "adventure/MainSkeletonItem.h"

#include "engine/anim/Tweens.h"
#include "engine/assets/AssetKinds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "resource/RBlueprint.h"

namespace Client {

namespace {
engine::SceneObject* Child(engine::SceneObject* node, const char* name) {
  if (!node) return nullptr;
  engine::Transform* t = node->transform().Find(name);
  return t ? &t->sceneObject() : nullptr;
}
}  // namespace

// Dropping the only strong reference expires the weak one held by the completion listener. The
// listener stays in the skeleton's list but does nothing from then on.
void MainSkeletonItem::Unhook() { mHookToken.reset(); }

void MainSkeletonItem::OnDestroyed() {
  Unhook();
  WObject::OnDestroyed();
}

void MainSkeletonItem::SetInitTemplate(const std::string& path, int index, ClickAction action) {
  Index = index;
  onClicked = std::move(action);
  if (mSkeletonAnimation) Unhook();
  if (mSkeletonNode) RBlueprint::Destroy(mSkeletonNode.get());
  // All parts are reset before the new template is made, so a failed instantiation leaves them
  // empty and later calls skip them.
  mSkeletonAnimation = {};
  mObjBtn = {};
  mBg1 = mBg2 = {};
  mTitle = {};

  engine::SceneObject* node = RBlueprint::Instantiate(path, &transform());
  mSkeletonNode = engine::Ref<engine::SceneObject>(node);
  if (node) {
    // A UI node is placed by its anchors, any other node by its local position.
    if (auto* rect = node->GetComponent<engine::RectTransform>()) rect->set_anchoredPosition({0, 0});
    else node->transform().set_localPosition({0, 0, 0});
    if (engine::SceneObject* mask = Child(node, "mask"))
      mSkeletonAnimation = engine::Ref<engine::SkeletonGraphic>(mask->GetComponentInChildren<engine::SkeletonGraphic>(true));
    mObjBtn = engine::Ref<engine::Button>(node->GetComponentInChildren<engine::Button>(true));
    mBg1 = engine::Ref<engine::SceneObject>(Child(node, "bg1"));
    mBg2 = engine::Ref<engine::SceneObject>(Child(node, "bg2"));
    if (engine::SceneObject* title = Child(node, "title"))
      mTitle = engine::Ref<engine::Image>(title->GetComponent<engine::Image>());
  }
  if (mSkeletonAnimation) {
    mHookToken = std::make_shared<bool>(true);
    std::weak_ptr<bool> token = mHookToken;
    engine::Ref<MainSkeletonItem> self(this);
    mSkeletonAnimation->animationState().Complete.push_back([token, self](engine::TrackEntry& entry) {
      // The token covers a template that was replaced while the item lives on; self covers the
      // item's own destruction.
      if (!token.expired() && self) self->OnAnimationComplete(entry);
    });
    mColor = mSkeletonAnimation->color();
  }
  if (mBg1) mBg1->SetActive(false);
  if (mObjBtn) {
    engine::Ref<MainSkeletonItem> self(this);
    mObjBtn->onClick().AddListener([self] {
      if (!self) return;
      // The click animation starts before the callback. If the callback does not lead to a
      // selection, completion brings the item back to rest.
      self->ChangeAnimationType(AnimationType::Click);
      if (self->onClicked) self->onClicked(*self);
    });
  }
  ChangeAnimationType(AnimationType::Reset);
}

void MainSkeletonItem::OnAnimationComplete(engine::TrackEntry&) {
  // The looping animations also report completion at the end of each pass, so anything but a click
  // is ignored.
  if (mAnimationType == AnimationType::Click)
    ChangeAnimationType(IsSelected ? AnimationType::Work : AnimationType::Reset);
}

void MainSkeletonItem::ChangeAnimationType(AnimationType type) {
  // Recorded even without a skeleton, so the type stays current when there is nothing to animate.
  mAnimationType = type;
  if (!mSkeletonAnimation) return;
  engine::AnimationState& state = mSkeletonAnimation->animationState();
  switch (type) {
    case AnimationType::Reset: state.SetAnimation(0, "rest", true); break;
    case AnimationType::Work: state.SetAnimation(0, "work", true); break;
    case AnimationType::Click: state.SetAnimation(0, "click", false); break;
    default: break;
  }
  ApplyColours();
}

// Needs a skeleton; ChangeAnimationType calls it only after checking for one.
void MainSkeletonItem::ApplyColours() {
  if (IsSelected) {
    mSkeletonAnimation->set_color(engine::Color::white());
    if (mTitle) mTitle->set_color(engine::Color::white());
    return;
  }
  mSkeletonAnimation->set_color(GrayColor);
  if (mTitle) {
    // Only the alpha is changed here, so the title keeps its colour at half opacity.
    engine::Color c = mTitle->color();
    c.a = 0.5f;
    mTitle->set_color(c);
  }
}

void MainSkeletonItem::SetAnimation(float scale) {
  if (mSkeletonNode) mSkeletonNode->transform().set_localScale({scale, scale, 1});
  // Acts only when the threshold is crossed: further calls on the same side just resize the node
  // and do not restart the animation. A scale equal to kSelectScale changes nothing, so the item
  // keeps its present state.
  if (scale > kSelectScale && !IsSelected) {
    // Set before ChangeAnimationType, which picks the colours from this flag.
    IsSelected = true;
    if (mBg1) mBg1->SetActive(true);
    if (mBg2) mBg2->SetActive(false);
    ChangeAnimationType(AnimationType::Click);
  } else if (scale < kSelectScale && IsSelected) {
    IsSelected = false;
    if (mBg1) mBg1->SetActive(false);
    if (mBg2) mBg2->SetActive(true);
    ChangeAnimationType(AnimationType::Reset);
  }
}

void MainSkeletonItem::LeanAlphaParticle(bool active) {
  if (!mTitleBg) return;
  // About 0.502, the alpha at which the children count as fully shown.
  const float visible = 128.0f / 255.0f;
  for (const auto& child : mTitleBg->children()) {
    auto* graphic = child->GetComponent<engine::Graphic>();
    if (!graphic) continue;
    engine::Color c = graphic->color();
    // The starting alpha is forced, so a fade covers the whole range even if it interrupts
    // another: 0 to 0.502 when active, 0.502 to 0 otherwise.
    c.a = active ? 0 : visible;
    graphic->set_color(c);
    engine::Tweens::Fade(*graphic, active ? visible : 0, mTime);
  }
}

// Hides at once, without a fade, and works on renderer materials where LeanAlphaParticle works on
// UI graphics.
void MainSkeletonItem::HideParticle() {
  if (!mTitleBg) return;
  for (const auto& child : mTitleBg->children()) {
    auto* renderer = child->GetComponent<engine::Renderer>();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    // Materials without this colour property are skipped, as they have no tint alpha to clear.
    if (!material || !material->HasProperty("_TintColor")) continue;
    engine::Color c = material->GetColor("_TintColor");
    c.a = 0;
    material->SetColor("_TintColor", c);
  }
}

}  // namespace Client
