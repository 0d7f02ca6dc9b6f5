/*
 * Wraps the audio manager for the community's pages; both calls do nothing while no audio manager
 * exists.
 */
#include "works/community/HomeMusic.h"

#include "config/AudioType.h"
#include "resource/AudioManager.h"

namespace Client::Works {

void StopAllMusic() {
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAllBgm(false);
}

void PlayHomeMusic() {
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(AUDIO_TYPE::GAME_START_MAIN_BG, nullptr);
}

}  // namespace Client::Works
