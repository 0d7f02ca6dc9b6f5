/*
 * Sizes and clears the pixel buffer, and keeps one active target for the whole program, held
 * through a Ref.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {
namespace {
Ref<RenderTexture>& Active() {
  static Ref<RenderTexture> active;
  return active;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height) { Resize(width, height); }

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(depth), format_(format) {
  Resize(width, height);
}

// Negative sizes become 0, giving an empty buffer. The size_t cast keeps the byte count from
// overflowing int.
void RenderTexture::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

RenderTexture* RenderTexture::active() { return Active().get(); }
void RenderTexture::set_active(RenderTexture* rt) { Active() = Ref<RenderTexture>(rt); }

}  // namespace engine
