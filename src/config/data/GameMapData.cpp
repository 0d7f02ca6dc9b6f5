/*
 * Answers questions about map progress from three stores: the section answer, the live level lists
 * and the first-seen copies. Section queries go through GetSceneData and level queries through
 * GetMapLevel, so missing data is turned into a fallback value in few places. Lookups return the
 * stored records themselves, which is how the Update methods change progress in place. The cached
 * copies are separate records, so they keep the earlier state while the live lists move on.
 */
#include "config/data/GameMapData.h"

#include <algorithm>

#include "base/LogManager.h"

namespace Client {

int32_t GameMapData::sectionCount() const {
  return m_myScenesRspData_ ? static_cast<int32_t>(Items(m_myScenesRspData_->data).size()) : 0;
}

std::shared_ptr<MySceneData> GameMapData::GetSceneData(int32_t section) const {
  if (!m_myScenesRspData_) return nullptr;
  for (auto& s : Items(m_myScenesRspData_->data))
    if (s && s->Scenesid == section) return s;
  return nullptr;
}

// An answer with an empty list counts as all unlocked; a missing answer does not.
bool GameMapData::AllSectionUnlock() const {
  if (!m_myScenesRspData_) return false;
  for (auto& s : Items(m_myScenesRspData_->data))
    if (s && s->IsLock) return false;
  return true;
}

// Gives the Scenesid of the first locked section in list order, or -1 when none is locked. It is
// the lowest locked id only if the answer lists sections in ascending order.
int32_t GameMapData::GetMaxLockSection() const {
  if (!m_myScenesRspData_) return -1;
  for (auto& s : Items(m_myScenesRspData_->data))
    if (s && s->IsLock) return s->Scenesid;
  return -1;
}

// The level after the last one passed, capped at the section's size: with 10 maps, 3 passed gives
// 4, and 10 passed gives 10 rather than 11. Without ScenesInfo the size counts as 0, which caps
// the result at 0.
int32_t GameMapData::GetMaxLockLevel(int32_t section) const {
  auto s = GetSceneData(section);
  if (!s) return -1;
  int32_t mapCount = s->ScenesInfo ? s->ScenesInfo->Mapcount : 0;
  return std::min(mapCount, s->ThroughMapCount + 1);
}

bool GameMapData::GetMapIsLock(int32_t section) const {
  auto s = GetSceneData(section);
  return s && s->IsLock;
}

bool GameMapData::AllLevelUnLock(int32_t section) const {
  auto s = GetSceneData(section);
  return s && s->ScenesInfo && s->ThroughMapCount == s->ScenesInfo->Mapcount;
}

int32_t GameMapData::GetAllStar() const {
  if (!m_myScenesRspData_) return 0;
  int32_t sum = 0;
  for (auto& s : Items(m_myScenesRspData_->data))
    if (s && s->Stars > 0) sum += s->Stars;
  return sum;
}

// Zero adds nothing to a sum, so the total equals that of GetAllStar; negative values are left out
// in both.
int32_t GameMapData::GetAllStarScenceCount() const {
  if (!m_myScenesRspData_) return 0;
  int32_t sum = 0;
  for (auto& s : Items(m_myScenesRspData_->data))
    if (s && s->Stars >= 0) sum += s->Stars;
  return sum;
}

// Compares the stars of all sections together with the need stored on the given section itself,
// not on section + 1.
bool GameMapData::CanUnlockNextSection(int32_t section) const {
  auto s = GetSceneData(section);
  return s && GetAllStar() >= s->Needstars;
}

int32_t GameMapData::GetSectionNeedStars(int32_t section) const {
  auto s = GetSceneData(section);
  return s ? s->Needstars : -1;
}

// Relies on consecutive ids. A section that isn't in the answer also counts as last.
bool GameMapData::IsLastScene(int32_t section) const { return !GetSceneData(section) || !GetSceneData(section + 1); }

bool GameMapData::IsSceneLastLevel(int32_t section, int32_t level) const {
  auto s = GetSceneData(section);
  return s && s->ScenesInfo && level == s->ScenesInfo->Mapcount;
}

std::shared_ptr<GameMapData::LevelList> GameMapData::GetMapLevel(int32_t section) const {
  auto it = m_MapLevelList.find(section);
  return it == m_MapLevelList.end() ? nullptr : it->second;
}

std::shared_ptr<MapListData> GameMapData::GetLevelData(int32_t section, int32_t level) const {
  auto list = GetMapLevel(section);
  if (!list) return nullptr;
  for (auto& l : *list)
    if (l && l->Mapno == level) return l;
  return nullptr;
}

std::shared_ptr<MapListData> GameMapData::GetLevelDataByID(int32_t section, int32_t mapid) const {
  auto list = GetMapLevel(section);
  if (!list) return nullptr;
  for (auto& l : *list)
    if (l && l->Mapid == mapid) return l;
  return nullptr;
}

int32_t GameMapData::GetSectionAllLevelCount(int32_t section) const {
  auto list = GetMapLevel(section);
  return list ? static_cast<int32_t>(list->size()) : 0;
}

// Negative stars are skipped, so stars of 3, -1 and 2 give 5.
int32_t GameMapData::GetLevelAllStar(int32_t section) const {
  auto list = GetMapLevel(section);
  if (!list) return 0;
  int32_t sum = 0;
  for (auto& l : *list)
    if (l && l->Star >= 0) sum += l->Star;
  return sum;
}

// The level is written first because the section total is then summed again from the live list.
// With stars 3, 2, 0, giving level 3 one star makes the section total 6, and GetAllStar follows.
// An unknown level changes nothing.
void GameMapData::UpdateStar(int32_t section, int32_t level, int32_t starCount) {
  auto l = GetLevelData(section, level);
  if (!l) return;
  l->Star = starCount;
  if (auto s = GetSceneData(section)) s->Stars = GetLevelAllStar(section);
}

void GameMapData::UpdateLevelUnLock(int32_t section, int32_t mapId, int32_t unLock) {
  if (auto l = GetLevelDataByID(section, mapId)) l->Islock = unLock;
}

void GameMapData::UpdateLevelBuy(int32_t section, int32_t mapid, int32_t isBuy) {
  if (auto l = GetLevelDataByID(section, mapid)) l->Isbuy = isBuy;
}

// True only for a level that exists, isn't free and has Isbuy at exactly 0.
bool GameMapData::ISNeedBuy(int32_t section, int32_t level) const {
  auto l = GetLevelData(section, level);
  return l && l->Isfree != 1 && l->Isbuy == 0;
}

// True while a locked level asks for more stars than the player has in all sections: Openstars 20
// with 15 collected gives true, with 20 collected false. An Openstars of 0 or less sets no such
// condition.
bool GameMapData::IsNeedHelpUnLockLevel(int32_t section, int32_t level) const {
  auto s = GetSceneData(section);
  auto l = GetLevelData(section, level);
  // Logged ahead of the null check, hence the fallback to 0 for a missing record. Needstars is
  // only logged and plays no part in the result.
  LogManager::Log("mapLevelData.Openstars = " + std::to_string(l ? l->Openstars : 0) +
                  " sceneData.Needstars = " + std::to_string(s ? s->Needstars : 0) + " " +
                  std::to_string(GetAllStar()));
  if (!s || !l) return false;
  return l->Openstars > 0 && l->Islock != 0 && GetAllStar() < l->Openstars;
}

int32_t GameMapData::GetFirstLevelStar(int32_t section) const {
  auto list = GetMapLevel(section);
  if (!list || list->empty() || !list->front()) return -1;
  return list->front()->Star;
}

int32_t GameMapData::GetLastLevelStar(int32_t section) const {
  auto list = GetMapLevel(section);
  if (!list || list->empty() || !list->back()) return -1;
  return list->back()->Star;
}

// Copies the records rather than sharing them, so a later UpdateStar or UpdateLevelUnLock leaves
// the cache as it was. A null list is stored as an empty one.
void GameMapData::AddCacheMapLevel(int32_t section, const std::shared_ptr<LevelList>& listDatas) {
  auto copy = std::make_shared<LevelList>();
  if (listDatas) {
    for (auto& l : *listDatas) {
      // A null entry still becomes a default record, which keeps positions equal to those of the
      // source list and lets the write to Star below dereference without a check.
      auto c = std::make_shared<MapListData>();
      if (l) {
        c->Mapid = l->Mapid;
        c->Mapno = l->Mapno;
        c->Star = l->Star;
        c->Islock = l->Islock;
      }
      copy->push_back(std::move(c));
    }
  }
  // The first copy of a section stays; later calls would otherwise overwrite stars set through
  // SetUnLock.
  if (m_cacheMapLevelList.count(section)) return;
  m_cacheMapLevelList[section] = copy;
  if (section == GetCurrenUnLockSection()) {
    int32_t position = GetCurrenUnLockLevel();
    LogManager::Log(std::to_string(section) + " " + std::to_string(position));
    // Marks the current level as already seen, so GetCacheUnlockIndex passes over it. With 3 of 10
    // levels passed the position is 3, the fourth entry.
    if (position >= 0 && position < static_cast<int32_t>(copy->size())) (*copy)[static_cast<size_t>(position)]->Star = 1;
    LogManager::Log(" GetCurrenUnLockSection  " + std::to_string(section) + " GetCurrenUnLockLevel = " +
                    std::to_string(position));
  }
}

// The section before the first locked one: 4 locked gives 3. When GetMaxLockSection returns -1,
// the lower bound makes it 1.
int32_t GameMapData::GetCurrenUnLockSection() const { return std::max(GetMaxLockSection() - 1, 1); }

// Turns the level number, which starts at 1, into a list position starting at 0, so level 4 gives
// 3. The bound also turns -1 for an unknown section into 0.
int32_t GameMapData::GetCurrenUnLockLevel() const {
  return std::max(GetMaxLockLevel(GetCurrenUnLockSection()) - 1, 0);
}

std::shared_ptr<GameMapData::LevelList> GameMapData::GetCacheMapListDataList(int32_t section) const {
  auto it = m_cacheMapLevelList.find(section);
  return it == m_cacheMapLevelList.end() ? nullptr : it->second;
}

std::shared_ptr<MapListData> GameMapData::GetCacheMapListData(int32_t section, int32_t level) const {
  auto list = GetCacheMapListDataList(section);
  if (!list || level < 0 || level >= static_cast<int32_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(level)];
}

// Here level is a position in the cached list, not a Mapno, and the live record is untouched.
void GameMapData::SetUnLock(int32_t section, int32_t level, int32_t star) {
  if (auto c = GetCacheMapListData(section, level)) c->Star = star;
}

bool GameMapData::ISFirstUnLock(int32_t section, int32_t level) const {
  auto c = GetCacheMapListData(section, level);
  return c && c->Islock == 1;
}

// Position of the first cached level with no stars yet, or -1 when there is none or the section
// isn't cached.
int32_t GameMapData::GetCacheUnlockIndex(int32_t section) const {
  auto list = GetCacheMapListDataList(section);
  if (!list) return -1;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] && (*list)[i]->Star <= 0) return static_cast<int32_t>(i);
  return -1;
}

void GameMapData::printT(const LevelList& list) const {
  for (auto& l : list)
    if (l) LogManager::Log("cacheMapLevelList = " + std::to_string(l->Mapid) + "  " + std::to_string(l->Star));
}

}  // namespace Client
