// The motion layer's part of the headless host: the flat software renderer,
// the virtual mixer, the gestures' UI test, and SaveFrame (the client's host's own).

#include "engine/host/HostParts.h"
#include "engine/testing/TestHost.h"

namespace engine {

void TestHost::InstallRender() { host::InstallRender(); }

void TestHost::UninstallRender() { host::UninstallRender(); }

bool TestHost::SaveFrame(const std::filesystem::path& pngPath) { return host::SaveScreen(pngPath); }

}  // namespace engine
