#pragma once
// Level plots: short scripted scenes played on the level's map before the
// child gets control, one per section, level and moment ("levelplot.json").
// A plot is a list of serialised statements, run one block step per frame
// without the pause of a child's run, with the player's input blocked and the
// camera following the acting player's view; when it ends (finished, broken
// or failed) input comes back, the camera returns to the primary player and
// the continuation runs, so the level start always goes on.
//
// One component for the whole run, kept across scene loads. When the level's
// map unloads during a plot (the scene is left), the plot ends without its
// continuation: its input block is given back and its statements removed.

#include <functional>
#include <memory>
#include <vector>

#include "config/LevelPlotConfig.h"
#include "core/SingletonComponent.h"
#include "engine/base/Object.h"
#include "puzzle/code/CodeBlock.h"
#include "puzzle/code/Executor.h"

namespace Client {

class LevelPlotMgr : public SingletonComponent<LevelPlotMgr>, public Game::Code::IExecutor {
 public:
  using Action = std::function<void()>;

  // Plays the level's plot of that moment, then `finish`; `finish` at once when
  // the level has no plot with statements for it.
  static void StartLevelPlot(LevelPlotType type, Action finish);
  // Whether the level being played has a plot with statements for that moment.
  static bool HasPlot(LevelPlotType type);
  // The map's unload: a running plot ends without its continuation.
  static void StopLevelPlot();

  void Init() override;
  void StartExecute(const LevelPlotData& data);
  // Statements made from the records (an entry naming no statement class is
  // skipped), each without the wait and with this runner told before it runs.
  void InitCmds(const std::vector<Game::Code::CmdSerializeData>& cmdList, Game::Code::CodeBlock& parent);
  void Execute();
  void GameOver();
  // Empties the block.
  void Clear();
  void OnPrepare(Game::Code::Expression* expression) override;
  void OnFrame() override;

  bool isRunning() const { return m_CodeBlock && !m_IsGameOver && m_CodeBlock->isExecuting(); }
  Game::Code::ErrorCode errCode() const { return m_ErrCode; }
  const Game::Code::CodeBlockPtr& codeBlock() const { return m_CodeBlock; }

 private:
  Game::Code::CodeBlockPtr m_CodeBlock;
  Game::Code::ErrorCode m_ErrCode = Game::Code::ErrorCode::None;
  bool m_IsGameOver = false;
  // Holds this runner's input block (at most one).
  bool m_InputBlocked = false;
  Action m_Finish;
  // The runner while a plot runs.
  inline static engine::Ref<LevelPlotMgr> s_Playing;
};

}  // namespace Client
