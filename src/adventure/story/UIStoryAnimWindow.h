#pragma once
// Story animations that frame a level: a start story before its game and an
// end story after it is won ("storyanim.xml"). A story is a chain of views,
// each made from an animation template with its own sound and shown for its
// duration, drawn by the map camera with only layer 9 in view. The skip
// control (shown to children who have already starred the section's first
// level, or its last one for an end story) ends it at once. At the end the
// camera is given back and the continuation runs once.
//
// FitCamera fits an orthographic camera to the stories' 19.2 x 10.8 design area.

#include <functional>
#include <memory>

#include "config/StoryAnimConfig.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "ui/WWindow.h"

namespace Client {

enum class StoryAnimType { start = 1, end = 2 };

class UIStoryAnimWindow : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Game/UIStoryAnimWindow";
  // Only layer 9 is drawn during a story.
  static constexpr int32_t kStoryCullingMask = 1 << 9;

  // Plays the story of the level being played and that type, then `finish`;
  // `finish` at once when there is none.
  static void StartStoryAnim(StoryAnimType type, Action finish);
  // Whether the level being played has a story of that type.
  static bool HasStory(StoryAnimType type);
  // Wider than 16:9: size H x 9.6 / W, else 5.4; then at (0, (5.4 - size) / 2, z).
  static void FitCamera(engine::Camera* cam);

  using WWindow::Show;
  void Show() override;
  void ShowAnimation(const StoryAnimData& data);
  void LoadSkeletonView(const StoryAnimData& data);
  void InitCamera(engine::Camera* cam);
  void ResetCamera(engine::Camera* cam);
  // Ends the story: sounds stopped, view gone, camera given back, continuation run.
  void FinishAni();

  engine::Ref<engine::SceneObject> skipBtn;
  engine::SceneObject* skeletonView() const { return m_skeletonView.get(); }
  engine::Camera* mainCamera() const { return m_MainCamera.get(); }

 private:
  engine::Routine DelayLoadNextSkeletonView(float duration, const StoryAnimData* next);
  void DestroyView();

  engine::Ref<engine::SceneObject> m_skeletonView;
  engine::Ref<engine::Camera> m_MainCamera;
  bool m_CameraTaken = false;
  float m_OldSize = 0;
  engine::Vec3 m_OldPosition{0, 0, 0};
  int32_t m_CullingMask = -1;
  inline static Action m_Finish;
};

}  // namespace Client
