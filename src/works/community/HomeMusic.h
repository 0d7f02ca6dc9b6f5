#pragma once
// The music around the community's pages: every music sound stopped (without
// its end callbacks) before a page opens, the home background music started
// when it closes.

namespace Client::Works {

void StopAllMusic();
void PlayHomeMusic();

}  // namespace Client::Works
