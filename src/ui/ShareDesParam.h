#pragma once
// What a share window is opened with: the kind of share and its texts.

#include <string>

namespace Client {

// The kinds of share.
enum class SHARETYPE : int { LEVEL = 0, LIFE = 1, INVITE = 2, COURESE = 3 };

struct ShareDesParam {
  std::string Reserve;  // the link of a course share
  std::string Rate;     // the beat rate of a level share, whole percent
  std::string Level;    // the rating of a level share
  SHARETYPE shareType = SHARETYPE::LEVEL;
};

}  // namespace Client
