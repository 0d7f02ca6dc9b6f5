/*
 * Finds the part of the edited map that the main camera shows in the view, and uses it to position
 * the map and pick cells for new elements. The view's screen corners are projected onto the
 * container's plane and then, where cells are needed, turned into its local space. Nothing is
 * cached, so each call follows the current camera and container.
 */
#include "mapeditor/MapView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"

namespace Client::MapEditor::MapView {

namespace {

struct Screen {
  engine::Camera* camera = nullptr;
  engine::Rect rect;
};

std::optional<Screen> ViewOnScreen() {
  engine::SceneObject* view = engine::SceneObject::Find(kPath);
  auto* rect = view ? dynamic_cast<engine::RectTransform*>(&view->transform()) : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!rect || !camera) return std::nullopt;
  return Screen{camera, engine::RectUtil::ScreenRectOf(*rect)};
}

// The world point seen at a screen point on the container's plane.
engine::Vec3 OnPlane(const engine::Camera& camera, const engine::Transform& container, engine::Vec2 screen) {
  // ScreenToWorldPoint takes the distance from the camera as its third value: a plane at z 0 and a
  // camera at z -10 give depth 10.
  const float depth = container.position().z - camera.transform().position().z;
  return camera.ScreenToWorldPoint({screen.x, screen.y, depth});
}

// The first cell of a run of `size` cells centred on `centre`, kept inside 0..side when it fits.
int Place(float centre, int size, int side) {
  // Adding 0.5 before the floor rounds to the nearest cell: centre 5 and size 3 give 4. With side
  // 10, centre 9.5 gives 8, cut to 7; size 12 has the limit -2, raised to 0.
  const int first = static_cast<int>(std::floor(centre - static_cast<float>(size) * 0.5f + 0.5f));
  return std::max(0, std::min(first, side - size));
}

}  // namespace

std::optional<engine::Rect> InContainer(const engine::Transform& container) {
  std::optional<Screen> screen = ViewOnScreen();
  if (!screen) return std::nullopt;
  const engine::Vec3 a = container.InverseTransformPoint(OnPlane(*screen->camera, container, screen->rect.min()));
  const engine::Vec3 b = container.InverseTransformPoint(OnPlane(*screen->camera, container, screen->rect.max()));
  // A mirrored container swaps the corners, so min and abs keep the size from going negative.
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void PlaceContainer(engine::Transform& container) {
  std::optional<Screen> screen = ViewOnScreen();
  if (!screen) return;
  const engine::Vec3 corner = OnPlane(*screen->camera, container, screen->rect.min());
  container.set_position({corner.x, corner.y, container.position().z});
}

Cell NewElementCell(const engine::Transform* container, int mapWidth, int mapHeight, int width, int height) {
  engine::Vec2 centre(static_cast<float>(mapWidth) * 0.5f, static_cast<float>(mapHeight) * 0.5f);
  if (std::optional<engine::Rect> view = container ? InContainer(*container) : std::nullopt) {
    // The part of the map inside the view; the map's centre when none of it is.
    const float x0 = std::max(view->xMin(), 0.0f), x1 = std::min(view->xMax(), static_cast<float>(mapWidth));
    const float y0 = std::max(view->yMin(), 0.0f), y1 = std::min(view->yMax(), static_cast<float>(mapHeight));
    // On a map 20 wide, a view from -4 to 6 is cut to 0..6, centre 3; one from 22 to 30 leaves 22
    // and 20, fails the test and keeps 10.
    if (x0 < x1 && y0 < y1) centre = engine::Vec2((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
  }
  return Cell{Place(centre.x, width, mapWidth), Place(centre.y, height, mapHeight)};
}

}  // namespace Client::MapEditor::MapView
