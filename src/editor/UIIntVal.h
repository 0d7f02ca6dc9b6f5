#pragma once
// The value views: a constant number, a direction icon, and a variable. Each
// holds its own value object, except a variable's, which every view and
// statement of that variable shares. A tap on a value whose own object carries
// a button opens the count picker with the holder (the slot or the block).

#include "editor/BlockParams.h"
#include "editor/UIExpression.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/code/IntVal.h"

namespace Client {

class DragItemButton;

class UIVariable : public UIExpression {};

class UIIntVal : public UIVariable {
 public:
  static constexpr const char* kSelectCountWindow = "Kelmarks/UI/Game/UISelectCountWindow";

  // The model object as a number; a model object of another class is an error.
  virtual std::shared_ptr<Game::Code::IntVal> val() const { return ModelAs<Game::Code::IntVal>(); }
  // Stores the value object and shows its text (digits, or a variable's name).
  virtual void set_val(std::shared_ptr<Game::Code::IntVal> value);
  // Whether val() can hold a value of this class (any number here).
  virtual bool Takes(const Game::Code::IntVal&) const { return true; }
  // Where the count picker points: the "val" text.
  virtual engine::RectTransform* GetCountButtonRect();

  engine::Text* variableText();
  IParamNumber* paramNumber() const { return m_ParamNumberLife ? m_ParamNumber : nullptr; }
  void set_paramNumber(IParamNumber* holder);

  // A button on the view's own object opens the count picker; then the template size.
  void OnAwake() override;

 protected:
  DragItemButton* OwnButton() const;
  virtual void OnValueClick();

  engine::Ref<engine::Text> m_VariableText;
  bool m_VariableTextLooked = false;
  // The slot or block that holds the view (a component: its handle says whether it lives).
  IParamNumber* m_ParamNumber = nullptr;
  engine::Ref<engine::Object> m_ParamNumberLife;
};

// A number shown as a direction icon (turn and face blocks).
class UIIntValIcon : public UIIntVal {
 public:
  static constexpr const char* kSelectCountIconWindow = "Kelmarks/UI/Game/UISelectCountIconWindow";

  std::shared_ptr<Game::Code::IntVal> val() const override { return UIIntVal::val(); }
  // The text as a number's, then the icon turns to the value.
  void set_val(std::shared_ptr<Game::Code::IntVal> value) override;
  // The icon's rectangle when there is one, else the "val" text's.
  engine::RectTransform* GetCountButtonRect() override;
  engine::Image* paramIcon();
  void set_paramIcon(engine::Image* icon) { m_ParamIcon = engine::Ref<engine::Image>(icon); }

  void OnAwake() override;

 protected:
  void OnValueClick() override;

  engine::Ref<engine::Image> m_ParamIcon;
  bool m_ParamIconLooked = false;
};

class UIIntValVariable : public UIIntVal {
 public:
  std::shared_ptr<Game::Code::IntVal> val() const override { return ModelAs<Game::Code::IntValVariable>(); }
  void set_val(std::shared_ptr<Game::Code::IntVal> value) override { UIIntVal::set_val(std::move(value)); }
  bool Takes(const Game::Code::IntVal& value) const override {
    return dynamic_cast<const Game::Code::IntValVariable*>(&value) != nullptr;
  }
  // The variable's name, or the digits of its value without one.
  std::string valName() const;
};

}  // namespace Client
