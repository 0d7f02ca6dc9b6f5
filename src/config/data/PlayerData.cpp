/*
 * Keeps the player's login and choices and converts them to and from JSON text. PlayerData does
 * the field-by-field work and reports bad text by throwing; PlayerSetting wraps it as a stored
 * record and answers such a failure with Clear. A key added to ToJson needs its Read in FromJson
 * too, or the value is lost on the next load.
 */
#include "config/data/PlayerData.h"

#include "config/data/RecordJson.h"
#include "core/messaging/MessageBusManager.h"

namespace Client {

using RecordJson::Json;

const char* PlayerLoginTypeName(PLAYERLOGINTYPE type) {
  switch (type) {
    case PLAYERLOGINTYPE::MP_LOGIN:
      return "MP_LOGIN";
    case PLAYERLOGINTYPE::WX_LOGIN:
      return "WX_LOGIN";
    case PLAYERLOGINTYPE::AC_LOGIN:
      return "AC_LOGIN";
    default:
      return "NONE";
  }
}

// The constructor runs this as well, so the values set here are also what FromJson keeps for a
// missing key.
void PlayerData::Clear() {
  UserToken.clear();
  UserId.clear();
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
  LoginType = PLAYERLOGINTYPE::NONE;
}

std::string PlayerData::ToJson() const {
  Json j = Json::object();
  j["UserToken"] = UserToken;
  j["UserId"] = UserId;
  j["UserName"] = UserName;
  j["Mobile"] = Mobile;
  j["HeadPhoto"] = HeadPhoto;
  // An absent code is written as null, which Read turns back into absent, while an empty text
  // stays an empty text.
  j["InviteCode"] = RecordJson::Text(InviteCode);
  j["Sex"] = Sex;
  j["FromUserName"] = FromUserName;
  j["GameSpeed"] = GameSpeed;
  j["LoginType"] = static_cast<int>(LoginType);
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

std::unique_ptr<PlayerData> PlayerData::FromJson(const std::string& text) {
  Json j = RecordJson::Parse(text);
  if (j.is_null()) return nullptr;
  if (!j.is_object()) throw RecordJson::RecordJsonError("the player record is not an object");
  auto d = std::make_unique<PlayerData>();
  using RecordJson::Read;
  Read(j, "UserToken", d->UserToken);
  Read(j, "UserId", d->UserId);
  Read(j, "UserName", d->UserName);
  Read(j, "Mobile", d->Mobile);
  Read(j, "HeadPhoto", d->HeadPhoto);
  Read(j, "InviteCode", d->InviteCode);
  Read(j, "Sex", d->Sex);
  Read(j, "FromUserName", d->FromUserName);
  Read(j, "GameSpeed", d->GameSpeed);
  // The enum passes through an integer because Read takes no enum. It starts as NONE, which a
  // missing key keeps. The cast checks no range: a stored 7 stays 7, and PlayerLoginTypeName names
  // it "NONE".
  int32_t loginType = static_cast<int32_t>(d->LoginType);
  Read(j, "LoginType", loginType);
  d->LoginType = static_cast<PLAYERLOGINTYPE>(loginType);
  Read(j, "ParentMobile", d->ParentMobile);
  Read(j, "MasterWeixin", d->MasterWeixin);
  Read(j, "StudentNo", d->StudentNo);
  Read(j, "StudentId", d->StudentId);
  Read(j, "IsBuy", d->IsBuy);
  Read(j, "TeacherQrCode", d->TeacherQrCode);
  Read(j, "GroupId", d->GroupId);
  Read(j, "selectedSection", d->selectedSection);
  Read(j, "selectedLevel", d->selectedLevel);
  return d;
}

template <class T>
void PlayerData::AddMessage(const std::string& messageKey, const T& message) {
  Messaging::Bus::MessageBusManager::AddMessage<T>(messageKey, message);
}

DataBase& PlayerSetting::Deserialize(const std::any& param) {
  const std::string* text = std::any_cast<std::string>(&param);
  if (!text || text->empty()) {
    Clear();
    return *this;
  }
  try {
    auto parsed = PlayerData::FromJson(*text);
    // A readable record replaces the whole object, so a shared_ptr taken earlier still points at
    // the old one; Clear instead empties the current object in place.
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
