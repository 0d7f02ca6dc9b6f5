#pragma once
// "levelplot.json": the scripted statements run around a level (type:
// WillStart 1, Start 2, End 3), by id.

#include <optional>
#include <string>
#include <vector>

#include "base/MJson.h"
#include "config/ConfigTable.h"
#include "core/utils/TSingleton.h"
#include "puzzle/code/CmdSerializeData.h"

namespace Client {

enum class LevelPlotType { WillStart = 1, Start = 2, End = 3 };

class LevelPlotData : public Framework::MJson {
 public:
  using MJson::Parse;

  int id = 0;
  int section = 0;
  int level = 0;
  int type = 0;
  // The serialised statements; none when the record has no "cmds".
  std::optional<std::vector<Game::Code::CmdSerializeData>> cmds;

  void Parse(const Framework::JsonNode* jd) override;
};

class LevelPlotConfig : public TSingleton<LevelPlotConfig> {
 public:
  // Reads a file of this form from another path (tools and tests).
  explicit LevelPlotConfig(const std::string& path) { Load(path); }

  static std::string ConfigPath();

  const ConfigTable<LevelPlotData>& table() const { return m_Table; }
  const LevelPlotData* GetData(int id) const { return m_Table.Find(id); }
  // Replaces the table by the plots of another file (tools and tests); a
  // repeated id keeps the rows read before it, with the error logged.
  void ReloadFrom(const std::string& path);
  // The first plot of that level and type, or null.
  const LevelPlotData* GetDataBySectionAndLevel(int section, int level, int type) const;

 private:
  friend class TSingleton<LevelPlotConfig>;
  LevelPlotConfig() { Load(ConfigPath()); }

  // A file without a "levelplot" array (missing or not JSON included) leaves
  // the table empty, with the reason logged; a repeated id throws ConfigLoadError.
  void Load(const std::string& path);

  ConfigTable<LevelPlotData> m_Table;
};

}  // namespace Client
