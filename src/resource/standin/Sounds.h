#pragma once
// The client's own sounds: each clip of the sound table made from tones and
// noise shaped by what it stands for (a step, a turn, an attack, a splash, a
// fall, a click, a win, a loss) and each music track a short looping melody.
// `mirvex-sounds` writes them as the WAV files under data/Resources/Sound/.

#include <cstdint>
#include <string>
#include <vector>

namespace Client::StandIn {

constexpr int kSoundRate = 22050;

struct SoundRecipe {
  std::string path;  // resource path, as the sound table names it
  std::string kind;  // what it sounds like
};

// Every sound of the table, by its path.
const std::vector<SoundRecipe>& SoundRecipes();
// Mono 16-bit samples at kSoundRate for a kind; empty for an unknown kind.
// The same kind always gives the same samples; peaks stay below full scale.
std::vector<int16_t> Synthesize(const std::string& kind);
// A PCM WAV file of mono 16-bit samples.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate);

}  // namespace Client::StandIn
