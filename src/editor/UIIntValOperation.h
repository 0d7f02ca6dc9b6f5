#pragma once
// An arithmetic value: a left and a right number slot and an operator. Its
// operands are views in its slots; Save writes their values into its model.

#include "editor/UIIntVal.h"

namespace Client {

class DropNumber;

class UIIntValOperation : public UIIntVal, public IParamOperator, public IDropNumber {
 public:
  static constexpr const char* kSelectOperatorWindow = "Kelmarks/UI/Game/UISelectOperatorWindow";

  std::shared_ptr<Game::Code::IntVal> val() const override { return ModelAs<Game::Code::IntValOperation>(); }
  void set_val(std::shared_ptr<Game::Code::IntVal> value) override { UIIntVal::set_val(std::move(value)); }
  bool Takes(const Game::Code::IntVal& value) const override {
    return dynamic_cast<const Game::Code::IntValOperation*>(&value) != nullptr;
  }

  CmdType cmdType() const override { return UIExpression::cmdType(); }
  void set_cmdType(CmdType type) override { UIExpression::set_cmdType(type); }
  Game::Code::OperatorType operatorType() const override;
  // Writes the model's operator and shows its text.
  void set_operatorType(Game::Code::OperatorType type) override;
  engine::RectTransform* GetOperatorButtonRect() override;
  // Nothing while locked; else the left and the right slot.
  std::vector<DropNumber*> GetDropComponets() override;
  DropNumber* leftDropNumber() const { return m_LeftDropNumber.get(); }
  DropNumber* rightDropNumber() const { return m_RightDropNumber.get(); }

  void OnAwake() override;
  void OnLocked(bool isLock) override;
  void Save() override;
  void OnCaleWidth() override;
  // "left", "right", "operator", then "locked".
  void DeserializeParam(const JsonNode& json) override;

 private:
  void OnOperatorClick();

  engine::Ref<DropNumber> m_LeftDropNumber;
  engine::Ref<DropNumber> m_RightDropNumber;
  engine::Ref<engine::Text> m_OperatorText;
};

}  // namespace Client
