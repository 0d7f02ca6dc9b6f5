/*
 * Loads a function's statement views from text, keeps the panel and its scroll content sized to
 * them, numbers the lines and follows the running statement. InitCmd clears, shows and fills the
 * panel with layout held, then settles all sizes in one pass. Later changes of the statement list
 * arrive through its onChildrenChanged event, which updates the empty hint at once and restarts a
 * routine that renumbers a frame later. Loading, settling and layout share m_HoldLayout:
 * RebuilderTransform returns early while it is set.
 */
#include "editor/UIEditFuncPanel.h"

#include <algorithm>

#include "base/LogManager.h"
#include "config/CmdConfig.h"
#include "core/utils/PathUtils.h"
#include "editor/BlockParams.h"
#include "editor/CodeDeserialize.h"
#include "editor/CodeLineNum.h"
#include "editor/DropCodeState.h"
#include "editor/LockExpression.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Engine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/Player.h"
#include "resource/RBlueprint.h"

namespace Client {

namespace Code = Game::Code;

namespace {
// Sets the flag for a scope; a throw on the way clears it too.
class HoldLayout {
 public:
  // Scopes must not nest: the end writes false, not the earlier value, so an inner scope would
  // release layout for the rest of the outer one.
  explicit HoldLayout(bool& flag) : m_Flag(flag) { m_Flag = true; }
  ~HoldLayout() { m_Flag = false; }
  HoldLayout(const HoldLayout&) = delete;
  HoldLayout& operator=(const HoldLayout&) = delete;

 private:
  bool& m_Flag;
};
}  // namespace

std::string UIEditFuncPanel::funcName() const {
  auto body = codeState();
  return body ? body->funcName() : std::string();
}

void UIEditFuncPanel::set_funcName(const std::string& name) {
  if (auto body = codeState()) body->set_funcName(name);
}

// Looked up only while the reference is empty, so a later change of the panel's parent is not
// followed.
engine::Transform* UIEditFuncPanel::parentContent() {
  if (!m_ParentContent) m_ParentContent = engine::Ref<engine::Transform>(cachedTransform()->parent());
  return m_ParentContent.get();
}

void UIEditFuncPanel::Show() {
  engine::SceneObject* r = root.get();
  if (!r) return;
  // Read before SetActive, which would hide the difference. A panel that is already active skips
  // the costly resettling.
  const bool wasHidden = !r->activeSelf();
  r->SetActive(true);
  if (wasHidden) Resettle();
}

// Sizes come first, so that the layout is final before the line numbers are redone. The last call
// also raises the children-changed event, although the count may be the same as before.
void UIEditFuncPanel::Resettle() {
  SettleSizes();
  for (LockExpression* lock : sceneObject().GetComponentsInChildren<LockExpression>()) lock->StripWhenShown();
  OnChildSizeChanged();
}

void UIEditFuncPanel::SettleSizes() {
  {
    HoldLayout hold(m_HoldLayout);
    // Children come after their parents in this order: backwards, every
    // target's children are settled before it.
    std::vector<DropObject*> targets = sceneObject().GetComponentsInChildren<DropObject>();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) (*it)->SettleNow();
  }
  // Must stay outside the block above: with the flag still set, RebuilderTransform would return
  // without any layout.
  RebuilderTransform();
}

void UIEditFuncPanel::Hide() {
  if (engine::SceneObject* r = root.get()) r->SetActive(false);
}

void UIEditFuncPanel::OnDestroyed() {
  UICodeBlock::OnDestroyed();
  StopAllRoutines();
}

void UIEditFuncPanel::OnAwake() {
  UICodeBlock::OnAwake();
  set_cmdType(CmdType::Function);
  // The body has to exist before a name is set, as set_funcName drops the name when there is none.
  set_codeState(std::make_shared<Code::CodeFunc>());
  SetArrowShown(false);
  if (engine::Transform* parent = cachedTransform()->parent())
    m_ScrollView = engine::Ref<engine::ScrollRect>(parent->sceneObject().GetComponentInParent<engine::ScrollRect>());
  m_IsEmpty = false;
}

void UIEditFuncPanel::DeserializeParam(const JsonNode& json) {
  set_funcName(Code::Expression::DeserializeFuncName(json));
  UICodeBlock::DeserializeParam(json);
}

// The view is created under the statement list, or under the panel when there is no list. Null
// means that no statement came out of the row, either because no view was made or because it was
// of another kind.
UICodeState* UIEditFuncPanel::OnUnSerializeCmd(const CmdData* row, const std::string&) {
  DropCodeState* list = dropCodeState();
  UIExpression* view = CodeDeserialize::CreateCmdBase(row, this, list ? &list->transform() : cachedTransform());
  auto* state = dynamic_cast<UICodeState*>(view);
  if (view && !state) {
    LogManager::LogError("command id " + std::to_string(row->id) + " is not a statement; skipped");
    // Removed at once rather than later, so that the rejected view does not linger among the
    // statements and get counted as one.
    engine::DestroyImmediate(&view->sceneObject());
  }
  return state;
}

// A view without a model object is left out of the body without a message.
void UIEditFuncPanel::Save() {
  UICodeBlock::Save();
  auto body = codeState();
  for (UICodeState* view : cmds())
    if (auto statement = view->codeState()) body->AddCode(statement);
}

void UIEditFuncPanel::Restore() {
  if (auto body = codeState()) body->ClearCode();
  UICodeBlock::Restore();
  SetArrowShown(false);
}

// The template width is a lower bound: with a template of 600, a widest line of 420 gives 600 and
// one of 750 gives 750. The parent gets the same size because it is the scroll content, whose
// height UpdateScrollRect uses to work out the scroll range.
void UIEditFuncPanel::RebuilderTransform() {
  engine::RectTransform* rt = rectTransform();
  if (!rt || m_HoldLayout) return;
  const float w = std::max(CaleMaxWidth(), m_InitSize.x);
  const float h = height();
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
  if (auto* parent = dynamic_cast<engine::RectTransform*>(cachedTransform()->parent())) {
    parent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    parent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
  }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void UIEditFuncPanel::Clear() {
  m_IsEmpty = true;
  // A drop at the end before the panel was cleared does not scroll the next program.
  m_CheckPosition = false;
  set_funcName("");
  SetArrowShown(false);
  // Unsubscribed before the statements are destroyed, so their removal starts no renumbering. It
  // also pairs with the Add in InitCmd: without it, each reuse of the panel would add another
  // subscription.
  if (DropCodeState* list = dropCodeState()) list->onChildrenChanged.Remove(Delegate<>(this, &UIEditFuncPanel::OnChildSizeChanged));
  UICodeBlock::Clear();
}

void UIEditFuncPanel::InitCmd(const std::string& text) { InitCmd(text, CodeDeserialize::ParseParam(text)); }

// The order matters: Clear drops the old subscription and statements, and the new subscription is
// in place before any statement is loaded. m_IsEmpty turns false only at the end, so a load that
// throws leaves the panel marked empty.
void UIEditFuncPanel::InitCmd(const std::string& text, const JsonNode& param) {
  Clear();
  Show();
  if (DropCodeState* list = dropCodeState()) list->onChildrenChanged.Add(Delegate<>(this, &UIEditFuncPanel::OnChildSizeChanged));
  m_CmdSerizalizeDatas = text;
  {
    // Blocks that resize while they load would each ask for a layout of the whole panel; these
    // requests are skipped and SettleSizes does one instead.
    HoldLayout hold(m_HoldLayout);
    DeserializeParam(param);
  }
  SettleSizes();
  m_IsEmpty = false;
}

// Unlike InitCmd, this neither clears the panel, holds the layout nor stores the text.
void UIEditFuncPanel::UnSerializeParam(const std::string& text) { DeserializeParam(CodeDeserialize::ParseParam(text)); }

void UIEditFuncPanel::OnChildSizeChanged() {
  OnCmdSizeChanged(cachedTransform()->childCount());
  // Several changes within a frame leave a single pending Renumber. This ends every routine of the
  // panel, so any other one started on it would stop here too.
  StopAllRoutines();
  StartRoutine(Renumber(), "Renumber");
}

// Only the step out of the empty state touches the marks again: going 0, 1, 2 shows the hint, then
// swaps it for the start mark and number column, then just raises the event.
void UIEditFuncPanel::OnCmdSizeChanged(int n) {
  if (n == 0) {
    if (engine::SceneObject* s = startCmd.get()) s->SetActive(false);
    if (engine::Transform* c = codeLine.get()) c->sceneObject().SetActive(false);
    if (engine::SceneObject* e = cmdEmpty.get()) e->SetActive(true);
  } else if (engine::SceneObject* e = cmdEmpty.get(); e && e->activeSelf()) {
    e->SetActive(false);
    if (engine::SceneObject* s = startCmd.get()) s->SetActive(true);
    if (engine::Transform* c = codeLine.get()) c->sceneObject().SetActive(true);
  }
  m_OnChildrenChanged.Raise(n);
}

engine::Routine UIEditFuncPanel::Renumber() {
  co_await engine::NextFrame();
  int num = 1;
  UpdateCodeLines(num);
  co_await engine::NextFrame();
  engine::ScrollRect* scroll = scrollView();
  // Position 0 is the bottom end. This runs a frame after the renumbering, and only when the panel
  // has outgrown its template height.
  if (m_CheckPosition && scroll && height() > m_InitSize.y) engine::Tweens::ScrollVertical(*scroll, 0, 0.3f);
}

void UIEditFuncPanel::SetArrowShown(bool shown) {
  if (engine::Transform* arrow = codeLineArrow.get()) arrow->sceneObject().SetActive(shown);
}

void UIEditFuncPanel::UpdateCodeLine(UICodeState* view) {
  if (UICodeState* previous = curExeCmd())
    if (CodeLineNum* label = previous->codeLineNum()) label->UpdateSelectedStatus(false);
  m_CurExeCmd = engine::Ref<UICodeState>(view);
  // A null view only takes the highlight off the previous line; the marker stays where it was.
  if (!view) return;
  CodeLineNum* label = view->codeLineNum();
  if (engine::Transform* arrow = codeLineArrow.get(); arrow && label) {
    const engine::Vec3 p = arrow->localPosition();
    // Only y is copied, in local coordinates, so the marker's parent and the number column need
    // the same vertical origin and scale.
    arrow->set_localPosition({p.x, label->transform().localPosition().y, p.z});
    arrow->sceneObject().SetActive(true);
  }
  if (auto* withPlayer = dynamic_cast<IParamPlayer*>(view))
    if (auto* player = dynamic_cast<Game::Role::Player*>(withPlayer->executePlayer()))
      Game::Map::MapMgrCamera::SetCameraCurPlayer(player);
  UpdateScrollRect(view->transform().position());
}

void UIEditFuncPanel::UpdateScrollRect(engine::Vec3 worldPos) {
  engine::ScrollRect* scroll = scrollView();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  if (scroll->horizontalNormalizedPosition() > 0) scroll->set_horizontalNormalizedPosition(0);
  const float vh = scroll->viewRect().rect().height;
  const float ch = content->rect().height;
  // Content that fits its viewport does not scroll.
  if (ch - vh <= 0) return;
  const float y = content->InverseTransformPoint(worldPos).y;
  DropCodeState* list = dropCodeState();
  const float top = list && list->layoutGroup() ? static_cast<float>(list->layoutGroup()->padding().top) : 0;
  // y grows more negative downwards from the content's top. With a viewport of 400, top padding
  // 20, content 1000 and y = -490, t is (-190 + 490) / 600 = 0.5. Lines near either end are
  // clamped, so y = -100 gives 0. The scroll position counts from the bottom, hence 1 - t below.
  const float t = std::clamp(((vh - top) * -0.5f - y) / (ch - vh), 0.0f, 1.0f);
  engine::Tweens::ScrollVertical(*scroll, 1 - t, 0.3f);
}

void UIEditFuncPanel::OnUpdateUI(bool isExecute) {
  if (isExecute) return;
  // An exception while the run look is removed is logged and goes no further, so the caller
  // carries on.
  try {
    SetArrowShown(false);
    if (UICodeState* previous = curExeCmd())
      if (CodeLineNum* label = previous->codeLineNum()) label->UpdateSelectedStatus(false);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

// Returns null when the template has no number column, so callers must check the result.
CodeLineNum* UIEditFuncPanel::CreateCodeLineNum() {
  engine::Transform* column = codeLine.get();
  if (!column) return nullptr;
  return WObject::Create<CodeLineNum>(PathUtils::CombinePath(RBlueprint::kBlueprintUIPath, CodeLineNum::kName), column);
}

// Takes the root because the panel is only one child inside it; destroying the panel alone would
// leave the scroll view and marks behind.
void UIEditFuncPanel::Destroy() {
  if (engine::SceneObject* r = root.get()) engine::Destroy(r);
}

}  // namespace Client
