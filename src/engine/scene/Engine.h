#pragma once
// The one engine of the process: owns the scene, the clock and the frame loop.
//
// One frame (RunFrame), in order:
//   1  clock step (unscaled delta capped at 1/3 s; scaled = unscaled x timeScale)
//   2  Post queue and log hand-over drained; Stage::Messages hooks
//   3  a pending scene load
//   4  Stage::Input hooks (input poll)
//   5  physics steps at the fixed rate of scaled time: OnPhysicsStep, Stage::Physics hooks
//   6  OnStart of behaviours switched on since the last frame, in switch-on order
//   7  Stage::Events hooks (the UI event system)
//   8  OnFrame; routines resumed; Invoke timers; Stage::Update hooks (tweens, animators)
//   9  OnLateFrame; Stage::LateUpdate hooks
//  10  Stage::Layout hooks
//  11  OnGui; Stage::Gui hooks
//  12  Stage::Render hooks
//  13  end-of-frame routines; Stage::EndOfFrame hooks
//  14  deferred destroys
// An exception from any hook is caught and logged as an engine exception; the next
// frame calls the hook again.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Clock.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class SceneManager;
enum class FrameHook : uint8_t;

enum class Stage { Messages, Input, Physics, Events, Update, LateUpdate, Layout, Gui, Render, EndOfFrame };

struct EngineOptions {
  std::unique_ptr<IClock> clock;  // null: a ManualClock with the 1/45 s step
  float fixedDeltaTime = 0.02f;   // 50 Hz
};

class Engine {
 public:
  // The current engine, made (headless, manual clock) on first use.
  static Engine& Get();
  static bool Exists();
  // Replaces the current engine with a new one (tests, the app's start).
  static Engine& Create(EngineOptions options = {});
  // Destroys every object and the engine itself.
  static void Shutdown();

  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void RunFrame();
  IClock& clock() { return *clock_; }
  // The clock as a ManualClock, or null when the engine runs on another clock.
  ManualClock* manualClock();
  SceneManager& scenes() { return *scenes_; }

  // Runs fn on the main thread at the next frame's drain, in posting order. Any thread.
  void Post(std::function<void()> fn);
  // Post to the current engine from any thread, safe against the engine being shut
  // down or replaced meanwhile. False (fn dropped) when there is no engine.
  static bool PostToCurrent(std::function<void()> fn);

  // Deferred to the end of the frame; DestroyImmediate at once.
  void Destroy(Object& obj);
  void DestroyImmediate(Object& obj);

  // Application notifications, passed to every active behaviour.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  // Runs OnApplicationQuit everywhere and sets quitRequested().
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  bool paused() const { return paused_; }

  // Per-frame work of the other engine layers. Returns an id for RemoveStageHook.
  int AddStageHook(Stage stage, std::function<void()> fn);
  void RemoveStageHook(int id);
  // Called after an object or component has been destroyed (caches drop it).
  int AddDestroyListener(std::function<void(Object&)> fn);

  // The memory collection notice: CollectMemory (unused resources dropped, memory
  // collected) tells every collection listener afterwards.
  int AddCollectionListener(std::function<void()> fn);
  void RemoveCollectionListener(int id);
  void CollectMemory();

  // Runs fn inside the per-hook exception guard; false when it threw.
  static bool Guard(const char* what, const std::function<void()>& fn);

  // ---- internals used by SceneObject, SceneBehaviour and SceneManager ----
  std::vector<std::unique_ptr<SceneObject>>& roots() { return roots_; }
  void RegisterBehaviour(SceneBehaviour& b);
  void UnregisterBehaviour(SceneBehaviour& b);
  void OnObjectDeactivated(SceneObject& o);
  void StopRoutinesOf(const SceneBehaviour* host);
  RoutineHandle StartRoutine(SceneBehaviour& host, Routine routine, const std::string& name);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutine(const SceneBehaviour* host, const std::string& name);
  void AddInvoke(SceneBehaviour& host, double delay, double rate, std::function<void()> fn, const std::string& name);
  void CancelInvokes(const SceneBehaviour* host, const std::string* name);
  bool IsInvoking(const SceneBehaviour* host, const std::string* name) const;
  void DestroyObjectNow(SceneObject& o);
  void DestroyComponentNow(Component& c);
  void ForEachActiveBehaviour(const std::function<void(SceneBehaviour&)>& fn);
  size_t activeBehaviourCount() const;
  size_t routineCount() const;

  struct TimeState;
  TimeState& time() { return *time_; }

 private:
  struct Impl;
  // Destroys every object and drops routines and timed calls.
  void TearDown();
  void StepClock();
  void DrainPosts();
  void RunPhysics();
  void RunStarts();
  // Calls `hook` of the started behaviours whose class overrides it, in switch-on order.
  void RunBehaviours(FrameHook which, void (SceneBehaviour::*hook)(), const char* what);
  void RunRoutines(bool endOfFrame);
  void RunInvokes();
  void RunStage(Stage s);
  void RunDeferredDestroys();
  // With `sweepLater`, a destroyed child stays in its parent's list (dead) and
  // the parent is added there, for one sweep of the list at the end of the pass.
  void DestroyObjectNow(SceneObject& o, std::vector<Ref<SceneObject>>* sweepLater);
  void CompactBehaviours();
  void ResumeRoutine(const std::shared_ptr<detail::RoutineState>& st);

  std::unique_ptr<IClock> clock_;
  std::unique_ptr<TimeState> time_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<SceneBehaviour*> behaviours_;
  size_t liveBehaviours_ = 0;
  int iterating_ = 0;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posts_;
  bool quitRequested_ = false;
  bool paused_ = false;
};

// Shorthands.
inline void Destroy(Object& o) { Engine::Get().Destroy(o); }
inline void DestroyImmediate(Object& o) { Engine::Get().DestroyImmediate(o); }
inline void Destroy(Object* o) {
  if (o) Engine::Get().Destroy(*o);
}
inline void DestroyImmediate(Object* o) {
  if (o) Engine::Get().DestroyImmediate(*o);
}
// Marks the object's root to survive scene loads.
void DontDestroyOnLoad(SceneObject& o);

}  // namespace engine
