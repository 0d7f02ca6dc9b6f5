// The stage hooks of the engine layers, as they are added and removed while frames run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

}  // namespace

TEST(FrameHooks, StageHooksAddedAndRemovedWhileTheirStageRuns) {
  TestHost host;
  Engine& engine = host.engine();
  Lines log;
  auto held = std::make_shared<int>(0);  // what the removed hook holds
  int later = 0;
  int self = 0;
  self = engine.AddStageHook(Stage::Update, [&] {
    log.push_back("self");
    engine.RemoveStageHook(self);   // itself, while it runs
    engine.RemoveStageHook(later);  // one after it in the same pass
    engine.AddStageHook(Stage::Update, [&log] { log.push_back("added"); });
  });
  later = engine.AddStageHook(Stage::Update, [&log, held] { log.push_back("later"); });
  host.Step();
  EXPECT_EQ(log, (Lines{"self", "added"}));
  EXPECT_EQ(held.use_count(), 1) << "a removed hook lets go of what it holds once its stage has run";
  log.clear();
  host.Step();
  EXPECT_EQ(log, Lines{"added"});

  // Outside a stage a removed hook lets go at once.
  auto kept = std::make_shared<int>(0);
  const int idle = engine.AddStageHook(Stage::Render, [kept] {});
  EXPECT_EQ(kept.use_count(), 2);
  engine.RemoveStageHook(idle);
  EXPECT_EQ(kept.use_count(), 1);
}
