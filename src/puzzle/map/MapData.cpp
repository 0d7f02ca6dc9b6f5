/*
 * Loads a level map from JSON key by key, and builds each command group from the class its type
 * number maps to in the command configuration. An exception ends the load at that key: values
 * already read stay, and `m_ParseErrorKey` names the key. Objects that fail on their own are
 * dropped one by one and listed in `m_DroppedKeys`, so the rest of the map still loads.
 */
#include "puzzle/map/MapData.h"

#include "config/CmdTypeConfig.h"
#include "base/LogManager.h"
#include "puzzle/map/MapWriter.h"

namespace Client::Game::Map {

using Client::Framework::JsonNode;

void MapData::Parse(const JsonNode* jd) { Parse(jd, std::string()); }

void MapData::Parse(const JsonNode* jd, const std::string& source) {
  // Both records describe the latest parse only, so they are cleared even when the node turns out
  // to be null.
  m_ParseErrorKey.clear();
  m_DroppedKeys.clear();
  if (!jd || jd->is_null()) {
    LogManager::LogError("MapData parse error. jd is null. " + source);
    return;
  }
  std::string key;
  try {
    key = "mapId";
    MJson::Parse(jd, key, mapId);
    key = "version";
    MJson::Parse(jd, key, version);
    key = "backgroud";
    MJson::Parse(jd, key, backgroud);
    key = "audio";
    MJson::Parse(jd, key, audio);
    key = "height";
    MJson::Parse(jd, key, height);
    key = "width";
    MJson::Parse(jd, key, width);
    key = "commands";
    // Numbers the calls of the factory for its log messages: the third call reports commands[2].
    size_t group = 0;
    MJson::Parse<TypeBaseData>(jd, key, commands, [&](const JsonNode& element) {
      return CreateTypeBaseData(element,
                                "MapData error. file=" + source + " key=commands[" + std::to_string(group++) + "]");
    });
    key = "commandInit";
    MJson::Parse(jd, key, commandInit);
    key = "paramPlayerInit";
    MJson::Parse(jd, key, paramPlayerInit);
    key = "paramNpcInit";
    MJson::Parse(jd, key, paramNpcInit);
    key = "objects";
    // An absent key is no error; the list then stays as it was.
    if (Client::Framework::UJson::JsonDataContainsKey(jd, key)) {
      MJson::Parse(jd, key, objects);
      DropBadElements(objects, "objects", source);
    }
    key = "objectExs";
    if (Client::Framework::UJson::JsonDataContainsKey(jd, key)) {
      MJson::Parse(jd, key, objectExs);
      DropBadElements(objectExs, "objectExs", source);
    }
  } catch (const std::exception& e) {
    m_ParseErrorKey = key;
    LogManager::LogException("MapData parse error. file=" + source + " key=" + key + ": " + e.what());
  }
}

template <class T>
void MapData::DropBadElements(std::vector<std::shared_ptr<T>>& list, const char* key, const std::string& source) {
  std::vector<std::shared_ptr<T>> kept;
  kept.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && !list[i]->parseFailed()) {
      kept.push_back(std::move(list[i]));
      continue;
    }
    // The index is the position in the list as read, not among the kept elements. A null third
    // element is recorded as objects[2]; one that failed to parse also gets a dot and its failing
    // key.
    const std::string at = std::string(key) + "[" + std::to_string(i) + "]" +
                           (list[i] ? "." + list[i]->parseErrorKey() : std::string());
    m_DroppedKeys.push_back(at);
    LogManager::LogError("MapData error. file=" + source + " key=" + at +
                         ": the value has the wrong kind; the object is left out");
  }
  list = std::move(kept);
}

std::string MapData::Format() { return MapWriter::Format(*this); }

std::shared_ptr<TypeBaseData> MapData::CreateTypeBaseData(const JsonNode& jd) {
  return CreateTypeBaseData(jd, "MapData commands");
}

std::shared_ptr<TypeBaseData> MapData::CreateTypeBaseData(const JsonNode& jd, const std::string& where) {
  // The class depends on the type number, so a plain base object reads that first. The probe is
  // then discarded; the group returned is a new object that has not read `jd` here.
  TypeBaseData probe;
  probe.Parse(Client::Framework::UJson::AsNode(jd));
  const CmdTypeData* row = nullptr;
  // A lookup that throws is logged and treated like a missing row: the result is null, and the
  // exception does not end the map's parse.
  try {
    row = CmdTypeConfig::Singleton().GetDataByType(probe.type);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return nullptr;
  }
  if (!row) {
    LogManager::LogError(where + ": no command type " + std::to_string(probe.type) + "; the group is left out");
    return nullptr;
  }
  auto group = TypeBaseData::CreateByName(row->serializeFullName);
  if (!group)
    LogManager::LogError(where + ": command type " + std::to_string(probe.type) + " names no palette class \"" +
                         row->serializeFullName + "\"; the group is left out");
  return group;
}

}  // namespace Client::Game::Map
