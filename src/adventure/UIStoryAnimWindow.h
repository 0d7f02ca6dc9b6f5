#pragma once
// Story animations that frame a level: a start story before its game and an
// end story after it is won ("storyanim.xml"). This build plays no story yet:
// the continuation runs at once. FitCamera fits an orthographic camera to the
// stories' 19.2 x 10.8 design area.

#include <functional>

#include "engine/render/Camera.h"
#include "ui/WWindow.h"

namespace Client {

enum class StoryAnimType { start = 1, end = 2 };

class UIStoryAnimWindow : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Game/UIStoryAnimWindow";

  // Plays the story of the level being played and that type, then `finish`;
  // `finish` at once when there is none.
  static void StartStoryAnim(StoryAnimType type, Action finish);
  // Whether the level being played has a story of that type.
  static bool HasStory(StoryAnimType type);
  // Wider than 16:9: size H x 9.6 / W, else 5.4; then at (0, (5.4 - size) / 2, z).
  static void FitCamera(engine::Camera* cam);
};

}  // namespace Client
