/*
 * Passes the canvas size and the route's cells to the shader of the image on the same object;
 * OnStart must find the material before SetOriginArray has any effect.
 */
#include "adventure/guide/GuideRouteRect.h"

#include "engine/assets/AssetKinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client {

void GuideRouteRect::OnStart() {
  auto* image = sceneObject().GetComponent<engine::Image>();
  // A missing image or another kind of material gives null here, and m_Mat then stays empty.
  auto* material = image ? dynamic_cast<engine::Material*>(image->material()) : nullptr;
  if (!material) return;
  m_Mat = engine::Ref<engine::Material>(material);
  engine::Canvas* canvas = sceneObject().GetComponentInParent<engine::Canvas>();
  auto* rect = canvas ? dynamic_cast<engine::RectTransform*>(&canvas->transform()) : nullptr;
  // Without a canvas rectangle the shader receives a size of zero.
  const engine::Vec2 size = rect ? rect->rect().size() : engine::Vec2{};
  material->SetVector("_CanvasSize", {size.x, size.y, 0, 0});
}

void GuideRouteRect::SetOriginArray(const std::vector<engine::Vec4>& origins) {
  engine::Material* material = m_Mat.get();
  if (!material) return;
  ++OriginSize;
  material->SetVectorArray("_Origin", origins);
  material->SetFloat("_OriginSize", static_cast<float>(OriginSize));
}

}  // namespace Client
