#include "puzzle/code/CmdRecord.h"

#include "base/LogManager.h"
#include "base/MJson.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

using Framework::MJson;
using Framework::UJson;

namespace {
const CmdRecord::JsonNode& EmptyObject() {
  // Static because param() returns a reference, which must outlive the call.
  static const CmdRecord::JsonNode empty = CmdRecord::JsonNode::object();
  return empty;
}
}  // namespace

CmdRecord::CmdRecord(int id_, std::string fullName_, std::string paramText)
    : id(id_), fullName(std::move(fullName_)), m_ParamText(std::move(paramText)) {}

CmdRecord CmdRecord::Read(const JsonNode* jd) {
  CmdRecord record;
  if (!jd || jd->is_null()) {
    LogManager::LogError("CommandInitData parse error. jd is null. ");
    return record;
  }
  try {
    MJson::Parse(jd, CodeSerialize::ID_KEY, record.id);
    MJson::Parse(jd, CodeSerialize::NAME_KEY, record.fullName);
    if (const JsonNode* param = MJson::ParseSubData(jd, CodeSerialize::PARAM_KEY)) {
      // Just the address is kept, so the node behind jd must outlive the record.
      if (param->is_object()) record.m_Param = param;
      else record.m_ParamText = UJson::ToString(param);  // a string; any other kind is an error
    }
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
  return record;
}

const CmdRecord::JsonNode& CmdRecord::param() const {
  if (m_Param) return *m_Param;
  if (m_ParamText.empty()) return EmptyObject();
  if (!m_Parsed) {
    JsonNode parsed;
    try {
      parsed = UJson::ToObject(m_ParamText, CodeSerialize::MAX_JSON_DEPTH);  // a program's own limit
    } catch (const std::exception& e) {
      LogManager::LogException(e);
      LogManager::LogError("The parameters of " + fullName + " cannot be read: " + m_ParamText);
    }
    // Covers failed parsing and readable text of another kind: "[1]" becomes an empty object. The
    // result is cached even then, so a bad text is parsed and logged once.
    if (!parsed.is_object()) parsed = JsonNode::object();
    m_Parsed = std::make_shared<const JsonNode>(std::move(parsed));
  }
  return *m_Parsed;
}

}  // namespace Client::Game::Code
