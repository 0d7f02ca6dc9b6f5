#pragma once
// A desktop window that shows RGBA frames: an SDL window with an SDL renderer
// (accelerated where offered, software otherwise) and one streaming texture
// the frame is uploaded into. The window's pixels can be read back, and its
// size in pixels (the drawable size, which differs from the size in window
// points on high-density screens) is the screen size the engine draws at.
//
// One window per process; SDL's video part is started with the first window
// and stopped with it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
  std::string title = "Mirvex";
  int width = 1280;   // window points
  int height = 720;
  bool resizable = true;
  bool vsync = true;  // present on the display's refresh where the renderer offers it
  bool hidden = false;
};

class Window {
 public:
  // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drawable size in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  // Pixels per window point (1 unless the screen is high-density).
  float pixelScale() const;
  // SDL's id of the window (events name their window by it).
  uint32_t id() const;
  // Whether presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // The display's refresh rate in Hz (0 when unknown).
  int refreshRate() const;
  // The SDL renderer's name ("opengl", "software", ...).
  std::string rendererName() const;

  // Draws an RGBA8 frame (row 0 at the top) over the whole window and shows it.
  void Present(const std::vector<uint8_t>& rgba, int width, int height);
  // What the window shows now, as RGBA8 rows (row 0 at the top); empty on failure.
  std::vector<uint8_t> ReadPixels() const;

  void Resize(int width, int height);
  void set_title(const std::string& title);

  // For the other SDL parts of this folder.
  struct Handles;
  const Handles& handles() const { return *handles_; }

 private:
  std::unique_ptr<Handles> handles_;
  bool vsync_ = false;
};

}  // namespace engine
