#include "engine/window/Window.h"

#include <stdexcept>

#include "engine/scene/Log.h"
#include "engine/window/SdlHandles.h"

namespace engine {
namespace {

std::runtime_error SdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

SDL_Renderer* MakeRenderer(SDL_Window* w, bool vsync) {
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | sync)) return r;
  Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
  return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

Window::Window(const WindowOptions& options) : handles_(std::make_unique<Handles>()) {
  if (options.width <= 0 || options.height <= 0) throw std::runtime_error("window: the size must be above 0");
  // The frame is drawn by the engine at the drawable size: no smoothing when the
  // texture is stretched for a moment during a resize.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Touches are reported as touches; the mouse stays the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A click that focuses the window is also a press.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlError("window: cannot start the video");
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  Handles& h = *handles_;
  h.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (!h.window) {
    auto e = SdlError("window: cannot open the window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw e;
  }
  h.renderer = MakeRenderer(h.window, options.vsync);
  if (!h.renderer) {
    auto e = SdlError("window: cannot draw into the window");
    SDL_DestroyWindow(h.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw e;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(h.renderer, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_StartTextInput();
}

Window::~Window() {
  Handles& h = *handles_;
  SDL_StopTextInput();
  if (h.texture) SDL_DestroyTexture(h.texture);
  SDL_DestroyRenderer(h.renderer);
  SDL_DestroyWindow(h.window);
  // SDL's video part stays started until the process ends: stopping it unloads
  // the display's libraries, and a leak checker then reports what they keep.
}

int Window::pixelWidth() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(handles_->renderer, &w, &h) != 0) SDL_GetWindowSize(handles_->window, &w, &h);
  return w;
}

int Window::pixelHeight() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(handles_->renderer, &w, &h) != 0) SDL_GetWindowSize(handles_->window, &w, &h);
  return h;
}

float Window::pixelScale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(handles_->window, &w, &h);
  return w > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(w) : 1.0f;
}

uint32_t Window::id() const { return SDL_GetWindowID(handles_->window); }

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  return SDL_GetWindowDisplayMode(handles_->window, &mode) == 0 ? mode.refresh_rate : 0;
}

std::string Window::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(handles_->renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

void Window::Present(const std::vector<uint8_t>& rgba, int width, int height) {
  Handles& h = *handles_;
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return;
  if (!h.texture || h.textureWidth != width || h.textureHeight != height) {
    if (h.texture) SDL_DestroyTexture(h.texture);
    h.texture = SDL_CreateTexture(h.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!h.texture) {
      Log::Error(std::string("window: cannot make the frame texture: ") + SDL_GetError());
      h.textureWidth = h.textureHeight = 0;
      return;
    }
    // The frame is opaque: its alpha channel is not blended with what is below.
    SDL_SetTextureBlendMode(h.texture, SDL_BLENDMODE_NONE);
    h.textureWidth = width;
    h.textureHeight = height;
  }
  SDL_UpdateTexture(h.texture, nullptr, rgba.data(), width * 4);
  SDL_SetRenderDrawColor(h.renderer, 0, 0, 0, 255);
  SDL_RenderClear(h.renderer);
  SDL_RenderCopy(h.renderer, h.texture, nullptr, nullptr);
  SDL_RenderPresent(h.renderer);
}

std::vector<uint8_t> Window::ReadPixels() const {
  const Handles& h = *handles_;
  const int w = pixelWidth(), ht = pixelHeight();
  if (w <= 0 || ht <= 0) return {};
  // What is on screen after a present is not kept by every renderer: draw the
  // last frame again into the back buffer and read that.
  SDL_SetRenderDrawColor(h.renderer, 0, 0, 0, 255);
  SDL_RenderClear(h.renderer);
  if (h.texture) SDL_RenderCopy(h.renderer, h.texture, nullptr, nullptr);
  std::vector<uint8_t> out(static_cast<size_t>(w) * ht * 4);
  if (SDL_RenderReadPixels(h.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) {
    Log::Error(std::string("window: cannot read the window's pixels: ") + SDL_GetError());
    return {};
  }
  return out;
}

void Window::Resize(int width, int height) {
  if (width > 0 && height > 0) SDL_SetWindowSize(handles_->window, width, height);
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(handles_->window, title.c_str()); }

}  // namespace engine
