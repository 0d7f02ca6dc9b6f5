#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/assets/AssetKinds.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
// The enabled renderers in switch-on order. A renderer that leaves empties its
// slot, so switching off is constant time however many renderers there are;
// the empty slots are squeezed out once they are half of the list.
struct EnabledList {
  std::vector<Renderer*> slots;
  size_t empty = 0;
};
EnabledList& Enabled() {
  static EnabledList list;
  return list;
}
uint64_t NextOrder() {
  static uint64_t n = 0;
  return ++n;
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() { Unlist(); }

void Renderer::set_material(Material* m) {
  if (materials_.empty())
    materials_.emplace_back(m);
  else
    materials_.front() = Ref<Material>(m);
}

std::vector<Material*> Renderer::materials() const {
  std::vector<Material*> out;
  out.reserve(materials_.size());
  for (const auto& m : materials_) out.push_back(m.get());
  return out;
}

void Renderer::set_materials(const std::vector<Material*>& m) {
  materials_.assign(m.begin(), m.end());
}

void Renderer::OnEnabled() {
  Unlist();
  enableOrder_ = NextOrder();
  auto& list = Enabled();
  listIndex_ = static_cast<int64_t>(list.slots.size());
  list.slots.push_back(this);
}

void Renderer::OnDisabled() { Unlist(); }

void Renderer::Unlist() {
  if (listIndex_ < 0) return;
  auto& list = Enabled();
  list.slots[static_cast<size_t>(listIndex_)] = nullptr;
  listIndex_ = -1;
  if (++list.empty * 2 > list.slots.size()) SqueezeList();
}

void Renderer::SqueezeList() {
  auto& list = Enabled();
  size_t kept = 0;
  for (Renderer* r : list.slots) {
    if (!r) continue;
    r->listIndex_ = static_cast<int64_t>(kept);
    list.slots[kept++] = r;
  }
  list.slots.resize(kept);
  list.empty = 0;
}

void MeshRenderer::set_mesh(const Mesh* m) { mesh_ = Ref<const Mesh>(m); }
void SkinnedMeshRenderer::set_mesh(const Mesh* m) { mesh_ = Ref<const Mesh>(m); }

std::vector<Renderer*> Renderer::allRenderers() {
  std::vector<Renderer*> out;
  for (Renderer* r : Enabled().slots)
    if (r && r->alive() && r->isActiveAndEnabled()) out.push_back(r);
  return out;
}

}  // namespace engine
