#pragma once
// "storyanim.xml": the steps of the story animations (type 1 before a level,
// 2 after a won level). A chain starts at the row whose "before" is negative.

#include <string>
#include <vector>

#include "config/BaseConfig.h"

namespace Client {

class StoryAnimData : public BaseConfigData {
 public:
  int section = 0;
  int level = 0;
  int type = 0;
  float duration = 0;
  int before = 0;
  int next = 0;
  std::string audio;
  std::string path;
};

class StoryAnimConfig : public BaseConfig<StoryAnimConfig, StoryAnimData> {
 public:
  explicit StoryAnimConfig(const std::string& path) { Load(path); }

  std::string m_ConfigName() const override { return "storyanim.xml"; }
  // Every row of the level, in file order.
  std::vector<const StoryAnimData*> GetDataBySectionAndLevel(int section, int level) const;
  // The head of the level's chain of that type, or null.
  const StoryAnimData* GetDataBySectionAndLevel(int section, int level, int type) const;

 protected:
  void OnLoad(StoryAnimData& data, const XmlElement& node) override;

 private:
  friend class TSingleton<StoryAnimConfig>;
  StoryAnimConfig() { Load(m_ConfigPath()); }
};

}  // namespace Client
