#pragma once
// The actor the child's program drives. For each action it checks the grid,
// changes its logical cell and direction at once, answers the statement with a
// result code, and hands the animation to its view (IPlayer) with callbacks
// that send grid messages to the cells concerned and end the statement. Grid
// checks made by other actors while the view still animates see the new place.
//
// Variants differ only in which cells block a move (OnMoveCheckObstacle):
// PlayerBooker counts targets and stops at obstacles, PlayerMushroom stops at
// obstacles, PlayerBrid flies over everything.

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/code/Executor.h"
#include "puzzle/role/Actor.h"
#include "puzzle/vision/IPlayer.h"

namespace Client::Game::Code {
class Expression;
}

namespace Client::Game::Role {

class Npc;

class Player : public Actor,
               public Code::IExecutorMove,
               public Code::IExecutorTurn,
               public Code::IExecutorFace,
               public Code::IExecutorWait,
               public Code::IExecutorWaitUntil,
               public Code::IExecutorPush,
               public Code::IExecutorPress,
               public Code::IExecutorAttack,
               public Code::IEqualDirect {
 public:
  using ErrorCode = Code::ErrorCode;

  // Faces Up until the map record gives a facing.
  Player();
  ~Player() override = default;

  // The view; null when there is none or it has been destroyed.
  IPlayer* iPlayer() const;
  void set_iPlayer(IPlayer* view);
  // Called by the map loader before Init: the view becomes the IPlayer
  // component of the player's scene object.
  virtual void AttachView(engine::SceneObject* sceneObject);
  engine::SceneObject* viewObject() const { return m_SceneObject.get(); }
  // The statement this player is running (none once it is gone).
  Code::Expression* curExpression() const;
  // The NPC (a deck) the player rides, or none.
  std::shared_ptr<Npc> fllowNpc() const { return m_FllowNpc.lock(); }
  bool sendMsgState() const { return m_SendMsgState; }

  // ---- Actor
  void Init() override;
  void OnReceiveMessage(const std::string& key, const std::any& message) override;
  bool IsArrive() override;
  void Restore() override;
  void Destroy() override;

  // ---- actions and questions of the program model
  ErrorCode OnExecuteMove(int stepCount) override;
  int GetDefineId() override;
  void OnPrepare(Code::Expression* expression) override;
  ErrorCode OnExecutePush() override;
  ErrorCode OnExecuteTurn(int turnDirection) override;
  ErrorCode OnExecuteWait(int waitTime) override;
  ErrorCode OnExecuteAttack() override;
  ErrorCode OnExecuteFace(int direction) override;
  ErrorCode OnExecutePress() override;
  ErrorCode OnExecuteWaitUntil(bool conditionTrue, bool canFinished) override;
  bool EqualDirect(int leftTarget, int direction, bool& canFinished) override;
  // The answer for one cell with flags t on a move's path (the cell is
  // moveCheckCell() while a move asks).
  virtual ErrorCode OnMoveCheckObstacle(ObstaclesType t);

  // Ends the current statement: Finished when its code is Finish, else Break.
  // A statement that is no longer executing (ended, or restored for a retry)
  // is left alone.
  void BehaviorFinish();
  // The current statement takes Error with that code (when still executing).
  void BehaviorError(ErrorCode error);
  void SetFllow(const std::shared_ptr<Npc>& npc);
  // The point's x and y (and the record's layer) become the current cell.
  void SetMoveData(const MapPointData& point);
  void MoveTo(const MapRectData& point, ErrorCode code);
  // The view's error display, ending the statement.
  void OnError();

  // Player, Moster, Push, Drop, BeTrigger or Normal.
  static bool IsCantMoveObstacle(ObstaclesType t);

 protected:
  // A callback that runs fn only while this player exists.
  std::function<void()> Guarded(std::function<void()> fn);
  // The world position of the current cell.
  engine::Vec3 CurrentWorldPosition() const;
  int StartDirect() const;
  // The cell a move is asking OnMoveCheckObstacle about; null outside a move.
  const MapPointData* moveCheckCell() const { return m_MoveCheckCell ? &*m_MoveCheckCell : nullptr; }

  std::weak_ptr<Code::Expression> m_CurExpression;
  IPlayer* m_IPlayer = nullptr;
  engine::Ref<engine::Object> m_IPlayerLife;  // the view's component, for its liveness
  bool m_ViewTracked = false;                 // the view is an engine object
  std::weak_ptr<Npc> m_FllowNpc;
  bool m_SendMsgState = false;
  engine::Ref<engine::SceneObject> m_SceneObject;
  std::optional<MapPointData> m_MoveCheckCell;
};

// The text of obstacle flags for log lines: the flag's name, names joined by
// ", " for several, "None" for none.
std::string ObstaclesName(ObstaclesType t);

// Registers the player classes by their full names ("Client.Game.Role.Player",
// "...PlayerBooker", "...PlayerMushroom", "...PlayerBrid").
void RegisterPlayerTypes();

}  // namespace Client::Game::Role
