/*
 * Looks up whether the current level has a story of a given type, logs one that is passed over,
 * and runs the continuation either way. FitCamera separately sizes and places an orthographic
 * camera from the screen's width and height.
 */
#include "adventure/UIStoryAnimWindow.h"

#include <string>

#include "config/LogManager.h"
#include "config/StoryAnimConfig.h"
#include "engine/device/Screen.h"
#include "puzzle/map/MapMgr.h"

namespace Client {

bool UIStoryAnimWindow::HasStory(StoryAnimType type) {
  const auto& map = Game::Map::MapMgr::Singleton();
  return StoryAnimConfig::Singleton().GetDataBySectionAndLevel(map.section(), map.level(), static_cast<int>(type)) !=
         nullptr;
}

void UIStoryAnimWindow::StartStoryAnim(StoryAnimType type, Action finish) {
  if (HasStory(type)) {
    const auto& map = Game::Map::MapMgr::Singleton();
    LogManager::Log("UIStoryAnimWindow: the story of level " + std::to_string(map.section()) + "-" +
                    std::to_string(map.level()) + " (type " + std::to_string(static_cast<int>(type)) +
                    ") is passed over");
  }
  if (finish) finish();
}

void UIStoryAnimWindow::FitCamera(engine::Camera* cam) {
  if (!cam) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // On wide screens the half width stays 9.6: 2400 x 1080 gives size 1080 x 9.6 / 2400 = 4.32 and
  // a y of 0.54. Testing the height first avoids a division by zero.
  const float size = (h > 0 && w / h > 1.7777778f) ? h * 9.6f / w : 5.4f;
  cam->set_orthographicSize(size);
  engine::Transform& t = cam->transform();
  const engine::Vec3 p = t.position();
  t.set_position(engine::Vec3(0, (5.4f - size) * 0.5f, p.z));
}

}  // namespace Client
