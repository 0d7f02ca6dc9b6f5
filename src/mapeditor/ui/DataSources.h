#pragma once
// The six row holders of the editor's pickers.

#include <string>

#include "config/ActorConfig.h"
#include "config/CmdConfig.h"
#include "mapeditor/FileData.h"
#include "mapeditor/ui/DataSourceMgr.h"

namespace Client::MapEditor::UI {

using Kind = const ActorConfig::ActorInfo*;

// Commands of one command type (type 1 at Init).
class CmdDataSourceMgr : public DataSourceMgr<const CmdData*, CmdDataSourceMgr> {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.CmdDataSourceMgr";
  void Init();
  void ChangeCmdType(int cmdType);
  const CmdData* GetItemDataById(int id) const;
};

// The map's variable names.
class VarDataSourceMgr : public DataSourceMgr<std::string, VarDataSourceMgr> {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.VarDataSourceMgr";
  void Init();
  void UpdateData();
};

// NPC kinds, or the kinds of the NPCs placed on the map.
class NpcDataSourceMgr : public DataSourceMgr<Kind, NpcDataSourceMgr> {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.NpcDataSourceMgr";
  void Init();
  void ShowCurrentNpcs(bool value);
  Kind GetItemDataById(int id) const;
};

class PlayerDataSourceMgr : public DataSourceMgr<Kind, PlayerDataSourceMgr> {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.PlayerDataSourceMgr";
  void Init();
  Kind GetItemDataById(int id) const;
};

// The palette: the kinds of one category (players at Init).
class RPDataSourceMgr : public DataSourceMgr<Kind, RPDataSourceMgr> {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.RPDataSourceMgr";
  void Init();
  void ChangeResType(int resType);
  Kind GetItemDataById(int id) const;
};

// The map files of the editor's output folder, none chosen.
class FileDataSourceMgr : public DataSourceMgr<FileData, FileDataSourceMgr> {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.FileDataSourceMgr";
  void Init();
};

}  // namespace Client::MapEditor::UI
