#pragma once
// The best result of each level, by map id.

#include <cstdint>
#include <map>
#include <memory>

#include "config/data/ServerRecords.h"

namespace Client {

class GameLevelPassData {
 public:
  void AddLevelPassData(int32_t mapid, std::shared_ptr<BestThroughResultRsp> data) { m_levelPassDic[mapid] = std::move(data); }
  // The stored answer, or null.
  std::shared_ptr<BestThroughResultRsp> GetBestThroughResult(int32_t mapid) const;
  // Set one field; a map id without a result gets a new one with only that field.
  void UpdateDataByTime(int32_t mapid, int32_t time) { Entry(mapid).spendTime = time; }
  void UpdateDataByCodeRow(int32_t mapid, int32_t row) { Entry(mapid).codeRows = row; }
  void UpdateDataByAbility(int32_t mapid, int32_t ability) { Entry(mapid).abilityValue = ability; }

 private:
  BestThroughResultRsp& Entry(int32_t mapid);
  std::map<int32_t, std::shared_ptr<BestThroughResultRsp>> m_levelPassDic;
};

}  // namespace Client
