// SDL, opened on its first call. This folder calls SDL by its own names
// (SDL.h); the executables are not linked against it, and these definitions
// open "libSDL2-2.0.so.0" the first time any of them is called and pass each
// call on. A headless run (a level run, a test host) never opens a window and so
// never loads SDL nor the display, sound and input libraries behind it, which
// made up most of its start-up. When SDL cannot be opened, every call fails the
// way SDL itself reports a failure (-1, no object, no device) after one error
// line, and SDL_GetError() says why.
//
// A new SDL function called from this folder needs its forwarder here; the link
// fails with its name until it has one.

// Our definitions take the visibility below, not the library's export attribute.
#define DECLSPEC
#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "engine/scene/Log.h"

namespace {

struct Library {
  void* handle = nullptr;
  std::string error;  // why it could not be opened

  Library() {
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"})
      if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) return;
    const char* why = dlerror();
    error = std::string("SDL could not be loaded: ") + (why ? why : "not found");
    engine::Log::Error(error + "; no window, input or sound");
  }
};

// Opened once, by the first call from any thread; never closed.
const Library& Sdl() {
  static const Library library;
  return library;
}

template <class F>
F Symbol(const char* name) {
  if (!Sdl().handle) return nullptr;
  auto f = reinterpret_cast<F>(dlsym(Sdl().handle, name));
  if (!f) engine::Log::Error(std::string("SDL has no ") + name);
  return f;
}

}  // namespace

// The call passed on to SDL's own function, or `failed` without it.
#define SDL_FORWARD(name, failed, ...)                                \
  static const auto forward = Symbol<decltype(&name)>(#name); \
  return forward ? forward(__VA_ARGS__) : failed
#define SDL_FORWARD_VOID(name, ...)                                   \
  static const auto forward = Symbol<decltype(&name)>(#name); \
  if (forward) forward(__VA_ARGS__)

#pragma GCC visibility push(hidden)
extern "C" {

// ---- the library

int SDL_InitSubSystem(Uint32 flags) { SDL_FORWARD(SDL_InitSubSystem, -1, flags); }
void SDL_QuitSubSystem(Uint32 flags) { SDL_FORWARD_VOID(SDL_QuitSubSystem, flags); }
SDL_bool SDL_SetHint(const char* name, const char* value) { SDL_FORWARD(SDL_SetHint, SDL_FALSE, name, value); }
const char* SDL_GetError(void) { SDL_FORWARD(SDL_GetError, Sdl().error.c_str()); }

// ---- windows

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  SDL_FORWARD(SDL_CreateWindow, nullptr, title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { SDL_FORWARD_VOID(SDL_DestroyWindow, window); }
Uint32 SDL_GetWindowID(SDL_Window* window) { SDL_FORWARD(SDL_GetWindowID, 0u, window); }
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) { SDL_FORWARD_VOID(SDL_GetWindowSize, window, w, h); }
void SDL_SetWindowSize(SDL_Window* window, int w, int h) { SDL_FORWARD_VOID(SDL_SetWindowSize, window, w, h); }
void SDL_SetWindowTitle(SDL_Window* window, const char* title) { SDL_FORWARD_VOID(SDL_SetWindowTitle, window, title); }
int SDL_GetWindowDisplayMode(SDL_Window* window, SDL_DisplayMode* mode) {
  SDL_FORWARD(SDL_GetWindowDisplayMode, -1, window, mode);
}

// ---- drawing

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  SDL_FORWARD(SDL_CreateRenderer, nullptr, window, index, flags);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) { SDL_FORWARD_VOID(SDL_DestroyRenderer, renderer); }
int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
  SDL_FORWARD(SDL_GetRendererInfo, -1, renderer, info);
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
  SDL_FORWARD(SDL_GetRendererOutputSize, -1, renderer, w, h);
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  SDL_FORWARD(SDL_CreateTexture, nullptr, renderer, format, access, w, h);
}
void SDL_DestroyTexture(SDL_Texture* texture) { SDL_FORWARD_VOID(SDL_DestroyTexture, texture); }
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  SDL_FORWARD(SDL_UpdateTexture, -1, texture, rect, pixels, pitch);
}
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
  SDL_FORWARD(SDL_SetTextureBlendMode, -1, texture, mode);
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
  SDL_FORWARD(SDL_SetRenderDrawBlendMode, -1, renderer, mode);
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_FORWARD(SDL_SetRenderDrawColor, -1, renderer, r, g, b, a);
}
int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  SDL_FORWARD(SDL_RenderSetClipRect, -1, renderer, rect);
}
int SDL_RenderClear(SDL_Renderer* renderer) { SDL_FORWARD(SDL_RenderClear, -1, renderer); }
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to) {
  SDL_FORWARD(SDL_RenderCopy, -1, renderer, texture, from, to);
}
int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  SDL_FORWARD(SDL_RenderFillRect, -1, renderer, rect);
}
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
  SDL_FORWARD(SDL_RenderGeometry, -1, renderer, texture, vertices, vertexCount, indices, indexCount);
}
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
  SDL_FORWARD(SDL_RenderReadPixels, -1, renderer, rect, format, pixels, pitch);
}
void SDL_RenderPresent(SDL_Renderer* renderer) { SDL_FORWARD_VOID(SDL_RenderPresent, renderer); }

// ---- input

int SDL_PollEvent(SDL_Event* event) { SDL_FORWARD(SDL_PollEvent, 0, event); }
SDL_Keymod SDL_GetModState(void) { SDL_FORWARD(SDL_GetModState, KMOD_NONE); }
Uint32 SDL_GetMouseState(int* x, int* y) { SDL_FORWARD(SDL_GetMouseState, 0u, x, y); }
void SDL_StartTextInput(void) { SDL_FORWARD_VOID(SDL_StartTextInput); }
void SDL_StopTextInput(void) { SDL_FORWARD_VOID(SDL_StopTextInput); }

// ---- sound

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowedChanges) {
  SDL_FORWARD(SDL_OpenAudioDevice, 0u, device, capture, desired, obtained, allowedChanges);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID device) { SDL_FORWARD_VOID(SDL_CloseAudioDevice, device); }
void SDL_PauseAudioDevice(SDL_AudioDeviceID device, int pause) { SDL_FORWARD_VOID(SDL_PauseAudioDevice, device, pause); }
const char* SDL_GetCurrentAudioDriver(void) { SDL_FORWARD(SDL_GetCurrentAudioDriver, nullptr); }

}  // extern "C"
#pragma GCC visibility pop

// Sanitized builds (other builds never call this; it is here as every process
// that loads SDL has this file): the desktop bus library that SDL talks to
// (screen saver, input methods) keeps a buffer to the end of the process,
// which the leak checker reports. So do the libraries under the desktop kits
// (engine/gtk): fontconfig's font cache, JavaScriptCore's and GLib's
// process-wide tables live until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libfontconfig.so\n"
         "leak:libjavascriptcoregtk-4.1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libwebkit2gtk-4.1.so\n";
}

