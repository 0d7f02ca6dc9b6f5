#pragma once
// The main loop of the game. Each frame, in this order: the frame timers, the
// current scene, the sound manager (end callbacks of finished sounds), the
// stored records (queued writes) and the timed tasks. An exception in a step
// is logged and skips the later steps of that frame only.

#include <cstdint>

namespace engine {
class SceneObject;
}

namespace Client {

class UIManager;
class Scene;
class AudioManager;
class DataManager;

class ClientManager {
 public:
  // Takes the managers, sets up the window manager, the payment entry and the
  // prompt queues, and sets the platform's proxy when it has one. The object
  // is not kept.
  explicit ClientManager(engine::SceneObject* mainObject);
  virtual ~ClientManager() = default;

  void MainLoop(int64_t deltaTimeInMillisecond);
  // At quit: the windows cleaned, the records written and cleared, every sound stopped.
  void Destroy();

  // The frame time in milliseconds: seconds x 1000 in single precision, truncated.
  static int64_t FrameMillis(float deltaTimeSeconds);

  inline static UIManager* m_UIManager_ = nullptr;
  inline static Scene* m_Scene_ = nullptr;
  inline static AudioManager* m_AudioManager_ = nullptr;
  inline static DataManager* m_DataManager_ = nullptr;

 protected:
  // The steps of one frame.
  virtual void TickTimers();
  virtual void TickScene(int64_t ms);
  virtual void TickAudio(int64_t ms);
  virtual void TickData(int64_t ms);
  virtual void TickTimeTasks();
};

}  // namespace Client
