#pragma once
// "audio.xml": the sounds by id. type 1 is an effect, every other type plays as
// music; type 2 with an id up to 10999 is a map background track.

#include <string>
#include <vector>

#include "config/AudioType.h"
#include "config/BaseConfig.h"

namespace Client {

class AudioData : public BaseConfigData {
 public:
  std::string enumName;
  int type = 0;
  bool loop = false;
  float delay = 0;
  bool stopSame = false;
  std::string path;
};

class AudioConfig : public BaseConfig<AudioConfig, AudioData> {
 public:
  // Reads a table file of this form from another path (tools and tests).
  explicit AudioConfig(const std::string& path) { Load(path); }

  std::string m_ConfigName() const override { return "audio.xml"; }
  using BaseConfig::GetData;
  const AudioData* GetData(AUDIO_TYPE type) const { return GetData(static_cast<int>(type)); }
  // The map background tracks (type 2, id up to 10999), by ascending id.
  std::vector<const AudioData*> GetMapAudios() const;

 protected:
  void OnLoad(AudioData& data, const XmlElement& node) override;

 private:
  friend class TSingleton<AudioConfig>;
  AudioConfig() { Load(m_ConfigPath()); }
};

}  // namespace Client
