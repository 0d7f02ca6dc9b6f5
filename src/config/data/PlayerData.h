#pragma once
// The stored player record ("playerSetting"): the signed-in user's profile and
// a few choices of the player. Its text also keeps the login session (token,
// user id, login kind; core/session/LoginSession.h), which owns those three in
// memory. The text lives only in the owner-only preference store, and neither
// the token nor the personal fields (name, photo address, invite code, student
// number) are logged outside debug builds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/data/DataBase.h"
#include "core/session/LoginSession.h"

namespace Client {

class PlayerData {
 public:
  PlayerData() { ClearProfile(); }

  // Signs out: empties the login session and the choices; the invite code,
  // student number and id, purchase flag, teacher's QR code and group id stay.
  void Clear();

  // The JSON text: the 19 keys in their stored order ("UserToken", "UserId",
  // the profile with "LoginType" after "GameSpeed", ...), the three login keys
  // taken from the session, absent texts as null.
  std::string ToJson(const LoginSession& session) const;
  // Throws on malformed text or a value of the wrong kind (the session is then
  // left as it was); null when the text is the JSON literal null. Missing keys
  // keep the defaults (an empty login). The login keys go to the session.
  static std::unique_ptr<PlayerData> FromJson(const std::string& text, LoginSession& session);

  std::string UserName;
  std::string Mobile;
  std::string HeadPhoto;
  std::optional<std::string> InviteCode;
  int32_t Sex = 0;
  std::string FromUserName;
  int32_t GameSpeed = 1;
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
  void ClearProfile();
  template <class T>
  static void AddMessage(const std::string& messageKey, const T& message);
};

class PlayerSetting : public DataBase {
 public:
  PlayerSetting() : DataBase(Record_Type::playerSetting), playerData(std::make_shared<PlayerData>()) {}

  std::string Format() override { return playerData->ToJson(LoginSession::Current()); }
  void Clear() override { playerData->Clear(); }
  // A missing, empty, malformed or null text resets the record and signs out.
  DataBase& Deserialize(const std::any& param) override;
  bool hasLogin() const { return playerData && LoginSession::Current().HasToken(); }

  std::shared_ptr<PlayerData> playerData;
};

}  // namespace Client
