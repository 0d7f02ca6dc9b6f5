#include "puzzle/code/CodeSerialize.h"

#include "config/LogManager.h"
#include "net/UJson.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/CodeBlock.h"

namespace Client::Game::Code {

using Framework::UJson;

std::string CodeSerialize::Serialize(const std::vector<std::shared_ptr<CodeFunc>>& funcs) {
  JsonNode program = JsonNode::array();
  for (const auto& func : funcs) {
    if (!func) continue;
    program.push_back(JsonNode());
    func->Serialize(program.back());
  }
  return UJson::Dump(program);
}

std::string CodeSerialize::Serialize(const std::vector<std::shared_ptr<CodeFunc>>* funcs) {
  return funcs ? Serialize(*funcs) : std::string();
}

std::vector<std::shared_ptr<CodeFunc>> CodeSerialize::Deserialize(const std::string& text) {
  std::vector<std::shared_ptr<CodeFunc>> funcs;
  JsonNode program;
  try {
    program = UJson::ToObject(text);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return funcs;
  }
  if (!program.is_array()) {
    LogManager::LogError("A program text must be a JSON array of functions");
    return funcs;
  }
  for (const JsonNode& element : program) {
    CmdSerializeData record;
    record.Parse(UJson::AsNode(element));
    if (auto func = Expression::DeserializeObject<CodeFunc>(&record)) funcs.push_back(std::move(func));
    else LogManager::LogError("Skipped a program element that is not a function: " + record.fullName);
  }
  return funcs;
}

}  // namespace Client::Game::Code
