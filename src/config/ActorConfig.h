#pragma once
// "actor.xml": the actors placed on level maps (players, non-player
// characters, grid objects, scenery), with the class made for each.

#include <string>
#include <vector>

#include "config/ConfigTable.h"
#include "core/utils/TSingleton.h"

namespace Client {

class ActorConfig : public TSingleton<ActorConfig> {
 public:
  class ActorInfo {
   public:
    int id = 0;
    std::string name;
    bool isObstacle = false;
    int type = 0;            // ActorType: Player 1, Npc 2, Normal 3
    std::string className;   // full name of the actor class
    int blood = 0;
    bool isTile = false;
    std::string resLink;
    std::string headImage;
    std::vector<std::string> secResLink;  // the "link" of each child of secResLinks

    ActorInfo() = default;
    ActorInfo(const ActorInfo&) = default;  // every field, with its own secResLink
    ActorInfo& operator=(const ActorInfo&) = default;
  };

  // Reads a table file of this form from another path (tools and tests).
  explicit ActorConfig(const std::string& path) { Load(path); }

  static std::string ConfigPath();

  const ConfigTable<ActorInfo>& Table() const { return m_Table; }
  // The row, or null with the error "GetAvtarInfo Failed <id>" logged.
  const ActorInfo* GetAvtarInfo(int id) const;

 private:
  friend class TSingleton<ActorConfig>;
  ActorConfig() { Load(ConfigPath()); }

  // A missing, empty or malformed file throws ConfigLoadError. A repeated id is
  // logged and ends the reading: the rows before it stay.
  void Load(const std::string& path);

  ConfigTable<ActorInfo> m_Table;
};

}  // namespace Client
