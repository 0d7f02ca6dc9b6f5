/*
 * Turns an audio id into its enumerator's name through a switch generated from MIRVEX_AUDIO_TYPES.
 */
#include "config/AudioType.h"

namespace Client {

std::string_view AudioTypeName(AUDIO_TYPE type) {
  switch (type) {
#define MIRVEX_AUDIO_CASE(name, value) \
  case AUDIO_TYPE::name: return #name;
    MIRVEX_AUDIO_TYPES(MIRVEX_AUDIO_CASE)
#undef MIRVEX_AUDIO_CASE
  }
  return {};
}

}  // namespace Client
