#include "editor/UICodeBlock.h"

#include <algorithm>

#include "config/CmdConfig.h"
#include "config/LogManager.h"
#include "editor/CodeDeserialize.h"
#include "editor/DropCodeState.h"
#include "engine/scene/Engine.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client {

DropCodeState* UICodeBlock::dropCodeState() const { return m_DropCodeState.get(); }

std::vector<UICodeState*> UICodeBlock::cmds() const {
  DropCodeState* list = dropCodeState();
  return list ? list->cmds() : std::vector<UICodeState*>{};
}

void UICodeBlock::OnAwake() {
  UICodeState::OnAwake();
  if (!m_DropCodeState) m_DropCodeState = engine::Ref<DropCodeState>(sceneObject().GetComponent<DropCodeState>());
  if (DropCodeState* list = dropCodeState()) {
    list->Initialize();
    list->onChildrenChanged.Add(Delegate<>(static_cast<UIExpression*>(this), &UIExpression::OnHeightChanged));
  }
}

void UICodeBlock::DeserializeParam(const JsonNode& json) {
  UICodeState::DeserializeParam(json);
  DeserializeSubCodes(json, Game::Code::CodeSerialize::SUBCODE_KEY);
}

void UICodeBlock::DeserializeSubCodes(const JsonNode& json, const std::string& key) {
  for (const Game::Code::CmdSerializeData& record : Game::Code::Expression::DeserializeSubs(json, key)) {
    const CmdData* row = CmdConfig::Singleton().GetData(record.id);
    if (!row) {
      LogManager::LogError("statement " + record.fullName + ": no command row for id " + std::to_string(record.id) + "; skipped");
      continue;
    }
    UICodeState* view = OnUnSerializeCmd(row, key);
    if (!view) {
      LogManager::LogError("statement id " + std::to_string(record.id) + " has no statement view; skipped");
      continue;
    }
    try {
      view->DeserializeParam(CodeDeserialize::ParseParam(record.param));
    } catch (const std::exception& e) {
      // The view keeps what it read before the failure.
      LogManager::LogException(e);
    }
  }
}

UICodeState* UICodeBlock::OnUnSerializeCmd(const CmdData* row, const std::string&) {
  DropCodeState* list = dropCodeState();
  UIExpression* view = CodeDeserialize::CreateCmdBase(row, curEditFunc(), list ? &list->transform() : cachedTransform());
  if (!view) return nullptr;
  auto* state = dynamic_cast<UICodeState*>(view);
  if (!state) {
    LogManager::LogError("command id " + std::to_string(row->id) + " is not a statement; skipped");
    engine::DestroyImmediate(&view->sceneObject());
  }
  return state;
}

void UICodeBlock::UpdateCodeLines(int& num) {
  DropCodeState* list = dropCodeState();
  if (!list) return;
  engine::Transform& t = list->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    auto* child = t.GetChild(i)->sceneObject().GetComponent<UICodeState>();
    if (!child || child->ignoreCodeLine) continue;
    child->UpdateCodeLineView(num++);
    if (auto* block = dynamic_cast<UICodeBlock*>(child)) block->UpdateCodeLines(num);
  }
}

void UICodeBlock::Save() {
  UICodeState::Save();
  if (DropCodeState* list = dropCodeState()) list->Save();
}

void UICodeBlock::Restore() {
  UICodeState::Restore();
  if (DropCodeState* list = dropCodeState()) list->Restore();
}

float UICodeBlock::CaleMaxWidth() {
  DropCodeState* list = dropCodeState();
  const float own = width();
  return list ? std::max(list->CaleMaxWidth(), own) : own;
}

void UICodeBlock::OnCaleHeight() {
  DropCodeState* list = dropCodeState();
  engine::RectTransform* rt = rectTransform();
  if (!list || !rt) return;
  const float h = list->height();
  const float w = width();
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void UICodeBlock::set_activeCodeLineNum(bool active) {
  UICodeState::set_activeCodeLineNum(active);
  DropCodeState* list = dropCodeState();
  if (!list) return;
  engine::Transform& t = list->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* child = t.GetChild(i)->sceneObject().GetComponent<UICodeState>()) child->set_activeCodeLineNum(active);
}

void UICodeBlock::Clear() {
  if (DropCodeState* list = dropCodeState()) list->Clear();
}

}  // namespace Client
