#pragma once
// A level's map: the grid size, background, sound, the palette and starting
// program the coding editor gets, the players and NPCs commands offer by
// default, and every placed object. One JSON object; every key is optional.

#include <memory>
#include <string>
#include <vector>

#include "base/MJson.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/map/MapGridData.h"
#include "puzzle/map/TypeBaseData.h"

namespace Client::Game::Map {

using TypeBaseDataList = std::vector<std::shared_ptr<TypeBaseData>>;
using CmdSerializeDataList = std::vector<std::shared_ptr<Code::CmdSerializeData>>;

class MapData : public Client::Framework::MJson {
 public:
  using MJson::Parse;

  int mapId = 0;
  int version = 0;
  int backgroud = 0;  // actor-table id of the background (spelled so in files)
  int audio = 0;
  int height = 0;
  int width = 0;
  TypeBaseDataList commands;
  CmdSerializeDataList commandInit;
  std::vector<int> paramPlayerInit;
  std::vector<int> paramNpcInit;
  std::vector<std::shared_ptr<MapGridData>> objects;
  std::vector<std::shared_ptr<MapGridDataEx>> objectExs;

  // Reads the map's keys in their fixed order. A value of the wrong kind stops
  // the reading there (the later keys keep their values) and is logged; an
  // object element with such a value is left out of its list (logged).
  void Parse(const Client::Framework::JsonNode* jd) override;
  // The same, naming `source` (the map's resource path or file) in the log lines.
  void Parse(const Client::Framework::JsonNode* jd, const std::string& source);
  // The map text (see MapWriter).
  std::string Format() override;

  // The palette group of one "commands" element, by its "type" and the
  // command-type table; none when the type has no row or the row names no group class.
  static std::shared_ptr<TypeBaseData> CreateTypeBaseData(const Client::Framework::JsonNode& jd);
  // The same, starting its log lines with `where` (the file and the element).
  static std::shared_ptr<TypeBaseData> CreateTypeBaseData(const Client::Framework::JsonNode& jd,
                                                          const std::string& where);

  // The key at which the last Parse stopped on a value of the wrong kind; empty when it read through.
  const std::string& parseErrorKey() const { return m_ParseErrorKey; }
  // The elements the last Parse left out for a value of the wrong kind ("objects[1].x").
  const std::vector<std::string>& droppedKeys() const { return m_DroppedKeys; }

 private:
  template <class T>
  void DropBadElements(std::vector<std::shared_ptr<T>>& list, const char* key, const std::string& source);

  std::string m_ParseErrorKey;
  std::vector<std::string> m_DroppedKeys;
};

}  // namespace Client::Game::Map
