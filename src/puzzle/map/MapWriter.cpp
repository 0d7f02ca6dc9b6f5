/*
 * Builds the JSON tree of a map from its records, and Format turns that tree into text. The map
 * writer calls the record writers for placed objects and StatementJson for the initial statements,
 * while command groups write themselves. Null entries are skipped, so a written array can be
 * shorter than the list it came from.
 */
#include "puzzle/map/MapWriter.h"

#include "base/UJson.h"
#include "puzzle/map/MapData.h"

namespace Client::Game::Map {

using Client::Framework::JsonNode;
using Client::Framework::UJson;

namespace {

// A statement record: "param" goes back as the object it was read from when its
// text is a JSON object, else as the text.
JsonNode StatementJson(const Code::CmdSerializeData& cmd) {
  JsonNode j = JsonNode::object();
  j["id"] = cmd.id;
  j["full_name"] = cmd.fullName;
  // With these arguments a text that is not JSON gives a discarded value instead of an exception.
  // Texts such as "5" or "[1]" do parse but are not objects, so they are written back as strings.
  JsonNode param = JsonNode::parse(cmd.param, nullptr, false);
  if (!param.is_discarded() && param.is_object()) j["param"] = std::move(param);
  else j["param"] = cmd.param;
  return j;
}

}  // namespace

JsonNode MapWriter::ToJson(const MapGridData& g) {
  JsonNode j = JsonNode::object();
  j["orderLayer"] = g.orderLayer;
  j["direct"] = g.direct;
  j["objectId"] = g.objectId;
  j["friend"] = g.friend_;
  j["target"] = g.target;
  j["status"] = g.status;
  j["width"] = g.width;
  j["height"] = g.height;
  j["x"] = g.x;
  j["y"] = g.y;
  j["z"] = g.z;
  return j;
}

JsonNode MapWriter::ToJson(const MapGridDataEx& g) {
  JsonNode j = JsonNode::object();
  j["offset_x"] = g.offset_x;
  j["offset_y"] = g.offset_y;
  j["offset_w"] = g.offset_w;
  j["offset_h"] = g.offset_h;
  // The cast picks the base overload; without it this function would call itself without end.
  // Going through the base writer also means that a field added there appears in both kinds of
  // record.
  const JsonNode base = ToJson(static_cast<const MapGridData&>(g));
  for (auto it = base.begin(); it != base.end(); ++it) j[it.key()] = *it;
  return j;
}

JsonNode MapWriter::ToJson(const MapData& map) {
  JsonNode j = JsonNode::object();
  j["mapId"] = map.mapId;
  j["version"] = map.version;
  j["backgroud"] = map.backgroud;
  j["audio"] = map.audio;
  j["height"] = map.height;
  j["width"] = map.width;
  JsonNode commands = JsonNode::array();
  for (const auto& group : map.commands)
    if (group) commands.push_back(group->ToJson());
  j["commands"] = std::move(commands);
  JsonNode init = JsonNode::array();
  for (const auto& cmd : map.commandInit)
    if (cmd) init.push_back(StatementJson(*cmd));
  j["commandInit"] = std::move(init);
  j["paramPlayerInit"] = map.paramPlayerInit;
  j["paramNpcInit"] = map.paramNpcInit;
  JsonNode objects = JsonNode::array();
  // The attached mark is tested here and not in the record writers, so calling ToJson directly on
  // an attached record still gives its JSON.
  for (const auto& g : map.objects)
    if (g && g->friend_ != MapGridData::ATTACHED_FRIEND) objects.push_back(ToJson(*g));
  j["objects"] = std::move(objects);
  JsonNode objectExs = JsonNode::array();
  for (const auto& g : map.objectExs)
    if (g && g->friend_ != MapGridData::ATTACHED_FRIEND) objectExs.push_back(ToJson(*g));
  j["objectExs"] = std::move(objectExs);
  return j;
}

std::string MapWriter::Format(const MapData& map) { return UJson::Dump(ToJson(map)); }

}  // namespace Client::Game::Map
