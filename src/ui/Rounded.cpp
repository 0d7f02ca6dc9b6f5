/*
 * Builds a fresh rounded-corner material from the object's current size and hands it to the
 * graphic.
 */
#include "ui/Rounded.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Client {

void Rounded::Refresh() {
  if (!roundedShader) return;
  auto material = std::make_unique<engine::Material>();
  material->shader = roundedShader;
  material->set_name(roundedShader->name());
  engine::Vec2 size{};
  // Without a RectTransform the size stays zero.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) size = rect->rect().size();
  material->SetVector(kSizeProperty, {size.x, size.y, isHideLeft ? 1.0f : 0.0f, radius});
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->set_material(material.get());
  // The old material is freed only now, after the graphic has been given the new one.
  material_ = std::move(material);
}

}  // namespace Client
