#pragma once
// The desktop kits of a window run: the web view kit (WebKitGTK, drawn over
// the frame, fed by the window's input while a page has it) and the file
// chooser (which also picks pictures for the media bridge), installed in place
// of the headless ones for the object's life, and GTK's main context run once
// a frame. Neither GTK nor WebKitGTK is loaded before this object is made; a
// kit that cannot start leaves the headless one in place (logged).

#include <memory>
#include <string>
#include <vector>

#include "engine/gtk/GtkWebViewKit.h"

namespace engine {
class Engine;
class WindowInput;
}  // namespace engine

namespace engine::gtk {

class GtkFileDialog;

struct DesktopKitsOptions {
  bool webViews = true;
  bool fileChooser = true;
  WebViewOptions web;
};

class DesktopKits {
 public:
  DesktopKits(Engine& engine, WindowInput& input, DesktopKitsOptions options);
  ~DesktopKits();
  DesktopKits(const DesktopKits&) = delete;
  DesktopKits& operator=(const DesktopKits&) = delete;

  // Null when the web views could not start (or were not asked for).
  GtkWebViewKit* webViews() { return web_.get(); }

 private:
  Engine& engine_;
  WindowInput& input_;
  std::shared_ptr<GtkWebViewKit> web_;
  std::shared_ptr<GtkFileDialog> dialogs_;
  int hook_ = 0;
};

}  // namespace engine::gtk
