#pragma once

namespace engine::audio {

// Registers "AudioSource" and "AudioListener". Safe to call again.
void RegisterTypes();

}  // namespace engine::audio
