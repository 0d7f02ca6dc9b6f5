#pragma once
// The parts of a headless engine that the client's host and the tests' host share,
// in the order a host installs them.

#include <filesystem>
#include <memory>

namespace engine {

class IHttpTransport;
class IPrefsStore;

namespace host {

// Application and system information back to their defaults, the screen size, no
// loaded resources, and the types of the asset and kit layers.
void InstallBase(int screenWidth, int screenHeight);
// Every kit slot back to the engine's default: no kit.
void ResetKits();
// The kits, the HTTP transport and the preference store back to the engine's defaults
// (no kit, no transport, no store); the folders and resources forgotten.
void ResetDevice();

// The flat software renderer, the virtual mixer, the types of the motion layers and the
// gestures' UI test.
void InstallRender();
void UninstallRender();
// The renderer's last screen as a PNG (drawn now when it kept none).
bool SaveScreen(const std::filesystem::path& pngPath);

}  // namespace host
}  // namespace engine
