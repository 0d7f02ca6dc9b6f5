#pragma once
// The variable statements (declare with a start value, change by an
// operator) and the function call. The variable statements show their
// variable's name in "var" and hold their value in a number slot; the change
// statement also shows its operator in "operator", whose tap opens the
// operator picker. A call runs the function of the panel it was made for.

#include <memory>

#include "editor/BlockParams.h"
#include "editor/UICodeState.h"
#include "engine/ui/Text.h"
#include "puzzle/code/SentenceFunc.h"
#include "puzzle/code/SentenceVar.h"

namespace Client {

class DragItemButton;
class DropNumber;

// What declare and change share: the number slot and the variable.
class UISentenceVariable : public UICodeState, public IDropNumber {
 public:
  static constexpr const char* kVariableTextName = "var";

  DropNumber* dropNumber() const { return m_DropNumber.get(); }
  const std::shared_ptr<Game::Code::IntValVariable>& variable() const { return m_Variable; }
  // Stores the variable; a variable shows its name in the name text.
  void set_variable(std::shared_ptr<Game::Code::IntValVariable> variable);
  engine::Text* variableText();

  std::vector<DropNumber*> GetDropComponets() override;
  // The number slot (default 1), then the template size.
  void OnAwake() override;
  // "number", then "variate" (kept when it is a variable), then "locked".
  void DeserializeParam(const JsonNode& json) override;
  void OnLocked(bool isLock) override;
  // The variable and the slot's value into the model.
  void Save() override;
  void OnCaleWidth() override;

 protected:
  // What a subclass reads after the variable and before "locked".
  virtual void DeserializeOwnParams(const JsonNode&) {}
  virtual void SetModelVariable(std::shared_ptr<Game::Code::IntValVariable> variable) = 0;
  virtual void SetModelNumber(std::shared_ptr<Game::Code::IntVal> number) = 0;

  engine::Ref<DropNumber> m_DropNumber;
  std::shared_ptr<Game::Code::IntValVariable> m_Variable;
  engine::Ref<engine::Text> m_VariableText;
  bool m_VariableTextLooked = false;
};

class UISentenceInitVar : public UISentenceVariable {
 public:
  std::shared_ptr<Game::Code::SentenceInitVar> codeState() const { return ModelAs<Game::Code::SentenceInitVar>(); }
  void OnAwake() override;

 protected:
  void SetModelVariable(std::shared_ptr<Game::Code::IntValVariable> variable) override;
  void SetModelNumber(std::shared_ptr<Game::Code::IntVal> number) override;
};

class UISentenceChgVar : public UISentenceVariable, public IParamOperator {
 public:
  static constexpr const char* kOperatorName = "operator";
  static constexpr const char* kSelectOperatorWindow = "Kelmarks/UI/Game/UISelectOperatorWindow";

  std::shared_ptr<Game::Code::SentenceChgVar> codeState() const { return ModelAs<Game::Code::SentenceChgVar>(); }
  engine::RectTransform* GetOperatorButtonRect() override;
  Game::Code::OperatorType operatorType() const override;
  // Writes the model's operator and shows its text.
  void set_operatorType(Game::Code::OperatorType type) override;
  CmdType cmdType() const override { return UISentenceVariable::cmdType(); }
  void set_cmdType(CmdType type) override { UISentenceVariable::set_cmdType(type); }
  engine::Text* operatorText() const { return m_OperatorText.get(); }

  // The model, the number slot, the operator button and ADD.
  void OnAwake() override;
 protected:
  // The operator (ADD when absent).
  void DeserializeOwnParams(const JsonNode& json) override;
  void SetModelVariable(std::shared_ptr<Game::Code::IntValVariable> variable) override;
  void SetModelNumber(std::shared_ptr<Game::Code::IntVal> number) override;

 private:
  void OnOperatorClick();

  engine::Ref<engine::Text> m_OperatorText;
};

// A call of the function of the panel the block was made for.
class UISentenceFunc : public UICodeState {
 public:
  static constexpr const char* kFuncNameName = "funName";

  std::shared_ptr<Game::Code::SentenceFunc> codeState() const { return ModelAs<Game::Code::SentenceFunc>(); }
  std::shared_ptr<Game::Code::IntValVariable> param1() const;
  void set_param1(std::shared_ptr<Game::Code::IntValVariable> p);
  std::shared_ptr<Game::Code::IntValVariable> param2() const;
  void set_param2(std::shared_ptr<Game::Code::IntValVariable> p);
  engine::Text* funcNameText() const { return m_FuncNameText.get(); }

  void OnAwake() override;
  // Binds the call to its panel's function and shows the function's name.
  void OnStart() override;
  // A call saved before its first frame (a block in a hidden panel) is bound first.
  void Save() override;

 private:
  void Bind();

  engine::Ref<engine::Text> m_FuncNameText;
};

}  // namespace Client
