#pragma once
// A sprite drawn in the world, centred on its transform.
//
// Simple: the sprite at its own size (pixels / pixels-per-unit) scaled by the
// transform. Sliced and Tiled: the sprite fills `size` world units (tiled
// repeats it at its own size; sliced stretches its centre). Without a sprite
// nothing is drawn.

#include "engine/assets/AssetKinds.h"
#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  // Null once the sprite has been destroyed (its package closed).
  const Sprite* sprite() const { return sprite_.get(); }
  void set_sprite(const Sprite* s) { sprite_ = Ref<const Sprite>(s); }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void set_flipX(bool v) { flipX_ = v; }
  bool flipY() const { return flipY_; }
  void set_flipY(bool v) { flipY_ = v; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void set_drawMode(SpriteDrawMode m) { drawMode_ = m; }
  // World size used by the Sliced and Tiled modes.
  Vec2 size() const { return size_; }
  void set_size(Vec2 s) { size_ = s; }

 private:
  Ref<const Sprite> sprite_;  // a resource: the renderer only points at it
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vec2 size_{1, 1};
};

}  // namespace engine
