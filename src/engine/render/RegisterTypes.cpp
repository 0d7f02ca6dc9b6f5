#include "engine/render/RegisterTypes.h"

#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {
namespace {

Ref<Sprite> SpriteOf(const SpriteRenderer& s) { return Ref<Sprite>(const_cast<Sprite*>(s.sprite())); }
void SetSprite(SpriteRenderer& s, Ref<Sprite> sp) { s.set_sprite(sp.get()); }

std::vector<Ref<Material>> MaterialsOf(const Renderer& r) {
  std::vector<Ref<Material>> out;
  for (Material* m : r.materials()) out.emplace_back(m);
  return out;
}
void SetMaterials(Renderer& r, std::vector<Ref<Material>> list) {
  std::vector<Material*> out;
  for (auto& m : list) out.push_back(m.get());
  r.set_materials(std::move(out));
}

}  // namespace

void RegisterTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                {"SolidColor", CameraClearFlags::SolidColor},
                                                {"Depth", CameraClearFlags::Depth},
                                                {"Nothing", CameraClearFlags::Nothing}});
  r.Enum<SpriteDrawMode>("SpriteDrawMode", {{"Simple", SpriteDrawMode::Simple},
                                            {"Sliced", SpriteDrawMode::Sliced},
                                            {"Tiled", SpriteDrawMode::Tiled}});

  r.Add<Camera, SceneBehaviour>("Camera")
      .Property("orthographic", &Camera::orthographic, &Camera::set_orthographic)
      .Property("orthographicSize", &Camera::orthographicSize, &Camera::set_orthographicSize)
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::set_fieldOfView)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::set_nearClipPlane)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::set_farClipPlane)
      .Property("depth", &Camera::depth, &Camera::set_depth)
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::set_backgroundColor)
      .Property("clearFlags", &Camera::clearFlags, &Camera::set_clearFlags)
      .Property("cullingMask", &Camera::cullingMask, &Camera::set_cullingMask)
      .Property("rect", &Camera::rect, &Camera::set_rect);
  r.Add<Renderer, SceneBehaviour>("Renderer")
      .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::set_sortingOrder)
      .Property("materials", &MaterialsOf, &SetMaterials);
  r.Add<SpriteRenderer, Renderer>("SpriteRenderer")
      .Property("sprite", &SpriteOf, &SetSprite)
      .Property("color", &SpriteRenderer::color, &SpriteRenderer::set_color)
      .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::set_flipX)
      .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::set_flipY)
      .Property("drawMode", &SpriteRenderer::drawMode, &SpriteRenderer::set_drawMode)
      .Property("size", &SpriteRenderer::size, &SpriteRenderer::set_size);
  r.Add<MeshRenderer, Renderer>("MeshRenderer");
  r.Add<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
}

}  // namespace engine::render
