/*
 * Makes the render components known to the type registry by name and gives the resource system a
 * loader for meshes. Registration binds each property name to a getter and setter, which are
 * either members of the component or, where a property holds assets, small free functions that
 * turn the component's raw pointers into Ref handles and back. The mesh loader works in two steps:
 * it finds the file and returns a named but unread Mesh, and a stored callback later parses the
 * file and loads the textures of its parts.
 */
#include "engine/render/RegisterTypes.h"

#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Log.h"

namespace engine::render {
namespace {

// The const_cast is needed because Ref<Sprite> takes a pointer to non-const, while the getter
// gives a const one.
Ref<Sprite> SpriteOf(const SpriteRenderer& s) { return Ref<Sprite>(const_cast<Sprite*>(s.sprite())); }
void SetSprite(SpriteRenderer& s, Ref<Sprite> sp) { s.set_sprite(sp.get()); }

std::vector<Ref<Material>> MaterialsOf(const Renderer& r) {
  std::vector<Ref<Material>> out;
  for (Material* m : r.materials()) out.emplace_back(m);
  return out;
}
// The list is taken by value, so its Refs hold the materials until set_materials has returned with
// the raw pointers. Order and length carry over unchanged.
void SetMaterials(Renderer& r, std::vector<Ref<Material>> list) {
  std::vector<Material*> out;
  for (auto& m : list) out.push_back(m.get());
  r.set_materials(std::move(out));
}

// One template pair serves both mesh renderers, as it needs no more of R than mesh() and
// set_mesh().
template <class R>
Ref<Mesh> MeshOf(const R& r) {
  return Ref<Mesh>(const_cast<Mesh*>(r.mesh()));
}
template <class R>
void SetMesh(R& r, Ref<Mesh> m) {
  r.set_mesh(m.get());
}

// "<path>.mesh.json": a mesh, its parts' textures loaded by their paths. The file
// is found now and read when the mesh is first drawn: a run that draws nothing
// reads no mesh.
std::unique_ptr<Asset> LoadMesh(const std::string& path) {
  auto file = Resources::FindFile(path, {".mesh.json"});
  if (!file) return nullptr;
  auto mesh = std::make_unique<Mesh>();
  // "props/crate" has its last slash at 5, so the name is "crate". Without a slash, npos + 1 wraps
  // to 0 and the whole path is the name.
  mesh->set_name(path.substr(path.find_last_of('/') + 1));
  mesh->set_resourcePath(path);
  // The file name is captured by value because the callback outlives this call.
  mesh->ReadLater([file = *file](Mesh& into) {
    auto bytes = Resources::ReadFile(file);
    if (!bytes) {
      Log::Error("Resources: cannot read " + file);
      return false;
    }
    std::string error;
    auto read = ReadMesh(std::string(bytes->begin(), bytes->end()), &error);
    if (!read) {
      Log::Error("Resources: " + file + ": " + error);
      return false;
    }
    // Just the parts are taken over, so the name and resource path set earlier stay. The failure
    // returns above leave the mesh's parts untouched.
    into.parts = std::move(read->parts);
    for (MeshPart& part : into.parts) {
      if (part.texturePath.empty()) continue;
      part.texture = Ref<Texture2D>(Resources::Load<Texture2D>(part.texturePath));
      // A missing texture is logged but doesn't fail the mesh: the part keeps a null texture and
      // the rest still load.
      if (!part.texture) Log::Error("Resources: " + file + ": texture \"" + part.texturePath + "\" not found");
    }
    return true;
  });
  return mesh;
}

}  // namespace

void RegisterTypes() {
  // Comes before the early return below, so the mesh loader is registered on every call, even when
  // the types already are.
  Resources::RegisterKind(typeid(Mesh), LoadMesh);
  TypeRegistry& r = TypeRegistry::Get();
  if (!TypeGroups::FirstRegistration(reinterpret_cast<const void*>(&RegisterTypes))) return;  // the host has registered them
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
  // The base is added ahead of the three renderers that name it as their parent.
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
  r.Add<MeshRenderer, Renderer>("MeshRenderer")
      .Property("mesh", &MeshOf<MeshRenderer>, &SetMesh<MeshRenderer>)
      .Property("color", &MeshRenderer::color, &MeshRenderer::set_color);
  r.Add<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
      .Property("mesh", &MeshOf<SkinnedMeshRenderer>, &SetMesh<SkinnedMeshRenderer>)
      .Property("color", &SkinnedMeshRenderer::color, &SkinnedMeshRenderer::set_color);
}

}  // namespace engine::render
