#pragma once
// The command list of the palette's chosen tab: one item per command, each
// looking like the block it makes. An item's long press makes a new block
// view for the function panel that was shown when the list was filled and
// hands it to the item's drag handler, which carries it like any block; the
// list then asks the palette to close it. Items of a variable share one
// variable object, whose command id is 1301.

#include <functional>
#include <memory>
#include <vector>

#include "config/CmdConfig.h"
#include "editor/UIEditFuncPanel.h"
#include "config/CmdTypeConfig.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/code/IntVal.h"
#include "puzzle/map/TypeBaseData.h"
#include "ui/WPanel.h"

namespace Client {

class UIEditFuncPanel;
class UIExpression;

class UICmdSelectPanel : public WPanel {
 public:
  static constexpr int kVariateId = 1301;

  std::function<void()>& onLongPressed() { return m_OnLongPressed; }
  void set_onLongPressed(std::function<void()> callback) { m_OnLongPressed = std::move(callback); }
  UIEditFuncPanel* curEditFunc() const { return m_CurEditFunc.get(); }

  using WPanel::Show;
  // Fills the list for the tab's row: the entry's commands, or without an entry every command of the row's type.
  void Show(const CmdTypeData* row, const std::shared_ptr<Game::Map::TypeBaseData>& entry, UIEditFuncPanel* panel);
  void CreateAll(const std::shared_ptr<Game::Map::TypeBaseData>& entry);
  // One item for each command of the variable category, all bound to one new variable of that name.
  void CreateVariate(const std::string& name);
  // An item for the command row (bound to the variable when given); null without a template.
  engine::SceneObject* CreateNormal(const CmdData* row, const std::shared_ptr<Game::Code::IntValVariable>& variable = nullptr);
  // Predefined functions give no item.
  void CreateFunc(const std::shared_ptr<Game::Map::FuncInitData>&) {}
  // A variable view shows the variable, a variable statement takes it; the variable's id becomes 1301.
  static void InitVariate(UIExpression* view, const std::shared_ptr<Game::Code::IntValVariable>& variable);
  void ClearChildren();
  // The list's items, in order.
  std::vector<engine::SceneObject*> items() const;
  void Co_DialogMoveType();

  engine::Ref<engine::ScrollRect> scrollRect;

 private:
  engine::Transform* listContent() const;
  engine::Routine ElasticNextFrame();

  std::function<void()> m_OnLongPressed;
  engine::Ref<UIEditFuncPanel> m_CurEditFunc;
};

}  // namespace Client
