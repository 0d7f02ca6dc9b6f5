/*
 * Keeps two records of a playing sound: the voice, whose clock the base mixer runs, and a track,
 * which the SDL device thread reads and advances. A control call changes the voice first and then
 * copies its state into the track through Sync, so the base call has to come first. Play also
 * attaches samples that PcmOf converted to the device's format. Update runs once the voices have
 * advanced and corrects tracks that ended or drifted. The mutex covers tracks, feeds, master gain
 * and the global pause, which both threads use.
 */
#include "engine/window/WindowAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetKinds.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kWantedChannels = 2;
// At 44100 Hz, 1024 frames make one callback cover about 23 ms of sound.
constexpr int kBufferFrames = 1024;
// How far (seconds) the device's cursor may be from the voice's time before it is put back.
constexpr double kMaxDrift = 0.25;
// Clips outside these are not played aloud (they keep time): a file's header
// can claim any rate, and a 1 Hz clip would grow ten-thousandfold when converted.
constexpr int kMinClipRate = 4000, kMaxClipRate = 384000, kMaxClipChannels = 8;
constexpr double kMaxClipSeconds = 3600;

}  // namespace

WindowAudio::WindowAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("sound: no audio (") + SDL_GetError() + "), sounds only keep time");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = kWantedChannels;
  want.samples = kBufferFrames;
  want.callback = &WindowAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Rate and channel count may come back different from the request, so they are read from `have`
  // below. The sample format may not change, which is what lets Callback treat the stream as
  // 16-bit integers.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    Log::Warning(std::string("sound: no sound device (") + SDL_GetError() + "), sounds only keep time");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq > 0 ? have.freq : kWantedRate;
  channels_ = have.channels > 0 ? have.channels : kWantedChannels;
  // SDL opens the device paused. Starting it last means rate_ and channels_ are final before the
  // first callback reads them.
  SDL_PauseAudioDevice(device_, 0);
}

// A zero device_ means the constructor left no audio subsystem to release. Otherwise the device
// must close while the members still exist, because its callback uses them.
WindowAudio::~WindowAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the device thread
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string WindowAudio::driverName() const {
  const char* name = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

std::shared_ptr<const WindowAudio::Pcm> WindowAudio::PcmOf(const AudioClip& clip) {
  const int srcChannels = clip.channels;
  const std::vector<int16_t>& samples = clip.samples();  // decoded now, the first time a clip plays aloud
  if (samples.empty()) return nullptr;
  // The divisors are raised to at least 1 because the channel count and rate are only checked
  // afterwards.
  const double seconds = static_cast<double>(samples.size()) / std::max(1, srcChannels) / std::max(1, clip.frequency);
  if (srcChannels <= 0 || srcChannels > kMaxClipChannels || clip.frequency < kMinClipRate ||
      clip.frequency > kMaxClipRate || seconds > kMaxClipSeconds) {
    Log::Warning("sound: a clip of " + std::to_string(srcChannels) + " channels at " + std::to_string(clip.frequency) +
                 " Hz is not played aloud");
    return nullptr;
  }
  const uint64_t key = reinterpret_cast<uintptr_t>(samples.data()) ^ (static_cast<uint64_t>(samples.size()) << 40) ^
                       (static_cast<uint64_t>(static_cast<uint32_t>(clip.GetInstanceID())) << 20);
  // The cache holds weak references, so converted samples live only while a track or a running
  // Play holds them. Expired entries are swept here, before the lookup.
  std::erase_if(pcmCache_, [](const auto& entry) { return entry.second.expired(); });
  if (auto it = pcmCache_.find(key); it != pcmCache_.end())
    if (auto pcm = it->second.lock()) return pcm;

  // Linear resampling to the device's rate; channels kept, mixed down to mono, or the last one repeated.
  auto pcm = std::make_shared<Pcm>();
  const int64_t srcFrames = static_cast<int64_t>(samples.size()) / srcChannels;
  // Source frames per output frame: a 22050 Hz clip on a 44100 Hz device gives 0.5, so 22050
  // source frames become 44100. Output frame 3 then reads position 1.5, an even blend of source
  // frames 1 and 2.
  const double step = static_cast<double>(clip.frequency) / rate_;
  pcm->frames = static_cast<int64_t>(std::floor(static_cast<double>(srcFrames) / step));
  pcm->samples.resize(static_cast<size_t>(pcm->frames) * channels_);
  auto at = [&](int64_t frame, int channel) {
    // Blending asks for the frame after the current one, which at the end of the clip does not
    // exist; the last frame stands in for it.
    frame = std::min(frame, srcFrames - 1);
    if (channels_ == 1 && srcChannels > 1) {
      float sum = 0;
      for (int c = 0; c < srcChannels; ++c) sum += samples[static_cast<size_t>(frame * srcChannels + c)];
      return sum / static_cast<float>(srcChannels) / 32768.0f;
    }
    const int c = std::min(channel, srcChannels - 1);
    return static_cast<float>(samples[static_cast<size_t>(frame * srcChannels + c)]) / 32768.0f;
  };
  for (int64_t f = 0; f < pcm->frames; ++f) {
    const double src = static_cast<double>(f) * step;
    const auto i = static_cast<int64_t>(src);
    const float frac = static_cast<float>(src - static_cast<double>(i));
    for (int c = 0; c < channels_; ++c)
      pcm->samples[static_cast<size_t>(f * channels_ + c)] = at(i, c) * (1.0f - frac) + at(i + 1, c) * frac;
  }
  pcmCache_[key] = pcm;
  return pcm;
}

// Copies a voice's state into its track, or drops the track when the mixer has no such voice. With
// restart the cursor and delay are also taken from the voice, in device frames: a delay of 0.5 s
// at 44100 Hz becomes 22050. Without it the cursor stays where the device thread left it, so a
// volume change or a pause causes no jump.
void WindowAudio::Sync(int voice, bool restart) {
  const Voice* v = this->voice(voice);
  std::lock_guard lock(mutex_);
  if (!v) {
    tracks_.erase(voice);
    return;
  }
  Track& t = tracks_[voice];
  t.playing = v->playing;
  t.paused = v->paused;
  t.loop = v->loop;
  t.gain = v->volume;
  if (restart) {
    t.position = static_cast<int64_t>(v->time * rate_);
    t.delay = static_cast<int64_t>(v->delayLeft * rate_);
  }
}

void WindowAudio::CloseVoice(int voice) {
  VirtualMixer::CloseVoice(voice);
  Sync(voice, false);
}

void WindowAudio::Play(int voice, const AudioClip& clip, double delay) {
  VirtualMixer::Play(voice, clip, delay);
  if (!this->voice(voice)) return;
  // Decoding and converting happen before the lock is taken, so a long clip does not hold up the
  // device thread.
  auto pcm = PcmOf(clip);
  {
    // The inner scope releases the mutex before Sync locks it again; std::mutex is not recursive,
    // so holding it across that call would deadlock.
    std::lock_guard lock(mutex_);
    tracks_[voice].pcm = std::move(pcm);
  }
  Sync(voice, true);
}

void WindowAudio::Stop(int voice) {
  VirtualMixer::Stop(voice);
  Sync(voice, true);
}

void WindowAudio::Pause(int voice) {
  VirtualMixer::Pause(voice);
  Sync(voice, false);
}

void WindowAudio::UnPause(int voice) {
  VirtualMixer::UnPause(voice);
  Sync(voice, false);
}

void WindowAudio::SetLoop(int voice, bool loop) {
  VirtualMixer::SetLoop(voice, loop);
  Sync(voice, false);
}

void WindowAudio::SetVolume(int voice, float volume) {
  VirtualMixer::SetVolume(voice, volume);
  Sync(voice, false);
}

void WindowAudio::SetTime(int voice, double seconds) {
  VirtualMixer::SetTime(voice, seconds);
  // The restart moves the cursor at once; a seek shorter than kMaxDrift would not be picked up by
  // the correction in Update.
  Sync(voice, true);
}

void WindowAudio::SetMasterVolume(float volume) {
  VirtualMixer::SetMasterVolume(volume);
  std::lock_guard lock(mutex_);
  masterGain_ = std::clamp(volume, 0.0f, 1.0f);
}

void WindowAudio::SetPausedAll(bool paused) {
  VirtualMixer::SetPausedAll(paused);
  std::lock_guard lock(mutex_);
  pausedAll_ = paused;
}

void WindowAudio::Update(double realSeconds) {
  VirtualMixer::Update(realSeconds);
  std::lock_guard lock(mutex_);
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    const Voice* v = voice(it->first);
    if (!v) {
      it = tracks_.erase(it);
      continue;
    }
    Track& t = it->second;
    t.playing = v->playing;  // a clip that ended, ends for the device too
    // Positions are compared only once both the track and the voice have used up their delay, as
    // the two count it down separately.
    if (t.playing && !t.paused && t.delay == 0 && v->delayLeft <= 0 && t.pcm && t.pcm->frames > 0) {
      const double length = static_cast<double>(t.pcm->frames) / rate_;
      double drift = std::fabs(static_cast<double>(t.position) / rate_ - v->time);
      // Around the loop point the distance is measured the short way. In a 10 s loop, a cursor at
      // 9.9 s and a voice at 0.1 s are 0.2 s apart, not 9.8, so the cursor is left alone.
      if (t.loop) drift = std::min(drift, length - drift);
      if (drift > kMaxDrift) t.position = std::min(static_cast<int64_t>(v->time * rate_), t.pcm->frames);
    }
    ++it;
  }
}

void WindowAudio::AddFeed(std::shared_ptr<IAudioFeed> feed) {
  // With a device open the feed is kept out of the base mixer, so that only the device thread
  // pulls from it.
  if (device_ == 0) {
    VirtualMixer::AddFeed(std::move(feed));
    return;
  }
  std::lock_guard lock(mutex_);
  if (feed) feeds_.push_back(std::move(feed));
}

void WindowAudio::RemoveFeed(const IAudioFeed* feed) {
  VirtualMixer::RemoveFeed(feed);
  // Mixing holds this mutex while it pulls, so once this method returns the device thread is no
  // longer inside the removed feed's Pull.
  std::lock_guard lock(mutex_);
  std::erase_if(feeds_, [feed](const std::shared_ptr<IAudioFeed>& f) { return f.get() == feed; });
}

void WindowAudio::Callback(void* self, uint8_t* stream, int bytes) {
  auto* audio = static_cast<WindowAudio*>(self);
  // Bytes become frames: 4096 bytes of 16-bit stereo are 1024 frames.
  audio->MixInto(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(sizeof(int16_t)) / audio->channels_);
}

// Runs on the device thread. mix_ and feedBuffer_ are used nowhere else, so they need no lock.
// While everything is paused, cursors, delays and feeds stand still and the zeroed mix is written
// out as silence.
void WindowAudio::MixInto(int16_t* out, int frames) {
  const int ch = channels_;
  mix_.assign(static_cast<size_t>(frames) * ch, 0.0f);
  {
    std::lock_guard lock(mutex_);
    if (!pausedAll_) {
      for (auto& [id, t] : tracks_) {
        if (!t.playing || t.paused) continue;
        const Pcm* pcm = t.pcm.get();
        for (int f = 0; f < frames; ++f) {
          // The delay is counted per output frame, so a sound can start inside a buffer: with 100
          // frames left, it is first heard at frame 100.
          if (t.delay > 0) {
            --t.delay;
            continue;
          }
          if (!pcm || t.position >= pcm->frames) {
            if (pcm && t.loop && pcm->frames > 0) {
              t.position = 0;
            } else {
              break;  // the voice's own clock ends it
            }
          }
          const float gain = t.gain * masterGain_;
          const float* src = pcm->samples.data() + static_cast<size_t>(t.position) * ch;
          float* dst = mix_.data() + static_cast<size_t>(f) * ch;
          for (int c = 0; c < ch; ++c) dst[c] += src[c] * gain;
          ++t.position;
        }
      }
      feedBuffer_.resize(static_cast<size_t>(frames) * ch);
      for (const auto& feed : feeds_) {
        // Pull is called with mutex_ held, so a feed must not call back into methods here that
        // lock it. The clamp keeps the returned count within the buffer, and a short answer leaves
        // the remaining frames without this feed.
        const int got = std::clamp(feed->Pull(feedBuffer_.data(), frames), 0, frames);
        for (size_t i = 0; i < static_cast<size_t>(got) * ch; ++i)
          mix_[i] += static_cast<float>(feedBuffer_[i]) * masterGain_ / 32768.0f;
      }
    }
  }
  int64_t audible = 0;
  for (int f = 0; f < frames; ++f) {
    bool loud = false;
    for (int c = 0; c < ch; ++c) {
      // Voices add up without a limit, so two at 0.8 reach 1.6 and are cut to 1.0, written as
      // 32767.
      const float s = std::clamp(mix_[static_cast<size_t>(f) * ch + c], -1.0f, 1.0f);
      const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
      out[f * ch + c] = v;
      // Judged after rounding, so a frame too faint for 16 bits counts as silent.
      loud = loud || v != 0;
    }
    if (loud) ++audible;
  }
  mixed_ += frames;
  audible_ += audible;
}

}  // namespace engine
