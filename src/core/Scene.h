#pragma once
// The state of the current scene switch and the scene object of the current
// scene type. EnterScene is the one way to switch scenes: it unloads the old
// scene, builds the scene object from its class name and hands the load to
// the LoaderManager, which shows the loading window until the load has ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/SceneInterface.h"
#include "core/SceneType.h"
#include "core/utils/TSingleton.h"

namespace engine {
class SceneBehaviour;
}

namespace Client {

class Scene : public TSingleton<Scene> {
 public:
  using Action = std::function<void()>;

  // The switch; an exception inside is logged and the steps after it do not run.
  void EnterScene(SceneType sceneType, Action loadEndDelegate, SceneParam param);
  // The main loop's frame step.
  void Tick(int64_t deltaTimeInMillisecond);

  // For the loader; `behaviour` is the caller.
  void PreLoadUI(engine::SceneBehaviour* behaviour);
  void PreLoadObject(engine::SceneBehaviour* behaviour);
  bool IsGetReady() const { return m_LoadUIEnd_ && m_LoadObjectEnd_; }
  bool SceneLoadEnd() const { return IsGetReady() && m_SceneStart_; }
  bool IsLoadingEnd() const { return m_LoadingEnd_; }
  void OnLoadingEnd();

  // Steps of a switch.
  void UnLoadScene();
  void Init(SceneType sceneType, SceneParam param);
  void LoadScene(Action endDelegate);

  const std::string& SceneName() const { return m_SceneName_; }
  const SceneParam& sceneParam() const { return m_SceneParam_; }
  bool LoadUIEnd() const { return m_LoadUIEnd_; }
  void set_LoadUIEnd(bool v) { m_LoadUIEnd_ = v; }
  bool LoadObjectEnd() const { return m_LoadObjectEnd_; }
  void set_LoadObjectEnd(bool v) { m_LoadObjectEnd_ = v; }
  bool SceneStarted() const { return m_SceneStart_; }
  SceneInterface* SealedScene() const { return m_SealedScene_.get(); }

  // The scene object's class name of a scene name: "Client." + name + "Scene".
  static std::string SceneClassName(const std::string& sceneName);

  // Drops the scene object and every flag (an engine restart, tests).
  void Reset();

 private:
  friend class TSingleton<Scene>;
  Scene() = default;

  std::string m_SceneName_;
  SceneParam m_SceneParam_;
  bool m_LoadUIEnd_ = false;
  bool m_LoadObjectEnd_ = false;
  bool m_SceneStart_ = false;
  bool m_LoadingEnd_ = false;
  std::unique_ptr<SceneInterface> m_SealedScene_;
  // Completions of an earlier switch's preloads are ignored.
  uint64_t m_Switch_ = 0;
};

}  // namespace Client
