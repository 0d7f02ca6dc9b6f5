/*
 * Turns a bundle group's value into its name by using the value as an index into a fixed table.
 */
#include "resource/BundleType.h"

#include <array>

namespace {
// The order must follow the enum's values: 11 has to land on "levelaudio1".
constexpr std::array<std::string_view, 27> kNames = {
    "shared",      "bstatic",     "bdynamic",    "start",       "loading",     "anim_begin",  "anim_end",
    "model",       "uiaudio",     "loginaudio",  "levelaudio",  "levelaudio1", "levelaudio2", "levelaudio3",
    "levelaudio4", "levelaudio5", "levelaudio6", "levelscene",  "levelscene1", "levelscene2", "levelscene3",
    "levelscene4", "levelscene5", "levelscene6", "gameaudio",   "gameui",      "MAX"};
}  // namespace

std::string_view BundleTypeName(BundleType type) {
  auto v = static_cast<int32_t>(type);
  if (v < 0 || v >= static_cast<int32_t>(kNames.size())) return {};
  return kNames[static_cast<size_t>(v)];
}
