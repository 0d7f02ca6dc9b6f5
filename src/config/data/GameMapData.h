#pragma once
// The player's progress on the adventure map: the section-list answer, the
// level list of each section opened so far, and a first-seen copy of each
// level list (so that an unlock animation plays once). Sections are found by
// Scenesid, levels by Mapno (1 for the first) or Mapid; cached copies by their
// position in the list. Absent data gives none, -1, 0 or false.

#include <cstdint>
#include <map>
#include <memory>

#include "config/data/ServerRecords.h"

namespace Client {

class GameMapData {
 public:
  using LevelList = RecordList<MapListData>;

  const std::shared_ptr<MyScenesRsp>& myScenesRspData() const { return m_myScenesRspData_; }
  // Also clears dirtySceneData.
  void set_myScenesRspData(std::shared_ptr<MyScenesRsp> v) {
    m_myScenesRspData_ = std::move(v);
    m_DirtySceneData = false;
  }
  bool dirtySceneData() const { return m_DirtySceneData; }
  void set_dirtySceneData(bool v) { m_DirtySceneData = v; }
  std::map<int32_t, std::shared_ptr<LevelList>>& mapLevelList() { return m_MapLevelList; }
  int32_t openMapLearningCardNum() const { return m_openMapLearningCardNum; }
  void set_openMapLearningCardNum(int32_t v) { m_openMapLearningCardNum = v; }
  std::map<int32_t, std::shared_ptr<LevelList>>& cacheMapLevelList() { return m_cacheMapLevelList; }

  // Sections.
  int32_t sectionCount() const;
  std::shared_ptr<MySceneData> GetSceneData(int32_t section) const;
  bool AllSectionUnlock() const;
  int32_t GetMaxLockSection() const;
  int32_t GetMaxLockLevel(int32_t section) const;
  bool GetMapIsLock(int32_t section) const;
  bool AllLevelUnLock(int32_t section) const;
  int32_t GetAllStar() const;
  int32_t GetAllStarScenceCount() const;
  bool CanUnlockNextSection(int32_t section) const;
  int32_t GetSectionNeedStars(int32_t section) const;
  bool IsLastScene(int32_t section) const;
  bool IsSceneLastLevel(int32_t section, int32_t level) const;

  // Levels.
  void AddMapLevel(int32_t section, std::shared_ptr<LevelList> listDatas) { m_MapLevelList[section] = std::move(listDatas); }
  std::shared_ptr<LevelList> GetMapLevel(int32_t section) const;
  std::shared_ptr<MapListData> GetLevelData(int32_t section, int32_t level) const;
  std::shared_ptr<MapListData> GetLevelDataByID(int32_t section, int32_t mapid) const;
  int32_t GetSectionAllLevelCount(int32_t section) const;
  int32_t GetLevelAllStar(int32_t section) const;
  void UpdateStar(int32_t section, int32_t level, int32_t starCount);
  void UpdateLevelUnLock(int32_t section, int32_t mapId, int32_t unLock);
  void UpdateLevelBuy(int32_t section, int32_t mapid, int32_t isBuy);
  bool ISNeedBuy(int32_t section, int32_t level) const;
  bool IsNeedHelpUnLockLevel(int32_t section, int32_t level) const;
  int32_t GetFirstLevelStar(int32_t section) const;
  int32_t GetLastLevelStar(int32_t section) const;

  // First-seen cache.
  void AddCacheMapLevel(int32_t section, const std::shared_ptr<LevelList>& listDatas);
  int32_t GetCurrenUnLockSection() const;
  int32_t GetCurrenUnLockLevel() const;
  std::shared_ptr<LevelList> GetCacheMapListDataList(int32_t section) const;
  std::shared_ptr<MapListData> GetCacheMapListData(int32_t section, int32_t level) const;
  void SetUnLock(int32_t section, int32_t level, int32_t star);
  bool ISFirstUnLock(int32_t section, int32_t level) const;
  int32_t GetCacheUnlockIndex(int32_t section) const;

 private:
  void printT(const LevelList& list) const;

  std::shared_ptr<MyScenesRsp> m_myScenesRspData_;
  bool m_DirtySceneData = false;
  std::map<int32_t, std::shared_ptr<LevelList>> m_MapLevelList;
  int32_t m_openMapLearningCardNum = 0;
  std::map<int32_t, std::shared_ptr<LevelList>> m_cacheMapLevelList;
};

}  // namespace Client
