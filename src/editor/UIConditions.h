#pragma once
// The condition blocks: logical and, or (two operand slots under "left" and
// "right"), not (one slot), and the direction test (is a given object in a
// given direction of a given player). They sit in the condition slots of if,
// if-else, repeat until, wait until and of each other. A lock reaches a whole
// condition tree: each operand follows the block that holds it.

#include <memory>

#include "editor/BlockParams.h"
#include "editor/UICondition.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/code/Condition.h"
#include "puzzle/code/Executor.h"

namespace Client::Game::Role {
class Npc;
}

namespace Client {

class DragItemButton;
class DropCondition;

// What the blocks with operand slots share: the slots bound to the block's
// width, locking and loading of the operands.
class UIConditionOperands : public UICondition, public IDropCondition {
 public:
  // Nothing while locked, else the slots in order.
  std::vector<DropCondition*> GetDropComponets() override;
  // Each operand's locked follows the block's.
  void OnLocked(bool isLock) override;
  void OnCaleWidth() override;
  void OnDestroyed() override;

 protected:
  // Finds, initialises and binds the slot: the first below the named child, or below the block.
  engine::Ref<DropCondition> AwakeSlot(const char* childName);
  // The operand view stored under key into the slot.
  void LoadOperand(const JsonNode& json, const char* key, DropCondition* slot);
  // The slot's condition saved (none for an empty slot).
  static Game::Code::ConditionPtr SaveOperand(DropCondition* slot);
  virtual std::vector<DropCondition*> Slots() const = 0;
};

// And and or: left and right operands.
template <class TModel>
class UIConditionPair : public UIConditionOperands {
 public:
  std::shared_ptr<TModel> condition() const { return ModelAs<TModel>(); }
  DropCondition* leftDropCondition() const { return m_LeftDropCondition.get(); }
  DropCondition* rightDropCondition() const { return m_RightDropCondition.get(); }
  void set_leftDropCondition(DropCondition* slot);
  void set_rightDropCondition(DropCondition* slot);

  void OnAwake() override;
  // "left", "right", then "locked".
  void DeserializeParam(const JsonNode& json) override;
  void Save() override;

 protected:
  std::vector<DropCondition*> Slots() const override { return {leftDropCondition(), rightDropCondition()}; }

  engine::Ref<DropCondition> m_LeftDropCondition;
  engine::Ref<DropCondition> m_RightDropCondition;
};

class UIConditionAnd : public UIConditionPair<Game::Code::ConditionAnd> {};
class UIConditionOr : public UIConditionPair<Game::Code::ConditionOr> {};

class UIConditionNot : public UIConditionOperands {
 public:
  std::shared_ptr<Game::Code::ConditionNot> condition() const { return ModelAs<Game::Code::ConditionNot>(); }
  DropCondition* dropCondition() const { return m_DropCondition.get(); }
  void set_dropCondition(DropCondition* slot);

  void OnAwake() override;
  // "condition", then "locked".
  void DeserializeParam(const JsonNode& json) override;
  void Save() override;

 protected:
  std::vector<DropCondition*> Slots() const override { return {dropCondition()}; }

 private:
  engine::Ref<DropCondition> m_DropCondition;
};

// Is the object (a non-player character's actor id) in the direction of the
// player? Player and object show their head pictures, the direction its text;
// each opens its picker when tapped.
class UIConditionEqualDirect : public UICondition, public IParamPlayer, public IParamNpc, public IParamDirect {
 public:
  static constexpr const char* kPlayerButtonPath = "Image/ParamPlayerBtn";
  static constexpr const char* kNpcButtonPath = "Image2/ParamBtn";
  static constexpr const char* kDirectName = "direct";
  static constexpr const char* kSelectPlayerWindow = "Kelmarks/UI/Game/UISelectPlayerWindow";
  static constexpr const char* kSelectNpcWindow = "Kelmarks/UI/Game/UISelectNpcWindow";
  static constexpr const char* kSelectDirectWindow = "Kelmarks/UI/Game/UISelectDirectWindow";

  std::shared_ptr<Game::Code::ConditionEqualDirect> condition() const { return ModelAs<Game::Code::ConditionEqualDirect>(); }

  int id() const override { return UIExpression::id(); }
  CmdType cmdType() const override { return UIExpression::cmdType(); }
  void set_cmdType(CmdType type) override { UIExpression::set_cmdType(type); }
  Game::Code::IExecutorActor* executePlayer() const override { return m_ExecutePlayer.get(); }
  // The model asks this player; the icon shows its head picture.
  void set_executePlayer(Game::Code::IExecutorActor* player) override;
  engine::RectTransform* GetPlayerButtonRect() override;
  std::shared_ptr<Game::Role::Npc> targetNpc() const override { return m_TargetNpc.lock(); }
  // The model asks about the character's actor id; the icon shows its head picture.
  void set_targetNpc(const std::shared_ptr<Game::Role::Npc>& npc) override;
  engine::RectTransform* GetNpcButtonRect() override;
  int direct() const override;
  // The model's direction and its text.
  void set_direct(int direct) override;
  engine::RectTransform* GetDirectButtonRect() override;
  engine::Image* playerIcon() const { return m_PlayerIcon.get(); }
  engine::Image* npcIcon() const { return m_NpcIcon.get(); }
  engine::Text* directText() const { return m_DirectText.get(); }

  // The buttons, then the primary player, the map's first character and direction 1.
  void OnAwake() override;
  // "player", "number" (the object), "direct" (1 when absent), then "locked".
  void DeserializeParam(const JsonNode& json) override;
  void OnDestroyed() override;

 private:
  void OnPlayerClick();
  void OnNpcClick();
  void OnDirectClick();

  engine::Ref<DragItemButton> m_ButtonPlayer;
  engine::Ref<engine::Image> m_PlayerIcon;
  engine::Ref<DragItemButton> m_ButtonNpc;
  engine::Ref<engine::Image> m_NpcIcon;
  engine::Ref<engine::Text> m_DirectText;
  Game::Code::ExecutorRef<Game::Code::IExecutorActor> m_ExecutePlayer;
  std::weak_ptr<Game::Role::Npc> m_TargetNpc;
};

}  // namespace Client
