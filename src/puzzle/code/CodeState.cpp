#include "puzzle/code/CodeState.h"

#include "engine/scene/Time.h"

namespace Client::Game::Code {

// The game clock is read only when the start delay runs: a skipped delay never looks at it.
void CodeState::StartDelay() { m_StartTime = engine::Time::time(); }

bool CodeState::DelayOver() const { return engine::Time::time() >= m_StartTime + WAIT_TIME; }

}  // namespace Client::Game::Code
