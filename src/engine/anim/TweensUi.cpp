// Tweens of user-interface properties and of sprites.

#include <memory>

#include "engine/anim/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

float LerpF(const float& a, const float& b, float k) { return Mathf::LerpUnclamped(a, b, k); }
// From (0, 0) to (10, 20), k = 0.5 gives (5, 10).
Vec2 LerpV2(const Vec2& a, const Vec2& b, float k) { return a + (b - a) * k; }
Color LerpC(const Color& a, const Color& b, float k) {
  return {Mathf::LerpUnclamped(a.r, b.r, k), Mathf::LerpUnclamped(a.g, b.g, k), Mathf::LerpUnclamped(a.b, b.b, k),
          Mathf::LerpUnclamped(a.a, b.a, k)};
}

// A tween of one property of a component, tied to it.
template <class T, class V, class Get, class Set, class Lerp>
TweenHandle On(T& target, V to, float duration, Get get, Set set, Lerp lerp) {
  // Shared by the property tweens below. The Ref is tested on each call: once the component has
  // gone, the getter yields a default value and the setter writes nothing. V is deduced from the
  // end value, so the getter must return something that converts to it.
  Ref<T> ref(target);
  TweenHandle h = Tweens::To<V>(
      [ref, get]() -> V { return ref ? get(*ref) : V{}; },
      [ref, set](const V& v) {
        if (auto* t = ref.get()) set(*t, v);
      },
      to, duration, lerp);
  return Tweens::Bind(h, target);
}

}  // namespace

TweenHandle Tweens::AnchorPos(RectTransform& t, Vec2 to, float d) {
  return On(
      t, to, d, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, const Vec2& v) { r.set_anchoredPosition(v); }, LerpV2);
}
TweenHandle Tweens::AnchorPosX(RectTransform& t, float to, float d) {
  // Only x is interpolated; y is read again at each write. An AnchorPosY tween on the same object
  // can thus run at the same time without either undoing the other.
  return On(
      t, to, d, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, const float& x) { r.set_anchoredPosition({x, r.anchoredPosition().y}); }, LerpF);
}
TweenHandle Tweens::AnchorPosY(RectTransform& t, float to, float d) {
  return On(
      t, to, d, [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, const float& y) { r.set_anchoredPosition({r.anchoredPosition().x, y}); }, LerpF);
}
TweenHandle Tweens::SizeDelta(RectTransform& t, Vec2 to, float d) {
  return On(
      t, to, d, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, const Vec2& v) { r.set_sizeDelta(v); }, LerpV2);
}
// Writes the whole colour including alpha. With a Fade running on the same graphic, both set
// alpha, and the one advanced later in the frame decides what is seen.
TweenHandle Tweens::Color(Graphic& g, engine::Color to, float d) {
  return On(
      g, to, d, [](Graphic& x) { return x.color(); }, [](Graphic& x, const engine::Color& c) { x.set_color(c); },
      LerpC);
}
TweenHandle Tweens::Fade(Graphic& g, float alpha, float d) {
  return On(
      g, alpha, d, [](Graphic& x) { return x.color().a; },
      [](Graphic& x, const float& a) {
        // The colour is read again at each step and only its alpha replaced, so changes made to
        // red, green and blue during the fade are kept.
        engine::Color c = x.color();
        c.a = a;
        x.set_color(c);
      },
      LerpF);
}
TweenHandle Tweens::Fade(CanvasGroup& g, float alpha, float d) {
  return On(
      g, alpha, d, [](CanvasGroup& x) { return x.alpha(); }, [](CanvasGroup& x, const float& a) { x.set_alpha(a); },
      LerpF);
}
TweenHandle Tweens::FillAmount(Graphic& image, float to, float d) {
  auto* img = dynamic_cast<Image*>(&image);
  // A graphic that is not an Image has no fill to animate. It gets an empty tween of the same
  // length, so the caller still has a handle to chain on and a completion callback set there comes
  // after d.
  if (!img) return Tweens::DelayedCall(d, nullptr);
  return On(
      *img, to, d, [](Image& x) { return x.fillAmount(); }, [](Image& x, const float& v) { x.set_fillAmount(v); },
      LerpF);
}
TweenHandle Tweens::ScrollPosition(ScrollRect& s, Vec2 to, float d) {
  return On(
      s, to, d, [](ScrollRect& x) { return x.normalizedPosition(); },
      [](ScrollRect& x, const Vec2& v) { x.set_normalizedPosition(v); }, LerpV2);
}
// Goes through the single-axis accessors, so a ScrollVertical tween on the same view can run
// beside it.
TweenHandle Tweens::ScrollHorizontal(ScrollRect& s, float to, float d) {
  return On(
      s, to, d, [](ScrollRect& x) { return x.horizontalNormalizedPosition(); },
      [](ScrollRect& x, const float& v) { x.set_horizontalNormalizedPosition(v); }, LerpF);
}
TweenHandle Tweens::ScrollVertical(ScrollRect& s, float to, float d) {
  return On(
      s, to, d, [](ScrollRect& x) { return x.verticalNormalizedPosition(); },
      [](ScrollRect& x, const float& v) { x.set_verticalNormalizedPosition(v); }, LerpF);
}

TweenHandle Tweens::Typing(Text& label, std::string text, float duration, bool richText) {
  Ref<Text> ref(label);
  // Shared, so copying the callback does not copy the text, and the string lives as long as the
  // callback does.
  auto full = std::make_shared<std::string>(std::move(text));
  const size_t units = typing::Utf16Length(*full);
  // There is no start callback: typing begins from an empty text, whatever the label showed
  // before.
  auto tween = std::make_shared<Tweener>(duration, nullptr, [ref, full, units, richText](float k) {
    auto* t = ref.get();
    if (!t) return;
    // The small addition makes up for float rounding. With k = 0.7f and 10 units the product is
    // about 6.9999999, which would cut to 6; with the addition it cuts to 7. At the end the full
    // count is taken directly, so the last character cannot be lost.
    const size_t shown = k >= 1.0f ? units : static_cast<size_t>(static_cast<double>(k) * units + 1e-4);
    // Each step cuts the prefix anew from the full text. "<b>Hi</b>" has 9 units; at k = 0.5 that
    // gives 4, of which the opening tag takes 3 and H takes 1, and the label gets "<b>H</b>".
    t->set_text(typing::Utf16Prefix(*full, shown, richText));
  });
  TweenHandle h = TweenManager::Instance().Add(std::move(tween));
  return Bind(h, label);
}

TweenHandle Tweens::Color(SpriteRenderer& s, engine::Color to, float d) {
  return On(
      s, to, d, [](SpriteRenderer& x) { return x.color(); },
      [](SpriteRenderer& x, const engine::Color& c) { x.set_color(c); }, LerpC);
}
// As with graphics, only alpha is replaced in the colour the sprite has at that moment.
TweenHandle Tweens::Fade(SpriteRenderer& s, float alpha, float d) {
  return On(
      s, alpha, d, [](SpriteRenderer& x) { return x.color().a; },
      [](SpriteRenderer& x, const float& a) {
        engine::Color c = x.color();
        c.a = a;
        x.set_color(c);
      },
      LerpF);
}

}  // namespace engine
