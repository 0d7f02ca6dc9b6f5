#pragma once
// "cmd.xml": the command blocks of the coding palette.

#include <string>
#include <vector>

#include "config/BaseConfig.h"

namespace Client {

class CmdData : public BaseConfigData {
 public:
  int type = 0;              // the category (CmdTypeData::type)
  std::string viewPath;      // template of the block's parameter view
  std::string cmdPath;       // template of the block
  std::vector<int> playerFilter;  // players that may run it; empty: the map decides
};

class CmdConfig : public BaseConfig<CmdConfig, CmdData> {
 public:
  explicit CmdConfig(const std::string& path) { Load(path); }

  std::string m_ConfigName() const override { return "cmd.xml"; }
  // The rows of a category in file order; category 0 gives every row.
  std::vector<const CmdData*> GetDatasByType(int type) const;

 protected:
  void OnLoad(CmdData& data, const XmlElement& node) override;

 private:
  friend class TSingleton<CmdConfig>;
  CmdConfig() { Load(m_ConfigPath()); }
};

}  // namespace Client
