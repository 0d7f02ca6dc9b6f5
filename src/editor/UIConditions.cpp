/*
 * Keeps the condition blocks of the editor and their program models in step: the and, or and not
 * blocks, whose operands sit in drop slots, and the direction test, which picks a player, a
 * character and a direction. OnAwake creates the model and finds the template's parts, so it has
 * to run before loading, saving or the slot setters, which write into that model. Loading builds
 * operand views from JSON and puts them in the slots. Saving goes the other way and depth first:
 * each operand saves itself before its model is linked into the parent's.
 */
#include "editor/UIConditions.h"

#include "base/LogManager.h"
#include "editor/CodeDeserialize.h"
#include "editor/DragItemButton.h"
#include "editor/DropCondition.h"
#include "editor/UISelectDirectWindow.h"
#include "engine/scene/Engine.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/RTexture.h"
#include "ui/UIManager.h"

namespace Client {

namespace Code = Game::Code;

namespace {
// Leaves the icon's present sprite in place when the icon, the actor, its info or the head image
// is missing.
void ShowHead(engine::Image* icon, const Game::Role::Actor* actor) {
  if (!icon || !actor || !actor->actorInfo()) return;
  if (engine::Sprite* sprite = RTexture::LoadSprite(actor->actorInfo()->headImage)) icon->set_sprite(sprite);
}

// Null both when the path does not exist under root and when the object there carries no
// DragItemButton, so callers need one check.
DragItemButton* ButtonAt(engine::Transform& root, const char* path) {
  engine::Transform* child = root.Find(path);
  return child ? child->sceneObject().GetComponent<DragItemButton>() : nullptr;
}
}  // namespace

// ---- blocks with operand slots

std::vector<DropCondition*> UIConditionOperands::GetDropComponets() {
  // A locked block reports no slots at all, even when its slots exist.
  if (locked()) return {};
  std::vector<DropCondition*> out;
  for (DropCondition* slot : Slots())
    if (slot) out.push_back(slot);
  return out;
}

void UIConditionOperands::OnLocked(bool isLock) {
  for (DropCondition* slot : Slots()) {
    UICondition* operand = slot ? slot->condition() : nullptr;
    // Operands already in the wanted state are skipped, so set_locked is called just for a real
    // change.
    if (operand && operand->locked() != isLock) operand->set_locked(isLock);
  }
}

// Sums what the slots add to the template's width: additions of 40 and 0 give
// FitTemplateWidth(40), and a block without slots passes 0.
void UIConditionOperands::OnCaleWidth() {
  float added = 0;
  for (DropCondition* slot : Slots())
    if (slot) added += slot->addSize().x;
  FitTemplateWidth(added);
}

void UIConditionOperands::OnDestroyed() {
  UICondition::OnDestroyed();
  // Drops this view's share of the model after the base has finished; a parent model that still
  // holds the same shared pointer keeps it alive.
  m_Expression.reset();
}

// Finds a slot below the named child, or below the block itself when childName is null. The result
// is empty if the template lacks the child or the slot, and the other methods accept that.
engine::Ref<DropCondition> UIConditionOperands::AwakeSlot(const char* childName) {
  engine::Transform* below = childName ? cachedTransform()->Find(childName) : cachedTransform();
  engine::Ref<DropCondition> slot(below ? below->sceneObject().GetComponentInChildren<DropCondition>(true) : nullptr);
  if (DropCondition* s = slot.get()) {
    s->Initialize();
    // Ties the slot's content to this block's width: a change of its children calls OnWidthChanged
    // here.
    s->onChildrenChanged.Add(Delegate<>(static_cast<UIExpression*>(this), &UIExpression::OnWidthChanged));
  }
  return slot;
}

void UIConditionOperands::LoadOperand(const JsonNode& json, const char* key, DropCondition* slot) {
  UICondition* operand = CodeDeserialize::LoadCondition(json, key, curEditFunc());
  if (!operand) return;
  if (slot) slot->set_condition(operand);
  else engine::DestroyImmediate(&operand->sceneObject());
}

// Saves the operand before handing out its model, so nested blocks are current too: for an and
// holding a not, the not first saves its own operand and then gets linked. An empty or missing
// slot gives null.
Code::ConditionPtr UIConditionOperands::SaveOperand(DropCondition* slot) {
  UICondition* operand = slot ? slot->condition() : nullptr;
  if (!operand) return nullptr;
  operand->Save();
  return operand->condition();
}

// Swaps the slot and relinks the model to whatever the new slot holds, null included. It neither
// initialises the slot nor subscribes to it; AwakeSlot does that.
template <class TModel>
void UIConditionPair<TModel>::set_leftDropCondition(DropCondition* slot) {
  m_LeftDropCondition = engine::Ref<DropCondition>(slot);
  UICondition* operand = slot ? slot->condition() : nullptr;
  condition()->set_leftCondition(operand ? operand->condition() : nullptr);
}

template <class TModel>
void UIConditionPair<TModel>::set_rightDropCondition(DropCondition* slot) {
  m_RightDropCondition = engine::Ref<DropCondition>(slot);
  UICondition* operand = slot ? slot->condition() : nullptr;
  condition()->set_rightCondition(operand ? operand->condition() : nullptr);
}

template <class TModel>
void UIConditionPair<TModel>::OnAwake() {
  UICondition::OnAwake();
  set_expression(std::make_shared<TModel>());
  // The key doubles as the name of the template child, so the template's children must be named
  // like the JSON keys.
  m_LeftDropCondition = AwakeSlot(Code::CodeSerialize::LEFT_KEY);
  m_RightDropCondition = AwakeSlot(Code::CodeSerialize::RIGHT_KEY);
}

template <class TModel>
void UIConditionPair<TModel>::DeserializeParam(const JsonNode& json) {
  LoadOperand(json, Code::CodeSerialize::LEFT_KEY, leftDropCondition());
  LoadOperand(json, Code::CodeSerialize::RIGHT_KEY, rightDropCondition());
  UICondition::DeserializeParam(json);
}

template <class TModel>
void UIConditionPair<TModel>::Save() {
  UICondition::Save();
  // An emptied slot leaves no operand (the model then answers false for it).
  condition()->set_leftCondition(SaveOperand(leftDropCondition()));
  condition()->set_rightCondition(SaveOperand(rightDropCondition()));
}

// The template's methods are defined in this source file, so another model type needs its own
// instantiation here or it will not link.
template class UIConditionPair<Code::ConditionAnd>;
template class UIConditionPair<Code::ConditionOr>;

void UIConditionNot::set_dropCondition(DropCondition* slot) {
  m_DropCondition = engine::Ref<DropCondition>(slot);
  UICondition* operand = slot ? slot->condition() : nullptr;
  condition()->set_condition(operand ? operand->condition() : nullptr);
}

void UIConditionNot::OnAwake() {
  UICondition::OnAwake();
  set_expression(std::make_shared<Code::ConditionNot>());
  // The single slot has no named child to search under, hence null: the search starts at the block
  // itself.
  m_DropCondition = AwakeSlot(nullptr);
}

void UIConditionNot::DeserializeParam(const JsonNode& json) {
  LoadOperand(json, Code::CodeSerialize::CONDITION_KEY, dropCondition());
  UICondition::DeserializeParam(json);
}

void UIConditionNot::Save() {
  UICondition::Save();
  condition()->set_condition(SaveOperand(dropCondition()));
}

// ---- direction test

void UIConditionEqualDirect::set_executePlayer(Code::IExecutorActor* player) {
  m_ExecutePlayer = player;
  // The cast gives null for a null player or one that does not implement IEqualDirect, and the
  // model's executor is then cleared.
  if (auto model = condition()) model->set_behaviorExecutor(dynamic_cast<Code::IEqualDirect*>(player));
  ShowHead(playerIcon(), dynamic_cast<Game::Role::Player*>(player));
}

engine::RectTransform* UIConditionEqualDirect::GetPlayerButtonRect() {
  DragItemButton* button = m_ButtonPlayer.get();
  return button ? dynamic_cast<engine::RectTransform*>(&button->transform()) : nullptr;
}

// A null character clears just the reference; the model's target id and the icon stay as they
// were.
void UIConditionEqualDirect::set_targetNpc(const std::shared_ptr<Game::Role::Npc>& npc) {
  m_TargetNpc = npc;
  if (!npc) return;
  if (auto model = condition(); model && npc->actorInfo()) model->set_leftTarget(npc->actorInfo()->id);
  ShowHead(npcIcon(), npc.get());
}

engine::RectTransform* UIConditionEqualDirect::GetNpcButtonRect() {
  DragItemButton* button = m_ButtonNpc.get();
  return button ? dynamic_cast<engine::RectTransform*>(&button->transform()) : nullptr;
}

// Answers 0 when there is no model, a value distinct from the default direction 1.
int UIConditionEqualDirect::direct() const {
  auto model = condition();
  return model ? model->direct() : 0;
}

void UIConditionEqualDirect::set_direct(int direct) {
  if (auto model = condition()) model->set_direct(direct);
  if (engine::Text* text = directText()) text->set_text(UISelectDirectWindow::GetIconText(this, direct));
}

engine::RectTransform* UIConditionEqualDirect::GetDirectButtonRect() {
  engine::Text* text = directText();
  return text ? dynamic_cast<engine::RectTransform*>(&text->transform()) : nullptr;
}

void UIConditionEqualDirect::OnAwake() {
  UICondition::OnAwake();
  // The model comes first because the setters below write their defaults into it. Likewise each
  // icon or text is looked up before the setter that fills it.
  set_expression(std::make_shared<Code::ConditionEqualDirect>());
  engine::Transform& root = *cachedTransform();
  if (DragItemButton* button = ButtonAt(root, kPlayerButtonPath)) {
    m_ButtonPlayer = engine::Ref<DragItemButton>(button);
    m_PlayerIcon = engine::Ref<engine::Image>(button->sceneObject().GetComponent<engine::Image>());
    button->onClick.Add(Delegate<>(this, &UIConditionEqualDirect::OnPlayerClick));
  }
  if (DragItemButton* button = ButtonAt(root, kNpcButtonPath)) {
    m_ButtonNpc = engine::Ref<DragItemButton>(button);
    m_NpcIcon = engine::Ref<engine::Image>(button->sceneObject().GetComponent<engine::Image>());
    button->onClick.Add(Delegate<>(this, &UIConditionEqualDirect::OnNpcClick));
  }
  set_executePlayer(Game::Role::PlayerMgr::Singleton().primary());
  set_targetNpc(Game::Role::NpcMgr::Singleton().GetFirstNpc());
  if (DragItemButton* button = ButtonAt(root, kDirectName)) {
    m_DirectText = engine::Ref<engine::Text>(button->sceneObject().GetComponentInChildren<engine::Text>(true));
    button->onClick.Add(Delegate<>(this, &UIConditionEqualDirect::OnDirectClick));
  }
  set_direct(1);
}

void UIConditionEqualDirect::DeserializeParam(const JsonNode& json) {
  set_executePlayer(Code::Expression::DeserializePlayer(json));
  std::shared_ptr<Game::Role::Npc> npc = Code::Expression::DeserializeNpc(json, Code::CodeSerialize::NUMBER_KEY);
  if (npc) {
    // Without this branch the model would go on testing the id of the first character, set in
    // OnAwake. With a stored id of 7 and no such character, the target becomes 7. If the key is
    // absent as well, the default from OnAwake stands.
    set_targetNpc(npc);
  } else if (Framework::UJson::JsonDataContainsKey(&json, Code::CodeSerialize::NUMBER_KEY)) {
    // No such character on this map: the test keeps asking about the stored actor id.
    m_TargetNpc.reset();
    const int stored = Code::Expression::DeserializeInt(json, Code::CodeSerialize::NUMBER_KEY);
    condition()->set_leftTarget(stored);
    LogManager::LogWarning("direction test: no character of actor id " + std::to_string(stored) + " on the map; the id is kept");
  }
  const bool hasDirect = Framework::UJson::JsonDataContainsKey(&json, Code::CodeSerialize::DIRECT_KEY);
  // A program without a direction key gets 1, the same default as a new block.
  set_direct(hasDirect ? Code::Expression::DeserializeInt(json, Code::CodeSerialize::DIRECT_KEY) : 1);
  UICondition::DeserializeParam(json);
}

void UIConditionEqualDirect::OnDestroyed() {
  UICondition::OnDestroyed();
  m_Expression.reset();
}

void UIConditionEqualDirect::OnPlayerClick() {
  // std::any gives back just the exact type put in, so the cast to the interface pointer matters:
  // a window asking for IParamPlayer* would not find it in an any holding the class's own pointer.
  // The two handlers below follow the same rule.
  UIManager::ShowWindow(kSelectPlayerWindow, std::any(static_cast<IParamPlayer*>(this)));
}

void UIConditionEqualDirect::OnNpcClick() { UIManager::ShowWindow(kSelectNpcWindow, std::any(static_cast<IParamNpc*>(this))); }

void UIConditionEqualDirect::OnDirectClick() {
  UIManager::ShowWindow(kSelectDirectWindow, std::any(static_cast<IParamDirect*>(this)));
}

}  // namespace Client
