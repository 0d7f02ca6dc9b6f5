/*
 * Writes the setting record as JSON text and reads it back through a temporary record, so the live
 * switches change together or not at all.
 */
#include "config/data/GameSetting.h"

#include "config/data/RecordJson.h"

namespace Client {

using RecordJson::Json;

std::string GameSetting::Format() {
  Json j = Json::object();
  j["RecordType"] = static_cast<int>(RecordType());
  j["MusicOn"] = MusicOn;
  j["AudioOn"] = AudioOn;
  j["FirstEnterGame"] = FirstEnterGame;
  return RecordJson::Dump(j);
}

DataBase& GameSetting::Deserialize(const std::any& param) {
  const std::string* text = std::any_cast<std::string>(&param);
  if (!text || text->empty()) return *this;
  try {
    Json j = RecordJson::Parse(*text);
    if (!j.is_object()) return *this;
    // With {"MusicOn":0,"AudioOn":"x"} the second Read throws after MusicOn was read; only this
    // temporary holds the 0, and the live record stays as it was.
    GameSetting parsed;
    using RecordJson::Read;
    // "RecordType" is written from the record's fixed type and not read back.
    Read(j, "MusicOn", parsed.MusicOn);
    Read(j, "AudioOn", parsed.AudioOn);
    Read(j, "FirstEnterGame", parsed.FirstEnterGame);
    CopyTo(parsed);
  } catch (const std::exception&) {
  }
  return *this;
}

}  // namespace Client
