/*
 * Runs a level's scripted plot through a code block and hands control back when it ends.
 * StartLevelPlot finds the row, StartExecute blocks input, fills the block and executes it, and
 * OnFrame advances it until its state passes Executing, which leads to GameOver. s_Playing marks
 * the runner that holds a plot, so StopLevelPlot can end it without creating the component.
 * m_IsGameOver keeps an end from being handled twice, and m_InputBlocked pairs a block of input
 * with one release.
 */
#include "adventure/LevelPlotMgr.h"

#include <string>

#include "base/LogManager.h"
#include "puzzle/code/Behavior.h"
#include "puzzle/code/CodeState.h"
#include "puzzle/code/ErrorCode.h"
#include "puzzle/map/CodingCameraControl.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/map/MapMgrCamera.h"
#include "puzzle/role/PlayerMgr.h"
#include "ui/WindowRoot.h"

namespace Client {

using Game::Code::ErrorCode;
using Game::Map::MapMgrCamera;

namespace {
const LevelPlotData* PlotOf(LevelPlotType type) {
  const auto& map = Game::Map::MapMgr::Singleton();
  // A row whose statements are null or empty counts as no plot, so HasPlot and StartLevelPlot give
  // the same answer for it.
  const LevelPlotData* row =
      LevelPlotConfig::Singleton().GetDataBySectionAndLevel(map.section(), map.level(), static_cast<int>(type));
  return row && row->cmds && !row->cmds->empty() ? row : nullptr;
}
}  // namespace

bool LevelPlotMgr::HasPlot(LevelPlotType type) { return PlotOf(type) != nullptr; }

void LevelPlotMgr::StartLevelPlot(LevelPlotType type, Action finish) {
  const LevelPlotData* row = PlotOf(type);
  // The component is asked for only when there is a plot to play. Without a row or a runner,
  // finish runs at once and the level start goes on.
  LevelPlotMgr* runner = row ? Singleton() : nullptr;
  if (!runner) {
    if (finish) finish();
    return;
  }
  runner->m_Finish = std::move(finish);
  runner->StartExecute(*row);
}

void LevelPlotMgr::StopLevelPlot() {
  // Only a runner that holds a plot has anything to end; none is made here.
  LevelPlotMgr* runner = s_Playing.get();
  s_Playing = engine::Ref<LevelPlotMgr>();
  if (!runner || runner->m_IsGameOver) return;
  runner->m_IsGameOver = true;
  runner->m_Finish = nullptr;
  if (runner->m_InputBlocked) {
    runner->m_InputBlocked = false;
    WindowRoot::SetEventSystemEnabled(runner, true);
  }
  if (runner->m_CodeBlock) {
    runner->m_CodeBlock->ClearCode();
    runner->m_CodeBlock->set_state(Game::Code::ExeState::Idle);
  }
}

void LevelPlotMgr::Init() {
  SingletonComponent<LevelPlotMgr>::Init();
  if (!m_CodeBlock) m_CodeBlock = std::make_shared<Game::Code::CodeBlock>();
  m_IsGameOver = false;
}

void LevelPlotMgr::StartExecute(const LevelPlotData& data) {
  if (!m_CodeBlock) m_CodeBlock = std::make_shared<Game::Code::CodeBlock>();
  m_IsGameOver = false;
  // A start while input is still blocked must not disable it a second time, because GameOver and
  // StopLevelPlot give it back only once.
  if (!m_InputBlocked) {
    m_InputBlocked = true;
    WindowRoot::SetEventSystemEnabled(this, false);
  }
  s_Playing = engine::Ref<LevelPlotMgr>(this);
  m_CodeBlock->ClearCode();
  m_CodeBlock->set_state(Game::Code::ExeState::Idle);
  if (data.cmds) InitCmds(*data.cmds, *m_CodeBlock);
  Execute();
  if (auto* control = MapMgrCamera::mapCameraControl()) control->set_isBegin(true);
}

void LevelPlotMgr::InitCmds(const std::vector<Game::Code::CmdSerializeData>& cmdList, Game::Code::CodeBlock& parent) {
  for (const auto& record : cmdList) {
    auto code = Game::Code::Expression::DeserializeObject<Game::Code::CodeState>(&record);
    if (!code) continue;
    code->ignoreWait = true;
    code->set_prepareExecutor(this);
    parent.AddCode(std::move(code));
  }
}

void LevelPlotMgr::Execute() {
  m_CodeBlock->set_state(Game::Code::ExeState::Executing);
  m_ErrCode = m_CodeBlock->OnExecute();
}

void LevelPlotMgr::OnFrame() {
  if (m_IsGameOver || !m_CodeBlock) return;
  m_ErrCode = m_CodeBlock->OnUpdateExecute();
  if (static_cast<int>(m_ErrCode) >= static_cast<int>(ErrorCode::Error))
    LogManager::LogError(std::string("Level plot execute err! errCode=") + Game::Code::ErrorCodeName(m_ErrCode));
  // An error code is only logged above; the end is read from the block's state, so an error that
  // leaves the block Executing lets the plot run on.
  if (m_CodeBlock->state() > Game::Code::ExeState::Executing && !m_IsGameOver) {
    m_IsGameOver = true;
    GameOver();
  }
}

void LevelPlotMgr::OnPrepare(Game::Code::Expression* expression) {
  auto* behavior = dynamic_cast<Game::Code::Behavior*>(expression);
  // Expressions that are not a Behavior leave the camera where it is.
  if (!behavior) return;
  MapMgrCamera::SetCameraCurPlayer(behavior->behaviorExecutor());
}

void LevelPlotMgr::GameOver() {
  if (m_InputBlocked) {
    m_InputBlocked = false;
    WindowRoot::SetEventSystemEnabled(this, true);
  }
  if (auto* control = MapMgrCamera::mapCameraControl()) control->set_isBegin(false);
  MapMgrCamera::SetCameraCurPlayer(Game::Role::PlayerMgr::Singleton().primary());
  s_Playing = engine::Ref<LevelPlotMgr>();
  // finish may start the next plot, which sets s_Playing and m_Finish again. So both are cleared
  // before the call, and the callable runs from a local that the new start cannot overwrite.
  Action finish = std::move(m_Finish);
  m_Finish = nullptr;
  if (finish) finish();
  // A continuation that started the next plot has refilled the block: its statements stay.
  if (m_IsGameOver && m_CodeBlock) m_CodeBlock->ClearCode();
}

void LevelPlotMgr::Clear() {
  if (m_CodeBlock) m_CodeBlock->ClearCode();
}

}  // namespace Client
