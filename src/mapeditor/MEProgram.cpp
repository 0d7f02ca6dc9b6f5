/*
 * Converts the map's starting program to and from the form the coding window works with. Both
 * directions work on cloned records, so neither side's list is altered by the other's.
 */
#include "mapeditor/MEProgram.h"

#include "editor/CodeDeserialize.h"
#include "mapeditor/MEUtil.h"
#include "base/JsonNode.h"
#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/Expression.h"

namespace Client::MapEditor::MEProgram {

namespace {

using Game::Code::CodeSerialize;

// A missing key, a value that isn't an array and an empty array all count as no statements.
bool HasStatements(const Framework::JsonNode& param) {
  auto subs = param.find(CodeSerialize::SUBCODE_KEY);
  return subs != param.end() && subs->is_array() && !subs->empty();
}

}  // namespace

Game::Map::CmdSerializeDataList ForWindow(const Game::Map::CmdSerializeDataList& commandInit) {
  if (!commandInit.empty()) return MEUtil::Clone(commandInit);
  Framework::JsonNode main = Framework::JsonNode::object();
  main[CodeSerialize::SUBCODE_KEY] = Framework::JsonNode::array();
  main[CodeSerialize::FUNC_NAME_KEY] = CodeSerialize::FUNC_MAIN;
  return {std::make_shared<Game::Code::CmdSerializeData>(0, Game::Code::CodeFunc().GetSerializeName(), main.dump())};
}

Game::Map::CmdSerializeDataList FromWindow(const Game::Map::CmdSerializeDataList& serialized) {
  Game::Map::CmdSerializeDataList out;
  bool anyStatement = false;
  for (const auto& record : MEUtil::Clone(serialized)) {
    if (!record) continue;
    const Framework::JsonNode param = CodeDeserialize::ParseParam(record->param);
    // Skipped before the statement test, so statements in a panel without a function name don't
    // keep the program alive.
    if (Game::Code::Expression::DeserializeFuncName(param).empty()) continue;
    anyStatement = anyStatement || HasStatements(param);
    out.push_back(record);
  }
  // A lone "main" with an empty body therefore becomes an empty list, which ForWindow turns back
  // into an empty "main".
  if (!anyStatement) out.clear();
  return out;
}

}  // namespace Client::MapEditor::MEProgram
