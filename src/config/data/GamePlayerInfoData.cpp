/*
 * Keeps the profile-side answers and derives display texts, counts and lookups from them. Storing
 * a profile rebuilds the achievement texts, while the two JSON lists share one parser that
 * replaces a list only after a complete read. Head sprites are owned by the map and handed out as
 * plain pointers, so they must not be used after ClearHeadImages.
 */
#include "config/data/GamePlayerInfoData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/LogManager.h"
#include "core/utils/StringUtils.h"
#include "core/utils/TimeUtils.h"
#include "base/UJson.h"

namespace Client {

namespace {

// General form, at most 15 significant digits, no trailing zeros.
std::string General(double v) {
  // The longest result, such as -1.23456789012345e-308, takes 22 characters and the terminator, so
  // nothing is cut off.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

template <class T>
bool ParseList(const std::string& jsonStr, const char* what, std::shared_ptr<RecordList<T>>& target) {
  if (jsonStr.empty()) return false;
  try {
    Framework::JsonNode node = Framework::UJson::ToObject(jsonStr);
    // Read into a new list and moved over at the end, so an exception halfway leaves the old list
    // whole. Code still holding the old pointer isn't disturbed either.
    auto list = std::make_shared<RecordList<T>>();
    MJson::ParseArray(Framework::UJson::AsNode(node), *list);
    target = std::move(list);
    return true;
  } catch (const std::exception& e) {
    LogManager::LogError(std::string(what) + ": the list could not be read: " + e.what());
    return false;
  }
}

// An empty type finds nothing, even if an item's own type is empty. Of several items with the same
// type the first wins.
template <class T>
std::shared_ptr<T> FirstOfType(const std::shared_ptr<RecordList<T>>& list, const std::string& type) {
  if (!list || type.empty()) return nullptr;
  for (auto& item : *list)
    if (item && item->type == type) return item;
  return nullptr;
}

}  // namespace

// The profile must be stored before the rebuild, which reads it from the member. A null profile
// leaves the texts empty.
void GamePlayerInfoData::set_userProfileRsp(std::shared_ptr<UserProfile2Rsp> v) {
  m_userProfileRsp = std::move(v);
  InitAchievementDes();
}

// The texts have no labels, so their order is what tells them apart: index 0 is throughCount,
// index 9 is workCount. They are a snapshot, and editing the profile in place doesn't refresh
// them.
void GamePlayerInfoData::InitAchievementDes() {
  AchievementDesList.clear();
  if (!m_userProfileRsp) return;
  const UserProfile2Rsp& p = *m_userProfileRsp;
  AchievementDesList.push_back(std::to_string(p.throughCount));
  AchievementDesList.push_back(std::to_string(p.throughTimes));
  AchievementDesList.push_back(std::to_string(p.totalCodeRows));
  AchievementDesList.push_back(TimeUtils::GetTimeStringV2("%hh:%mm", p.totalCodeTime / 1000));
  AchievementDesList.push_back(General(p.passRate) + "%");
  AchievementDesList.push_back(General(p.avgLosetimes));
  AchievementDesList.push_back(std::to_string(p.totalStars));
  AchievementDesList.push_back(General(p.avgStar));
  AchievementDesList.push_back(std::to_string(p.totalPraiseCount));
  AchievementDesList.push_back(std::to_string(p.workCount));
}

engine::Sprite* GamePlayerInfoData::GetHeadImage(int32_t key) const {
  auto it = m_cachaHeadImg.find(key);
  return it == m_cachaHeadImg.end() ? nullptr : it->second.get();
}

// Takes ownership even when the key is taken: the surplus sprite is destroyed on return, so
// callers should fetch the kept one through GetHeadImage.
void GamePlayerInfoData::SetHeadImage(int32_t key, std::unique_ptr<engine::Sprite> sprite) {
  if (!sprite || m_cachaHeadImg.count(key)) return;
  m_cachaHeadImg.emplace(key, std::move(sprite));
}

// Stricter than GetHeadImage, which may still return a sprite that is no longer alive.
bool GamePlayerInfoData::IsHaveSave(int32_t key) const {
  auto it = m_cachaHeadImg.find(key);
  return it != m_cachaHeadImg.end() && it->second && it->second->alive();
}

// Adds to the stored value, so a negative argument lowers it. For example, 2147483000 plus 1000
// ends at 2147483647 instead of wrapping round.
void GamePlayerInfoData::UpdateMyAlibityData(int32_t alibity) {
  if (!m_myAlibityRankRes) return;
  // Both numbers come from server answers: the sum stops at the ends of the range.
  const int64_t sum = static_cast<int64_t>(m_myAlibityRankRes->abilityValue) + alibity;
  m_myAlibityRankRes->abilityValue = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void GamePlayerInfoData::UpdateMyAlibityLevel() {
  // The bound is tested before adding because signed overflow is undefined in C++.
  if (m_myAlibityRankRes && m_myAlibityRankRes->abilityLevel < INT32_MAX) m_myAlibityRankRes->abilityLevel += 1;
}

int32_t GamePlayerInfoData::GetCanHelpCount() const {
  if (!m_inviteRsp) return 0;
  int32_t n = 0;
  for (auto& entry : Items(m_inviteRsp->data))
    if (entry && entry->IsHelp == 0) ++n;
  return n;
}

void GamePlayerInfoData::PauseJsonUpdateFileDataList(const std::string& jsonStr) {
  ParseList(jsonStr, "updateFileList", m_UpdateFileDatas);
}

void GamePlayerInfoData::PauseJsonShareImageDataList(const std::string& jsonStr) {
  ParseList(jsonStr, "shareImageList", m_ShareImageDatas);
}

std::shared_ptr<UpdateFileData> GamePlayerInfoData::GetUpdateFileDataByType(const std::string& fileType) const {
  return FirstOfType(m_UpdateFileDatas, fileType);
}

std::shared_ptr<ShareImageData> GamePlayerInfoData::GetShareImageDataByType(const std::string& ImgType) const {
  return FirstOfType(m_ShareImageDatas, ImgType);
}

std::string GamePlayerInfoData::GetAbilityDse() const {
  if (!m_userProfileRsp) return "";
  return StringUtils::GetDivideText(m_userProfileRsp->abilityValue, m_userProfileRsp->nextAbilityValue);
}

}  // namespace Client
