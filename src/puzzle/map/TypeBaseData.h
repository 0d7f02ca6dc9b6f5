#pragma once
// The palette of a level: one group per command type (a tab of the editor's
// palette), each listing what it offers. The group's class is named by the
// command-type table's serializeFullName:
//   Client.Game.Map.CmdTypeInitData     command ids          {"type", "cmdList": [ints]}
//   Client.Game.Map.CmdVariateInitData  variable names       {"type", "cmdList": [strings]}
//   Client.Game.Map.CmdFuncInitData     predefined functions {"type", "cmdList": [functions]}
//   Client.Game.Map.CmdTypeAllData      everything (built by the editor; reads only "type")
// GetList items: an int is a command id, a std::string a variable name, a
// std::shared_ptr<FuncInitData> a predefined function.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/MJson.h"
#include "puzzle/map/FuncInitData.h"

namespace Client::Game::Map {

using ItemList = std::vector<std::any>;

class TypeBaseData : public Client::Framework::MJson {
 public:
  using MJson::Parse;

  TypeBaseData() = default;
  explicit TypeBaseData(int type_) : type(type_) {}

  int type = 0;

  // Reads "type".
  void Parse(const Client::Framework::JsonNode* jd) override;
  // The group's items; none in the base.
  virtual std::shared_ptr<ItemList> GetList();
  // The group as it is written into a map file.
  virtual Client::Framework::JsonNode ToJson() const;
  // The persistent class name.
  virtual const char* FullName() const { return "Client.Game.Map.TypeBaseData"; }

  // The group of a persistent class name, or none for a name that is not a group class.
  static std::shared_ptr<TypeBaseData> CreateByName(const std::string& fullName);
};

class CmdTypeInitData : public TypeBaseData {
 public:
  using TypeBaseData::Parse;
  CmdTypeInitData() = default;
  explicit CmdTypeInitData(int type_) : TypeBaseData(type_) {}

  std::vector<int> cmdList;

  // Reads "cmdList", then "type".
  void Parse(const Client::Framework::JsonNode* jd) override;
  // A new list of the ids, in order.
  std::shared_ptr<ItemList> GetList() override;
  Client::Framework::JsonNode ToJson() const override;
  const char* FullName() const override { return "Client.Game.Map.CmdTypeInitData"; }
};

class CmdVariateInitData : public TypeBaseData {
 public:
  using TypeBaseData::Parse;
  CmdVariateInitData() = default;
  explicit CmdVariateInitData(int type_) : TypeBaseData(type_) {}

  std::vector<std::string> cmdList;

  // Reads "cmdList" (each element's text), then "type".
  void Parse(const Client::Framework::JsonNode* jd) override;
  std::shared_ptr<ItemList> GetList() override;
  Client::Framework::JsonNode ToJson() const override;
  const char* FullName() const override { return "Client.Game.Map.CmdVariateInitData"; }
};

class CmdFuncInitData : public TypeBaseData {
 public:
  using TypeBaseData::Parse;
  CmdFuncInitData() = default;
  explicit CmdFuncInitData(int type_) : TypeBaseData(type_) {}

  std::vector<std::shared_ptr<FuncInitData>> cmdList;

  // Reads "cmdList", then "type".
  void Parse(const Client::Framework::JsonNode* jd) override;
  std::shared_ptr<ItemList> GetList() override;
  Client::Framework::JsonNode ToJson() const override;
  const char* FullName() const override { return "Client.Game.Map.CmdFuncInitData"; }
};

class CmdTypeAllData : public TypeBaseData {
 public:
  using TypeBaseData::Parse;
  CmdTypeAllData() : cmdList(std::make_shared<ItemList>()) {}
  explicit CmdTypeAllData(int type_) : TypeBaseData(type_), cmdList(std::make_shared<ItemList>()) {}

  std::shared_ptr<ItemList> cmdList;

  // The list itself (the same each time).
  std::shared_ptr<ItemList> GetList() override { return cmdList; }
  const char* FullName() const override { return "Client.Game.Map.CmdTypeAllData"; }
};

}  // namespace Client::Game::Map
