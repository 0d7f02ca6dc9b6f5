#pragma once
// Scenes by name. A load requested now happens at step 3 of the next frame:
// objects that survive scene loads stay; every other root is switched off and
// destroyed; then the new scene's roots are built.
//
// A scene is built by a registered builder, or else by the scene-file loader
// (data/Scenes/<name>.json) when one is installed.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/AsyncOp.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // Builds a scene by name; returns false when it has no such scene.
  using FileLoader = std::function<bool(const std::string& name)>;

  void RegisterScene(const std::string& name, Builder builder);
  bool HasScene(const std::string& name) const;
  // `exists` tells, before anything is torn down, whether the loader has the scene.
  void SetFileLoader(FileLoader loader, std::function<bool(const std::string&)> exists = {}) {
    fileLoader_ = std::move(loader);
    fileExists_ = std::move(exists);
  }

  // Asks for a load at the next frame. The returned operation completes when the
  // new scene is built (also on failure: check activeSceneName()).
  AsyncOp<> LoadScene(const std::string& name);
  const std::string& activeSceneName() const { return active_; }
  bool loading() const { return !pending_.empty(); }

  // Runs fn(name) after each completed load.
  int AddLoadedListener(std::function<void(const std::string&)> fn);
  void RemoveLoadedListener(int id);

  // Engine: performs a pending load (frame step 3).
  void ProcessPending();

 private:
  std::map<std::string, Builder> builders_;
  FileLoader fileLoader_;
  std::function<bool(const std::string&)> fileExists_;
  std::string active_;
  std::string pending_;
  std::vector<AsyncOp<>> waiting_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
