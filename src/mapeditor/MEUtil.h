#pragma once
// Small helpers of the editor: deep copies of the palette and the program
// records, the rounding of the grid snap, and the picture of an actor kind.

#include <memory>
#include <string>
#include <vector>

#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/map/TypeBaseData.h"

namespace engine {
class Sprite;
}

namespace Client::MapEditor {

class MEUtil {
 public:
  // Deep copies made through the records' serial form: the copy shares no
  // record with the list. An entry that cannot be copied is left out (logged).
  static std::vector<std::shared_ptr<Game::Map::TypeBaseData>> Clone(
      const std::vector<std::shared_ptr<Game::Map::TypeBaseData>>& list);
  static std::vector<std::shared_ptr<Game::Code::CmdSerializeData>> Clone(
      const std::vector<std::shared_ptr<Game::Code::CmdSerializeData>>& list);

  // For a value of 0 or more, the value rounded to `decimals` places with halves
  // away from zero; a negative value first gets 5 / 10^(decimals + 1) added.
  static double RoundHalfAway(double value, int decimals);

  // The sprite of the loose resource at the path: the first sprite renderer's
  // in a template, or none.
  static const engine::Sprite* TryLoadSprite(const std::string& name);
};

}  // namespace Client::MapEditor
