/*
 * Builds sprites over textures and looks up named values of materials and skeleton animations. A
 * name that is not found gives a fallback instead of an error.
 */
#include "engine/assets/AssetKinds.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D& texture, Rect rect, Vec2 pivot, float ppu) {
  auto s = std::make_unique<Sprite>();
  // The sprite only refers to the texture here; whoever owns it must keep it for as long as the
  // sprite is to draw it.
  s->texture = Ref<Texture2D>(&texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  s->set_name(texture.name());
  return s;
}

std::unique_ptr<Sprite> Sprite::CreateOwning(std::unique_ptr<Texture2D> texture, Vec2 pivot, float ppu) {
  auto s = Create(*texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                  pivot, ppu);
  // Moved in last, after its size and name were read. The move hands over ownership but leaves the
  // texture where it is, so the Ref taken in Create still holds.
  s->owned_ = std::move(texture);
  return s;
}

float Material::GetFloat(const std::string& n) const {
  auto it = floats.find(n);
  return it == floats.end() ? 0.0f : it->second;
}

Vec4 Material::GetVector(const std::string& n) const {
  auto it = vectors.find(n);
  return it == vectors.end() ? Vec4{} : it->second;
}

Color Material::GetColor(const std::string& n) const {
  auto it = colors.find(n);
  // A missing colour reads as white, not as zeros like a missing vector.
  return it == colors.end() ? Color::white() : it->second;
}

Texture2D* Material::GetTexture(const std::string& n) const {
  auto it = textures.find(n);
  // Null can mean an unknown name or a texture since destroyed.
  return it == textures.end() ? nullptr : it->second.get();
}

bool Material::HasProperty(const std::string& n) const {
  return floats.count(n) || vectors.count(n) || vectorArrays.count(n) || colors.count(n) || textures.count(n);
}

float SkeletonData::Duration(const std::string& n) const {
  auto it = animations.find(n);
  return it == animations.end() ? 0.0f : it->second;
}

}  // namespace engine
