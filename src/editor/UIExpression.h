#pragma once
// The base of every block view of the coding editor. A block view is a
// component on a block's template object that owns exactly one object of the
// program model. While the child edits, the nesting of the view objects is the
// program; the model objects are linked from the views only by Save (just
// before a run) and unlinked by Restore (after it).
//
// Calling order over a view's life: the creator instantiates the template,
// calls Initialize (OnAwake once) and sets id, cmdType and curEditFunc; a
// loaded block then gets DeserializeParam; OnStart runs on its first frame;
// editing re-parents it and resizes it (OnWidthChanged, OnHeightChanged);
// Save and Restore alternate around runs; Clear and destruction end it.

#include <memory>
#include <stdexcept>
#include <string>

#include "editor/CmdType.h"
#include "engine/base/Math.h"
#include "engine/ui/RectTransform.h"
#include "base/JsonNode.h"
#include "puzzle/code/Expression.h"
#include "ui/WObject.h"

namespace Client {

class UIEditFuncPanel;
class UIIntVal;

class UIExpression : public WObject {
 public:
  using JsonNode = Framework::JsonNode;

  // The view's own rectangle (null when its transform is not one).
  engine::RectTransform* rectTransform();
  virtual CmdType cmdType() const { return m_CmdType; }
  virtual void set_cmdType(CmdType type) { m_CmdType = type; }
  virtual int id() const { return m_Id; }
  virtual void set_id(int id) { m_Id = id; }
  // The rectangle's current size; nothing is recomputed.
  float width();
  float height();
  engine::Vec2 initSize() const { return m_InitSize; }
  const Game::Code::ExpressionPtr& expression() const { return m_Expression; }
  void set_expression(Game::Code::ExpressionPtr expression) { m_Expression = std::move(expression); }
  bool locked() const { return m_Locked; }
  // Stores the flag; OnLocked runs only when it changes.
  void set_locked(bool locked);
  UIEditFuncPanel* curEditFunc() const;
  void set_curEditFunc(UIEditFuncPanel* panel);
  // The layer on which a carried block floats: the free layer of the view's panel.
  engine::RectTransform* freeTrans() const;
  bool initialized() const { return m_Initialized; }

  // Runs OnAwake once; later calls do nothing.
  void Initialize();

  // Reads "locked" from the statement's parameters.
  virtual void DeserializeParam(const JsonNode& json);
  // Records the template size.
  virtual void OnAwake();
  virtual void OnLocked(bool isLock);
  // The model object takes the view's id and locked flag.
  virtual void Save();
  // The model object's run state goes back to the start.
  virtual void Restore();
  // The owning panel recomputes its size and lays out at once.
  virtual void RebuilderTransform();
  virtual float CaleMaxWidth() { return width(); }
  virtual void OnCaleWidth() {}
  virtual void OnCaleHeight() {}

  void OnWidthChanged();
  void OnHeightChanged();

  // The value view that holds the number stored under "number" (see DeserializeVariate).
  UIIntVal* DeserializeNumber(const JsonNode& json, UIIntVal* view);
  // The value view for the number under the key, `view` being the one in the
  // slot now: a plain integer goes into `view`; a variable or arithmetic record
  // gets a new view of its own; anything else keeps `view` with the model's value.
  UIIntVal* DeserializeVariate(const JsonNode& json, const std::string& key, UIIntVal* view);

 protected:
  // The width becomes the template's plus what the block's slots add; the height stays.
  void FitTemplateWidth(float added);

  // The model object as a T; a model object of another class is an error.
  template <class T>
  std::shared_ptr<T> ModelAs() const {
    if (!m_Expression) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(m_Expression);
    if (!typed) throw std::runtime_error("model object " + m_Expression->GetSerializeName() + " is not of the view's class");
    return typed;
  }

  Game::Code::ExpressionPtr m_Expression;
  engine::Ref<engine::RectTransform> m_RectTransform;
  CmdType m_CmdType = CmdType::None;
  engine::Vec2 m_InitSize{};
  int m_Id = 0;
  bool m_Locked = false;
  engine::Ref<UIEditFuncPanel> m_CurEditFunc;
  bool m_Initialized = false;
};

}  // namespace Client
