#pragma once
// The palette categories of the editor and the actor-kind ids each offers
// (bounds inclusive). A kind outside every range is offered by none.

#include <optional>

namespace Client::MapEditor {

enum class ResType { Player = 1, Npc, Trigger, Chapter1, Chapter2, Chapter3, Chapter4, Chapter5, Chapter6, Bg };

inline constexpr int kFirstResType = 1;
inline constexpr int kLastResType = 10;

// The category whose range holds the kind id, or none.
inline std::optional<ResType> ResTypeOf(int id) {
  struct Range {
    ResType type;
    int first, last;
  };
  static constexpr Range kRanges[] = {
      {ResType::Player, 10001, 19999},   {ResType::Npc, 20001, 29999},      {ResType::Trigger, 30001, 39999},
      {ResType::Chapter1, 41001, 41999}, {ResType::Chapter2, 42001, 42999}, {ResType::Chapter3, 43001, 43999},
      {ResType::Chapter4, 44001, 44999}, {ResType::Chapter5, 45001, 45999}, {ResType::Chapter6, 46001, 46999},
      {ResType::Bg, 50001, 59999},
  };
  for (const Range& r : kRanges)
    if (id >= r.first && id <= r.last) return r.type;
  return std::nullopt;
}

}  // namespace Client::MapEditor
