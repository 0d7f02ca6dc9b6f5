#pragma once
// The head (avatar) pictures of the run, by the StringHashCode of their URL.
// The first sprite stored under a key stays. The table owns its sprites.
// Main thread. (The player-information data holder reads and writes it.)

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/TSingleton.h"
#include "engine/assets/AssetKinds.h"

namespace Client {

class HeadImageTable : public TSingleton<HeadImageTable> {
 public:
  // Keeps the sprite unless the key is present (then the new one is dropped).
  void SetHeadImage(int32_t key, std::unique_ptr<engine::Sprite> sprite);
  bool IsHaveSave(int32_t key) const;
  engine::Sprite* GetHeadImage(int32_t key) const;
  void Clear() { sprites_.clear(); }

 private:
  friend class TSingleton<HeadImageTable>;
  HeadImageTable() = default;

  std::unordered_map<int32_t, std::unique_ptr<engine::Sprite>> sprites_;
};

}  // namespace Client
