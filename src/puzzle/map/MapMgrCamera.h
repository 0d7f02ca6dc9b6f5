#pragma once
// The map manager's part in starting a level: its camera controller, the look
// at the goal before play, the start signal, and which view the camera follows.
// They act on the level MapMgr holds.

#include <functional>

#include "engine/scene/Transform.h"

namespace Client::Game::Code {
class IExecutorActor;
}
namespace Client::Game::Role {
class Player;
}

namespace Client::Game::Map {

class CodingCameraControl;

class MapMgrCamera {
 public:
  using Action = std::function<void()>;

  // The controller on the main camera, found on first use and kept; null
  // without a main camera or a controller on it.
  static CodingCameraControl* mapCameraControl();
  // Forgets the controller (the map's unload).
  static void ClearCameraControl();

  // Posts "coding_start_game" with 0, then opens the tutorial guide for the level.
  static void OnStartGame();
  // Moves the camera to the target nearest the map's origin, then `finish`.
  static void MoveCamera(Action finish);
  // The camera follows the player's view (nothing without a player or a controller).
  static void SetCameraCurPlayer(const Role::Player* player);
  // The same for the acting player a command parameter holds (nothing when it holds another actor).
  static void SetCameraCurPlayer(const Code::IExecutorActor* paramPlayer);
  // The transform the controller follows (nothing without a controller).
  static void SetCameraFollow(engine::Transform* trans);
};

}  // namespace Client::Game::Map
