/*
 * Holds the sprite, its override and the size lookup that one resolver, shared by every Image,
 * supplies. Changing either sprite marks both vertices and layout dirty, because the preferred
 * size comes from spriteSize().
 */
#include "engine/ui/Image.h"

namespace engine {

namespace {
Image::SpriteSizeFn& Resolver() {
  static Image::SpriteSizeFn fn;
  return fn;
}
}  // namespace

void Image::SetSpriteSizeResolver(SpriteSizeFn fn) { Resolver() = std::move(fn); }

void Image::set_sprite(Object* s) {
  if (sprite_.get() == s) return;
  sprite_ = Ref<Object>(s);
  SetVerticesDirty();
  SetLayoutDirty();
}

void Image::set_overrideSprite(Object* s) {
  override_ = Ref<Object>(s);
  SetVerticesDirty();
  SetLayoutDirty();
}

Vec2 Image::spriteSize() const {
  Object* s = overrideSprite();
  // Without a sprite or a registered resolver the size is 0 x 0.
  if (!s || !Resolver()) return {};
  return Resolver()(*s);
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt || !overrideSprite()) return;
  const Vec2 size = spriteSize();
  // With both anchors equal, sizeDelta is the size itself.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(size);
}

}  // namespace engine
