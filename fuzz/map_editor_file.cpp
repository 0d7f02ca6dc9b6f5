// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Map files opened in the map editor: the file read into the editor's map
// record (which must refuse or default bad values, never fail), then written
// out as the editor saves it.

#include "support/FuzzHost.h"
#include "mapeditor/MEDataMgr.h"
#include "puzzle/map/MapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string path = fuzz::WriteScratch("editor/map.json", fuzz::Text(data, size));
  std::shared_ptr<Client::Game::Map::MapData> map = Client::MapEditor::MEDataMgr::Singleton().LoadMapData(path);
  if (map) map->Format();
  return 0;
}
