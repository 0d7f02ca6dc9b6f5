/*
 * Connects the container blocks on screen with the model sentences that run. Waking creates the
 * model first and then finds the lists, the slot and the header row; loading fills the slot before
 * the base class reads the lock and the statements. Save stores the slot's value and adds the
 * statements of the lists to the model's body, and Restore clears that body, so the two have to
 * alternate. The width methods add the slot's extra size to the template, and if-else extends each
 * of these steps to its second list.
 */
#include "editor/UISentences.h"

#include <algorithm>

#include "editor/CodeDeserialize.h"
#include "editor/DropCodeState.h"
#include "editor/DropCondition.h"
#include "editor/DropNumber.h"
#include "editor/UICondition.h"
#include "editor/UIIntVal.h"
#include "engine/scene/Engine.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client {

namespace Code = Game::Code;

namespace {
template <class T>
T* FirstBelow(engine::SceneObject& object) {
  return object.GetComponentInChildren<T>(true);
}

engine::Transform* Child(engine::SceneObject& object, const char* name) { return object.transform().Find(name); }

// Null means either that the child is missing or that it carries no list, so callers need one test
// for both.
DropCodeState* ListOf(engine::SceneObject& object, const char* child) {
  engine::Transform* t = Child(object, child);
  return t ? t->sceneObject().GetComponent<DropCodeState>() : nullptr;
}

// A number slot found below the block, bound to its width and holding 1.
engine::Ref<DropNumber> AwakeNumberSlot(UIExpression& block) {
  engine::Ref<DropNumber> slot(FirstBelow<DropNumber>(block.sceneObject()));
  // A block without a slot gets an empty reference back, which is why the users of the slot test
  // it first.
  if (DropNumber* s = slot.get()) {
    s->Initialize();
    s->onChildrenChanged.Add(Delegate<>(&block, &UIExpression::OnWidthChanged));
    if (UIIntVal* value = s->number()) value->set_val(std::make_shared<Code::IntVal>(1));
  }
  return slot;
}
}  // namespace

// ---- containers with a condition slot

DropCondition* UIBlockCondition::dropCondition() const { return m_DropCondition.get(); }

std::vector<DropCondition*> UIBlockCondition::GetDropComponets() {
  // While locked, the block reports no slot, so a search for drop targets passes it by.
  if (locked() || !dropCondition()) return {};
  return {dropCondition()};
}

void UIBlockCondition::OnAwake() {
  UICodeBlock::OnAwake();
  m_DropCondition = engine::Ref<DropCondition>(FirstBelow<DropCondition>(sceneObject()));
  if (DropCondition* slot = dropCondition()) {
    slot->Initialize();
    // The condition's size counts towards the block's width, so the slot has to report its changes
    // to the block.
    slot->onChildrenChanged.Add(Delegate<>(static_cast<UIExpression*>(this), &UIExpression::OnWidthChanged));
  }
  m_Layout = engine::Ref<engine::Transform>(Child(sceneObject(), kLayoutName));
}

void UIBlockCondition::DeserializeParam(const JsonNode& json) {
  // The loaded condition is already an object in the scene. If the block has no slot to hold it,
  // it is destroyed at once, as nothing else here would own it.
  if (UICondition* condition = CodeDeserialize::LoadCondition(json, Code::CodeSerialize::CONDITION_KEY, curEditFunc())) {
    if (DropCondition* slot = dropCondition()) slot->set_condition(condition);
    else engine::DestroyImmediate(&condition->sceneObject());
  }
  // Follows the slot, so that a lock read here reaches the loaded condition through OnLocked.
  UICodeBlock::DeserializeParam(json);
}

void UIBlockCondition::OnLocked(bool isLock) {
  // The base OnLocked is not called: the lock goes to the header row and the condition, and the
  // statement list is left out of it. The slot's added width is passed along because the row is
  // measured again.
  LockHeaderRow(layout(), isLock, dropCondition() ? dropCondition()->addSize().x : 0);
  if (DropCondition* slot = dropCondition())
    if (UICondition* condition = slot->condition()) condition->set_locked(isLock);
}

void UIBlockCondition::Save() {
  UICodeBlock::Save();
  auto model = codeState();
  DropCondition* slot = dropCondition();
  if (UICondition* condition = slot ? slot->condition() : nullptr) {
    // The condition view saves itself before its model is taken over.
    condition->Save();
    model->set_condition(condition->condition());
  } else {
    // An emptied slot: the run reports the missing condition instead of testing an old one.
    model->set_condition(nullptr);
  }
  // AddCode adds to the body, so Restore has to have cleared the statements of the last Save
  // before this runs again.
  for (const auto& statement : SavedStatements(dropCodeState())) model->AddCode(statement);
}

void UIBlockCondition::Restore() {
  if (auto model = codeState()) model->ClearCode();
  UICodeBlock::Restore();
}

void UIBlockCondition::OnCaleWidth() { FitTemplateWidth(dropCondition() ? dropCondition()->addSize().x : 0); }

// This block and the next share all their view code and differ only in the model made here, which
// has to be there before the shared OnAwake.
void UISentenceIf::OnAwake() {
  set_codeState(std::make_shared<Code::SentenceIf>());
  UIBlockCondition::OnAwake();
}

void UISentenceWhileC::OnAwake() {
  set_codeState(std::make_shared<Code::SentenceWhileC>());
  UIBlockCondition::OnAwake();
}

// ---- if-else

DropCodeState* UISentenceIfelse::dropElseCode() const { return m_DropElseCode.get(); }

void UISentenceIfelse::OnAwake() {
  set_codeState(std::make_shared<Code::SentenceIfelse>());
  // The two lists are found by child name, since a search by type could not tell them apart.
  m_DropCodeState = engine::Ref<DropCodeState>(ListOf(sceneObject(), kIfDropName));
  m_DropElseCode = engine::Ref<DropCodeState>(ListOf(sceneObject(), kElseDropName));
  // The base classes do not know the else list, so it is initialized and tied to the block's
  // height here.
  if (DropCodeState* list = dropElseCode()) {
    list->Initialize();
    list->onChildrenChanged.Add(Delegate<>(static_cast<UIExpression*>(this), &UIExpression::OnHeightChanged));
    if (DropCodeState* ifList = dropCodeState()) {
      // The link is set on both lists, so that each knows its neighbour across the seam.
      ifList->set_bottomSeamless(list);
      list->set_topSeamless(ifList);
    }
  }
  UIBlockCondition::OnAwake();
}

void UISentenceIfelse::DeserializeParam(const JsonNode& json) {
  UIBlockCondition::DeserializeParam(json);
  // The key comes back in OnUnSerializeCmd, where it selects the else list as the parent of the
  // new views.
  DeserializeSubCodes(json, Code::CodeSerialize::SUBCODE_ELSE_KEY);
}

UICodeState* UISentenceIfelse::OnUnSerializeCmd(const CmdData* row, const std::string& key) {
  if (key != Code::CodeSerialize::SUBCODE_ELSE_KEY) return UIBlockCondition::OnUnSerializeCmd(row, key);
  DropCodeState* list = dropElseCode();
  // Without an else list the new view is placed under the block itself.
  UIExpression* view = CodeDeserialize::CreateCmdBase(row, curEditFunc(), list ? &list->transform() : cachedTransform());
  auto* state = dynamic_cast<UICodeState*>(view);
  // A view that is not a statement cannot stand in a list, so it is removed and the caller gets
  // null.
  if (view && !state) engine::DestroyImmediate(&view->sceneObject());
  return state;
}

void UISentenceIfelse::OnLocked(bool isLock) {
  UIBlockCondition::OnLocked(isLock);
  // Locking measures the header row again, so the if list has to take over the width that results.
  FitIfListWidth();
}

void UISentenceIfelse::Save() {
  UIBlockCondition::Save();
  DropCodeState* list = dropElseCode();
  if (!list) return;
  // The base Save covers only the if list. The else list saves its views here, before their
  // statements are collected.
  list->Save();
  auto model = codeState();
  for (const auto& statement : SavedStatements(list)) model->AddElseCode(statement);
}

void UISentenceIfelse::Restore() {
  UIBlockCondition::Restore();
  if (DropCodeState* list = dropElseCode()) list->Restore();
}

float UISentenceIfelse::CaleMaxWidth() {
  // The block's own width is the lower bound: with a width of 200 and lists of 260 and 240 the
  // result is 260.
  float widest = width();
  if (DropCodeState* list = dropCodeState()) widest = std::max(widest, list->CaleMaxWidth());
  if (DropCodeState* list = dropElseCode()) widest = std::max(widest, list->CaleMaxWidth());
  return widest;
}

void UISentenceIfelse::OnCaleWidth() {
  UIBlockCondition::OnCaleWidth();
  FitIfListWidth();
}

void UISentenceIfelse::FitIfListWidth() {
  DropCodeState* list = dropCodeState();
  engine::RectTransform* rt = list ? list->rectTransform() : nullptr;
  // The if list holds the header row, so its rect is given the block's full width.
  if (rt) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width());
}

void UISentenceIfelse::OnCaleHeight() {
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  float h = 0;
  // The header adds no height of its own because it lies inside the if list: lists of 120 and 80
  // make a block of 200.
  if (DropCodeState* list = dropCodeState()) h += list->height();
  if (DropCodeState* list = dropElseCode()) h += list->height();
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void UISentenceIfelse::set_activeCodeLineNum(bool active) {
  UIBlockCondition::set_activeCodeLineNum(active);
  ShowListLineNumbers(dropElseCode(), active);
}

void UISentenceIfelse::UpdateCodeLines(int& num) {
  // The counter is passed by reference, so the else branch goes on from the number the if branch
  // ended with.
  NumberList(dropCodeState(), num);
  NumberList(dropElseCode(), num);
}

// ---- repeat n times

DropNumber* UISentenceWhile::dropNumber() const { return m_DropNumber.get(); }

std::vector<DropNumber*> UISentenceWhile::GetDropComponets() {
  if (locked() || !dropNumber()) return {};
  return {dropNumber()};
}

void UISentenceWhile::OnAwake() {
  set_codeState(std::make_shared<Code::SentenceWhile>());
  m_DropNumber = AwakeNumberSlot(*this);
  m_Layout = engine::Ref<engine::Transform>(Child(sceneObject(), UIBlockCondition::kLayoutName));
  UICodeBlock::OnAwake();
}

void UISentenceWhile::DeserializeParam(const JsonNode& json) {
  // The present number goes in along with the JSON, and the slot takes whatever comes back. The
  // base call follows, so a lock meets the loaded number.
  if (DropNumber* slot = dropNumber()) slot->set_number(DeserializeNumber(json, slot->number()));
  UICodeBlock::DeserializeParam(json);
}

void UISentenceWhile::OnLocked(bool isLock) {
  LockHeaderRow(m_Layout.get(), isLock, dropNumber() ? dropNumber()->addSize().x : 0);
  if (DropNumber* slot = dropNumber())
    if (UIIntVal* value = slot->number()) value->set_locked(isLock);
}

void UISentenceWhile::Save() {
  UICodeBlock::Save();
  auto model = codeState();
  DropNumber* slot = dropNumber();
  if (UIIntVal* value = slot ? slot->number() : nullptr) {
    value->Save();
    model->set_number(value->val());
  }
  for (const auto& statement : SavedStatements(dropCodeState())) model->AddCode(statement);
}

void UISentenceWhile::Restore() {
  if (auto model = codeState()) model->ClearCode();
  UICodeBlock::Restore();
}

// Without a slot the extra is 0 and the block keeps its template width.
void UISentenceWhile::OnCaleWidth() { FitTemplateWidth(dropNumber() ? dropNumber()->addSize().x : 0); }

// ---- repeat forever

void UISentenceWhileI::OnAwake() {
  set_codeState(std::make_shared<Code::SentenceWhileI>());
  m_Layout = engine::Ref<engine::Transform>(Child(sceneObject(), UIBlockCondition::kLayoutName));
  UICodeBlock::OnAwake();
}

// This header has no slot, so no extra width is passed.
void UISentenceWhileI::OnLocked(bool isLock) { LockHeaderRow(m_Layout.get(), isLock, 0); }

void UISentenceWhileI::Save() {
  UICodeBlock::Save();
  auto model = codeState();
  for (const auto& statement : SavedStatements(dropCodeState())) model->AddCode(statement);
}

void UISentenceWhileI::Restore() {
  // Emptied here so that the next Save does not add the same statements to a body that still holds
  // them.
  if (auto model = codeState()) model->ClearCode();
  UICodeBlock::Restore();
}

}  // namespace Client
