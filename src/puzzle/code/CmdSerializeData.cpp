#include "puzzle/code/CmdSerializeData.h"

#include "base/LogManager.h"
#include "puzzle/code/CodeSerialize.h"

namespace Client::Game::Code {

void CmdSerializeData::Parse(const Client::Framework::JsonNode* jd) {
  if (!jd || jd->is_null()) {
    LogManager::LogError("CommandInitData parse error. jd is null. ");
    return;
  }
  try {
    MJson::Parse(jd, CodeSerialize::ID_KEY, id);
    MJson::Parse(jd, CodeSerialize::NAME_KEY, fullName);
    MJson::Parse(jd, CodeSerialize::PARAM_KEY, param);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

}  // namespace Client::Game::Code
