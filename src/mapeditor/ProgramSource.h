#pragma once
// What the editor needs of the embedded coding window: the program built in
// it, as statement records, and emptying it.

#include <memory>
#include <vector>

#include "puzzle/code/CmdSerializeData.h"

namespace Client::MapEditor {

using CmdSerializeDataList = std::vector<std::shared_ptr<Game::Code::CmdSerializeData>>;

class IProgramSource {
 public:
  virtual ~IProgramSource() = default;
  // The program now in the window; empty when it holds none.
  virtual CmdSerializeDataList Serialize() = 0;
  // Empties the window's program.
  virtual void Clear() = 0;
};

}  // namespace Client::MapEditor
