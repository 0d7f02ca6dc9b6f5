#include "config/data/DataManager.h"

#include <algorithm>

#include "base/LogManager.h"
#include "base/LogText.h"

namespace Client {

void DataManager::Init() {
  if (m_Inited) return;
  // Set before loading, so a second call returns at once even while LoadData is still running.
  m_Inited = true;
  m_Datas.clear();
  LoadData();
}

void DataManager::LoadData() {
  auto player = Deserialize<PlayerSetting>(Load(RecordTypeName(Record_Type::playerSetting)));
  Deserialize<GameSetting>(Load(RecordTypeName(Record_Type::GameSetting)));
  if (player->playerData) LogText::RegisterSecret(LoginSession::Current().Token());
}

void DataManager::Tick(int64_t /*deltaTimeInMillisecond*/) {
  while (!saveQueue.empty()) {
    std::type_index type = saveQueue.front();
    // Popped before the lookup, so a class that is skipped below also leaves the queue and the
    // loop ends.
    saveQueue.pop_front();
    auto it = m_Datas.find(type);
    if (it == m_Datas.end() || !it->second || it->second->RecordType() == Record_Type::none) continue;
    Save(RecordTypeName(it->second->RecordType()), it->second->Format());
  }
}

void DataManager::Clear() {
  Tick(0);
  for (auto it = m_Datas.begin(); it != m_Datas.end();) {
    if (it->second && it->second->RecordType() == Record_Type::none)
      it = m_Datas.erase(it);
    else
      ++it;
  }
}

void DataManager::SaveData(std::type_index type) {
  // The queue holds classes, not contents: several changes before a Tick give one write with the
  // latest values.
  if (std::find(saveQueue.begin(), saveQueue.end(), type) == saveQueue.end()) saveQueue.push_back(type);
}

void DataManager::DropQueuedSave(std::type_index type) {
  saveQueue.erase(std::remove(saveQueue.begin(), saveQueue.end(), type), saveQueue.end());
}

void DataManager::SetPlayerData(const WeixinLoginData& data, PLAYERLOGINTYPE logintype) {
  // Before Init there is no kept player record: a login copied into a new one
  // would be lost, and Init would later replace it with the stored one.
  if (!m_Inited) {
    LogManager::LogWarning("DataManager.SetPlayerData before Init: loading the stored records first");
    Init();
  }
  auto setting = GetData<PlayerSetting>();
  PlayerData& p = *setting->playerData;
  LoginSession& session = LoginSession::Current();
  auto copyText = [](const std::optional<std::string>& from, std::string& to) {
    if (from && !from->empty()) to = *from;
  };
  auto copyOptional = [](const std::optional<std::string>& from, std::optional<std::string>& to) {
    if (from && !from->empty()) to = *from;
  };
  copyOptional(data.studentNo, p.StudentNo);
  copyOptional(data.teacherQrCode, p.TeacherQrCode);
  if (data.groupId != 0) p.GroupId = data.groupId;
  if (data.studentId != 0) p.StudentId = data.studentId;
  copyText(data.headPhoto, p.HeadPhoto);
  copyText(data.mobile, p.Mobile);
  if (data.token && !data.token->empty()) session.SetToken(*data.token);
  copyText(data.userName, p.UserName);
  session.SetUserId(std::to_string(data.userId));
  copyOptional(data.inviteCode, p.InviteCode);
  session.SetKind(logintype);
  p.MasterWeixin = data.masterWeixin.value_or("");
  p.ParentMobile = data.parentMobile.value_or("");
  // From now on every log line masks the token, wherever it turns up.
  LogText::RegisterSecret(session.Token());
#ifndef NDEBUG
  // Personal fields in debug builds only; the token never.
  LogManager::Log("data.userName = " + data.userName.value_or(""));
  LogManager::Log("data.headPhoto = " + data.headPhoto.value_or(""));
  LogManager::Log("data.inviteCode = " + data.inviteCode.value_or(""));
  LogManager::Log("data.studentNo = " + data.studentNo.value_or(""));
  LogManager::Log("data.StudentId = " + std::to_string(data.studentId));
#endif
  SaveData<PlayerSetting>(false);
}

}  // namespace Client
