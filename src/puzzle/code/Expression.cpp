/*
 * Writes expressions as nested JSON records, rebuilds them from such records and looks up the
 * actors they name. Writing recurses: Serialize() makes the frame, OnSerializeParam() fills its
 * param object, and SerializeRecord() calls Serialize() for each child. Reading mirrors this:
 * DeserializeSub() takes out a record, CmdFactory makes an object from its class name, and the
 * object reads its own param through ICodeSerialize. Many readers log a failure and answer with a
 * default or null, so reading can go on with the rest. Actor ids resolve only after the finders
 * have been installed.
 */
#include "puzzle/code/Expression.h"

#include "base/LogManager.h"
#include "base/MJson.h"
#include "base/UJson.h"
#include "puzzle/code/CmdFactory.h"
#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/IntVal.h"

namespace Client::Game::Code {

using Framework::MJson;
using Framework::UJson;

// ---- members

namespace {
// More than any record's "param" holds.
constexpr size_t kParamKeys = 8;
}  // namespace

void Expression::Serialize(JsonNode& writer) const {
  writer = JsonNode::object();
  writer[CodeSerialize::ID_KEY] = m_Id;
  writer[CodeSerialize::NAME_KEY] = GetSerializeName();
  // This reference points into writer, so no further key may be added to writer while it is in
  // use: growing the object could move its members.
  JsonNode& param = writer[CodeSerialize::PARAM_KEY];
  param = JsonNode::object();
  // Room for every key of a record: adding one never copies the values before
  // it (an object's members are copied when it grows), however deep they are.
  param.get_ref<JsonNode::object_t&>().reserve(kParamKeys);
  if (m_Locked) param[CodeSerialize::LOCKED_KEY] = true;
  OnSerializeParam(param);
}

void Expression::OnSerializeParam(JsonNode&) const {}
void Expression::Compile() {}
void Expression::CompileVariate(const std::shared_ptr<IntValVariable>& variate) {
  // Without a name there is nothing to match, so no table is built. Otherwise the variable becomes
  // a table of one entry, and a class needs to override only CompileVariates() to serve both
  // calls.
  if (!variate || variate->bindingName().empty()) return;
  CompileVariates(VariableTable{{variate->bindingName(), variate}});
}
void Expression::CompileVariates(const VariableTable&) {}
void Expression::OnPrepare() {}
// CodeState overrides this without calling it, which is why a restored statement keeps its last
// code.
void Expression::Restore() { m_ErrorCode = ErrorCode::None; }

// "Client.Game.Code.ConditionAnd" gives "ConditionAnd"; a name without a dot is returned whole.
std::string Expression::ShortName() const {
  std::string name = GetSerializeName();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

// ---- writers

void Expression::SerializePlayer(JsonNode& writer, int playerId) { writer[CodeSerialize::PLAYER_KEY] = playerId; }

void Expression::SerializeNumber(JsonNode& writer, int number) { writer[CodeSerialize::NUMBER_KEY] = number; }

// Writes a nested record where the int overload writes a plain number; DeserializeNumber() accepts
// both forms under the same key.
void Expression::SerializeNumber(JsonNode& writer, const std::shared_ptr<IntVal>& number) {
  SerializeRecord(writer, CodeSerialize::NUMBER_KEY, number.get());
}

void Expression::SerializeVariate(JsonNode& writer, const std::shared_ptr<IntValVariable>& variate) {
  SerializeRecord(writer, CodeSerialize::VARIATE_KEY, variate.get());
}

void Expression::SerializeOperator(JsonNode& writer, OperatorType type) {
  writer[CodeSerialize::OPERATOR_KEY] = static_cast<int32_t>(type);
}

void Expression::SerializeInt(JsonNode& writer, const std::string& key, int number) { writer[key] = number; }

void Expression::SerializeRecord(JsonNode& writer, const std::string& key, const Expression* expression) {
  // The test has to come before writer[key], which would create the key: a null expression leaves
  // no entry behind.
  if (!expression) return;
  expression->Serialize(writer[key]);
}

// ---- readers

std::unique_ptr<CmdRecord> Expression::DeserializeSub(const JsonNode& json, const std::string& key) {
  if (!UJson::JsonDataContainsKey(&json, key)) return nullptr;
  return std::make_unique<CmdRecord>(CmdRecord::Read(MJson::ParseSubData(&json, key)));
}

std::vector<CmdRecord> Expression::DeserializeSubs(const JsonNode& json, const std::string& key) {
  std::vector<CmdRecord> records;
  // One try covers the whole list, so an exception ends the reading but keeps what came before it:
  // if the second of three elements throws, the result holds the first alone.
  try {
    const JsonNode* list = MJson::ParseSubData(&json, key);
    if (!list) return records;
    const JsonNode& array = UJson::RequireArray(*list);
    records.reserve(array.size());
    for (const JsonNode& element : array) records.push_back(CmdRecord::Read(UJson::AsNode(element)));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  return records;
}

std::vector<CmdRecord> Expression::DeserializeSubs(const JsonNode& json) {
  return DeserializeSubs(json, CodeSerialize::SUBCODE_KEY);
}

std::shared_ptr<Expression> Expression::DeserializeExpression(const CmdRecord* record, bool (*wanted)(const Expression&)) {
  if (!record) return nullptr;
  std::shared_ptr<Expression> expression = CmdFactory::CreateExpression(record->fullName);
  // The class is checked before its param is read, so a record of an unwanted class is turned down
  // without parsing its content.
  if (!expression || (wanted && !wanted(*expression))) return nullptr;
  expression->set_id(record->id);
  auto* reader = dynamic_cast<ICodeSerialize*>(expression.get());
  // A class that does not implement ICodeSerialize cannot be read back, even though the factory
  // made it. The plain Condition is such a class, and ReadSide() in Condition.cpp relies on
  // getting null for it.
  if (!reader) return nullptr;
  try {
    reader->DeserializeParam(record->param());
  } catch (const std::exception& e) {
    // The keys read before the failure stay; the rest keep their defaults.
    LogManager::LogException(e);
  }
  return expression;
}

std::shared_ptr<Expression> Expression::DeserializeExpression(const CmdSerializeData* record,
                                                              bool (*wanted)(const Expression&)) {
  if (!record) return nullptr;
  // Adapts the other record type, so that both overloads share one reading path.
  const CmdRecord view(record->id, record->fullName, record->param);
  return DeserializeExpression(&view, wanted);
}

std::string Expression::DeserializeFuncName(const JsonNode& json) {
  std::string name;
  try {
    MJson::Parse(&json, CodeSerialize::FUNC_NAME_KEY, name);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    name.clear();
  }
  return name;
}

int Expression::DeserializePlayerId(const JsonNode& json) {
  int id = 0;
  try {
    MJson::Parse(&json, CodeSerialize::PLAYER_KEY, id);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    id = 0;
  }
  return id;
}

IExecutorActor* Expression::DeserializePlayer(const JsonNode& json) {
  // Tests for the key first, because DeserializePlayerId() can answer 0 on failure and an absent
  // player must not turn into a lookup of id 0.
  if (!UJson::JsonDataContainsKey(&json, CodeSerialize::PLAYER_KEY)) return nullptr;
  return ActorLookup::FindPlayer(DeserializePlayerId(json));
}

std::shared_ptr<Role::Npc> Expression::DeserializeNpc(const JsonNode& json, const std::string& key) {
  if (!UJson::JsonDataContainsKey(&json, key)) return nullptr;
  int id = 0;
  try {
    MJson::Parse(&json, key, id);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    // Unlike the player id, an unreadable id here ends the search instead of being looked up as 0.
    return nullptr;
  }
  return ActorLookup::FindNpc(id);
}

std::shared_ptr<IntVal> Expression::DeserializeNumber(const JsonNode& json, const std::string& key) {
  if (!UJson::JsonDataContainsKey(&json, key)) return nullptr;
  const JsonNode& value = json.at(key);
  // A plain 5 becomes an IntVal of 5, while 3000000000 is logged and gives null instead of being
  // cut to 32 bits. A value that is not an integer is read as a nested record below.
  if (value.is_number_integer()) {
    if (!UJson::IsInt32(value)) {
      LogManager::LogError("The number under \"" + key + "\" does not fit 32 bits: " + UJson::Dump(value));
      return nullptr;
    }
    return std::make_shared<IntVal>(UJson::AsInt32(value));
  }
  auto record = DeserializeSub(json, key);
  return DeserializeObject<IntVal>(record.get());
}

std::shared_ptr<IntVal> Expression::DeserializeNumber(const JsonNode& json) {
  return DeserializeNumber(json, CodeSerialize::NUMBER_KEY);
}

std::shared_ptr<IntVal> Expression::DeserializeVariate(const JsonNode& json, const std::string& key) {
  return DeserializeNumber(json, key);
}

std::shared_ptr<IntVal> Expression::DeserializeVariate(const JsonNode& json) {
  return DeserializeNumber(json, CodeSerialize::NUMBER_KEY);
}

int Expression::DeserializeInt(const JsonNode& json, const std::string& key) {
  // The default is 1, not 0, for an absent key and for a failed read alike; callers that need to
  // tell absence apart must test for the key themselves.
  if (!UJson::JsonDataContainsKey(&json, key)) return 1;
  try {
    return UJson::ToInt(MJson::ParseSubData(&json, key));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return 1;
  }
}

OperatorType Expression::DeserializeOperator(const JsonNode& json) {
  // Through the default of DeserializeInt(), a missing operator comes out as the one with the
  // value 1.
  return static_cast<OperatorType>(DeserializeInt(json, CodeSerialize::OPERATOR_KEY));
}

bool Expression::DeserializeLocked(const JsonNode& json) {
  bool locked = false;
  try {
    MJson::Parse(&json, CodeSerialize::LOCKED_KEY, locked);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    locked = false;
  }
  return locked;
}

// ---- actor lookup

namespace {
// A local static is constructed on first use, so a finder can be installed even while other files'
// globals are still being initialized.
ActorLookup::PlayerFinder& PlayerFinderSlot() {
  static ActorLookup::PlayerFinder finder;
  return finder;
}
ActorLookup::NpcFinder& NpcFinderSlot() {
  static ActorLookup::NpcFinder finder;
  return finder;
}
}  // namespace

void ActorLookup::SetPlayerFinder(PlayerFinder finder) { PlayerFinderSlot() = std::move(finder); }

IExecutorActor* ActorLookup::FindPlayer(int defineId) {
  const PlayerFinder& finder = PlayerFinderSlot();
  // With no finder installed each id resolves to null, so a program can still be read, with its
  // statements left without a player.
  return finder ? finder(defineId) : nullptr;
}

void ActorLookup::SetNpcFinder(NpcFinder finder) { NpcFinderSlot() = std::move(finder); }

// The caller shares ownership of the result, whereas FindPlayer() returns a raw pointer that is to
// be held through an ExecutorRef.
std::shared_ptr<Role::Npc> ActorLookup::FindNpc(int defineId) {
  const NpcFinder& finder = NpcFinderSlot();
  return finder ? finder(defineId) : nullptr;
}

}  // namespace Client::Game::Code
