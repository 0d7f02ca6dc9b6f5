#pragma once
// The call of a function. The called function is the one shared object the
// execution manager holds; each call brings it back to its first statement
// before starting it, so a function called twice runs twice. A function cannot
// be entered again while it runs (directly or through other functions): such a
// call fails with Error (6), which also bounds the depth of nested calls by the
// number of functions.

#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/IntVal.h"

namespace Client::Game::Code {

class SentenceFunc : public CodeState {
 public:
  explicit SentenceFunc(const CodeFuncPtr& func) : m_Func(func) {}
  SentenceFunc(const CodeFuncPtr& func, std::shared_ptr<IntValVariable> param1)
      : m_Param1(std::move(param1)), m_Func(func) {}
  SentenceFunc(const CodeFuncPtr& func, std::shared_ptr<IntValVariable> param1,
               std::shared_ptr<IntValVariable> param2)
      : m_Param1(std::move(param1)), m_Param2(std::move(param2)), m_Func(func) {}

  const std::shared_ptr<IntValVariable>& param1() const { return m_Param1; }
  void set_param1(std::shared_ptr<IntValVariable> p) { m_Param1 = std::move(p); }
  const std::shared_ptr<IntValVariable>& param2() const { return m_Param2; }
  void set_param2(std::shared_ptr<IntValVariable> p) { m_Param2 = std::move(p); }
  CodeFuncPtr func() const { return m_Func.lock(); }

  std::string GetSerializeName() const override { return "Client.Game.Code.SentenceFunc"; }
  // Binds the function's variables named like the parameters to them.
  void Compile() override;
  ErrorCode OnExecute() override;
  ErrorCode OnUpdateExecute() override;

 private:
  std::shared_ptr<IntValVariable> m_Param1;
  std::shared_ptr<IntValVariable> m_Param2;
  // Not owned: a function may call itself, and the functions belong to their owner.
  std::weak_ptr<CodeFunc> m_Func;
};

}  // namespace Client::Game::Code
