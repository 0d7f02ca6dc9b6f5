#include "puzzle/code/CodeState.h"

#include "engine/scene/Time.h"

namespace Client::Game::Code {

void CodeState::OnPrepare() { m_StartTime = engine::Time::time(); }

void CodeState::Restore() {
  m_State = ExeState::Idle;
  m_StartTime = 0.0f;
}

void CodeState::OnWaiting() {
  if (ignoreWait || engine::Time::time() >= m_StartTime + WAIT_TIME) m_State = ExeState::Prepared;
}

ErrorCode CodeState::Execute() {
  m_State = ExeState::Executing;
  m_ErrorCode = OnExecute();
  return m_ErrorCode;
}

}  // namespace Client::Game::Code
