/*
 * Stores sprites by key for later lookup; a null sprite is not stored and leaves its key free.
 */
#include "resource/HeadImageTable.h"

namespace Client {

void HeadImageTable::SetHeadImage(int32_t key, std::unique_ptr<engine::Sprite> sprite) {
  if (!sprite || sprites_.count(key)) return;
  sprites_.emplace(key, std::move(sprite));
}

bool HeadImageTable::IsHaveSave(int32_t key) const {
  auto it = sprites_.find(key);
  return it != sprites_.end() && it->second && it->second->alive();
}

// The table still owns the result, and unlike IsHaveSave this does not check alive().
engine::Sprite* HeadImageTable::GetHeadImage(int32_t key) const {
  auto it = sprites_.find(key);
  return it == sprites_.end() ? nullptr : it->second.get();
}

}  // namespace Client
