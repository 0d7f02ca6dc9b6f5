/*
 * Converts the player record to and from its JSON text, joining two owners: the profile lives in
 * PlayerData, the login values in the LoginSession. Writing gathers both into one object; reading
 * fills a new PlayerData first and hands the login values over last. Deserialize binds this to the
 * current session and falls back to Clear when no record comes out.
 */
#include "config/data/PlayerData.h"

#include "config/data/RecordJson.h"
#include "core/messaging/MessageBusManager.h"

namespace Client {

using RecordJson::Json;

void PlayerData::Clear() {
  LoginSession::Current().Clear();
  ClearProfile();
}

// Also run by the constructor, so a new record and a signed-out one share these values.
void PlayerData::ClearProfile() {
  UserName.clear();
  Mobile.clear();
  HeadPhoto.clear();
  FromUserName.clear();
  ParentMobile.clear();
  MasterWeixin.clear();
  selectedSection = -1;
  selectedLevel = -1;
  Sex = 0;
  GameSpeed = 1;
}

std::string PlayerData::ToJson(const LoginSession& session) const {
  Json j = Json::object();
  j["UserToken"] = session.Token();
  j["UserId"] = session.UserId();
  j["UserName"] = UserName;
  j["Mobile"] = Mobile;
  j["HeadPhoto"] = HeadPhoto;
  j["InviteCode"] = RecordJson::Text(InviteCode);
  j["Sex"] = Sex;
  j["FromUserName"] = FromUserName;
  j["GameSpeed"] = GameSpeed;
  j["LoginType"] = static_cast<int>(session.Kind());
  j["ParentMobile"] = ParentMobile;
  j["MasterWeixin"] = MasterWeixin;
  j["StudentNo"] = RecordJson::Text(StudentNo);
  j["StudentId"] = StudentId;
  j["IsBuy"] = IsBuy;
  j["TeacherQrCode"] = RecordJson::Text(TeacherQrCode);
  j["GroupId"] = GroupId;
  j["selectedSection"] = selectedSection;
  j["selectedLevel"] = selectedLevel;
  return RecordJson::Dump(j);
}

std::unique_ptr<PlayerData> PlayerData::FromJson(const std::string& text, LoginSession& session) {
  Json j = RecordJson::Parse(text);
  if (j.is_null()) return nullptr;
  if (!j.is_object()) throw RecordJson::RecordJsonError("the player record is not an object");
  auto d = std::make_unique<PlayerData>();
  using RecordJson::Read;
  // Locals hold the login values because any Read below may throw. A missing key leaves its text
  // empty, and that empty text then replaces the session's old value.
  std::string token;
  std::string userId;
  Read(j, "UserToken", token);
  Read(j, "UserId", userId);
  Read(j, "UserName", d->UserName);
  Read(j, "Mobile", d->Mobile);
  Read(j, "HeadPhoto", d->HeadPhoto);
  Read(j, "InviteCode", d->InviteCode);
  Read(j, "Sex", d->Sex);
  Read(j, "FromUserName", d->FromUserName);
  Read(j, "GameSpeed", d->GameSpeed);
  int32_t loginType = static_cast<int32_t>(PLAYERLOGINTYPE::NONE);
  Read(j, "LoginType", loginType);
  Read(j, "ParentMobile", d->ParentMobile);
  Read(j, "MasterWeixin", d->MasterWeixin);
  Read(j, "StudentNo", d->StudentNo);
  Read(j, "StudentId", d->StudentId);
  Read(j, "IsBuy", d->IsBuy);
  Read(j, "TeacherQrCode", d->TeacherQrCode);
  Read(j, "GroupId", d->GroupId);
  Read(j, "selectedSection", d->selectedSection);
  Read(j, "selectedLevel", d->selectedLevel);
  // Only a record read whole reaches the session.
  session.SetToken(std::move(token));
  session.SetUserId(std::move(userId));
  session.SetKind(static_cast<PLAYERLOGINTYPE>(loginType));
  return d;
}

template <class T>
void PlayerData::AddMessage(const std::string& messageKey, const T& message) {
  Messaging::Bus::MessageBusManager::AddMessage<T>(messageKey, message);
}

DataBase& PlayerSetting::Deserialize(const std::any& param) {
  // The pointer form of any_cast yields null for another type instead of throwing, so a wrong type
  // takes the same path as an empty text.
  const std::string* text = std::any_cast<std::string>(&param);
  if (!text || text->empty()) {
    Clear();
    return *this;
  }
  try {
    auto parsed = PlayerData::FromJson(*text, LoginSession::Current());
    // Success swaps in a new object, so holders of the old pointer keep the old record; Clear
    // resets the existing object in place.
    if (parsed)
      playerData = std::move(parsed);
    else
      Clear();
  } catch (const std::exception&) {
    Clear();
  }
  return *this;
}

}  // namespace Client
