/*
 * Reads, lists and writes the typed records that hold a "cmdList", and creates them by full type
 * name. A caller gets an empty record from CreateByName, fills it with Parse, and then uses
 * GetList or ToJson. The subclasses share ParseGroup, which reads the list first and the type
 * after it, each with its own error handling.
 */
#include "puzzle/map/TypeBaseData.h"

#include <functional>
#include <map>

#include "base/LogManager.h"
#include "puzzle/map/MapParse.h"

namespace Client::Game::Map {

using Client::Framework::JsonNode;

void TypeBaseData::Parse(const JsonNode* jd) {
  if (!jd || jd->is_null()) {
    LogManager::LogError("TypeBaseData parse error. jd is null. ");
    return;
  }
  try {
    MJson::Parse(jd, "type", type);
  } catch (const std::exception& e) {
    LogGroupError("TypeBaseData", "type", e);
  }
}

// The base holds no list and returns null, while the subclasses return a list that may be empty,
// so callers must tell the two apart.
std::shared_ptr<ItemList> TypeBaseData::GetList() { return nullptr; }

JsonNode TypeBaseData::ToJson() const {
  JsonNode j = JsonNode::object();
  j["type"] = type;
  return j;
}

// The name must match exactly, and an unknown one gives null. A new subclass needs an entry in
// this table before it can be created by name.
std::shared_ptr<TypeBaseData> TypeBaseData::CreateByName(const std::string& fullName) {
  using Maker = std::function<std::shared_ptr<TypeBaseData>()>;
  static const std::map<std::string, Maker, std::less<>> makers = {
      {"Client.Game.Map.TypeBaseData", [] { return std::make_shared<TypeBaseData>(); }},
      {"Client.Game.Map.CmdTypeInitData", [] { return std::make_shared<CmdTypeInitData>(); }},
      {"Client.Game.Map.CmdVariateInitData", [] { return std::make_shared<CmdVariateInitData>(); }},
      {"Client.Game.Map.CmdFuncInitData", [] { return std::make_shared<CmdFuncInitData>(); }},
      {"Client.Game.Map.CmdTypeAllData", [] { return std::make_shared<CmdTypeAllData>(); }},
  };
  auto it = makers.find(fullName);
  return it == makers.end() ? nullptr : it->second();
}

namespace {

// Reads a subclass's "cmdList" as one group, then the base's "type".
template <class F>
void ParseGroup(const JsonNode* jd, const char* record, TypeBaseData& self, F&& readList) {
  // Checked before both reads so that a null node is logged once, under the subclass's name.
  if (!jd || jd->is_null()) {
    LogManager::LogError(std::string(record) + " parse error. jd is null. ");
    return;
  }
  // A bad "cmdList" is logged and ends here, so "type" is still read.
  try {
    readList();
  } catch (const std::exception& e) {
    LogGroupError(record, "cmdList", e);
  }
  // The qualified name turns off virtual dispatch. A plain self.Parse(jd) would enter the
  // subclass's override again and recurse without end.
  self.TypeBaseData::Parse(jd);
}

}  // namespace

void CmdTypeInitData::Parse(const JsonNode* jd) {
  ParseGroup(jd, "CmdTypeInitData", *this, [&] { MJson::Parse(jd, "cmdList", cmdList); });
}

// Each call builds a new list in the order of cmdList, so adding or removing entries in the result
// does not change the record.
std::shared_ptr<ItemList> CmdTypeInitData::GetList() {
  auto list = std::make_shared<ItemList>();
  for (int id : cmdList) list->emplace_back(id);
  return list;
}

JsonNode CmdTypeInitData::ToJson() const {
  JsonNode j = JsonNode::object();
  j["type"] = type;
  j["cmdList"] = cmdList;
  return j;
}

void CmdVariateInitData::Parse(const JsonNode* jd) {
  ParseGroup(jd, "CmdVariateInitData", *this, [&] { MJson::Parse(jd, "cmdList", cmdList); });
}

std::shared_ptr<ItemList> CmdVariateInitData::GetList() {
  auto list = std::make_shared<ItemList>();
  for (const auto& name : cmdList) list->emplace_back(name);
  return list;
}

JsonNode CmdVariateInitData::ToJson() const {
  JsonNode j = JsonNode::object();
  j["type"] = type;
  j["cmdList"] = cmdList;
  return j;
}

void CmdFuncInitData::Parse(const JsonNode* jd) {
  ParseGroup(jd, "CmdFuncInitData", *this, [&] { MJson::Parse(jd, "cmdList", cmdList); });
}

// Null entries are kept here but dropped by ToJson: a cmdList of three with one null lists three
// items and writes two.
std::shared_ptr<ItemList> CmdFuncInitData::GetList() {
  auto list = std::make_shared<ItemList>();
  for (const auto& f : cmdList) list->emplace_back(f);
  return list;
}

JsonNode CmdFuncInitData::ToJson() const {
  JsonNode j = JsonNode::object();
  j["type"] = type;
  JsonNode list = JsonNode::array();
  for (const auto& f : cmdList)
    if (f) list.push_back(f->ToJson());
  j["cmdList"] = std::move(list);
  return j;
}

}  // namespace Client::Game::Map
