/*
 * Derives a share picture's path in a chain: Path joins the temp folder and Name, which hashes
 * HashedText. No picture is read or written here.
 */
#include "ui/SharePicture.h"

#include "config/data/DataManager.h"
#include "config/data/PlayerData.h"
#include "core/utils/PathUtils.h"
#include "resource/StringHashCode.h"

namespace Client {

const char* SharePicture::KindName(SHARETYPE kind) {
  switch (kind) {
    case SHARETYPE::LEVEL: return "LEVEL";
    case SHARETYPE::LIFE: return "LIFE";
    case SHARETYPE::INVITE: return "INVITE";
    case SHARETYPE::COURESE: return "COURESE";
  }
  return "";
}

std::string SharePicture::HashedText(const PlayerData& player, SHARETYPE kind) {
  // A missing invite code counts as empty: photo "a", name "b", no code and LIFE give "abLIFE".
  return player.HeadPhoto + player.UserName + player.InviteCode.value_or("") + KindName(kind);
}

std::string SharePicture::Name(const PlayerData& player, SHARETYPE kind) {
  return std::to_string(StringHashCode(HashedText(player, kind)));
}

std::string SharePicture::Path(const PlayerData& player, SHARETYPE kind) {
  return PathUtils::CombinePath(PathUtils::TempPath(), Name(player, kind));
}

std::string SharePicture::PathOfStoredPlayer(SHARETYPE kind) {
  std::shared_ptr<PlayerData> player = DataManager::Singleton().playerData();
  // The temporary empty record lives until Path has returned its string.
  return Path(player ? *player : PlayerData(), kind);
}

}  // namespace Client
