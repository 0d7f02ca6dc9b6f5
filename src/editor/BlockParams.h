#pragma once
// The interfaces through which slots, pickers and drags read and write the
// parameters of a block: its category, its number, its condition, its operator,
// its acting player, and the slots it offers to a carried block.

#include <vector>

#include "editor/CmdType.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/code/IntMath.h"

#include <memory>

namespace Client::Game::Code {
class IExecutorActor;
}
namespace Client::Game::Role {
class Npc;
}

namespace Client {

class UIIntVal;
class UICondition;
class DropNumber;
class DropCondition;

class ISelectParam {
 public:
  virtual ~ISelectParam() = default;
  virtual CmdType cmdType() const = 0;
  virtual void set_cmdType(CmdType type) = 0;
};

// Holds one number view (a number slot, or a turn or face block for its icon).
class IParamNumber : public virtual ISelectParam {
 public:
  virtual UIIntVal* number() const = 0;
  virtual void set_number(UIIntVal* number) = 0;
};

class IParamCondition : public virtual ISelectParam {
 public:
  virtual UICondition* condition() const = 0;
  virtual void set_condition(UICondition* condition) = 0;
};

class IParamOperator : public virtual ISelectParam {
 public:
  virtual Game::Code::OperatorType operatorType() const = 0;
  virtual void set_operatorType(Game::Code::OperatorType type) = 0;
  virtual engine::RectTransform* GetOperatorButtonRect() = 0;
};

// A block with an acting player (the player picker reads and writes it).
class IParamPlayer {
 public:
  virtual ~IParamPlayer() = default;
  virtual int id() const = 0;
  virtual Game::Code::IExecutorActor* executePlayer() const = 0;
  virtual void set_executePlayer(Game::Code::IExecutorActor* player) = 0;
  virtual engine::RectTransform* GetPlayerButtonRect() = 0;
};

// A block that asks about a non-player character (the object picker reads and writes it).
class IParamNpc : public virtual ISelectParam {
 public:
  virtual std::shared_ptr<Game::Role::Npc> targetNpc() const = 0;
  virtual void set_targetNpc(const std::shared_ptr<Game::Role::Npc>& npc) = 0;
  virtual engine::RectTransform* GetNpcButtonRect() = 0;
};

// A block with a relative direction, 1 to 4 (the direction picker reads and writes it).
class IParamDirect : public virtual ISelectParam {
 public:
  virtual int direct() const = 0;
  virtual void set_direct(int direct) = 0;
  virtual engine::RectTransform* GetDirectButtonRect() = 0;
};

// The slots of one kind that a block offers to a carried block.
template <class T>
class IDropComponet {
 public:
  virtual ~IDropComponet() = default;
  virtual std::vector<T*> GetDropComponets() = 0;
};
using IDropNumber = IDropComponet<DropNumber>;
using IDropCondition = IDropComponet<DropCondition>;

}  // namespace Client
