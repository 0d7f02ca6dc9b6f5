// The motion layer's part of the headless host: the flat software renderer,
// the virtual mixer, the gestures' UI test, and SaveFrame.

#include "engine/anim/RegisterTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/input/Gestures.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RegisterTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Log.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void TestHost::InstallRender() {
  render::RegisterTypes();
  anim::RegisterTypes();
  audio::RegisterTypes();
  physics::RegisterTypes();
  Graphics::SetRenderer(std::make_unique<FlatRenderer>());
  Audio::SetBackend(std::make_unique<VirtualMixer>());
  AudioListener::set_pause(false);
  AudioListener::set_volume(1.0f);
  Gestures::Reset();
  Gestures::SetUiTest([](Vec2 p) { return !EventSystem::RaycastAt(p).empty(); });
}

void TestHost::UninstallRender() {
  Gestures::SetUiTest(nullptr);
  Gestures::Reset();
  RenderTexture::set_active(nullptr);
  Graphics::SetRenderer(nullptr);
  Audio::SetBackend(nullptr);
}

bool TestHost::SaveFrame(const std::filesystem::path& pngPath) {
  IRenderer& r = Graphics::renderer();
  Graphics::RefreshScreen();
  if (r.screenPixels().empty()) Graphics::RenderNow();
  if (r.screenPixels().empty()) {
    Log::Error("SaveFrame: the renderer keeps no picture of the screen");
    return false;
  }
  return WritePng(pngPath, r.screenPixels(), r.screenWidth(), r.screenHeight());
}

}  // namespace engine
