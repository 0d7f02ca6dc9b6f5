#pragma once
// A picture: a sprite drawn simple, nine-sliced, tiled or filled.

#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  // The sprite (an engine asset); null draws a plain colour.
  Object* sprite() const { return sprite_.get(); }
  void set_sprite(Object* s);
  Object* overrideSprite() const { return override_ ? override_.get() : sprite_.get(); }
  void set_overrideSprite(Object* s);
  Type type() const { return m_Type; }
  void set_type(Type t) { m_Type = t; SetVerticesDirty(); }
  float fillAmount() const { return m_FillAmount; }
  void set_fillAmount(float v) { m_FillAmount = Mathf::Clamp01(v); SetVerticesDirty(); }
  FillMethod fillMethod() const { return m_FillMethod; }
  void set_fillMethod(FillMethod m) { m_FillMethod = m; SetVerticesDirty(); }
  int fillOrigin() const { return m_FillOrigin; }
  void set_fillOrigin(int o) { m_FillOrigin = o; SetVerticesDirty(); }
  bool fillClockwise() const { return m_FillClockwise; }
  void set_fillClockwise(bool v) { m_FillClockwise = v; SetVerticesDirty(); }
  bool fillCenter() const { return m_FillCenter; }
  void set_fillCenter(bool v) { m_FillCenter = v; SetVerticesDirty(); }
  bool preserveAspect() const { return m_PreserveAspect; }
  void set_preserveAspect(bool v) { m_PreserveAspect = v; SetVerticesDirty(); }
  float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
  void set_pixelsPerUnitMultiplier(float v) { m_PixelsPerUnitMultiplier = v; }

  // Pixel size of the current sprite (0 x 0 without one).
  Vec2 spriteSize() const;
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  // The asset layer tells the UI how big a sprite is.
  using SpriteSizeFn = std::function<Vec2(const Object& sprite)>;
  static void SetSpriteSizeResolver(SpriteSizeFn fn);

  float minWidth() const override { return 0; }
  float preferredWidth() const override { return spriteSize().x; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override { return spriteSize().y; }

  Type m_Type = Type::Simple;
  float m_FillAmount = 1;
  FillMethod m_FillMethod = FillMethod::Radial360;
  int m_FillOrigin = 0;
  bool m_FillClockwise = true;
  bool m_FillCenter = true;
  bool m_PreserveAspect = false;
  float m_PixelsPerUnitMultiplier = 1;

 private:
  Ref<Object> sprite_;
  Ref<Object> override_;
};

// A texture drawn with a uv rectangle.
class RawImage : public Graphic {
 public:
  Object* texture() const { return texture_.get(); }
  void set_texture(Object* t) { texture_ = Ref<Object>(t); SetVerticesDirty(); }
  Rect uvRect() const { return m_UVRect; }
  void set_uvRect(Rect r) { m_UVRect = r; SetVerticesDirty(); }

  Rect m_UVRect{0, 0, 1, 1};

 private:
  Ref<Object> texture_;
};

// An outline drawn around the graphic on the same object.
class Outline : public SceneBehaviour {
 public:
  Color effectColor() const { return m_EffectColor; }
  void set_effectColor(Color c) { m_EffectColor = c; }
  Vec2 effectDistance() const { return m_EffectDistance; }
  void set_effectDistance(Vec2 d) { m_EffectDistance = d; }
  bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
  void set_useGraphicAlpha(bool v) { m_UseGraphicAlpha = v; }

  Color m_EffectColor{0, 0, 0, 0.5f};
  Vec2 m_EffectDistance{1, -1};
  bool m_UseGraphicAlpha = true;
};

}  // namespace engine
