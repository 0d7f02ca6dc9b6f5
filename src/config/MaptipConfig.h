#pragma once
// "maptip.xml": the speeches shown on a level map. A chain starts at the row
// whose "before" is negative and follows "next".

#include <string>

#include "config/BaseConfig.h"

namespace Client {

class MapTipData : public BaseConfigData {
 public:
  int section = 0;
  int level = 0;
  int before = 0;
  int next = 0;
  std::string playerIcon;
  std::string text;
};

class MaptipConfig : public BaseConfig<MaptipConfig, MapTipData> {
 public:
  explicit MaptipConfig(const std::string& path) { Load(path); }

  std::string m_ConfigName() const override { return "maptip.xml"; }
  // The first row of the level whose "before" is negative (the chain's head), or null.
  const MapTipData* GetDataBySectionAndLevel(int section, int level) const;

 protected:
  void OnLoad(MapTipData& data, const XmlElement& node) override;

 private:
  friend class TSingleton<MaptipConfig>;
  MaptipConfig() { Load(m_ConfigPath()); }
};

}  // namespace Client
