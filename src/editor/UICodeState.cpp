/*
 * Links a statement's view to its model and to a line number label that the panel makes. The model
 * calls OnPrepare before it runs, and the view passes that on to the panel's marker and the label.
 * The label is made on the first numbering and kept for later ones, until the block is destroyed.
 */
#include "editor/UICodeState.h"

#include "editor/CodeLineNum.h"
#include "editor/LockExpression.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/scene/Engine.h"

namespace Client {

void UICodeState::set_codeState(const std::shared_ptr<Game::Code::CodeState>& state) {
  m_Expression = state;
  if (state) state->set_prepareExecutor(this);
}

CodeLineNum* UICodeState::codeLineNum() const { return m_CodeLineNum.get(); }

void UICodeState::set_codeLineNum(CodeLineNum* label) { m_CodeLineNum = engine::Ref<CodeLineNum>(label); }

void UICodeState::OnPrepare(Game::Code::Expression* expression) {
  // Expressions that are not statements are ignored, so they do not move the run marker.
  if (!dynamic_cast<Game::Code::CodeState*>(expression)) return;
  if (UIEditFuncPanel* panel = curEditFunc()) panel->UpdateCodeLine(this);
  if (CodeLineNum* label = codeLineNum()) label->UpdateSelectedStatus(true);
}

void UICodeState::set_activeCodeLineNum(bool active) {
  if (CodeLineNum* label = codeLineNum()) label->sceneObject().SetActive(active);
}

void UICodeState::OnLocked(bool isLock) {
  UIExpression::OnLocked(isLock);
  LockExpression::Lock(cachedTransform(), this, isLock);
}

void UICodeState::UpdateCodeLineView(int index) {
  if (!codeLineNum()) {
    UIEditFuncPanel* panel = curEditFunc();
    if (!panel) return;
    set_codeLineNum(panel->CreateCodeLineNum());
  }
  CodeLineNum* label = codeLineNum();
  if (!label) return;
  if (!label->sceneObject().activeInHierarchy()) label->sceneObject().SetActive(true);
  label->UpdateLineNum(index);
  // Level with the block, in the frame of the label column's parent.
  engine::Transform& own = label->transform();
  engine::Transform* column = own.parent();
  engine::Transform* frame = column ? column->parent() : nullptr;
  const engine::Vec3 world = cachedTransform()->position();
  // Only the height is taken over: with an unscaled frame at world y 500 and the block at 380, the
  // label gets y -120.
  const engine::Vec3 local = frame ? frame->InverseTransformPoint(world) : world;
  own.set_localPosition({0, local.y, 0});
}

void UICodeState::OnDestroyed() {
  // The label hangs in the panel's column, not under the block, so it would outlive the block if
  // it were not destroyed here.
  if (CodeLineNum* label = codeLineNum()) engine::Destroy(&label->sceneObject());
  m_CodeLineNum.reset();
  UIExpression::OnDestroyed();
}

}  // namespace Client
