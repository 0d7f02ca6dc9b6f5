/*
 * Loads, numbers, measures and saves a block whose statements sit in a nested DropCodeState list.
 * Loading, saving and restoring handle the block through the base class first and then its list.
 * Nested blocks are reached by virtual calls, so loading and numbering go down to any depth.
 * Numbering walks the live children, while cmds and SavedStatements show the list as of its last
 * Save.
 */
#include "editor/UICodeBlock.h"

#include <algorithm>

#include "config/CmdConfig.h"
#include "base/LogManager.h"
#include "editor/CodeDeserialize.h"
#include "editor/DropCodeState.h"
#include "editor/LockExpression.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/scene/Engine.h"
#include "puzzle/code/CmdRecord.h"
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
  // A record without a row or a statement view is skipped and the rest go on: of A, B and C with
  // no row for B, the list gets A and C. A nested block comes back here for its own records, so a
  // failure in one of them is caught at the innermost level.
  for (const Game::Code::CmdRecord& record : Game::Code::Expression::DeserializeSubs(json, key)) {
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
      view->DeserializeParam(record.param());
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
    // The view was already placed under the list when it was made, so it is destroyed at once and
    // not left among the statements.
    engine::DestroyImmediate(&view->sceneObject());
  }
  return state;
}

void UICodeBlock::UpdateCodeLines(int& num) { NumberList(dropCodeState(), num); }

void UICodeBlock::LockHeaderRow(engine::Transform* header, bool isLock, float slotAdded) {
  if (!header) return;
  LockExpression::Lock(header, this, isLock);
  auto* row = dynamic_cast<engine::RectTransform*>(header);
  if (!row) return;
  // The layout pass follows the lock so that the width is measured with the lock in place. A
  // measured width of 260 with a slot share of 40 gives a template width of 220, while the block
  // itself becomes 260 wide.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  const float measured = row->rect().width;
  m_InitSize.x = measured - slotAdded;
  if (engine::RectTransform* rt = rectTransform()) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, measured);
}

void UICodeBlock::NumberList(DropCodeState* list, int& num) {
  if (!list) return;
  engine::Transform& t = list->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    auto* child = t.GetChild(i)->sceneObject().GetComponent<UICodeState>();
    // A child with ignoreCodeLine uses no number, and the statements inside it are not visited.
    // Otherwise a block is numbered before its contents: from 1, statement A, a loop holding B and
    // C, and then D get 1, 2, 3, 4 and 5, and num ends at 6.
    if (!child || child->ignoreCodeLine) continue;
    child->UpdateCodeLineView(num++);
    if (auto* block = dynamic_cast<UICodeBlock*>(child)) block->UpdateCodeLines(num);
  }
}

void UICodeBlock::ShowListLineNumbers(DropCodeState* list, bool active) {
  if (!list) return;
  engine::Transform& t = list->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* child = t.GetChild(i)->sceneObject().GetComponent<UICodeState>()) child->set_activeCodeLineNum(active);
}

std::vector<std::shared_ptr<Game::Code::CodeState>> UICodeBlock::SavedStatements(DropCodeState* list) {
  std::vector<std::shared_ptr<Game::Code::CodeState>> out;
  if (!list) return out;
  // Changes since the last Save do not show here. A view with no statement is left out, so the
  // result can be shorter than the list.
  for (UICodeState* view : list->cmds())
    if (auto statement = view->codeState()) out.push_back(std::move(statement));
  return out;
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
  // The list's height is used as the whole height of the block, with nothing added here.
  const float h = list->height();
  const float w = width();
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void UICodeBlock::set_activeCodeLineNum(bool active) {
  UICodeState::set_activeCodeLineNum(active);
  ShowListLineNumbers(dropCodeState(), active);
}

void UICodeBlock::Clear() {
  if (DropCodeState* list = dropCodeState()) list->Clear();
}

}  // namespace Client
