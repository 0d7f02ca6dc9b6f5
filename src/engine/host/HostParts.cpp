/*
 * Puts the engine's process-wide services into a known state for a headless host and takes them
 * down again. It keeps no state of its own: every step goes through static calls on other classes.
 * InstallBase comes first, then InstallRender supplies the renderer and mixer; UninstallRender and
 * ResetDevice clear what is installed. SaveScreen reads pixels from the current renderer, so it
 * belongs between InstallRender and UninstallRender.
 */
#include "engine/host/HostParts.h"

#include "engine/anim/RegisterTypes.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/IJavaBridge.h"
#include "engine/device/IPrefsStore.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/input/Gestures.h"
#include "engine/kits/AnalyticsKit.h"
#include "engine/kits/CrashKit.h"
#include "engine/kits/DesktopFileDialog.h"
#include "engine/kits/MediaPlayer.h"
#include "engine/kits/PushKit.h"
#include "engine/kits/RegisterTypes.h"
#include "engine/kits/ShareKit.h"
#include "engine/kits/WebViewKit.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RegisterTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Log.h"
#include "engine/ui/EventSystem.h"

namespace engine::host {

void InstallBase(int screenWidth, int screenHeight) {
  Application::Reset();
  SystemInfo::Reset();
  Screen::SetResolution(screenWidth, screenHeight);
  Resources::Clear();
  assets::RegisterTypes();
  assets::InstallSceneFiles();
  kits::RegisterTypes();
}

void ResetKits() {
  WebViewKit::Install(nullptr);
  PushChannelBridge::Install(nullptr);
  VideoDecoder::Install(nullptr);
  ShareKit::Install(nullptr);
  DesktopFileDialog::Install(nullptr);
  CrashKit::Install(nullptr);
  AnalyticsKit::Install(nullptr);
  JavaBridge::Install(nullptr);
}

void ResetDevice() {
  Prefs::Install(nullptr);
  Http::Install(nullptr);
  ResetKits();
  Resources::Clear();
  Application::Reset();
  Folders::Reset();
}

void InstallRender() {
  render::RegisterTypes();
  anim::RegisterTypes();
  audio::RegisterTypes();
  physics::RegisterTypes();
  Graphics::SetRenderer(std::make_unique<FlatRenderer>());
  Audio::SetBackend(std::make_unique<VirtualMixer>());
  AudioListener::set_pause(false);
  AudioListener::set_volume(1.0f);
  Gestures::Reset();
  // A point counts as UI when the raycast there hits at least one thing. The raycast runs anew on
  // each call, so the answer follows the UI as it stands at that moment.
  Gestures::SetUiTest([](Vec2 p) { return !EventSystem::RaycastAt(p).empty(); });
}

void UninstallRender() {
  Gestures::SetUiTest(nullptr);
  Gestures::Reset();
  // The active render texture is let go while the renderer is still installed, so none stays
  // active after the renderer is removed.
  RenderTexture::set_active(nullptr);
  Graphics::SetRenderer(nullptr);
  Audio::SetBackend(nullptr);
}

bool SaveScreen(const std::filesystem::path& pngPath) {
  IRenderer& r = Graphics::renderer();
  Graphics::RefreshScreen();
  if (r.screenPixels().empty()) Graphics::RenderNow();
  // Drawing may still leave no pixels if the renderer does not keep its picture; then the error is
  // logged and no file is written.
  if (r.screenPixels().empty()) {
    Log::Error("SaveFrame: the renderer keeps no picture of the screen");
    return false;
  }
  return WritePng(pngPath, r.screenPixels(), r.screenWidth(), r.screenHeight());
}

}  // namespace engine::host
