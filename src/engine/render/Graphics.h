#pragma once
// The renderer of the process and the frame's drawing: at the engine's render
// stage the scene becomes a DrawList — cameras by depth, each with its world
// renderers by sorting order and then its screen-space canvases, then the
// overlay canvases — which the installed renderer draws.

#include <functional>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"

namespace engine {

class Texture2D;

class Graphics {
 public:
  // The installed renderer (a NullRenderer until one is set).
  static IRenderer& renderer();
  static void SetRenderer(std::unique_ptr<IRenderer> renderer);
  // Hooks the frame's drawing into the current engine (once per engine).
  static void EnsureRendering();

  // Drawing on top of the scene (the immediate-mode GUI): each source appends
  // its passes to every draw list built from now on, in the order added.
  static void AddOverlaySource(std::function<void(DrawList&)> source);

  // The scene as it would draw now, the overlay sources' passes last.
  static DrawList BuildDrawList();
  // Builds and draws the whole frame at once, the screen included.
  static void RenderNow();
  // Draws the screen now when the renderer left it stale (readers call it).
  static void RefreshScreen();
  // The per-frame drawing of the render stage.
  static void RenderFrame();
};

// Reading the last drawn frame back (call it at the end of a frame).
class ScreenCapture {
 public:
  // The whole screen into `texture` (resized to the screen); false when nothing was drawn.
  static bool ReadScreen(Texture2D& texture);
  static std::unique_ptr<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace engine
