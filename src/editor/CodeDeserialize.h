#pragma once
// Turns stored programs back into block views: one function panel per
// function (found by name, else a cleared one, else a new one) and one block
// view per statement record, made from its command row's template. A record
// that cannot become a view (no command row, no template, a view of the wrong
// kind) is skipped with an error naming its id; the rest of the program loads.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Transform.h"
#include "base/JsonNode.h"

namespace Client {

namespace Game::Code {
class CmdSerializeData;
}
class CmdData;
class UICondition;
class UIEditFuncPanel;
class UIExpression;

class CodeDeserialize {
 public:
  using Records = std::vector<std::shared_ptr<Game::Code::CmdSerializeData>>;
  using Panels = std::vector<engine::Ref<UIEditFuncPanel>>;

  // Fills the panels from the function records, making panels under parent when needed.
  static void Deserialize(const Records& cmds, Panels& funcs, engine::Transform* parent);
  // A new block view from the command row's template under parent, initialised,
  // with the row's id and category and the panel; null without row, panel or template.
  static UIExpression* CreateCmdBase(const CmdData* cmdData, UIEditFuncPanel* func, engine::Transform* parent);
  // The condition view of the record stored under key, loaded with its
  // parameters and not yet placed; null when there is no record (silently) or
  // it has no condition view (logged).
  static UICondition* LoadCondition(const Framework::JsonNode& json, const std::string& key, UIEditFuncPanel* func);
  // A record's parameter text as a JSON object (an empty object when it is not one; logged).
  static Framework::JsonNode ParseParam(const std::string& text);
};

}  // namespace Client
