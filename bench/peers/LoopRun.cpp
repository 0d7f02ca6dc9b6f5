// Runs a program file on the interpreter as fast as it steps and prints one
// JSON line: {"peer", "statements", "ns", "nsPerStatement", "steps", "nsPerStep", "result"}.
//
//   peer_loop <program file> [runs]
//
// Every statement skips its start delay (the peers compared with wait for
// nothing either); the execution manager is stepped back to back until the game
// is over. "statements" counts the executed variable changes, "result" is the
// value of the variable "a" at the end. The fastest of `runs` runs is reported.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/utils/FileUtils.h"
#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/code/SentenceVar.h"
#include "puzzle/code/Sentences.h"

namespace {

using namespace Client::Game::Code;
using Client::Game::ExecutionMgr;

// Calls `visit` on every statement under the block, depth first.
void ForEachStatement(const CodeBlock& block, const std::function<void(CodeState&)>& visit) {
  for (const CodeStatePtr& code : block.subCodes()) {
    visit(*code);
    if (auto* inner = dynamic_cast<CodeBlock*>(code.get())) ForEachStatement(*inner, visit);
    if (auto* branch = dynamic_cast<SentenceIfelse*>(code.get())) ForEachStatement(*branch->elseBlock(), visit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peer_loop <program file> [runs]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  engine::Engine::Create();
  engine::Application::set_isDebugBuild(false);  // no per-statement debug lines
  const auto funcs = CodeSerialize::Deserialize(Client::FileUtils::ReadAllText(argv[1]));
  if (funcs.empty()) {
    std::fprintf(stderr, "peer_loop: %s holds no function\n", argv[1]);
    return 2;
  }
  auto& mgr = ExecutionMgr::Singleton();
  mgr.Clear();
  std::shared_ptr<IntValVariable> counter;
  int64_t changes = 0;
  for (const auto& func : funcs) {
    mgr.AddFunc(func);
    ForEachStatement(*func, [&](CodeState& code) {
      code.ignoreWait = true;
      if (auto* change = dynamic_cast<SentenceChgVar*>(&code)) {
        if (change->variable() && change->variable()->valName() == "a") counter = change->variable();
      }
    });
  }
  if (!counter) {
    std::fprintf(stderr, "peer_loop: the program changes no variable \"a\"\n");
    return 2;
  }

  double bestNs = 0;
  int64_t bestSteps = 0;
  for (int run = 0; run < runs; ++run) {
    mgr.Restore();
    int64_t steps = 0;
    const auto start = std::chrono::steady_clock::now();
    mgr.Execute();
    while (!mgr.isGameOver()) {
      mgr.UpdateExecute();
      ++steps;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (run == 0 || ns < bestNs) {
      bestNs = ns;
      bestSteps = steps;
    }
    changes = counter->val();
  }
  std::printf(
      "{\"peer\":\"mirvex\",\"statements\":%lld,\"ns\":%.0f,\"nsPerStatement\":%.2f,\"steps\":%lld,"
      "\"nsPerStep\":%.2f,\"result\":%lld}\n",
      static_cast<long long>(changes), bestNs, bestNs / static_cast<double>(changes > 0 ? changes : 1),
      static_cast<long long>(bestSteps), bestNs / static_cast<double>(bestSteps > 0 ? bestSteps : 1),
      static_cast<long long>(changes));
  mgr.Clear();
  engine::Engine::Shutdown();
  return 0;
}
