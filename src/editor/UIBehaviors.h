#pragma once
// The action blocks: attack, push, press (no parameter), move and wait (a
// number slot), turn and face (a direction icon) and wait until (a condition
// slot). Each owns one action of the program model and, at Save, writes its
// parameter view's value into it.

#include "editor/UICodeBehavior.h"
#include "puzzle/code/Behavior.h"

namespace Client {

class DropNumber;
class DropCondition;
class UIIntVal;

// An action without a parameter.
template <class TModel>
class UIBehaviorPlain : public UICodeBehavior {
 public:
  std::shared_ptr<TModel> codeState() const { return ModelAs<TModel>(); }
  void OnAwake() override {
    set_codeState(std::make_shared<TModel>());
    UICodeBehavior::OnAwake();
  }
};

class UIBehaviorAttack : public UIBehaviorPlain<Game::Code::BehaviorAttack> {};
class UIBehaviorPush : public UIBehaviorPlain<Game::Code::BehaviorPush> {};
class UIBehaviorPress : public UIBehaviorPlain<Game::Code::BehaviorPress> {};

// An action with a number slot (its default value 1).
class UIBehaviorNumber : public UICodeBehavior, public IDropNumber {
 public:
  DropNumber* dropNumber() const { return m_DropNumber.get(); }
  // Nothing while locked, else the number slot.
  std::vector<DropNumber*> GetDropComponets() override;
  void OnAwake() override;
  void DeserializeParam(const JsonNode& json) override;
  void OnLocked(bool isLock) override;
  void Save() override;
  void OnCaleWidth() override;

 protected:
  virtual std::shared_ptr<Game::Code::NumberBehavior> MakeModel() const = 0;

  engine::Ref<DropNumber> m_DropNumber;
};

class UIBehaviorMove : public UIBehaviorNumber {
 public:
  std::shared_ptr<Game::Code::BehaviorMove> codeState() const { return ModelAs<Game::Code::BehaviorMove>(); }

 protected:
  std::shared_ptr<Game::Code::NumberBehavior> MakeModel() const override { return std::make_shared<Game::Code::BehaviorMove>(); }
};

class UIBehaviorWait : public UIBehaviorNumber {
 public:
  std::shared_ptr<Game::Code::BehaviorWait> codeState() const { return ModelAs<Game::Code::BehaviorWait>(); }

 protected:
  std::shared_ptr<Game::Code::NumberBehavior> MakeModel() const override { return std::make_shared<Game::Code::BehaviorWait>(); }
};

// An action with a direction icon that the icon picker edits.
class UIBehaviorDirection : public UICodeBehavior, public IParamNumber {
 public:
  std::shared_ptr<Game::Code::BehaviorTurn> codeState() const { return ModelAs<Game::Code::BehaviorTurn>(); }
  UIIntVal* number() const override;
  void set_number(UIIntVal* number) override;
  CmdType cmdType() const override { return UICodeBehavior::cmdType(); }
  void set_cmdType(CmdType type) override { UICodeBehavior::set_cmdType(type); }

  void OnAwake() override;
  // Only a constant value applies to the icon.
  void DeserializeParam(const JsonNode& json) override;
  void Save() override;

 protected:
  virtual std::shared_ptr<Game::Code::BehaviorTurn> MakeModel() const = 0;
  virtual int DefaultValue() const = 0;

  engine::Ref<UIIntVal> m_Number;
};

class UIBehaviorTurn : public UIBehaviorDirection {
 protected:
  std::shared_ptr<Game::Code::BehaviorTurn> MakeModel() const override { return std::make_shared<Game::Code::BehaviorTurn>(); }
  int DefaultValue() const override { return -1; }
};

class UIBehaviorFace : public UIBehaviorDirection {
 protected:
  std::shared_ptr<Game::Code::BehaviorTurn> MakeModel() const override { return std::make_shared<Game::Code::BehaviorFace>(); }
  int DefaultValue() const override { return 1; }
};

class UIBehaviorWaitUntil : public UICodeBehavior, public IDropCondition {
 public:
  std::shared_ptr<Game::Code::BehaviorWaitUntil> codeState() const { return ModelAs<Game::Code::BehaviorWaitUntil>(); }
  DropCondition* dropCondition() const { return m_DropCondition.get(); }
  std::vector<DropCondition*> GetDropComponets() override;
  void OnAwake() override;
  void DeserializeParam(const JsonNode& json) override;
  void OnLocked(bool isLock) override;
  void Save() override;
  void OnCaleWidth() override;

 private:
  engine::Ref<DropCondition> m_DropCondition;
};

}  // namespace Client
