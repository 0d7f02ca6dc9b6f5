#pragma once
// Drives one scene switch from the loading window to its end: blocks input,
// shows "Kelmarks/UI/Common/UILoadingWindow" with an action that cleans the old
// scene's windows and loads the platform scene, starts the preloads, and shows
// a progress value ("loading_progress") that creeps while the scene loads and
// runs to 1 once it is ready; then runs the end action, releases the input
// block and posts "loading_end". Its object survives scene loads.

#include <cstdint>
#include <functional>

#include "core/SingletonComponent.h"

namespace Client {

class LoaderManager : public SingletonComponent<LoaderManager> {
 public:
  using Action = std::function<void()>;
  static constexpr float m_cMaxProcessSpeed = 10.0f;
  static constexpr const char* kLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";

  // Starts a load (Scene.LoadScene only).
  void BeginLoad(Action loadendAction);
  void Tick(int64_t deltaTimeInMillisecond);
  void StartLoadUI();
  void StartLoadObject();
  void InitValue();
  void OnLoadingEnd();
  void OperationIsDone();
  // From BeginLoad until the load has ended or was given up.
  bool IsLoading() const { return m_HoldsInput_; }

  // The frame pass while switched on: Tick with the frame time in milliseconds.
  void OnFrame() override;
  void OnDestroyed() override;

  int64_t m_Time_ = 0;
  float m_ProcessSpeed_ = 0.3f;
  float m_Pre_Value = 0;
  bool m_CalledIsDone_ = false;
  bool m_LoadingStart = false;
  bool m_LoadingEnd_ = false;
  bool m_PreloadObj_ = false;
  bool m_PreloadUI_ = false;
  Action m_LoadEndEvent_;

 private:
  // A switch that failed after input was blocked: input back on, the loading
  // window down, the loader switched off.
  void AbortLoad();
  void ReleaseInput();
  bool m_HoldsInput_ = false;
};

}  // namespace Client
