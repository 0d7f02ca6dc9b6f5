#pragma once
// The entry point through which the client loads bundle groups, and the host
// on which the bundle store's loads run: a scene component kept across scene
// loads, so loads survive scene switches. It also tells the start-up loading
// window when the start-up bundles are in, and offers two small web tasks.
//
// Which groups are loaded when (the callers are elsewhere):
//   start-up object      dynamic  loading
//   "Start" application  static   bstatic           -> StartResourceLoadEnd
//   Begin scene          dynamic  loginaudio, uiaudio
//   home hub             dynamic by section -1: start while FirstEnterGame <= 0
//   level list           dynamic  levelaudio (10 + section; 11 without map data)
//   chapter opening      static level: levelscene (17 + section; 18 without map data)
//   coding scene         dynamic by section: bdynamic (+ anim_begin, anim_end);
//                        static gameaudio + level sounds; static model
//   logout               dynamic  loading

#include <functional>
#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/assets/AssetKinds.h"
#include "engine/device/WebRequest.h"
#include "engine/scene/Routine.h"
#include "resource/BundleType.h"

namespace Client {

class ResourceLoader : public SingletonComponent<ResourceLoader> {
 public:
  using Action = std::function<void()>;

  // Static load; when it completes StartResourceLoadEnd becomes true, then complete runs.
  void LoadStaticBundles(const BundleTypeSet& sets, Action complete);
  // Static load that leaves the flag alone.
  void LoadStaticLevelBundles(const BundleTypeSet& sets, Action complete);
  void LoadDynamicBundles(const BundleTypeSet& sets, Action complete);
  // Section -1 loads every bundle of the groups.
  void LoadDynamicBundlesBySection(const BundleTypeSet& sets, int section, Action complete);

  bool StartResourceLoadEnd() const { return startResourceLoadEnd; }
  void set_StartResourceLoadEnd(bool on) { startResourceLoadEnd = on; }

  // Routines for a host the caller picks. The body reaches callBack only when
  // there was neither a network error nor an HTTP error status.
  static engine::Routine PostWebRequest(std::string url, engine::WebRequest::Form form,
                                        std::function<void(const std::string&)> callBack);
  // A picture as a sprite of the whole picture (pivot at the lower left, 1
  // pixel per unit), handed over to callBack; nothing on a failure.
  static engine::Routine TextureWebRequest(std::string url,
                                           std::function<void(std::unique_ptr<engine::Sprite>)> callBack);

 private:
  bool startResourceLoadEnd = false;
};

}  // namespace Client
