#pragma once
// Facings on the grid, clockwise. Up is +1 in y, Right +1 in x, Down -1 in y,
// Left -1 in x.

namespace Client::Game::Map {

enum class DirectionType : int { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

}  // namespace Client::Game::Map
