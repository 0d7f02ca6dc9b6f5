// The GTK and WebKitGTK tables, filled by dlsym from the libraries opened on
// the first call. A missing library or function makes its table null for the
// process (one error line); GTK is started once, on the first table asked for.

#include "engine/gtk/GtkLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/scene/Log.h"

namespace engine::gtk {
namespace {

void* Open(const char* name) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    Log::Error(std::string(name) + " could not be loaded: " + (why ? why : "not found"));
  }
  return handle;
}

template <class T>
bool Find(void* handle, T& slot, const char* name, std::string& missing) {
  slot = reinterpret_cast<T>(dlsym(handle, name));
  if (!slot && missing.empty()) missing = name;
  return slot != nullptr;
}

#define MIRVEX_GTK_FIND(name) Find(handle, api.name, #name, missing);

bool FillGtk(void* handle, GtkApi& api, std::string& missing) {
  MIRVEX_GTK_FUNCTIONS(MIRVEX_GTK_FIND)
  return missing.empty();
}

bool FillWebKit(void* handle, WebKitApi& api, std::string& missing) {
  MIRVEX_WEBKIT_FUNCTIONS(MIRVEX_GTK_FIND)
  return missing.empty();
}

#undef MIRVEX_GTK_FIND

// GTK started on the display; once per process.
bool Started(const GtkApi& api) {
  static const bool started = [&] {
    const bool ok = api.gtk_init_check(nullptr, nullptr) != 0;
    if (!ok) Log::Error("GTK could not be started: no display to open");
    return ok;
  }();
  return started;
}

}  // namespace

const GtkApi* Gtk() {
  static const GtkApi* api = []() -> const GtkApi* {
    static GtkApi table;
    void* handle = Open("libgtk-3.so.0");
    if (!handle) return nullptr;
    std::string missing;
    if (!FillGtk(handle, table, missing)) {
      Log::Error("libgtk-3.so.0 lacks " + missing);
      return nullptr;
    }
    return &table;
  }();
  return api && Started(*api) ? api : nullptr;
}

const WebKitApi* WebKit() {
  static const WebKitApi* api = []() -> const WebKitApi* {
    static WebKitApi table;
    void* handle = Open("libwebkit2gtk-4.1.so.0");
    if (!handle) return nullptr;
    // The library's own dependencies answer for GTK, GLib and libsoup.
    std::string missing;
    if (!FillGtk(handle, table, missing) || !FillWebKit(handle, table, missing)) {
      Log::Error("libwebkit2gtk-4.1.so.0 lacks " + missing);
      return nullptr;
    }
    return &table;
  }();
  return api && Started(*api) ? api : nullptr;
}

}  // namespace engine::gtk
