#include "puzzle/code/CodeBlock.h"

#include "base/LogManager.h"
#include "engine/device/Application.h"
#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace Client::Game::Code {

// ---- statements

void CodeBlock::AddCode(CodeStatePtr codeState) {
  if (!codeState) return;
  if (auto declaration = std::dynamic_pointer_cast<SentenceInitVar>(codeState)) {
    const auto& variable = declaration->variable();
    const std::string* name = variable && !variable->bindingName().empty() ? &variable->bindingName() : nullptr;
    const auto earlier = name ? m_VarsByName.find(*name) : m_VarsByName.end();
    if (earlier != m_VarsByName.end()) {
      declaration->CompileVariate(earlier->second);
    } else {
      m_Vars.push_back(declaration);
      if (name) m_VarsByName.emplace(*name, variable);
    }
  }
  m_SubCode.push_back(std::move(codeState));
}

void CodeBlock::ClearCode() {
  m_CurSubCodeIndex = 0;
  if (m_Stepping > 0)
    for (auto& code : m_SubCode) m_Retired.push_back(std::move(code));
  m_SubCode.clear();
  m_Vars.clear();
  m_VarsByName.clear();
}

int CodeBlock::SubCodeCount() const {
  int lines = 0;
  for (const auto& code : m_SubCode) lines += code->count();
  return lines;
}

int CodeBlock::count() const { return 1 + SubCodeCount(); }

// ---- binding

void CodeBlock::Compile() {
  // The declarations by name, each name once (AddCode shares the later ones).
  VariableTable variables;
  for (const auto& declaration : m_Vars)
    if (const auto& variable = declaration->variable(); variable && !variable->bindingName().empty())
      variables.emplace(variable->bindingName(), variable);
  if (!variables.empty()) CompileVariates(variables);
}

void CodeBlock::CompileVariates(const VariableTable& variables) {
  for (const auto& code : m_SubCode) {
    code->CompileVariates(variables);
    auto* numbered = dynamic_cast<INumber*>(code.get());
    if (!numbered) continue;
    std::shared_ptr<IntVal> number = numbered->number();
    if (!number) continue;
    auto* variable = dynamic_cast<IntValVariable*>(number.get());
    if (!variable) number->CompileVariates(variables);
    else if (const auto* bound = FindBinding(variables, *variable)) numbered->set_number(*bound);
  }
}

// ---- run

// The debug lines of a step, out of the step's way: building them needs a large
// frame that every step would otherwise set up.
void CodeBlock::LogStatementExecuted(const CodeBlock& block, const CodeState& sub, ErrorCode code) {
  LogManager::Log("execute " + block.ShortName() + ", subCode=" + sub.ShortName() + ",errcode=" + ErrorCodeName(code));
}

// Marks the block as stepping; the outermost step frees what was cleared meanwhile.
class CodeBlock::StepScope {
 public:
  explicit StepScope(CodeBlock& block) : m_Block(block) { ++m_Block.m_Stepping; }
  ~StepScope() {
    if (--m_Block.m_Stepping == 0 && !m_Block.m_Retired.empty()) m_Block.FreeRetired();
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  CodeBlock& m_Block;
};

void CodeBlock::FreeRetired() { m_Retired.clear(); }

// The virtual operations of a statement, called directly for the classes of
// StatementKind: each is final, so the operation called is the one its virtual
// call would reach. Every other statement takes the virtual call.
void CodeBlock::RestoreStatement(CodeState& code) {
  switch (code.kind()) {
    case StatementKind::ChgVar: code.CodeState::Restore(); return;
    case StatementKind::InitVar: static_cast<SentenceInitVar&>(code).SentenceInitVar::Restore(); return;
    case StatementKind::Repeat:
    case StatementKind::RepeatUntil: static_cast<SentenceCondition&>(code).SentenceCondition::Restore(); return;
    case StatementKind::Forever: static_cast<CodeBlock&>(code).CodeBlock::Restore(); return;
    case StatementKind::Other: break;
  }
  code.Restore();
}

namespace {

// Prepare(): none of the known classes has an OnPrepare of its own.
void PrepareStatement(CodeState& code) {
  if (IExecutor* executor = code.prepareExecutor()) executor->OnPrepare(&code);
  if (code.kind() != StatementKind::Other) code.CodeState::OnPrepare();
  else code.OnPrepare();
}

ErrorCode UpdateStatement(CodeState& code) {
  switch (code.kind()) {
    case StatementKind::ChgVar:
    case StatementKind::InitVar: return code.CodeState::OnUpdateExecute();
    case StatementKind::Repeat: return static_cast<SentenceWhile&>(code).SentenceWhile::OnUpdateExecute();
    case StatementKind::RepeatUntil: return static_cast<SentenceWhileC&>(code).SentenceWhileC::OnUpdateExecute();
    case StatementKind::Forever: return static_cast<SentenceWhileI&>(code).SentenceWhileI::OnUpdateExecute();
    case StatementKind::Other: break;
  }
  return code.OnUpdateExecute();
}

}  // namespace

// Execute(), by the statement's own class where it is known.
ErrorCode CodeBlock::ExecuteStatement(CodeState& code) {
  switch (code.kind()) {
    case StatementKind::ChgVar: return code.ExecuteAs<SentenceChgVar>();
    case StatementKind::InitVar: return code.ExecuteAs<SentenceInitVar>();
    case StatementKind::Repeat: return code.ExecuteAs<SentenceWhile>();
    case StatementKind::RepeatUntil: return code.ExecuteAs<SentenceWhileC>();
    case StatementKind::Forever: return code.ExecuteAs<SentenceWhileI>();
    case StatementKind::Other: break;
  }
  return code.Execute();
}

void CodeBlock::RestoreStatements() {
  for (const auto& code : m_SubCode) RestoreStatement(*code);
}

void CodeBlock::Restore() {
  RestoreStatements();
  m_CurSubCodeIndex = 0;
  CodeState::Restore();
}

ErrorCode CodeBlock::OnExecute() { return ErrorCode::Executing; }

ErrorCode CodeBlock::OnBlockEnd() {
  Finish();
  return m_ErrorCode;
}

void CodeBlock::LogRoundExecuted(const CodeBlock& block, ErrorCode code) {
  LogManager::Log("execute " + block.ShortName() + " again,errcode=" + ErrorCodeName(code));
}

ErrorCode CodeBlock::OnUpdateExecute() { return Step(*this); }

ErrorCode CodeBlock::StepStatement() {
  // The statement stays alive for the whole step, whatever its callbacks do (see ClearCode).
  const StepScope scope(*this);
  CodeState* const sub = m_SubCode[static_cast<size_t>(m_CurSubCodeIndex)].get();
  // Steps 6 to 9 at once for a variable statement that skips its delay and has
  // no one to tell that it is prepared: nothing outside sees the states between.
  if (sub->isIdle() && sub->ignoreWait && !sub->prepareExecutor()) {
    const StatementKind kind = sub->kind();
    if (kind == StatementKind::ChgVar || kind == StatementKind::InitVar) {
      const ErrorCode code =
          kind == StatementKind::ChgVar ? sub->ExecuteAs<SentenceChgVar>() : sub->ExecuteAs<SentenceInitVar>();
      m_ErrorCode = code;
      if (engine::Application::isDebugBuild()) [[unlikely]]
        LogStatementExecuted(*this, *sub, code);
      if (sub->isFinished()) ++m_CurSubCodeIndex;
      return m_ErrorCode;
    }
  }
  // 3. An early end climbs one level per step with the code the statement last reported.
  if (sub->isBreak()) {
    Break();
    return m_ErrorCode;
  }
  // 4. A failure climbs with the statement's own code.
  if (sub->isError()) {
    Error(sub->errorCode());
    return m_ErrorCode;
  }
  // 5 to 9: the statement's state is tested afresh after each change.
  if (sub->isExecuting()) {
    m_ErrorCode = UpdateStatement(*sub);
    if (sub->isExecuting()) return m_ErrorCode;  // none of the tests below holds
  }
  if (sub->isIdle()) {
    PrepareStatement(*sub);
    sub->Waiting();
  }
  if (sub->isWaiting()) sub->OnWaiting();
  if (sub->isPrepared()) {
    const ErrorCode code = ExecuteStatement(*sub);
    m_ErrorCode = code;
    if (engine::Application::isDebugBuild()) [[unlikely]]
      LogStatementExecuted(*this, *sub, code);
  }
  if (sub->isFinished()) ++m_CurSubCodeIndex;
  return m_ErrorCode;
}

// ---- serialisation

void CodeBlock::SerializeSubCodes(JsonNode& writer) const {
  writer = JsonNode::array();
  for (const auto& code : m_SubCode) {
    writer.push_back(JsonNode());
    code->Serialize(writer.back());
  }
}

void CodeBlock::OnSerializeParam(JsonNode& writer) const { SerializeSubCodes(writer[CodeSerialize::SUBCODE_KEY]); }

void CodeBlock::DeserializeSubCodes(const JsonNode& json, const std::string& key) {
  for (const CmdRecord& record : DeserializeSubs(json, key))
    if (auto code = DeserializeObject<CodeState>(&record)) AddCode(std::move(code));
}

void CodeBlock::DeserializeParam(const JsonNode& json) { DeserializeSubCodes(json, CodeSerialize::SUBCODE_KEY); }

// ---- function

void CodeFunc::OnSerializeParam(JsonNode& writer) const {
  CodeBlock::OnSerializeParam(writer);
  writer[CodeSerialize::FUNC_NAME_KEY] = m_FuncName;
}

void CodeFunc::DeserializeParam(const JsonNode& json) {
  m_FuncName = DeserializeFuncName(json);
  CodeBlock::DeserializeParam(json);
}

}  // namespace Client::Game::Code
