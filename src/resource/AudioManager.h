#pragma once
// Plays every sound of the client: background music and effects, named by
// audio-table id, by table row, by resource path or given as a clip. Each play
// gets its own child object with a sound source under the manager and one
// record, kept under the clip's name. A non-looping sound is destroyed at the
// first Tick after it ends and then calls the callback it was played with.
// Main thread only.
//
// Several plays of one clip each keep their own record, so each can be
// stopped, and the end of one never drops another's record. Name-based
// operations act on every record of the name, except Stop(name), which stops
// the oldest one (a second Stop(name) stops the next).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/AudioConfig.h"
#include "config/AudioType.h"
#include "core/SingletonComponent.h"
#include "engine/assets/AssetKinds.h"
#include "engine/audio/AudioSource.h"

namespace Client {

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  enum class AudioType { Effect = 1, Background = 2 };
  using Action = std::function<void()>;

  struct AudioInfo {
    std::string clipName;
    engine::Ref<engine::SceneObject> audioObj;
    engine::Ref<engine::AudioSource> audioSource;
    Action callBack;
    bool isEffect = false;
  };

  struct delayInfo {
    engine::Ref<engine::AudioSource> audioSource;
    Action delayAction;
    bool isPause = false;
    uint64_t id = 0;
  };

  // Reads the stored music and effect switches (1 on, 0 off) at start. Until
  // the stored settings install their reader, both are on.
  using SwitchReader = std::function<std::pair<int, int>()>;
  // Where Init reads the music and sound switches; by default (and after
  // set_switchReader(nullptr)) the stored game setting.
  static void set_switchReader(SwitchReader reader);

  // Each gives the sound source, or null.
  engine::AudioSource* Play(engine::AudioClip* clip, bool loop, bool stopSameName, Action callBack, bool isEffect,
                            float delay);
  engine::AudioSource* Play(const std::string& path, bool loop, bool stopSameName, Action callBack, bool isEffect,
                            float delay);
  engine::AudioSource* Play(const std::string& path, bool loop, bool isEffect);
  engine::AudioSource* Play(const AudioData* audioData, Action callBack);
  engine::AudioSource* Play(AUDIO_TYPE type, Action callBack);
  engine::AudioSource* Play(int audioId, Action callBack);

  void SetVolume(const engine::AudioClip* clip, float volume);
  void SetVolume(const std::string& name, float volume);
  void SetBackgroundVolume(float volume);
  void SetEffectVolume(float volume);
  bool IsPlay(const std::string& name) const;

  void Stop(const std::string& name, bool callAction);
  // Stops this sound (no callback).
  void Stop(engine::AudioSource* source);
  void StopAll(bool callAction);
  void StopAllBgm(bool callAction);
  void StopAllEffect(bool callAction);
  // StopAll(false), then the manager's routines end.
  void StopAndBreak();
  void BreakRoutines();

  void Pause(const std::string& clipName, bool bPause);
  void PauseAll(bool pause);

  // Runs the end actions of the sounds that ended. The time is not used.
  void Tick(int64_t deltaTimeInMillisecond);

  // "audio" + the decimal text of a new 64-bit identifier.
  static std::string AudioObjName();

  float MusicVolume = 1;
  float AudioVolume = 1;

  const std::vector<AudioInfo>& m_AudioList() const { return m_AudioList_; }
  const std::vector<delayInfo>& delayList() const { return delayList_; }

  void Init() override;

 private:
  AudioInfo* FindFirst(const std::string& name);
  AudioInfo* FindBySource(const engine::AudioSource* source);
  void RemoveRecord(const engine::AudioSource* source);
  void RemoveDelays(const engine::AudioSource* source);
  delayInfo* FirstDelay(const engine::AudioSource* source);
  void StopGroup(bool effects, bool callAction);
  void StopRecord(AudioInfo info, bool callAction);

  std::vector<AudioInfo> m_AudioList_;
  std::vector<delayInfo> delayList_;
  uint64_t nextDelayId_ = 1;
};

}  // namespace Client
