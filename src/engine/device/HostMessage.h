#pragma once
// Messages by name from the host side (the Android host, the kits, other
// threads): SendMessage("NativePlugins", "PickImageFinished", text) is delivered
// on the main thread at the next frame's drain to every component of the first
// active object of that name (or path) that has the named method. An unknown
// object or method is logged as a warning. Any thread.

#include <string>

namespace engine {

void SendMessage(const std::string& objectName, const std::string& method, const std::string& text = {});

}  // namespace engine
