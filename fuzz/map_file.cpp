// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Map files: the text read into a map record, written back and read again.

#include "support/FuzzHost.h"
#include "base/UJson.h"
#include "puzzle/map/MapData.h"

using Client::Framework::JsonError;
using Client::Framework::JsonNode;
using Client::Framework::UJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  JsonNode node;
  try {
    node = UJson::ToObject(fuzz::Text(data, size));
  } catch (const JsonError&) {
    return 0;
  }
  Client::Game::Map::MapData map;
  map.Parse(&node);
  const std::string written = map.Format();
  Client::Game::Map::MapData back;
  JsonNode again = UJson::ToObject(written);
  back.Parse(&again);
  back.Format();
  return 0;
}
