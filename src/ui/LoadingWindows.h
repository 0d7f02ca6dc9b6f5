#pragma once
// The windows of waiting: the scene-loading window, the network-wait panel and
// the start-up resource-loading window.

#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

// "Kelmarks/UI/Common/UILoadingWindow": shown with an action that starts a
// scene load; goes back once "loading_end" has come and the new scene no
// longer waits for the network ("loading_wait_net_end").
class UILoadingWindow : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Common/UILoadingWindow";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void ToBack() override;
  void OnDestroyed() override;
  // Goes back when both the load and the network wait have ended.
  void OnLoadEnd();

  bool m_SceneLoadEnd = false;
  bool m_WaitNetEnd = false;
  engine::Ref<engine::SkeletonComponent> mskeleton;

 private:
  void OnIntMessage(const std::string& key, const int& value);
  void OnBoolMessage(const std::string& key, const bool& value);
  void OnFloatMessage(const std::string& key, const float& value);
};

// "Kelmarks/UI/Common/UINetLoaderPanel": in the top layer; shows its spinner
// one second (game time) after it is shown; a backdrop click never closes it.
class UINetLoaderPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Common/UINetLoaderPanel";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void Hide() override;
  void OnPointerClick(engine::PointerEventData&) override {}

  engine::Ref<engine::SceneObject> loading;

 private:
  engine::Routine ShowSpinnerLater();
};

// "Kelmarks/UI/Loading/UIResourceLoadWindow": a bar that moves at its own
// pace, waits at 90 percent until the start-up resources are in, then fills
// up and runs the action that continues the start-up.
class UIResourceLoadWindow : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Loading/UIResourceLoadWindow";
  static constexpr float m_cMaxProcessSpeed = 1.0f;

  // Keeps finish and shows the window.
  static void StartLoad(Action finish);

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnFrame() override;
  void OnDestroyed() override;

  engine::Ref<engine::Slider> m_Progress_;
  engine::Ref<engine::Text> m_Pre_Text;
  float m_ProcessSpeed_ = 0.3f;
  float m_Pre_Value = 0;
  bool m_CalledIsDone_ = false;
  inline static Action m_LoadEndEvent_;

  // Whether the start-up resource packages have loaded (the resource loader's flag).
  using LoadedProbe = std::function<bool()>;
  static void set_startResourcesLoaded(LoadedProbe probe) { s_StartLoaded = std::move(probe); }

 private:
  void OnProgress(const std::string& key, const float& value);
  static bool StartResourcesLoaded();
  inline static LoadedProbe s_StartLoaded;
};

}  // namespace Client
