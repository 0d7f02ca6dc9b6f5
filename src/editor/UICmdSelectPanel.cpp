/*
 * Builds draggable palette items from command rows and arms each one to produce a block when
 * pressed. Show empties the content, picks the source of the commands and sends the scroll view
 * back to its start. Entry elements go through CreateAll, which picks a builder by stored type;
 * numbers and names both end in CreateNormal. The press handler set there asks the list for its
 * function panel at press time, so Show must have stored it by then.
 */
#include "editor/UICmdSelectPanel.h"

#include "base/LogManager.h"
#include "editor/CodeDeserialize.h"
#include "editor/DragItemButton.h"
#include "editor/DragObject.h"
#include "editor/UIExpression.h"
#include "editor/UIIntVal.h"
#include "editor/UISentenceVars.h"
#include "engine/scene/Engine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "resource/RBlueprint.h"

namespace Client {

namespace Code = Game::Code;

engine::Transform* UICmdSelectPanel::listContent() const {
  engine::ScrollRect* scroll = scrollRect.get();
  return scroll ? scroll->content() : nullptr;
}

std::vector<engine::SceneObject*> UICmdSelectPanel::items() const {
  std::vector<engine::SceneObject*> out;
  if (engine::Transform* content = listContent())
    for (int i = 0; i < content->childCount(); ++i) out.push_back(&content->GetChild(i)->sceneObject());
  return out;
}

void UICmdSelectPanel::ClearChildren() {
  engine::Transform* content = listContent();
  if (!content) return;
  // Counts down because DestroyImmediate takes a child out at once and later ones move forward.
  // Counting up over A, B, C would remove A, then C at index 1, and leave B.
  for (int i = content->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&content->GetChild(i)->sceneObject());
}

void UICmdSelectPanel::Show(const CmdTypeData* row, const std::shared_ptr<Game::Map::TypeBaseData>& entry, UIEditFuncPanel* panel) {
  m_CurEditFunc = engine::Ref<UIEditFuncPanel>(panel);
  ClearChildren();
  if (auto* content = dynamic_cast<engine::RectTransform*>(listContent())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  // An entry wins over the row even when its item list is null, which leaves the palette empty.
  // With neither, it stays empty too.
  if (entry) {
    CreateAll(entry);
  } else if (row) {
    for (const CmdData* command : CmdConfig::Singleton().GetDatasByType(row->type)) CreateNormal(command);
  }
  Co_DialogMoveType();
}

void UICmdSelectPanel::Co_DialogMoveType() {
  engine::ScrollRect* scroll = scrollRect.get();
  if (!scroll) return;
  // Clamped movement and a y of 0 put the new content at its start without springing back from the
  // old scroll position; x is kept. Stopping the earlier routine means two quick calls leave one
  // pending switch to elastic.
  scroll->set_movementType(engine::ScrollRect::MovementType::Clamped);
  if (engine::RectTransform* content = scroll->content()) {
    engine::Vec2 p = content->anchoredPosition();
    content->set_anchoredPosition({p.x, 0});
  }
  StopRoutine("elastic");
  StartRoutine(ElasticNextFrame(), "elastic");
}

engine::Routine UICmdSelectPanel::ElasticNextFrame() {
  co_await engine::NextFrame();
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->set_movementType(engine::ScrollRect::MovementType::Elastic);
}

void UICmdSelectPanel::CreateAll(const std::shared_ptr<Game::Map::TypeBaseData>& entry) {
  std::shared_ptr<Game::Map::ItemList> list = entry ? entry->GetList() : nullptr;
  if (!list) return;
  for (const std::any& element : *list) {
    // The pointer form of any_cast gives null unless the stored type matches exactly, so an
    // element of another type, such as a long, is passed over without a log line.
    if (const int* id = std::any_cast<int>(&element)) {
      const CmdData* row = CmdConfig::Singleton().GetData(*id);
      if (!row) {
        LogManager::LogError("palette: command id " + std::to_string(*id) + " has no command row; no item");
        continue;
      }
      CreateNormal(row);
    } else if (const std::string* name = std::any_cast<std::string>(&element)) {
      CreateVariate(*name);
    } else if (const auto* func = std::any_cast<std::shared_ptr<Game::Map::FuncInitData>>(&element)) {
      CreateFunc(*func);
    }
  }
}

void UICmdSelectPanel::CreateVariate(const std::string& name) {
  // CreateNormal gets the variable for the press handler, and InitVariate binds it to the item's
  // own view. With three rows of the variable type, one name gives up to three items.
  auto variable = std::make_shared<Code::IntValVariable>(name);
  for (const CmdData* row : CmdConfig::Singleton().GetDatasByType(static_cast<int>(CmdType::Variable)))
    if (engine::SceneObject* item = CreateNormal(row, variable)) InitVariate(item->GetComponent<UIExpression>(), variable);
}

engine::SceneObject* UICmdSelectPanel::CreateNormal(const CmdData* row, const std::shared_ptr<Code::IntValVariable>& variable) {
  if (!row) return nullptr;
  engine::SceneObject* item = RBlueprint::Instantiate(row->cmdPath, listContent());
  if (!item) {
    LogManager::LogError("palette: no template for command " + std::to_string(row->id) + " at " + row->cmdPath);
    return nullptr;
  }
  if (DragObject* handler = item->GetComponent<DragObject>()) {
    handler->onLongWaitTime = 0;
    handler->isCreate = true;
    handler->onLongPressed().Clear();
    engine::Ref<DragObject> handlerRef(handler);
    engine::Ref<UICmdSelectPanel> self(this);
    // The captured row is a raw pointer, so the config rows must outlive the items, while the
    // shared_ptr keeps the variable alive. The handler and the list are looked up again at press
    // time.
    handler->onLongPressed().Add([handlerRef, self, row, variable](engine::PointerEventData& e) {
      DragObject* h = handlerRef.get();
      UICmdSelectPanel* list = self.get();
      if (!h || !list) return;
      // The new block appears where the item was gripped.
      if (auto* rt = dynamic_cast<engine::RectTransform*>(&h->transform()))
        h->set_dragOffset(-DragObject::ConvertEventPositonToLocalPosition(e, *rt));
      UIExpression* made = CodeDeserialize::CreateCmdBase(row, list->curEditFunc(), nullptr);
      h->set_curExpression(made);
      if (variable) InitVariate(made, variable);
      if (list->m_OnLongPressed) list->m_OnLongPressed();
    });
  }
  // An item's inner buttons neither click nor forward.
  for (DragItemButton* button : item->GetComponentsInChildren<DragItemButton>(true)) engine::DestroyImmediate(button);
  if (auto* view = item->GetComponent<UIExpression>()) {
    view->Initialize();
    view->set_id(row->id);
    view->set_cmdType(static_cast<CmdType>(row->type));
  }
  return item;
}

// A null view matches neither cast, yet the variable still gets its id. Items that share the
// variable set the same id again.
void UICmdSelectPanel::InitVariate(UIExpression* view, const std::shared_ptr<Code::IntValVariable>& variable) {
  if (!variable) return;
  if (auto* value = dynamic_cast<UIIntValVariable*>(view)) value->set_val(variable);
  else if (auto* statement = dynamic_cast<UISentenceVariable*>(view)) statement->set_variable(variable);
  variable->set_id(kVariateId);
}

}  // namespace Client
