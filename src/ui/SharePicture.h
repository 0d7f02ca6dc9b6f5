#pragma once
// The composed life and invitation share pictures of a player: JPEG files in
// the temp folder, named by the fixed text hash (StringHashCode) of the head
// photo URL, the user name, the invite code and the kind's name joined without
// separators. A picture is composed once and reused by every later share of
// the same kind for the same player; a changed photo, name or code gives a
// new name, so the picture is composed again.

#include <string>

#include "ui/ShareDesParam.h"

namespace Client {

class PlayerData;

class SharePicture {
 public:
  SharePicture() = delete;

  // "LEVEL", "LIFE", "INVITE" or "COURESE".
  static const char* KindName(SHARETYPE kind);
  // The text that is hashed, and its decimal hash (with a minus sign when negative).
  static std::string HashedText(const PlayerData& player, SHARETYPE kind);
  static std::string Name(const PlayerData& player, SHARETYPE kind);
  // The temp folder + "/" + Name.
  static std::string Path(const PlayerData& player, SHARETYPE kind);
  // The same for the stored player record (an empty record when there is none).
  static std::string PathOfStoredPlayer(SHARETYPE kind);
};

}  // namespace Client
