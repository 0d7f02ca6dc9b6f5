// What a page of the desktop web view asks to open: any address. A file:
// address it may open lies under an allowed folder once normalised; an address
// without a scheme of the web or a file is refused.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gtk/PageAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::vector<std::filesystem::path> roots{"/data/webview", "/data/archive/"};
  const bool may = engine::gtk::PageMayOpen(url, roots);
  const std::string scheme = engine::gtk::SchemeOf(url);
  if (may && scheme == "file") {
    const std::string path = engine::gtk::FilePathOf(url).string();
    if (path.rfind("/data/webview/", 0) != 0 && path.rfind("/data/archive/", 0) != 0) __builtin_trap();
    if (path.find("/../") != std::string::npos) __builtin_trap();
  }
  if (may && scheme != "file" && scheme != "http" && scheme != "https" && scheme != "about" && scheme != "data" &&
      scheme != "blob")
    __builtin_trap();
  return 0;
}
