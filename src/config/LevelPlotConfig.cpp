#include "config/LevelPlotConfig.h"

#include "base/LogManager.h"
#include "base/UJson.h"
#include "config/ConfigAttributeReader.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"

namespace Client {

void LevelPlotData::Parse(const Framework::JsonNode* jd) {
  MJson::Parse(jd, "id", id);
  MJson::Parse(jd, "section", section);
  MJson::Parse(jd, "level", level);
  MJson::Parse(jd, "type", type);
  if (Framework::UJson::JsonDataContainsKey(jd, "cmds")) {
    // Parsing into a local list first leaves cmds unset if an exception interrupts it.
    std::vector<Game::Code::CmdSerializeData> list;
    MJson::Parse(jd, "cmds", list);
    cmds = std::move(list);
  }
}

std::string LevelPlotConfig::ConfigPath() {
  return PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), "levelplot.json");
}

void LevelPlotConfig::Load(const std::string& path) {
  Framework::JsonNode root;
  try {
    root = Framework::UJson::ToObject(FileUtils::ReadAllText(path));
  } catch (const std::exception& e) {
    LogManager::LogError(path + ": not JSON (" + e.what() + "); no level plots loaded");
    return;
  }
  const Framework::JsonNode* plots = Framework::MJson::ParseSubData(&root, "levelplot");
  if (!plots || !plots->is_array()) {
    LogManager::LogError(path + ": no \"levelplot\" array; no level plots loaded");
    return;
  }
  int index = 0;
  for (const Framework::JsonNode& element : *plots) {
    // Messages count plots from 1, so "plot 1" is array element 0.
    ++index;
    auto data = std::make_unique<LevelPlotData>();
    try {
      data->Parse(Framework::UJson::AsNode(element));
    } catch (const std::exception& e) {
      LogManager::LogError(path + " plot " + std::to_string(index) + ": " + e.what());
    }
    // Read before std::move hands the row over, since data may be null afterwards. A record whose
    // parse threw still arrives here with the fields read so far.
    int id = data->id;
    if (!m_Table.Add(id, std::move(data))) {
      std::string message = path + " plot " + std::to_string(index) + ": duplicate id " + std::to_string(id);
      LogManager::LogError(message);
      throw ConfigLoadError(message);
    }
  }
}

void LevelPlotConfig::ReloadFrom(const std::string& path) {
  // Load only adds rows, so the old ones must go first or their ids would count as duplicates.
  m_Table = ConfigTable<LevelPlotData>();
  try {
    Load(path);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

const LevelPlotData* LevelPlotConfig::GetDataBySectionAndLevel(int section, int level, int type) const {
  // A linear walk in table order. The row belongs to m_Table, so the pointer must not be kept
  // across ReloadFrom.
  for (const auto& row : m_Table)
    if (row->section == section && row->level == level && row->type == type) return row.get();
  return nullptr;
}

}  // namespace Client
