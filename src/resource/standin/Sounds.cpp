/*
 * Synthesizes the game's effects and tunes as 16-bit samples and packs such samples into WAV
 * bytes. Synthesize passes a kind to Make, which sizes a Track in seconds, mixes tones and noise
 * into it by addition, and lets Done scale the sum to a common peak; the music kinds go through
 * Tune, which does the same from lists of notes. No clock or shared random state is involved, so a
 * kind gives the same samples again. SoundRecipes ties resource paths to kinds.
 */
#include "resource/standin/Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Client::StandIn {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundRate;

// A buffer of float samples that sounds are added into.
struct Track {
  std::vector<double> s;
  // The length is fixed here: 0.15 s gives 3307 samples, the fraction dropped. Tone and Noise
  // don't grow the buffer but cut off whatever runs past its end, without the closing fade, so a
  // track must last as long as its latest sound.
  explicit Track(double seconds) : s(static_cast<size_t>(seconds * kRate), 0.0) {}

  // A tone from `f0` to `f1` Hz (a glide), starting at `at` for `len` seconds,
  // with a quick attack and an exponential fade; `wave` shapes one period (0..1 -> -1..1).
  void Tone(double at, double len, double f0, double f1, double gain, const std::function<double(double)>& wave,
            double decay = 4.0) {
    double phase = 0;
    const size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(len * kRate);
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double f = f0 + (f1 - f0) * t / len;
      // The phase is summed sample by sample because the frequency moves. Taking f * t instead
      // would sweep twice as fast: a glide from 300 to 600 Hz would end near 900.
      phase += f / kRate;
      // The ramps, 5 ms in and 10 ms out, bring both ends to about zero and so avoid clicks. The
      // exponential can't do that alone: with a decay of 0.2 the tone still has 82% of its level
      // at the end.
      const double attack = std::min(1.0, t / 0.005), release = std::min(1.0, (len - t) / 0.01);
      s[start + i] += gain * wave(phase - std::floor(phase)) * attack * release * std::exp(-decay * t / len);
    }
  }

  // Noise, smoothed by `smooth` (0: white, near 1: a rumble), with the same envelope.
  void Noise(double at, double len, double gain, double smooth, uint32_t seed, double decay = 5.0) {
    const size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(len * kRate);
    double low = 0;
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
      // A linear congruential step that relies on 32-bit wraparound. The caller gives the seed, so
      // the same seed repeats the same noise.
      seed = seed * 1664525u + 1013904223u;
      const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
      low = smooth * low + (1 - smooth) * white;
      const double t = static_cast<double>(i) / kRate;
      const double attack = std::min(1.0, t / 0.003), release = std::min(1.0, (len - t) / 0.01);
      // Smoothing takes away loudness, and the root factor roughly gives it back: 0.95 multiplies
      // by about 4.5. `smooth` must stay below 1, where the root becomes zero.
      s[start + i] += gain * low * (smooth > 0 ? 1 / std::sqrt(1 - smooth) : 1) * attack * release * std::exp(-decay * t / len);
    }
  }

  // Peaks at 0.7 of full scale.
  std::vector<int16_t> Done() const {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // Gains count only against each other within one track, since the loudest sample ends at about
    // 22937 whatever they were. A silent track gets scale 0, which avoids a division by zero and
    // gives zeros.
    const double scale = peak > 0 ? 0.7 * 32767 / peak : 0;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(std::lround(s[i] * scale));
    return out;
  }
};

double Sine(double p) { return std::sin(2 * kPi * p); }
double Square(double p) { return p < 0.5 ? 0.6 : -0.6; }
// Rises from -1 at 0 to 1 at 0.5 and falls back to -1, so periods join without a jump.
double Triangle(double p) { return p < 0.5 ? 4 * p - 1 : 3 - 4 * p; }

// Twelve semitones double the frequency: 0 is 440 Hz, -12 is 220 Hz and 3 is about 523 Hz, the C
// above.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A looping tune: melody notes (semitones from A4, -99 a rest) on a beat, a bass
// an octave and a fifth below on every bar's first beat. The loop ends where it starts.
std::vector<int16_t> Tune(const std::vector<int>& melody, double beat, const std::vector<int>& bass, bool loop = true) {
  const double length = static_cast<double>(melody.size()) * beat;
  // A loop gets no tail, so its repeat falls on the beat: 16 notes of 0.25 s make 4 s. A one-shot
  // tune gets 0.4 s more, which stays silent when the melody fills its last bar.
  Track t(length + (loop ? 0 : 0.4));
  for (size_t i = 0; i < melody.size(); ++i) {
    // A rest adds nothing but still takes its beat, as start times come from the index.
    if (melody[i] == -99) continue;
    t.Tone(static_cast<double>(i) * beat, beat * 0.95, Note(melody[i]), Note(melody[i]), 0.5, Triangle, 2.5);
  }
  for (size_t bar = 0; bar < bass.size(); ++bar) {
    const double at = static_cast<double>(bar) * beat * 4;
    if (at >= length) break;
    // Two octaves below the written number: 3 plays as -21, about 131 Hz.
    t.Tone(at, beat * 3.9, Note(bass[bar] - 24), Note(bass[bar] - 24), 0.35, Sine, 1.5);
  }
  return t.Done();
}

// Each kind is a recipe of start times, lengths, pitches and gains. When changing one, keep the
// track at least as long as the latest start plus its length; "fall", for example, needs 0.6 +
// 0.15 = 0.75 s.
std::vector<int16_t> Make(const std::string& kind) {
  if (kind == "click") {
    Track t(0.15);
    t.Tone(0, 0.14, 1200, 900, 1, Square, 8);
    return t.Done();
  }
  if (kind == "soft_click") {
    Track t(0.1);
    t.Tone(0, 0.08, 700, 650, 1, Sine, 5);
    t.Noise(0, 0.02, 0.3, 0.2, 7);
    return t.Done();
  }
  if (kind == "back") {
    Track t(0.16);
    t.Tone(0, 0.07, 900, 900, 1, Sine, 3);
    t.Tone(0.07, 0.08, 600, 600, 1, Sine, 4);
    return t.Done();
  }
  if (kind == "step") {  // two footfalls a loop
    Track t(0.5);
    for (double at : {0.0, 0.25}) {
      // The seeds differ, 11 and 36, so the two footfalls aren't identical. Starts 0.25 s apart in
      // a 0.5 s track keep the pace even across the loop.
      t.Noise(at, 0.08, 0.8, 0.85, 11 + static_cast<uint32_t>(at * 100), 6);
      t.Tone(at, 0.08, 140, 90, 0.8, Sine, 5);
    }
    return t.Done();
  }
  if (kind == "hop") {  // a bouncy move
    Track t(0.4);
    t.Tone(0, 0.12, 300, 600, 1, Sine, 2);
    t.Tone(0.2, 0.12, 300, 600, 1, Sine, 2);
    return t.Done();
  }
  if (kind == "flap") {
    Track t(0.4);
    for (double at : {0.0, 0.13, 0.26}) t.Noise(at, 0.09, 0.9, 0.6, 21 + static_cast<uint32_t>(at * 100), 4);
    return t.Done();
  }
  if (kind == "turn") {
    Track t(0.18);
    t.Tone(0, 0.16, 350, 750, 1, Sine, 2);
    return t.Done();
  }
  if (kind == "switch") {
    Track t(0.2);
    t.Tone(0, 0.08, 500, 500, 1, Square, 2);
    t.Tone(0.09, 0.1, 750, 750, 1, Square, 3);
    return t.Done();
  }
  if (kind == "attack") {
    Track t(0.3);
    t.Noise(0, 0.12, 1, 0.3, 31, 4);
    t.Tone(0, 0.25, 900, 180, 0.9, Square, 3);
    return t.Done();
  }
  if (kind == "push") {  // a box scraping along, looping
    Track t(0.6);
    // The low decay leaves about 74% of the level at the end, so the loop sounds nearly steady.
    t.Noise(0, 0.6, 1, 0.95, 41, 0.3);
    t.Tone(0, 0.6, 70, 75, 0.4, Triangle, 0.2);
    return t.Done();
  }
  if (kind == "splash") {
    Track t(0.6);
    t.Noise(0, 0.55, 1, 0.5, 51, 4);
    for (int i = 0; i < 5; ++i) t.Tone(0.05 + i * 0.08, 0.06, 500 + i * 90, 900 + i * 90, 0.4, Sine, 3);
    return t.Done();
  }
  if (kind == "fall") {
    Track t(0.75);
    t.Tone(0, 0.6, 700, 90, 1, Triangle, 1);
    t.Noise(0.6, 0.15, 0.8, 0.8, 61, 5);
    return t.Done();
  }
  if (kind == "clang") {
    Track t(0.5);
    for (double f : {520.0, 1310.0, 2090.0}) t.Tone(0, 0.48, f, f, 0.5, Sine, 6);
    t.Noise(0, 0.03, 0.6, 0, 71);
    return t.Done();
  }
  if (kind == "unlock") {
    Track t(0.4);
    t.Tone(0, 0.15, Note(3), Note(3), 1, Sine, 2);
    t.Tone(0.15, 0.25, Note(10), Note(10), 1, Sine, 3);
    return t.Done();
  }
  if (kind == "hello") {
    Track t(0.45);
    t.Tone(0, 0.18, 330, 420, 1, Triangle, 1);
    t.Tone(0.2, 0.24, 500, 380, 1, Triangle, 2);
    return t.Done();
  }
  if (kind == "win") {
    Track t(0.9);
    const int notes[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) t.Tone(i * 0.12, i == 3 ? 0.45 : 0.14, Note(notes[i]), Note(notes[i]), 1, Square, 2);
    return t.Done();
  }
  if (kind == "loss") {
    Track t(0.9);
    const int notes[] = {-2, -4, -7};
    // The last note sags by 6%, about a semitone, from 294 to 276 Hz.
    for (int i = 0; i < 3; ++i) t.Tone(i * 0.22, i == 2 ? 0.45 : 0.22, Note(notes[i]), Note(notes[i]) * (i == 2 ? 0.94 : 1), 1, Triangle, 1.5);
    return t.Done();
  }
  if (kind == "done") {
    Track t(0.15);
    t.Tone(0, 0.12, 800, 1200, 1, Sine, 3);
    return t.Done();
  }
  if (kind == "remove") {
    Track t(0.2);
    t.Tone(0, 0.16, 600, 200, 1, Square, 3);
    return t.Done();
  }
  if (kind == "star") {
    Track t(0.5);
    for (int i = 0; i < 4; ++i) t.Tone(i * 0.06, 0.3, Note(22 + i * 4), Note(22 + i * 4), 0.7, Sine, 4);
    return t.Done();
  }
  if (kind == "refuse") {
    Track t(0.25);
    t.Tone(0, 0.22, 150, 140, 1, Square, 1);
    return t.Done();
  }
  if (kind == "allow") {
    Track t(0.15);
    t.Tone(0, 0.12, 1000, 1000, 1, Sine, 3);
    return t.Done();
  }
  if (kind == "fanfare") {
    Track t(1.2);
    const int notes[] = {-2, 3, 7, 10, 7, 10};
    for (int i = 0; i < 6; ++i) t.Tone(i * 0.13, i == 5 ? 0.5 : 0.15, Note(notes[i]), Note(notes[i]), 1, Square, 2);
    return t.Done();
  }
  // Music: a few bars each, in C, F, G or A minor.
  if (kind == "music_map1") return Tune({3, 7, 10, 7, 8, 12, 15, 12, 10, 7, 5, 7, 3, -99, 3, -99}, 0.25, {3, 8, 10, 3});
  if (kind == "music_map2") return Tune({10, 12, 14, 10, 15, 14, 12, 10, 8, 7, 8, 10, 12, -99, 10, -99}, 0.25, {10, 15, 8, 10});
  if (kind == "music_map3") return Tune({0, 3, 7, 3, 5, 8, 12, 8, 7, 3, 2, 3, 0, -99, 0, -99}, 0.28, {0, 5, 7, 0});
  if (kind == "music_map4") return Tune({5, 9, 12, 9, 10, 14, 17, 14, 12, 9, 7, 9, 5, -99, 5, -99}, 0.25, {5, 10, 12, 5});
  if (kind == "music_map5") return Tune({7, 11, 14, 11, 12, 16, 19, 16, 14, 11, 9, 11, 7, -99, 7, -99}, 0.24, {7, 12, 14, 7});
  if (kind == "music_map6") return Tune({3, 3, 10, 10, 12, 12, 10, -99, 8, 8, 7, 7, 5, 5, 3, -99}, 0.25, {3, 8, 3, 10});
  if (kind == "music_home") return Tune({3, 5, 7, 8, 10, 8, 7, 5, 3, 7, 10, 15, 10, -99, 3, -99}, 0.3, {3, 8, 10, 3});
  if (kind == "music_plot") return Tune({0, -99, 7, -99, 5, 3, 2, -99, 0, -99, 3, -99, 2, 0, -2, -99}, 0.35, {0, -4, -2, 0});
  if (kind == "music_index") return Tune({8, 12, 15, 12, 13, 12, 10, -99, 8, 10, 12, 10, 8, -99, 8, -99}, 0.27, {8, 13, 15, 8});
  if (kind == "music_train") return Tune({3, 7, 3, 7, 5, 8, 5, 8, 7, 10, 7, 10, 8, 7, 5, -99}, 0.22, {3, 5, 7, 8});
  if (kind == "music_win") return Tune({3, 7, 10, 15, 14, 15, -99, -99}, 0.18, {3, 10}, false);
  if (kind == "music_loss") return Tune({10, 8, 7, 5, 3, 2, 0, -99}, 0.25, {3, -2}, false);
  // An unknown kind has no samples; EncodeWav would turn that into a bare 44-byte header.
  return {};
}

// Low byte first, as WAV needs on any machine: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

}  // namespace

// Built on the first call and kept. Each kind must match a name in Make exactly, or its sound
// comes out empty.
const std::vector<SoundRecipe>& SoundRecipes() {
  static const std::vector<SoundRecipe> recipes = {
      {"Sound/Music/map_bg1", "music_map1"},
      {"Sound/Music/map_bg2", "music_map2"},
      {"Sound/Music/map_bg3", "music_map3"},
      {"Sound/Music/map_bg4", "music_map4"},
      {"Sound/Music/map_bg5", "music_map5"},
      {"Sound/Music/map_bg6", "music_map6"},
      {"Sound/Music/game_succ_bg", "music_win"},
      {"Sound/Music/game_fail_bg", "music_loss"},
      {"Sound/Music/game_start_plot_bg", "music_plot"},
      {"Sound/Music/game_start_main_bg", "music_home"},
      {"Sound/Music/game_scenes_index_bg", "music_index"},
      {"Sound/Effect/commom_click", "click"},
      {"Sound/Effect/booker_attack", "attack"},
      {"Sound/Effect/player_rotate", "turn"},
      {"Sound/Effect/player_push_box", "push"},
      {"Sound/Effect/booker_walk", "step"},
      {"Sound/Effect/mogu_move", "hop"},
      {"Sound/Effect/bird_move", "flap"},
      {"Sound/Effect/unlock", "unlock"},
      {"Sound/Effect/commonui", "soft_click"},
      {"Sound/Effect/homneback", "back"},
      {"Sound/Effect/sayhello", "hello"},
      {"Sound/Effect/bird_swittch", "switch"},
      {"Sound/Effect/trap_close", "clang"},
      {"Sound/Effect/drop_water", "splash"},
      {"Sound/Effect/drop_hole", "fall"},
      {"Sound/Effect/game_succ", "win"},
      {"Sound/Effect/game_lose", "loss"},
      {"Sound/Effect/cmd_finishe", "done"},
      {"Sound/Effect/cmd_destory", "remove"},
      {"Sound/Effect/game_gen_star", "star"},
      {"Sound/Effect/cant_use_btn", "refuse"},
      {"Sound/Effect/can_use_btn", "allow"},
      {"Sound/Effect/welcom_train", "fanfare"},
      {"Sound/Effect/train_bgm", "music_train"},
  };
  return recipes;
}

std::vector<int16_t> Synthesize(const std::string& kind) { return Make(kind); }

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> b;
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  // The std::string leaves out the literal's closing zero, which a loop over the literal itself
  // would write into the header.
  for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8, plus the samples.
  // 1000 samples give 2036.
  Put32(b, 36 + data);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(rate));
  // Bytes per second: one channel of 2 bytes, so 44100 at 22050 Hz. This and the block size below
  // must change together with the channels or the sample width.
  Put32(b, static_cast<uint32_t>(rate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, data);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

}  // namespace Client::StandIn
