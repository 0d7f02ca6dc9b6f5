#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/assets/AssetKinds.h"

namespace engine {
namespace {
std::vector<Renderer*>& Enabled() {
  static std::vector<Renderer*> list;
  return list;
}
uint64_t NextOrder() {
  static uint64_t n = 0;
  return ++n;
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() { std::erase(Enabled(), this); }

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
  std::erase(Enabled(), this);
  enableOrder_ = NextOrder();
  Enabled().push_back(this);
}

void Renderer::OnDisabled() { std::erase(Enabled(), this); }

std::vector<Renderer*> Renderer::allRenderers() {
  std::vector<Renderer*> out;
  for (Renderer* r : Enabled())
    if (r->alive() && r->isActiveAndEnabled()) out.push_back(r);
  return out;
}

}  // namespace engine
