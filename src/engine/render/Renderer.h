#pragma once
// The base of everything drawn in the world: sorting order and materials.
// Renderers of one camera draw by sorting order (lower first), then by
// distance (farther first), then in the order they were switched on. Meshes
// are depth-tested among themselves, and a sprite drawn after a mesh covers it
// only where the sprite is the nearer.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class Material;
class Mesh;

class Renderer : public SceneBehaviour {
 public:
  Renderer();
  ~Renderer() override;

  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int v) { sortingOrder_ = v; }
  // Materials are resources: the renderer only points at them, and a
  // destroyed one reads null.
  Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
  void set_material(Material* m);
  std::vector<Material*> materials() const;
  void set_materials(const std::vector<Material*>& m);
  Material* sharedMaterial() const { return material(); }

  // Every enabled renderer, active in the hierarchy, in switch-on order.
  static std::vector<Renderer*> allRenderers();
  uint64_t enableOrder() const { return enableOrder_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Leaves the list of enabled renderers (constant time).
  void Unlist();
  static void SqueezeList();

  int sortingOrder_ = 0;
  std::vector<Ref<Material>> materials_;
  uint64_t enableOrder_ = 0;
  // The renderer's slot in the list of enabled renderers; -1 when not listed.
  int64_t listIndex_ = -1;
};

// A mesh drawn in the world on its object's transform, lit by the scene's
// light; without a mesh nothing is drawn.
class MeshRenderer : public Renderer {
 public:
  // Null once the mesh has been destroyed.
  const Mesh* mesh() const { return mesh_.get(); }
  void set_mesh(const Mesh* m);
  // Multiplies the parts' colours.
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  Ref<const Mesh> mesh_;
  Color color_ = Color::white();
};

// A skinned mesh (the character models): its parts are rigid and each follows
// the node its part names (a path below the renderer's object, else beside it),
// or the renderer's own transform.
class SkinnedMeshRenderer : public Renderer {
 public:
  const Mesh* mesh() const { return mesh_.get(); }
  void set_mesh(const Mesh* m);
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  Ref<const Mesh> mesh_;
  Color color_ = Color::white();
};

}  // namespace engine
