#pragma once
// The bit flags of what an actor is and what it blocks. Flags of one cell
// combine by OR. All is a query value (any actor), never an actor's flag.

#include <cstdint>

namespace Client::Game::Map {

enum class ObstaclesType : int32_t {
  None = 0,
  Target = 1,
  Normal = 2,
  Npc = 4,
  Player = 8,
  Flyer = 16,
  Moster = 32,
  Trigger = 64,
  Push = 128,
  Drop = 256,
  DropSpider = 512,
  BeTrigger = 1024,
  TempTarget = 2048,
  Driver = 4096,
  DropSnowMonster = 8192,
  DropDeck = 16384,
  DropSnowball = 32768,
  GuideRoute = 65536,
  All = 131072,
};

constexpr ObstaclesType operator|(ObstaclesType a, ObstaclesType b) {
  return static_cast<ObstaclesType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ObstaclesType operator&(ObstaclesType a, ObstaclesType b) {
  return static_cast<ObstaclesType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ObstaclesType& operator|=(ObstaclesType& a, ObstaclesType b) { return a = a | b; }
constexpr int32_t ToInt(ObstaclesType t) { return static_cast<int32_t>(t); }

}  // namespace Client::Game::Map
