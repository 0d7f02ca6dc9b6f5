#pragma once
// A statement block: it has a line number beside it in its panel, turns that
// number white while its statement runs, and can be locked by the level.

#include "editor/UIExpression.h"
#include "puzzle/code/CodeState.h"
#include "puzzle/code/Executor.h"

namespace Client {

class CodeLineNum;

class UICodeState : public UIExpression, public Game::Code::IExecutor {
 public:
  // The model object as a statement; setting it makes this view the
  // statement's prepare executor, so the model tells the view before it runs.
  std::shared_ptr<Game::Code::CodeState> codeState() const { return ModelAs<Game::Code::CodeState>(); }
  void set_codeState(const std::shared_ptr<Game::Code::CodeState>& state);
  CodeLineNum* codeLineNum() const;
  void set_codeLineNum(CodeLineNum* label);

  // Called by the model just before a statement starts: the panel moves its
  // run marker here and this line number turns white.
  void OnPrepare(Game::Code::Expression* expression) override;
  // Shows or hides the line number (when there is one).
  virtual void set_activeCodeLineNum(bool active);
  virtual void Clear() {}
  // The lock overlay covers the block (and strips its editing handlers a frame later).
  void OnLocked(bool isLock) override;
  // Shows `index` on the line number beside the block, making the label first when needed.
  void UpdateCodeLineView(int index);
  void OnDestroyed() override;

  // Set in the template: the statement takes no line number, nor do those nested in it.
  bool ignoreCodeLine = false;

 protected:
  engine::Ref<CodeLineNum> m_CodeLineNum;
};

}  // namespace Client
