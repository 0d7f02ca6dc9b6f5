#include "puzzle/code/CodeState.h"

#include "engine/scene/Time.h"

namespace Client::Game::Code {

void CodeState::OnPrepare() {
  // The game clock is read only when the start delay runs: a skipped delay never looks at it.
  if (!ignoreWait) m_StartTime = engine::Time::time();
}

void CodeState::Restore() {
  m_State = ExeState::Idle;
  m_StartTime = 0.0f;
}

bool CodeState::DelayOver() const { return engine::Time::time() >= m_StartTime + WAIT_TIME; }

}  // namespace Client::Game::Code
