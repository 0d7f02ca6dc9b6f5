#pragma once
// Screen values for the plug-in web view.

#include <string>

#include "engine/device/Screen.h"

namespace Client {

class PluginWebViewHelper {
 public:
  static int screenHeight() { return engine::Screen::height(); }
  static int screenWidth() { return engine::Screen::width(); }
  static int screenScale() { return 1; }
  static std::string streamingAssetURLForPath(const std::string& path) { return "file:///android_asset/" + path; }
};

}  // namespace Client
