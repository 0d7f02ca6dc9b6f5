/*
 * Tells whether the level in play has guide steps, by turning MapMgr's section and level into a
 * key: section 2, level 5 gives 45.
 */
#include "adventure/GuideConfig.h"

#include "puzzle/map/MapMgr.h"

namespace Client {

void GuideConfig::LoadConfig() {
  if (m_bIsLoaded) return;
  m_GuideDict.clear();
  m_bIsLoaded = true;
}

bool GuideConfig::HasGuide(int key) const {
  auto it = m_GuideDict.find(key);
  return it != m_GuideDict.end() && !it->second.empty();
}

bool GuideConfig::IsInGuide() const {
  const auto& map = Game::Map::MapMgr::Singleton();
  return HasGuide(GuideKey(map.section(), map.level()));
}

}  // namespace Client
