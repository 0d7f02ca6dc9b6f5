#pragma once
// One row of the map-file picker: a saved map's file name and whether it is the chosen one.

#include <string>

namespace Client::MapEditor {

struct FileData {
  std::string fileName;
  bool isChosen = false;
};

}  // namespace Client::MapEditor
