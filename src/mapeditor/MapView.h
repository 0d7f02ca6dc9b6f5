#pragma once
// The part of the screen where the edited map is seen: the scene object
// "Canvas/MapView", the area that the element palette, the main bar and the
// embedded coding window leave free. The map is put at its lower left when it
// is built, and new elements are placed on the map's cells inside it.

#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace Client::MapEditor::MapView {

inline constexpr const char* kPath = "Canvas/MapView";

struct Cell {
  int x = 0;
  int y = 0;
};

// The view's rectangle in the container's local space (one unit a cell), as
// the main camera sees it now; none without the view or the camera.
std::optional<engine::Rect> InContainer(const engine::Transform& container);

// Moves the container so that its origin, the lower-left corner of the map's
// first cell, is at the lower-left corner of the view.
void PlaceContainer(engine::Transform& container);

// The cell of a new element of width by height cells on a map of mapWidth by
// mapHeight: the element is centred on the part of the map that the view
// shows (the map's centre without a view) and lies inside the map when it fits.
Cell NewElementCell(const engine::Transform* container, int mapWidth, int mapHeight, int width, int height);

}  // namespace Client::MapEditor::MapView
