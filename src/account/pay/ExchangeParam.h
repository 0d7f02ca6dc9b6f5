#pragma once
// The parameter of the card exchange window and of its offer rows: what the
// learning cards are spent on (lives, or a level's tutorial), the tutorial's
// product and the level it belongs to.

#include <cstdint>

namespace Client {

enum class CARDEXCHANGTYPE : int { LIFE = 0, LEVEL = 1 };

struct ExchangeParam {
  CARDEXCHANGTYPE cardType = CARDEXCHANGTYPE::LIFE;
  int32_t productId = 0;
  int32_t mapId = 0;
};

}  // namespace Client
