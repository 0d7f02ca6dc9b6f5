#pragma once
// The immediate-mode GUI frame (Dear ImGui) of the current engine.
//
// A frame begins on the first GUI call of an engine frame (BeginFrame, called by
// the ImGuiControls wrapper): the screen size, the unscaled frame time and this frame's
// pointer (the first touch, else the mouse), wheel, keys and typed characters
// go in. The behaviours' OnGui passes draw; the engine's GUI stage then ends
// the frame; its draw lists reach the renderer as the last pass of every draw
// list (an overlay source of Graphics): textured, clipped triangles in screen
// pixels.
// A frame without GUI calls clears the overlay. Glyphs come from the
// installed CJK font (ImGui's own font when it is missing), rendered once at
// kBaseFontSize and scaled per window. Main thread only.

#include <memory>

namespace engine {

class ImGuiFrame {
 public:
  // The size the font atlas is rendered at; ImGuiControls::SetFontSize scales from it.
  static constexpr float kBaseFontSize = 24.0f;

  // Begins this frame's GUI when it has not begun yet (and hooks the end of
  // the frame into the current engine, once per engine).
  static void BeginFrame();
  // Whether a GUI frame is open now (between the first GUI call and the GUI stage).
  static bool frameOpen();
  // Ends the open frame now (the GUI stage does it; tests that draw outside a frame).
  static void EndFrame();
};

}  // namespace engine
