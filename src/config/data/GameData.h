/*
 * Gathers one object of each answer holder behind a single instance, so code anywhere reaches the
 * same state without passing it around. Each static accessor goes through Singleton() and returns
 * a reference into that instance, so a change made through it is seen by the next reader. Holders
 * are plain members and can't be null, while the three records sit behind shared pointers that
 * start out as empty records.
 */
#pragma once
// The in-memory holders of server answers, reached through static accessors.
// Made together on first use and kept for the run; never stored on the device.
// The holder objects are never replaced; of the plain records, the configuration
// and section-list answers are replaced through their setters. Main thread.

#include <memory>

#include "config/data/GameConfigData.h"
#include "config/data/GameDIYClassData.h"
#include "config/data/GameGrowthNumData.h"
#include "config/data/GameLevelPassData.h"
#include "config/data/GameLifeData.h"
#include "config/data/GameMapData.h"
#include "config/data/GamePlayerInfoData.h"
#include "config/data/GameRankData.h"
#include "config/data/GameWeekSignData.h"
#include "config/data/ServerRecords.h"
#include "core/utils/TSingleton.h"

namespace Client {

class GameData : public TSingleton<GameData> {
 public:
  static GameMapData& mapData() { return Singleton().m_MapData; }
  static GameLifeData& lifeData() { return Singleton().m_LifeData; }
  static GameGrowthNumData& growthNumData() { return Singleton().m_GrowthNumData; }
  static GamePlayerInfoData& playerInfoData() { return Singleton().m_PlayerInfoData; }
  static GameRankData& rankData() { return Singleton().m_RankData; }
  static GameWeekSignData& WeekSign() { return Singleton().m_gameWeekSign; }
  static GameLevelPassData& LevelPassData() { return Singleton().m_levelPassData; }
  static GameDIYClassData& DIYClassData() { return Singleton().m_GameDIYClassData; }
  static GameConfigData& ConfigData() { return Singleton().m_GameConfigData; }

  // Has no setter here: the record made at start is filled in place, so a copied pointer goes on
  // showing the current values. The type is written with Client:: because the accessor of the same
  // name hides it inside the class.
  static const std::shared_ptr<Client::UserInfoData>& UserInfoData() { return Singleton().m_UserInfoData; }
  static const std::shared_ptr<Client::GetConfData>& GetConfData() { return Singleton().m_GetConfData; }
  // Swaps the pointer, not the contents: whoever copied the old pointer keeps the old record. A
  // null argument is stored as it is, and the getter then returns null.
  static void set_GetConfData(std::shared_ptr<Client::GetConfData> v) { Singleton().m_GetConfData = std::move(v); }
  static const std::shared_ptr<Client::GetSectionListData>& GetSectionListData() {
    return Singleton().m_GetSectionListData;
  }
  static void set_GetSectionListData(std::shared_ptr<Client::GetSectionListData> v) {
    Singleton().m_GetSectionListData = std::move(v);
  }

  ~GameData() = default;

 private:
  friend class TSingleton<GameData>;
  GameData() = default;

  GameMapData m_MapData;
  GameLifeData m_LifeData;
  GameGrowthNumData m_GrowthNumData;
  GamePlayerInfoData m_PlayerInfoData;
  GameRankData m_RankData;
  GameWeekSignData m_gameWeekSign;
  GameLevelPassData m_levelPassData;
  GameDIYClassData m_GameDIYClassData;
  // Made at once so that readers can dereference before the first answer has arrived.
  std::shared_ptr<Client::UserInfoData> m_UserInfoData = std::make_shared<Client::UserInfoData>();
  std::shared_ptr<Client::GetConfData> m_GetConfData = std::make_shared<Client::GetConfData>();
  std::shared_ptr<Client::GetSectionListData> m_GetSectionListData = std::make_shared<Client::GetSectionListData>();
  GameConfigData m_GameConfigData;
};

}  // namespace Client
