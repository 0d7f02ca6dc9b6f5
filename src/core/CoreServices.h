#pragma once
// What the core needs of the layers above it, handed down by the application's
// wiring (app/LowerLayerWiring): the windows a scene switch blocks, shows and
// cleans, the resources it releases, the root the UI singletons hang under and
// the object templates the singletons are made from. Until one is installed
// (and after Install(nullptr)) a switch runs without windows and releases
// nothing, and singletons are made as empty objects at the scene's top.
// Main thread.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Blueprint;
class Transform;
}  // namespace engine

namespace Client {

class CoreServices {
 public:
  virtual ~CoreServices() = default;

  // Input off or on again for one holder; input is on while no holder has it off.
  virtual void SetInputEnabled(const void* holder, bool enabled) = 0;
  // Cleans the windows of the scene being left.
  virtual void CleanSceneWindows() = 0;
  // Shows the loading window, handing it the action that starts the load;
  // false when there is no such window.
  virtual bool ShowLoadingWindow(const std::string& path, std::function<void()> start) = 0;
  virtual void HideLoadingWindow(const std::string& path) = 0;
  // Releases what the scene being left loaded: its bundles, its sounds.
  virtual void ReleaseSceneResources() = 0;
  // The transform that the UI singletons are put under; null while there is none.
  virtual engine::Transform* WindowRootTransform() = 0;
  // The object template at the resource path; null when there is none.
  virtual const engine::Blueprint* LoadTemplate(const std::string& path) = 0;

  static void Install(std::unique_ptr<CoreServices> services);
  // The installed services, or null.
  static CoreServices* Get();
};

}  // namespace Client
