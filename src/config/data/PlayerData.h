#pragma once
// The stored player record ("playerSetting"): the login of the signed-in user
// and a few choices of the player. It holds the login token: it lives only in
// the owner-only preference store, and neither the token nor the personal
// fields (name, photo address, invite code, student number) are logged
// outside debug builds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/data/DataBase.h"

namespace Client {

enum class PLAYERLOGINTYPE : int { NONE = 0, MP_LOGIN = 1, WX_LOGIN = 2, AC_LOGIN = 3 };
const char* PlayerLoginTypeName(PLAYERLOGINTYPE type);

class PlayerData {
 public:
  PlayerData() { Clear(); }

  // Empties the login and the choices; the invite code, student number and id,
  // purchase flag, teacher's QR code and group id stay.
  void Clear();

  // The JSON text: the 19 fields in declaration order, absent texts as null.
  std::string ToJson() const;
  // Throws on malformed text or a value of the wrong kind; null when the text
  // is the JSON literal null. Missing keys keep the defaults.
  static std::unique_ptr<PlayerData> FromJson(const std::string& text);

  std::string UserToken;
  std::string UserId;
  std::string UserName;
  std::string Mobile;
  std::string HeadPhoto;
  std::optional<std::string> InviteCode;
  int32_t Sex = 0;
  std::string FromUserName;
  int32_t GameSpeed = 1;
  PLAYERLOGINTYPE LoginType = PLAYERLOGINTYPE::NONE;
  std::string ParentMobile;
  std::string MasterWeixin;
  std::optional<std::string> StudentNo;
  int32_t StudentId = 0;
  bool IsBuy = false;
  std::optional<std::string> TeacherQrCode;
  int32_t GroupId = 0;
  int32_t selectedSection = -1;
  int32_t selectedLevel = -1;

 private:
  template <class T>
  static void AddMessage(const std::string& messageKey, const T& message);
};

class PlayerSetting : public DataBase {
 public:
  PlayerSetting() : DataBase(Record_Type::playerSetting), playerData(std::make_shared<PlayerData>()) {}

  std::string Format() override { return playerData->ToJson(); }
  void Clear() override { playerData->Clear(); }
  // A missing, empty, malformed or null text resets the record.
  DataBase& Deserialize(const std::any& param) override;
  bool hasLogin() const { return playerData && !playerData->UserToken.empty(); }

  std::shared_ptr<PlayerData> playerData;
};

}  // namespace Client
