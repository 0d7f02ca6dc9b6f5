/*
 * Copies palette and program records, rounds coordinates and finds an actor's sprite. The helpers
 * keep no state, and the copies leave null entries out, so a result can be shorter than its
 * source.
 */
#include "mapeditor/MEUtil.h"

#include <cmath>

#include "base/LogManager.h"
#include "engine/assets/Blueprint.h"
#include "engine/render/SpriteRenderer.h"
#include "base/UJson.h"
#include "puzzle/map/MapWriter.h"
#include "resource/RBlueprint.h"

namespace Client::MapEditor {

using Framework::JsonNode;
using Framework::UJson;
using Game::Code::CmdSerializeData;
using Game::Map::TypeBaseData;

std::vector<std::shared_ptr<TypeBaseData>> MEUtil::Clone(const std::vector<std::shared_ptr<TypeBaseData>>& list) {
  std::vector<std::shared_ptr<TypeBaseData>> out;
  out.reserve(list.size());
  for (const auto& entry : list) {
    if (!entry) continue;
    // Created by the entry's own class name, so that a derived record keeps its type instead of
    // being reduced to the base.
    std::shared_ptr<TypeBaseData> copy = TypeBaseData::CreateByName(entry->FullName());
    if (!copy) {
      LogManager::LogError(std::string("MEUtil.Clone: no palette class ") + entry->FullName());
      continue;
    }
    const JsonNode text = entry->ToJson();
    copy->Parse(UJson::AsNode(text));
    out.push_back(std::move(copy));
  }
  return out;
}

std::vector<std::shared_ptr<CmdSerializeData>> MEUtil::Clone(
    const std::vector<std::shared_ptr<CmdSerializeData>>& list) {
  std::vector<std::shared_ptr<CmdSerializeData>> out;
  out.reserve(list.size());
  for (const auto& cmd : list)
    if (cmd) out.push_back(std::make_shared<CmdSerializeData>(cmd->id, cmd->fullName, cmd->param));
  return out;
}

// With 0 decimals, 1.5 gives 2, while -1.5 first becomes -1.0 and gives -1.
double MEUtil::RoundHalfAway(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  if (value < 0) value += 5.0 / std::pow(10.0, decimals + 1);
  return std::round(value * scale) / scale;
}

const engine::Sprite* MEUtil::TryLoadSprite(const std::string& name) {
  engine::Blueprint* blueprint = RBlueprint::Load(name);
  // Null also stands for a template without a root or without a sprite renderer, so callers must
  // test the result.
  if (!blueprint || !blueprint->root()) return nullptr;
  auto* renderer = blueprint->root()->GetComponentInChildren<engine::SpriteRenderer>(true);
  return renderer ? renderer->sprite() : nullptr;
}

}  // namespace Client::MapEditor
