#pragma once
// The parameter of the card exchange window "Kelmarks/UI/Main/UICardExchangePanel":
// whether learning cards buy lives or level tutorials, and for levels the
// product and the level they are for.

#include <cstdint>

namespace Client {

enum class CARDEXCHANGTYPE : int { LIFE = 0, LEVEL = 1 };

struct ExchangeParam {
  CARDEXCHANGTYPE cardType = CARDEXCHANGTYPE::LIFE;
  int32_t productId = 0;
  int32_t mapId = 0;
};

}  // namespace Client
