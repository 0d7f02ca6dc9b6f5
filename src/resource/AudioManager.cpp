/*
 * Plays music and effects through audio sources on child objects and runs callbacks when sounds
 * end. A started sound has a record in m_AudioList_, and one that does not loop also has an end
 * action in delayList_ while it plays. Tick runs an end action once its source is neither playing
 * nor marked as paused; that action removes the record, destroys the object and calls the
 * callback. The stop methods take a sound out of both lists before its callback runs, so callbacks
 * may play or stop sounds again.
 */
#include "resource/AudioManager.h"

#include "config/data/DataManager.h"

#include <algorithm>
#include <exception>

#include "base/LogManager.h"
#include "config/ToolsFunctions.h"
#include "engine/scene/Engine.h"
#include "resource/RAudio.h"

namespace Client {

namespace {

// The stored music and sound switches (both on until the records are loaded).
std::pair<int, int> StoredSwitches() {
  auto setting = Client::DataManager::Singleton().gameSetting();
  return setting ? std::pair<int, int>{setting->MusicOn, setting->AudioOn} : std::pair<int, int>{1, 1};
}

AudioManager::SwitchReader& SwitchReaderSlot() {
  static AudioManager::SwitchReader reader = StoredSwitches;
  return reader;
}

template <class Fn>
void Guarded(Fn&& fn) {
  // Logs and swallows standard exceptions, so a failing callback does not end the frame or the
  // loop that called it; other exception types still pass through.
  try {
    fn();
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

}  // namespace

void AudioManager::set_switchReader(SwitchReader reader) {
  SwitchReaderSlot() = reader ? std::move(reader) : SwitchReader(StoredSwitches);
}

std::string AudioManager::AudioObjName() { return "audio" + std::to_string(ToolsFunctions::GetGuidUI64()); }

void AudioManager::Init() {
  std::pair<int, int> switches{1, 1};
  // If the reader throws, both switches stay at 1. The switch itself becomes the volume: 0 is
  // silent and 1 is full, so {0, 1} mutes music and keeps effects.
  if (auto& reader = SwitchReaderSlot()) Guarded([&] { switches = reader(); });
  MusicVolume = static_cast<float>(switches.first);
  AudioVolume = static_cast<float>(switches.second);
  if (!GetComponent<engine::AudioListener>()) sceneObject().AddComponent<engine::AudioListener>();
  SingletonComponent<AudioManager>::Init();
}

// ---- records ----

AudioManager::AudioInfo* AudioManager::FindFirst(const std::string& name) {
  // Several records can share a clip name when sounds are played without stopSameName; the oldest
  // wins. The pointer is valid only until m_AudioList_ changes.
  for (auto& info : m_AudioList_)
    if (info.clipName == name) return &info;
  return nullptr;
}

AudioManager::AudioInfo* AudioManager::FindBySource(const engine::AudioSource* source) {
  // Without this test a null argument would match a record whose source is gone.
  if (!source) return nullptr;
  for (auto& info : m_AudioList_)
    if (info.audioSource.get() == source) return &info;
  return nullptr;
}

void AudioManager::RemoveRecord(const engine::AudioSource* source) {
  // Also drops records whose source no longer exists, so a null argument is a plain clean-up.
  std::erase_if(m_AudioList_, [&](const AudioInfo& i) { return i.audioSource.get() == source || !i.audioSource; });
}

void AudioManager::RemoveDelays(const engine::AudioSource* source) {
  std::erase_if(delayList_, [&](const delayInfo& d) { return d.audioSource.get() == source; });
}

AudioManager::delayInfo* AudioManager::FirstDelay(const engine::AudioSource* source) {
  for (auto& d : delayList_)
    if (d.audioSource.get() == source) return &d;
  return nullptr;
}

// ---- playing ----

engine::AudioSource* AudioManager::Play(engine::AudioClip* clip, bool loop, bool stopSameName, Action callBack,
                                        bool isEffect, float delay) {
  try {
    if (!clip) return nullptr;
    const std::string clipName = clip->name();
    engine::SceneObject* obj = nullptr;
    engine::AudioSource* source = nullptr;
    if (stopSameName) {
      // A record whose object went elsewhere is dropped, not reused.
      if (AudioInfo* same = FindFirst(clipName); same && same->audioSource && same->audioObj) {
        obj = same->audioObj.get();
        source = same->audioSource.get();
        source->Stop();
      }
    }
    if (!source) {
      RemoveRecord(nullptr);  // forget records whose objects were destroyed elsewhere
      obj = &engine::SceneObject::Create(AudioObjName(), &transform());
      source = &obj->AddComponent<engine::AudioSource>();
      source->set_playOnAwake(false);
      m_AudioList_.push_back({clipName, obj, source, callBack, isEffect});
    }
    source->set_clip(clip);
    source->set_volume(isEffect ? AudioVolume : MusicVolume);
    if (delay > 0) source->PlayDelayed(delay);
    else source->Play();
    source->set_loop(loop);

    if (!loop) {
      engine::Ref<engine::AudioSource> sourceRef(source);
      engine::Ref<engine::SceneObject> objRef(obj);
      // Holds Refs, not raw pointers, because the object may be gone by the time this runs; in
      // that case, or with no clip, the callback is left out. The record goes before the callback
      // so that a callback playing the same clip starts anew.
      Action end = [this, sourceRef, objRef, callBack] {
        if (!sourceRef || !sourceRef->clip()) return;
        RemoveRecord(sourceRef.get());
        if (objRef) engine::Destroy(*objRef);
        if (callBack) callBack();
      };
      if (source->isPlaying()) {
        // A reused source may still have an entry, which is overwritten so that one source does
        // not get two end actions.
        if (delayInfo* d = FirstDelay(source)) d->delayAction = std::move(end);
        else delayList_.push_back({sourceRef, std::move(end), false, nextDelayId_++});
      } else {
        // The source is not playing after the start call, so the end action, callback included,
        // runs before Play returns.
        end();
        return source;
      }
    }

    if (ToolsFunctions::GetTimeScale() <= 0) {
      // The game is paused: this sound starts paused too.
      source->Pause();
      // Tick takes a source that is not playing for a finished one, so without the flag it could
      // end this sound while it is only paused.
      if (delayInfo* d = FirstDelay(source)) d->isPause = true;
    }
    return source;
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return nullptr;
  }
}

engine::AudioSource* AudioManager::Play(const std::string& path, bool loop, bool stopSameName, Action callBack,
                                        bool isEffect, float delay) {
  engine::AudioClip* clip = RAudio::Load(path);
  if (!clip) return nullptr;
  return Play(clip, loop, stopSameName, std::move(callBack), isEffect, delay);
}

engine::AudioSource* AudioManager::Play(const std::string& path, bool loop, bool isEffect) {
  return Play(path, loop, false, nullptr, isEffect, 0);
}

engine::AudioSource* AudioManager::Play(const AudioData* audioData, Action callBack) {
  if (!audioData) return nullptr;
  return Play(audioData->path, audioData->loop, audioData->stopSame, std::move(callBack),
              audioData->type == static_cast<int>(AudioType::Effect), audioData->delay);
}

engine::AudioSource* AudioManager::Play(AUDIO_TYPE type, Action callBack) {
  return Play(static_cast<int>(type), std::move(callBack));
}

engine::AudioSource* AudioManager::Play(int audioId, Action callBack) {
  return Play(AudioConfig::Singleton().GetData(audioId), std::move(callBack));
}

// ---- volumes and state ----

void AudioManager::SetVolume(const engine::AudioClip* clip, float volume) {
  if (!clip) return;
  SetVolume(clip->name(), volume);
}

void AudioManager::SetVolume(const std::string& name, float volume) {
  Guarded([&] {
    // Changes sounds already on record and leaves the group volumes alone, so the next sound
    // played under this name starts at its group's volume again.
    for (auto& info : m_AudioList_)
      if (info.clipName == name && info.audioSource) info.audioSource->set_volume(volume);
  });
}

void AudioManager::SetBackgroundVolume(float volume) {
  Guarded([&] {
    MusicVolume = volume;
    for (auto& info : m_AudioList_)
      if (!info.isEffect && info.audioSource) info.audioSource->set_volume(volume);
  });
}

void AudioManager::SetEffectVolume(float volume) {
  Guarded([&] {
    AudioVolume = volume;
    for (auto& info : m_AudioList_)
      if (info.isEffect && info.audioSource) info.audioSource->set_volume(volume);
  });
}

bool AudioManager::IsPlay(const std::string& name) const {
  for (const auto& info : m_AudioList_)
    if (info.clipName == name && info.audioSource && info.audioSource->isPlaying()) return true;
  return false;
}

// ---- stopping ----

void AudioManager::StopRecord(AudioInfo info, bool callAction) {
  if (engine::AudioSource* source = info.audioSource.get()) {
    source->Stop();
    RemoveDelays(source);
  }
  RemoveRecord(info.audioSource.get());
  if (info.audioObj) engine::Destroy(*info.audioObj);
  // Last, so that a callback that plays again finds a clean record.
  if (callAction && info.callBack) info.callBack();
}

void AudioManager::Stop(const std::string& name, bool callAction) {
  Guarded([&] {
    // Stops one sound per call: with two records of the same name, the second plays on.
    AudioInfo* info = FindFirst(name);
    if (!info) return;
    StopRecord(*info, callAction);
  });
}

void AudioManager::Stop(engine::AudioSource* source) {
  if (!source) return;
  Guarded([&] {
    if (AudioInfo* info = FindBySource(source)) {
      StopRecord(*info, false);
    } else {
      source->Stop();
      RemoveDelays(source);
    }
  });
}

void AudioManager::StopAll(bool callAction) {
  Guarded([&] {
    delayList_.clear();
    std::vector<AudioInfo> stopped;
    // Empties the member list before any callback runs: a sound started by a callback goes into
    // the fresh list and is neither stopped nor able to disturb this loop.
    stopped.swap(m_AudioList_);
    for (auto& info : stopped) {
      Guarded([&] {
        if (info.audioSource) info.audioSource->Stop();
        if (info.audioObj) engine::Destroy(*info.audioObj);
        if (callAction && info.callBack) info.callBack();
      });
    }
  });
}

void AudioManager::StopGroup(bool effects, bool callAction) {
  Guarded([&] {
    std::vector<AudioInfo> stopped;
    std::vector<AudioInfo> kept;
    for (auto& info : m_AudioList_) (info.isEffect == effects ? stopped : kept).push_back(std::move(info));
    m_AudioList_ = std::move(kept);
    // Only the pending end actions of the stopped sounds go; the others keep theirs.
    for (auto& info : stopped) RemoveDelays(info.audioSource.get());
    std::erase_if(delayList_, [](const delayInfo& d) { return !d.audioSource; });
    for (auto& info : stopped) {
      Guarded([&] {
        if (info.audioSource) info.audioSource->Stop();
        if (info.audioObj) engine::Destroy(*info.audioObj);
        if (callAction && info.callBack) info.callBack();
      });
    }
  });
}

void AudioManager::StopAllBgm(bool callAction) { StopGroup(false, callAction); }
void AudioManager::StopAllEffect(bool callAction) { StopGroup(true, callAction); }

void AudioManager::StopAndBreak() {
  StopAll(false);
  BreakRoutines();
}

void AudioManager::BreakRoutines() { StopAllRoutines(); }

// ---- pausing ----

void AudioManager::Pause(const std::string& clipName, bool bPause) {
  if (clipName.empty()) return;
  Guarded([&] {
    for (auto& info : m_AudioList_) {
      if (info.clipName != clipName || !info.audioSource) continue;
      if (bPause) info.audioSource->Pause();
      else info.audioSource->UnPause();
      if (delayInfo* d = FirstDelay(info.audioSource.get())) d->isPause = bPause;
    }
  });
}

void AudioManager::PauseAll(bool pause) {
  Guarded([&] {
    // Treats each sound alike, so PauseAll(false) also resumes one that was paused on its own by
    // name.
    for (auto& info : m_AudioList_) {
      if (!info.audioSource) continue;
      if (pause) info.audioSource->Pause();
      else info.audioSource->UnPause();
    }
    for (auto& d : delayList_) d.isPause = pause;
  });
}

// ---- frame ----

void AudioManager::Tick(int64_t /*deltaTimeInMillisecond*/) {
  if (delayList_.empty()) return;
  // Works from a copy of the ids because an end action may play or stop sounds and so change
  // delayList_. The newest goes first: ids 3, 5, 6 are visited as 6, 5, 3, and if the action of 6
  // stops the sound of 3, the search for 3 finds nothing. Entries added meanwhile wait for the
  // next Tick.
  std::vector<uint64_t> ids;
  ids.reserve(delayList_.size());
  for (const auto& d : delayList_) ids.push_back(d.id);
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    auto it = std::find_if(delayList_.begin(), delayList_.end(), [&](const delayInfo& d) { return d.id == *id; });
    if (it == delayList_.end()) continue;  // removed by an earlier end action
    // The source was destroyed elsewhere, so the entry is dropped without its callback.
    if (!it->audioSource) {
      delayList_.erase(it);
      continue;
    }
    if (it->isPause || it->audioSource->isPlaying()) continue;
    // Moved out and erased before the call, since the action may change the list and make the
    // iterator invalid.
    Action action = std::move(it->delayAction);
    delayList_.erase(it);
    if (action) Guarded(action);
  }
}

}  // namespace Client
