#include "puzzle/code/CmdFactory.h"

#include <functional>
#include <map>

#include "base/LogManager.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/Condition.h"
#include "puzzle/code/IntVal.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace Client::Game {

using namespace Client::Game::Code;

namespace {

using Maker = std::function<std::shared_ptr<Expression>()>;

// T needs a constructor without arguments and must convert to Expression, or the entry does not
// compile. The shared pointer remembers the real T, so the object is destroyed as its own class.
template <class T>
Maker Make() {
  return [] { return std::make_shared<T>(); };
}

// The program's own classes that can be made without arguments, by full name.
// (The call of a function has no such constructor and is never made here.)
const std::map<std::string, Maker, std::less<>>& Registry() {
  // Built on the first call and kept until the program exits, so no other static object can reach
  // it before it is filled. Each behaviour's key equals its GetSerializeName(); a new class needs
  // an entry here, or its saved programs cannot be read back.
  static const std::map<std::string, Maker, std::less<>> registry = {
      {"Client.Game.Code.CodeFunc", Make<CodeFunc>()},
      {"Client.Game.Code.CodeBlock", Make<CodeBlock>()},
      {"Client.Game.Code.SentenceCondition", Make<SentenceCondition>()},
      {"Client.Game.Code.SentenceIf", Make<SentenceIf>()},
      {"Client.Game.Code.SentenceIfelse", Make<SentenceIfelse>()},
      {"Client.Game.Code.SentenceWhile", Make<SentenceWhile>()},
      {"Client.Game.Code.SentenceWhileC", Make<SentenceWhileC>()},
      {"Client.Game.Code.SentenceWhileI", Make<SentenceWhileI>()},
      {"Client.Game.Code.SentenceInitVar", Make<SentenceInitVar>()},
      {"Client.Game.Code.SentenceChgVar", Make<SentenceChgVar>()},
      {"Client.Game.Code.Behavior", Make<Behavior>()},
      {"Client.Game.Code.BehaviorMove", Make<BehaviorMove>()},
      {"Client.Game.Code.BehaviorTurn", Make<BehaviorTurn>()},
      {"Client.Game.Code.BehaviorFace", Make<BehaviorFace>()},
      {"Client.Game.Code.BehaviorWait", Make<BehaviorWait>()},
      {"Client.Game.Code.BehaviorWaitUntil", Make<BehaviorWaitUntil>()},
      {"Client.Game.Code.BehaviorPush", Make<BehaviorPush>()},
      {"Client.Game.Code.BehaviorPress", Make<BehaviorPress>()},
      {"Client.Game.Code.BehaviorAttack", Make<BehaviorAttack>()},
      {"Client.Game.Code.Condition", Make<Condition>()},
      {"Client.Game.Code.ConditionAnd", Make<ConditionAnd>()},
      {"Client.Game.Code.ConditionOr", Make<ConditionOr>()},
      {"Client.Game.Code.ConditionNot", Make<ConditionNot>()},
      {"Client.Game.Code.ConditionCounter", Make<ConditionCounter>()},
      {"Client.Game.Code.ConditionEqualDirect", Make<ConditionEqualDirect>()},
      {"Client.Game.Code.IntVal", Make<IntVal>()},
      {"Client.Game.Code.IntValVariable", Make<IntValVariable>()},
      {"Client.Game.Code.IntValOperation", Make<IntValOperation>()},
  };
  return registry;
}

}  // namespace

std::shared_ptr<Expression> CmdFactory::CreateExpression(const std::string& fullName) {
  const auto& registry = Registry();
  const auto it = registry.find(fullName);
  // Only creation logs an unknown name; HasExpression answers the same question silently.
  if (it == registry.end()) {
    LogManager::LogError("CmdFactory: no program class named \"" + fullName + "\"");
    return nullptr;
  }
  // Each call makes a separate object holding just its constructor's defaults:
  // "Client.Game.Code.BehaviorTurn" gives a turn with the number -1 and no actor.
  return it->second();
}

bool CmdFactory::HasExpression(const std::string& fullName) { return Registry().count(fullName) != 0; }

std::vector<std::string> CmdFactory::ExpressionNames() {
  std::vector<std::string> names;
  // The map is sorted, so the names come out in ascending order, with "Client.Game.Code.Behavior"
  // first.
  for (const auto& [name, maker] : Registry()) names.push_back(name);
  return names;
}

}  // namespace Client::Game
