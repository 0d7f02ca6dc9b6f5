#pragma once
// The stored game setting record ("GameSetting"): music and sound switches and
// the first-start mark of the home hub.

#include <cstdint>
#include <string>

#include "config/data/DataBase.h"

namespace Client {

class GameSetting : public DataBase {
 public:
  GameSetting() : DataBase(Record_Type::GameSetting) {}

  void CopyTo(const GameSetting& gameSetting) {
    MusicOn = gameSetting.MusicOn;
    AudioOn = gameSetting.AudioOn;
    FirstEnterGame = gameSetting.FirstEnterGame;
  }
  // {"RecordType":1,"MusicOn":..,"AudioOn":..,"FirstEnterGame":..}
  std::string Format() override;
  // A readable text replaces the three switches (missing keys: their
  // construction defaults); anything else leaves the record as it is.
  DataBase& Deserialize(const std::any& param) override;

  int32_t MusicOn = 1;
  int32_t AudioOn = 1;
  int32_t FirstEnterGame = -1;  // 0 or less: the home hub has not played its start animation
};

}  // namespace Client
