/*
 * Converts palette functions and their parameters between JSON and objects. Each Parse stores the
 * key before reading it, so the catch can report which one failed; fields read before the failure
 * keep their new values, and the exception goes no further.
 */
#include "puzzle/map/FuncInitData.h"

#include "base/LogManager.h"
#include "puzzle/map/MapParse.h"

namespace Client::Game::Map {

using Client::Framework::JsonNode;

void FuncParamInitData::Parse(const JsonNode* jd) {
  if (!jd || jd->is_null()) {
    // A null node is logged and leaves the fields as they were.
    LogManager::LogError("FuncParamInitData parse error. jd is null. ");
    return;
  }
  std::string key;
  try {
    key = "type";
    MJson::Parse(jd, key, type);
    key = "paramName";
    MJson::Parse(jd, key, paramName);
  } catch (const std::exception& e) {
    LogGroupError("FuncParamInitData", key, e);
  }
}

JsonNode FuncParamInitData::ToJson() const {
  JsonNode j = JsonNode::object();
  j["type"] = type;
  j["paramName"] = paramName;
  return j;
}

void FuncInitData::Parse(const JsonNode* jd) {
  if (!jd || jd->is_null()) {
    LogManager::LogError("FuncInitData parse error. jd is null. ");
    return;
  }
  std::string key;
  try {
    key = "funcName";
    MJson::Parse(jd, key, funcName);
    key = "param";
    MJson::Parse(jd, key, param);
  } catch (const std::exception& e) {
    LogGroupError("FuncInitData", key, e);
  }
}

JsonNode FuncInitData::ToJson() const {
  JsonNode j = JsonNode::object();
  j["funcName"] = funcName;
  JsonNode list = JsonNode::array();
  // Null entries are skipped, so the written list can be shorter than `param`; with no entries,
  // "param" is still written as an empty array.
  for (const auto& p : param)
    if (p) list.push_back(p->ToJson());
  j["param"] = std::move(list);
  return j;
}

}  // namespace Client::Game::Map
