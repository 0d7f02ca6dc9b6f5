#pragma once
// The view of a player: what the player actor hands each action to. The actor
// changes its logical cell and direction at once; the view animates the action
// and calls the callbacks it is given at fixed moments, the last of which ends
// the running statement. It lives with the views, below the roles, so that
// the views implement it without knowing the player actor.

#include <functional>

#include "engine/base/Math.h"
#include "puzzle/code/ErrorCode.h"

namespace engine {
class Transform;
}

namespace Client::Game::Role {

class IPlayer {
 public:
  // A callback without arguments; an empty one is "none".
  using Action = std::function<void()>;

  virtual ~IPlayer() = default;

  // Shows the player at rest as placed.
  virtual void Init(int direction, int status, int objectId) = 0;
  // The push speed of the view, sent to pushed objects with "push_object_speed".
  virtual float GetPushSpeed() = 0;
  // Animates a move to the target cell's world position and shows the outcome
  // for the code; leaveAction once the player has left its cell, then action.
  virtual void OnMoveAction(engine::Vec3 target, Code::ErrorCode code, Action leaveAction, Action action) = 0;
  // Turns by that many quarter turns (positive to the right), then action.
  virtual void OnTurnAction(int turnDirection, Action action) = 0;
  virtual void OnWaitAction(int wait, Action action) = 0;
  // On success onPush when the push begins; in every case action at the end.
  virtual void OnPushAction(Action onPush, Code::ErrorCode code, int direction, Action action) = 0;
  virtual void OnPressAction(Action onPress, Action onPressed, Action action) = 0;
  // On success onAttack at the blow; in every case action at the end.
  virtual void OnAttackAction(Action onAttack, Code::ErrorCode code, Action action) = 0;
  // Shows the failure, then action.
  virtual void OnError(Action action) = 0;
  // Moves along with the transform (a deck); null stops following.
  virtual void SetFllow(engine::Transform* trans) = 0;
  // Puts the view back at the start.
  virtual void Restore(engine::Vec3 position, int direction, int status) = 0;
  // Removes the view.
  virtual void Destroy() = 0;
};

}  // namespace Client::Game::Role
