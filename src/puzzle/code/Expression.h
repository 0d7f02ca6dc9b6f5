#pragma once
// The root of the program model. Every node of a child's program (functions,
// statements, conditions, integer values) is an Expression; its full class name
// ("Client.Game.Code.BehaviorMove") is written into program files and used to
// rebuild it, so it is a persistent identifier.
//
// Model objects are shared (std::shared_ptr): blocks hold their statements, and
// after variable binding several statements hold one variable object.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/JsonNode.h"
#include "puzzle/code/ErrorCode.h"
#include "puzzle/code/Executor.h"
#include "puzzle/code/IntMath.h"

namespace Client::Game::Role {
class Npc;
}

namespace Client::Game::Code {

using JsonNode = Client::Framework::JsonNode;

class IntValVariable;
// Declared variables by name: what binding puts in place of the references.
using VariableTable = std::unordered_map<std::string, std::shared_ptr<IntValVariable>>;

class CmdRecord;
class CmdSerializeData;
class Condition;
class IntVal;
class IntValVariable;

// Classes that can be read back from a program file.
class ICodeSerialize {
 public:
  virtual ~ICodeSerialize() = default;
  // Reads the class's keys from the record's "param" object.
  virtual void DeserializeParam(const JsonNode& json) = 0;
};

// Property interfaces used by the editor and by variable binding.
class IBehaviorExecutor {
 public:
  virtual ~IBehaviorExecutor() = default;
  virtual IExecutorActor* behaviorExecutor() const = 0;
  virtual void set_behaviorExecutor(IExecutorActor* executor) = 0;
};
class INumber {
 public:
  virtual ~INumber() = default;
  virtual std::shared_ptr<IntVal> number() const = 0;
  virtual void set_number(std::shared_ptr<IntVal> number) = 0;
};
class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual std::shared_ptr<Condition> condition() const = 0;
  virtual void set_condition(std::shared_ptr<Condition> condition) = 0;
};
class IDirect {
 public:
  virtual ~IDirect() = default;
  virtual int direct() const = 0;
  virtual void set_direct(int direct) = 0;
};
template <class T>
class IEqualParam {
 public:
  virtual ~IEqualParam() = default;
  virtual T leftTarget() const = 0;
  virtual void set_leftTarget(T target) = 0;
};

class Expression : public std::enable_shared_from_this<Expression> {
 public:
  Expression() = default;
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;
  virtual ~Expression() = default;

  int id() const { return m_Id; }
  void set_id(int id) { m_Id = id; }
  ErrorCode errorCode() const { return m_ErrorCode; }
  bool locked() const { return m_Locked; }
  void set_locked(bool locked) { m_Locked = locked; }
  IExecutor* prepareExecutor() const { return m_PrepareExecutor.get(); }
  // No prepare executor was given: nothing is told when the statement is prepared.
  bool noPrepareExecutor() const { return m_PrepareExecutor.unset(); }
  void set_prepareExecutor(IExecutor* executor) { m_PrepareExecutor = executor; }

  // The full class name, namespace included.
  virtual std::string GetSerializeName() const = 0;
  // Writes the statement record into `writer`: "id", "full_name", "param".
  virtual void Serialize(JsonNode& writer) const;
  // Writes the class's own keys into the "param" object.
  virtual void OnSerializeParam(JsonNode& writer) const;
  // Binds variables before a run.
  virtual void Compile();
  // Replaces references to the variable of the same name by `variate`.
  void CompileVariate(const std::shared_ptr<IntValVariable>& variate);
  // Replaces references to variables named in the table by the table's
  // variables, in one walk whatever the number of names.
  virtual void CompileVariates(const VariableTable& variables);
  virtual void OnPrepare();
  // Back to the state before the run; the base clears the code.
  virtual void Restore();
  virtual std::string ToString() const { return GetSerializeName(); }

  // Tells the prepare executor, then OnPrepare().
  void Prepare() {
    if (IExecutor* executor = m_PrepareExecutor.get()) executor->OnPrepare(this);
    OnPrepare();
  }

  // The class name without its namespace ("BehaviorMove").
  std::string ShortName() const;

  // ---- Writers of the statement record's keys.
  static void SerializePlayer(JsonNode& writer, int playerId);
  static void SerializeNumber(JsonNode& writer, int number);
  // Nothing when the value is missing.
  static void SerializeNumber(JsonNode& writer, const std::shared_ptr<IntVal>& number);
  static void SerializeVariate(JsonNode& writer, const std::shared_ptr<IntValVariable>& variate);
  static void SerializeOperator(JsonNode& writer, OperatorType type);
  static void SerializeInt(JsonNode& writer, const std::string& key, int number);
  // The expression's record under the key; nothing when it is missing.
  static void SerializeRecord(JsonNode& writer, const std::string& key, const Expression* expression);

  // ---- Readers. They never throw: bad input is logged and gives the stated default.
  // One record under the key, read in place (see CmdRecord); none when absent.
  static std::unique_ptr<CmdRecord> DeserializeSub(const JsonNode& json, const std::string& key);
  // The records under the key, in order, read in place; empty when absent.
  static std::vector<CmdRecord> DeserializeSubs(const JsonNode& json, const std::string& key);
  static std::vector<CmdRecord> DeserializeSubs(const JsonNode& json);
  // The expression a record describes, when it is of class T (see DeserializeExpression).
  template <class T>
  static std::shared_ptr<T> DeserializeObject(const CmdRecord* record) {
    return std::dynamic_pointer_cast<T>(DeserializeExpression(record, &IsA<T>));
  }
  template <class T>
  static std::shared_ptr<T> DeserializeObject(const CmdSerializeData* record) {
    return std::dynamic_pointer_cast<T>(DeserializeExpression(record, &IsA<T>));
  }
  // Made by the command factory from the record's class name; none when the
  // class is unknown, not wanted here, or cannot be read back. Its id comes from
  // the record, its parameters from the record's "param".
  static std::shared_ptr<Expression> DeserializeExpression(const CmdRecord* record, bool (*wanted)(const Expression&));
  // The same for a record whose parameters are a text: the text is parsed once.
  static std::shared_ptr<Expression> DeserializeExpression(const CmdSerializeData* record, bool (*wanted)(const Expression&));
  static std::string DeserializeFuncName(const JsonNode& json);
  // The actor-table id under "player"; 0 when absent or unreadable.
  static int DeserializePlayerId(const JsonNode& json);
  // The first registered player with the id under "player"; none when absent.
  static IExecutorActor* DeserializePlayer(const JsonNode& json);
  // The first registered non-player character with the actor-table id under the
  // key; none when the key is absent or unreadable, or no such character exists.
  static std::shared_ptr<Role::Npc> DeserializeNpc(const JsonNode& json, const std::string& key);
  // A plain integer or a value record under the key; none when absent.
  static std::shared_ptr<IntVal> DeserializeNumber(const JsonNode& json, const std::string& key);
  static std::shared_ptr<IntVal> DeserializeNumber(const JsonNode& json);
  static std::shared_ptr<IntVal> DeserializeVariate(const JsonNode& json, const std::string& key);
  static std::shared_ptr<IntVal> DeserializeVariate(const JsonNode& json);
  // The integer under the key; 1 when absent.
  static int DeserializeInt(const JsonNode& json, const std::string& key);
  static OperatorType DeserializeOperator(const JsonNode& json);
  static bool DeserializeLocked(const JsonNode& json);

 protected:
  int m_Id = 0;
  ErrorCode m_ErrorCode = ErrorCode::None;
  bool m_Locked = false;
  ExecutorRef<IExecutor> m_PrepareExecutor;

 private:
  template <class T>
  static bool IsA(const Expression& e) {
    return dynamic_cast<const T*>(&e) != nullptr;
  }
};

using ExpressionPtr = std::shared_ptr<Expression>;

// Finds the registered player or non-player character of an actor-table id for
// the program readers. The registries install their lookups; without one
// nothing is found.
class ActorLookup {
 public:
  using PlayerFinder = std::function<IExecutorActor*(int defineId)>;
  using NpcFinder = std::function<std::shared_ptr<Role::Npc>(int defineId)>;
  static void SetPlayerFinder(PlayerFinder finder);
  static IExecutorActor* FindPlayer(int defineId);
  static void SetNpcFinder(NpcFinder finder);
  static std::shared_ptr<Role::Npc> FindNpc(int defineId);
};

}  // namespace Client::Game::Code
