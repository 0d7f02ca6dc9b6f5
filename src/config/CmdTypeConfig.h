#pragma once
// "cmdtype.xml": the command categories (palette tabs).

#include <string>
#include <vector>

#include "config/BaseConfig.h"

namespace Client {

class CmdTypeData : public BaseConfigData {
 public:
  int type = 0;       // the category number
  int order = 0;      // tab order, smallest first
  int typeName = 0;   // text id of the caption
  bool havePoint = false;
  std::string pointColor;
  std::string lockBgColor;
  std::string serializeFullName;  // class of the palette group record
};

class CmdTypeConfig : public BaseConfig<CmdTypeConfig, CmdTypeData> {
 public:
  explicit CmdTypeConfig(const std::string& path) { Load(path); }

  std::string m_ConfigName() const override { return "cmdtype.xml"; }
  // The rows in file order (the same list each time).
  const std::vector<const CmdTypeData*>& GetDatas() const { return m_List; }
  // The first row of that category, or null.
  const CmdTypeData* GetDataByType(int type) const;

 protected:
  void OnLoad(CmdTypeData& data, const XmlElement& node) override;

 private:
  friend class TSingleton<CmdTypeConfig>;
  CmdTypeConfig() { Load(m_ConfigPath()); }

  std::vector<const CmdTypeData*> m_List;
};

}  // namespace Client
