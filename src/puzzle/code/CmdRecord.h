#pragma once
// One statement record read in place from a parsed program: its command-table
// id, its full class name and its "param" object, which is the node of the
// document itself. Nested records are read from the same document, so a
// program is parsed once whatever its depth. A "param" given as a string (an
// older writer's form) is parsed when first asked for.
//
// A record refers into the document it was read from: it is used while that
// document lives (inside the reader that holds it) and never stored.

#include <memory>
#include <string>

#include "base/JsonNode.h"

namespace Client::Game::Code {

class CmdRecord {
 public:
  using JsonNode = Client::Framework::JsonNode;

  CmdRecord() = default;
  // A record whose parameters are a text (the lists the map and the editor pass around).
  CmdRecord(int id, std::string fullName, std::string paramText);

  // Reads "id", "full_name" and "param" as CmdSerializeData::Parse does: a
  // failure is logged and the fields read so far remain.
  static CmdRecord Read(const JsonNode* jd);

  int id = 0;
  std::string fullName;

  // The parameters: the "param" object, or its text parsed (an unreadable
  // text is logged); an empty object when there are none.
  const JsonNode& param() const;

 private:
  const JsonNode* m_Param = nullptr;
  std::string m_ParamText;
  mutable std::shared_ptr<const JsonNode> m_Parsed;
};

}  // namespace Client::Game::Code
