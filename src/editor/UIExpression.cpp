/*
 * Holds what block views share: one-time set-up, the locked flag, handing id and flag to the model
 * object, and passing size changes on to the panel. A changed block first recomputes its own size
 * and then asks its panel to lay out; without a panel the request ends there. DeserializeVariate
 * turns a stored number into a value view, either the slot's present one or a new one, and falls
 * back to the present one when the data cannot be used.
 */
#include "editor/UIExpression.h"

#include "config/CmdConfig.h"
#include "base/LogManager.h"
#include "editor/CodeDeserialize.h"
#include "editor/UIEditFuncPanel.h"
#include "editor/UIIntVal.h"
#include "engine/scene/Engine.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/IntVal.h"

namespace Client {

using Framework::UJson;
namespace Code = Game::Code;

engine::RectTransform* UIExpression::rectTransform() {
  if (!m_RectTransform) m_RectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(cachedTransform()));
  return m_RectTransform.get();
}

float UIExpression::width() {
  engine::RectTransform* rt = rectTransform();
  return rt ? rt->rect().width : 0;
}

float UIExpression::height() {
  engine::RectTransform* rt = rectTransform();
  return rt ? rt->rect().height : 0;
}

void UIExpression::set_locked(bool locked) {
  if (m_Locked == locked) return;
  // Stored before the call, so an OnLocked override that reads locked() sees the new state.
  m_Locked = locked;
  OnLocked(locked);
}

UIEditFuncPanel* UIExpression::curEditFunc() const { return m_CurEditFunc.get(); }

void UIExpression::set_curEditFunc(UIEditFuncPanel* panel) { m_CurEditFunc = engine::Ref<UIEditFuncPanel>(panel); }

engine::RectTransform* UIExpression::freeTrans() const {
  UIEditFuncPanel* panel = curEditFunc();
  return panel ? panel->freeTrans() : nullptr;
}

void UIExpression::Initialize() {
  if (m_Initialized) return;
  // Set before OnAwake, so a nested Initialize call does not run it a second time.
  m_Initialized = true;
  OnAwake();
}

void UIExpression::DeserializeParam(const JsonNode& json) { set_locked(Code::Expression::DeserializeLocked(json)); }

void UIExpression::OnAwake() {
  // Has to run while the block still has its template size, since FitTemplateWidth counts from
  // this value.
  if (engine::RectTransform* rt = rectTransform()) m_InitSize = rt->rect().size();
}

void UIExpression::OnLocked(bool) {}

void UIExpression::Save() {
  if (!m_Expression) return;
  m_Expression->set_id(m_Id);
  m_Expression->set_locked(m_Locked);
}

void UIExpression::Restore() {
  if (m_Expression) m_Expression->Restore();
}

void UIExpression::RebuilderTransform() {
  if (UIEditFuncPanel* panel = curEditFunc()) panel->RebuilderTransform();
}

// Counts from the recorded template width, not the current one, so repeated calls do not pile up:
// with a template of 120, adding 80 and later 30 gives 200 and then 150.
void UIExpression::FitTemplateWidth(float added) {
  if (engine::RectTransform* rt = rectTransform())
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, m_InitSize.x + added);
}

// The block's own width comes first, because the panel's layout measures its blocks as they are.
void UIExpression::OnWidthChanged() {
  OnCaleWidth();
  RebuilderTransform();
}

void UIExpression::OnHeightChanged() {
  OnCaleHeight();
  RebuilderTransform();
}

UIIntVal* UIExpression::DeserializeNumber(const JsonNode& json, UIIntVal* view) {
  return DeserializeVariate(json, Code::CodeSerialize::NUMBER_KEY, view);
}

// The result may be another view than the one passed in. The old view is not destroyed here, and
// the new one is created without a parent, so the caller has to place it.
UIIntVal* UIExpression::DeserializeVariate(const JsonNode& json, const std::string& key, UIIntVal* view) {
  if (!UJson::JsonDataContainsKey(&json, key)) {
    // An older or hand-made program without the number: the slot keeps its default.
    LogManager::LogWarning("block " + std::to_string(m_Id) + " has no \"" + key + "\"; the default value stays");
    return view;
  }
  const JsonNode& node = json[key];
  // A bare integer such as 5 under the key has no record and no id; it is wrapped in a new IntVal
  // for the slot's view.
  if (UJson::IsInt32(node)) {
    if (!view) return nullptr;
    view->Initialize();
    view->set_val(std::make_shared<Code::IntVal>(UJson::AsInt32(node)));
    return view;
  }
  std::unique_ptr<Code::CmdRecord> record = Code::Expression::DeserializeSub(json, key);
  std::shared_ptr<Code::IntVal> value = Code::Expression::DeserializeObject<Code::IntVal>(record.get());
  if (!value) {
    LogManager::LogError("block " + std::to_string(m_Id) + ": the value under \"" + key + "\" cannot be read; the default value stays");
    return view;
  }
  UIIntVal* result = view;
  // Variables and operations need a view class of their own, chosen by the record's id; other
  // values fit the view already in the slot.
  const bool ownView = std::dynamic_pointer_cast<Code::IntValVariable>(value) || std::dynamic_pointer_cast<Code::IntValOperation>(value);
  if (ownView) {
    UIIntVal* made = nullptr;
    const CmdData* row = CmdConfig::Singleton().GetData(record->id);
    if (!row) {
      LogManager::LogError("block " + std::to_string(m_Id) + ": no command row for value id " + std::to_string(record->id));
    } else if (UIExpression* created = CodeDeserialize::CreateCmdBase(row, curEditFunc(), nullptr)) {
      made = dynamic_cast<UIIntVal*>(created);
      if (!made) {
        LogManager::LogError("value id " + std::to_string(record->id) + " is not a value view");
        // The failed cast has left made null, so the fallback below returns the slot's view.
        engine::DestroyImmediate(&created->sceneObject());
      } else if (!made->Takes(*value)) {
        // The id and the class disagree: a view of the id's class would throw on its next save.
        LogManager::LogError("block " + std::to_string(m_Id) + ": the value under \"" + key + "\" has id " +
                             std::to_string(record->id) + ", whose view shows no " + record->fullName +
                             "; the default value stays");
        engine::DestroyImmediate(&created->sceneObject());
        // The pointer now refers to a destroyed view; clearing it leads to the same fallback.
        made = nullptr;
      }
    }
    if (!made) return view;
    made->DeserializeParam(record->param());
    result = made;
  } else if (result) {
    result->Initialize();
    // The view writes the record's own id back when it is saved.
    result->set_id(record->id);
  }
  // Both branches meet here, after the view is initialised or has read its parameters. With no
  // view in the slot and no view of its own, the value is dropped and null is returned.
  if (result) result->set_val(value);
  return result;
}

}  // namespace Client
