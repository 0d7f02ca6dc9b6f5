/*
 * Finds and edits level results; a lookup never adds an entry, while an update does.
 */
#include "config/data/GameLevelPassData.h"

namespace Client {

std::shared_ptr<BestThroughResultRsp> GameLevelPassData::GetBestThroughResult(int32_t mapid) const {
  auto it = m_levelPassDic.find(mapid);
  return it == m_levelPassDic.end() ? nullptr : it->second;
}

BestThroughResultRsp& GameLevelPassData::Entry(int32_t mapid) {
  auto& slot = m_levelPassDic[mapid];
  // Also replaces a null stored by AddLevelPassData, which keeps the dereference below valid.
  if (!slot) slot = std::make_shared<BestThroughResultRsp>();
  return *slot;
}

}  // namespace Client
