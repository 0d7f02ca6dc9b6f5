/*
 * Turns a list of functions into program text and back. Writing lets each function fill its own
 * node of one JSON array. Reading checks the raw text first, then parses it, then builds functions
 * element by element; a failure before the last stage rejects the whole text through one helper,
 * which logs the reason and hands it to the caller.
 */
#include "puzzle/code/CodeSerialize.h"

#include "base/LogManager.h"
#include "engine/base/Json.h"
#include "engine/base/JsonQuick.h"
#include "engine/base/Utf8Codec.h"
#include "base/UJson.h"
#include "puzzle/code/CmdRecord.h"
#include "puzzle/code/CodeBlock.h"

namespace Client::Game::Code {

using Framework::UJson;

std::string CodeSerialize::Serialize(const std::vector<std::shared_ptr<CodeFunc>>& funcs) {
  JsonNode program = JsonNode::array();
  for (const auto& func : funcs) {
    // Null entries leave no gap, so positions in the text can differ from those in the list.
    if (!func) continue;
    program.push_back(JsonNode());
    func->Serialize(program.back());
  }
  return UJson::Dump(program);
}

std::string CodeSerialize::Serialize(const std::vector<std::shared_ptr<CodeFunc>>* funcs) {
  return funcs ? Serialize(*funcs) : std::string();
}

namespace {
std::vector<std::shared_ptr<CodeFunc>> Refuse(std::string* why, const std::string& reason) {
  LogManager::LogError("The program text " + reason);
  if (why) *why = reason;
  return {};
}
}  // namespace

std::vector<std::shared_ptr<CodeFunc>> CodeSerialize::Deserialize(const std::string& text, std::string* why) {
  if (!engine::utf8::IsValid(text)) return Refuse(why, "is not valid UTF-8");
  // Measured on the raw text before either reader runs: 3 * 500 + 40 = 1540 JSON levels pass, 1541
  // are refused.
  if (engine::JsonNestingDepth(text) > static_cast<size_t>(MAX_JSON_DEPTH))
    return Refuse(why, "nests its statements deeper than the reader's limit of " + std::to_string(MAX_NESTING) +
                           " levels");
  std::vector<std::shared_ptr<CodeFunc>> funcs;
  JsonNode program;
  try {
    // The quick reader takes the texts our writers make, in one pass; what it
    // leaves (a text it is not sure of) the general reader reads and reports.
    if (auto quick = engine::ReadJsonQuick(text)) program = std::move(*quick);
    else program = UJson::ToObject(text, MAX_JSON_DEPTH);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return Refuse(why, std::string("is not valid JSON (") + e.what() + ")");
  }
  if (!program.is_array()) return Refuse(why, "is not a JSON array of functions");
  for (const JsonNode& element : program) {
    const CmdRecord record = CmdRecord::Read(UJson::AsNode(element));
    // A bad element costs only itself; the functions around it are kept.
    if (auto func = Expression::DeserializeObject<CodeFunc>(&record)) funcs.push_back(std::move(func));
    else LogManager::LogError("Skipped a program element that is not a function: " + record.fullName);
  }
  // An array whose elements were all skipped ends here too. Once one function is read, why stays
  // untouched.
  if (funcs.empty() && why) *why = "holds no function";  // an empty array is a text, not an error
  return funcs;
}

}  // namespace Client::Game::Code
