/*
 * Owns the process's renderer, feeds it at the render stage and copies its screen into textures. A
 * frame builds the scene's draw list only if the renderer wants one and either draws the screen
 * every frame or some camera draws into a texture. Screen readers go through RefreshScreen first,
 * which draws a stale screen on the spot.
 */
#include "engine/render/Graphics.h"

#include "engine/assets/Texture2D.h"
#include "engine/render/CameraList.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StageHook.h"

namespace engine {
namespace {

std::unique_ptr<IRenderer>& Installed() {
  static std::unique_ptr<IRenderer> renderer = std::make_unique<NullRenderer>();
  return renderer;
}

}  // namespace

IRenderer& Graphics::renderer() { return *Installed(); }

void Graphics::SetRenderer(std::unique_ptr<IRenderer> renderer) {
  // Null installs a NullRenderer, so renderer() can always dereference the pointer. The old
  // renderer is destroyed here, which ends references taken from renderer() earlier.
  Installed() = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
  EnsureRendering();
}

void Graphics::EnsureRendering() {
  static StageHook hook(Stage::Render, [] { RenderFrame(); });
  hook.Ensure();
}

void Graphics::RenderFrame() {
  IRenderer& r = renderer();
  if (!r.wantsDrawList()) {
    r.Render(DrawList{});
    return;
  }
  if (!r.wantsScreenEveryFrame()) {
    // Only render textures need drawing now; skip building when no camera has one.
    if (!detail::AnyCameraDrawsIntoTexture()) {
      // The empty list still tells the renderer that a frame has passed.
      r.Render(DrawList{});
      return;
    }
  }
  r.Render(BuildDrawList());
}

void Graphics::RenderNow() {
  IRenderer& r = renderer();
  if (!r.wantsDrawList()) return;
  r.RenderScreen(BuildDrawList());
}

void Graphics::RefreshScreen() {
  if (renderer().screenStale()) RenderNow();
}

bool ScreenCapture::ReadScreen(Texture2D& texture) {
  Graphics::RefreshScreen();
  const IRenderer& r = Graphics::renderer();
  const int w = r.screenWidth(), h = r.screenHeight();
  const auto& px = r.screenPixels();
  // Checked before the resize, so a failed read leaves the texture as it was.
  if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * h * 4) return false;
  texture.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    // Screen rows start at the top and texture rows at the bottom: with h = 1080, y = 0 reads row
    // 1079.
    const uint8_t* row = px.data() + static_cast<size_t>(h - 1 - y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = row + x * 4;
      texture.SetPixel(x, y, Color::FromBytes(p[0], p[1], p[2], p[3]));
    }
  }
  return true;
}

std::unique_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  auto t = std::make_unique<Texture2D>();
  if (!ReadScreen(*t)) return nullptr;
  return t;
}

}  // namespace engine
