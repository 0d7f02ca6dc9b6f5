// The block editor over a panel of 300 statements: loading the program into
// the panel, one drag step of a carried statement, and one renumbering. And
// loading loops nested ever deeper: with a frame for each nesting level
// after it (as long as sizes took to climb to the panel, a level a frame),
// and up to the first frame that shows it. And a function of 10,000 lines
// with 5,000 variables read, compiled and shown, and drag steps over loops
// nested ever deeper.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "config/TextConfig.h"
#include "app/ClientTypes.h"
#include "core/SingletonComponentBase.h"
#include "editor/CodeDeserialize.h"
#include "editor/DragCodeState.h"
#include "editor/UICodingWindow.h"
#include "editor/UIEditFuncPanel.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/code/ExecutionMgr.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtil.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace {

using namespace Client;

// Measures the block editor without a level around it: a fixture builds a host, a bare panel and
// the layer for carried blocks, and the benchmarks feed it generated programs. This builder makes
// a flat program of moves whose step numbers cycle from 1 to 9, so statement 0 gets 1, statement 8
// gets 9 and statement 9 gets 1 again. Other runs use nested loops, where the sizes need several
// frames to settle. Dragging and renumbering load their program once, before timing starts.
std::string Program(int statements) {
  std::string subs;
  for (int i = 0; i < statements; ++i) {
    if (i) subs += ",";
    subs += R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":)" + std::to_string(i % 9 + 1) + "}}";
  }
  return R"({"func_name":"main","subs":[)" + subs + "]}";
}

// Holds just enough of the interface for an editing panel to work. The window system and
// singletons are reset first, so that nothing from an earlier benchmark is found.
struct Editor {
  Editor() {
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    host = std::make_unique<engine::TestHost>();
    Client::RegisterClientTypes();
    TextConfig::Init();
    host->LoadScene("Start");
    host->Step(2);
    engine::Transform* root = UIManager::Singleton().rootTransform();
    auto& layer = engine::SceneObject::Create("FreeLayer", root).AddComponent<engine::RectTransform>();
    layer.SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& area = engine::SceneObject::Create("BlockArea", root).AddComponent<engine::RectTransform>();
    area.SetAll({1, 1}, {1, 1}, {1, 1}, {0, -50}, {362, 650});
    // The panel is created under the area; the fixture keeps only a plain pointer to it, valid
    // while the host's scene lives.
    panel = UICodingWindow::CreateEditFuncPanel(&area);
    panel->set_freeTrans(&layer);
  }
  ~Editor() {
    UIManager::Singleton().Clear();
    // The host is destroyed explicitly so that this happens before the singletons are reset; left
    // to the member's own destructor it would come after.
    host.reset();
    SingletonComponentBase::ResetAllSingletons();
  }
  std::unique_ptr<engine::TestHost> host;
  UIEditFuncPanel* panel = nullptr;
};

void BM_LoadProgram300(benchmark::State& state) {
  Editor editor;
  const std::string text = Program(300);
  for (auto _ : state) {
    // The same panel is loaded again on each pass, so from the second pass on the time includes
    // replacing the program already there.
    editor.panel->InitCmd(text);
    benchmark::DoNotOptimize(editor.panel->transform().childCount());
  }
}
BENCHMARK(BM_LoadProgram300)->Unit(benchmark::kMillisecond);

// Longer lists, up to their first shown frame.
void BM_LoadProgramShown(benchmark::State& state) {
  Editor editor;
  const std::string text = Program(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    editor.panel->InitCmd(text);
    editor.host->Step(2);
    benchmark::DoNotOptimize(editor.panel->height());
  }
}
BENCHMARK(BM_LoadProgramShown)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// `depth` loops one in the other, each holding a move before the next loop.
std::string NestedProgram(int depth) {
  const std::string move = R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":1}})";
  // The innermost body is a single move, and each level adds a loop and one more move: depth 10
  // gives 10 loops and 11 moves.
  std::string body = move;
  for (int level = 0; level < depth; ++level)
    body = R"({"id":203,"full_name":"Client.Game.Code.SentenceWhile","param":{"number":2,"subs":[)" + move + "," + body + "]}}";
  return R"({"func_name":"main","subs":[)" + body + "]}";
}

// A move first (the one a drag carries), then `depth` loops one in the other.
std::string MoveThenNested(int depth) {
  std::string text = NestedProgram(depth);
  const std::string head = R"("subs":[)";
  text.insert(text.find(head) + head.size(),
              R"({"id":101,"full_name":"Client.Game.Code.BehaviorMove","param":{"player":10001,"number":1}},)");
  return text;
}

void BM_LoadNested(benchmark::State& state) {
  Editor editor;
  const int depth = static_cast<int>(state.range(0));
  const std::string text = NestedProgram(depth);
  for (auto _ : state) {
    editor.panel->InitCmd(text);
    editor.host->Step(depth + 4);  // the sizes climb one nesting level a frame
    benchmark::DoNotOptimize(editor.panel->height());
  }
}
BENCHMARK(BM_LoadNested)->Arg(10)->Arg(20)->Arg(40)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The same load up to the first frame that shows it laid out and numbered:
// the panel sizes its blocks in the load itself; the numbers come a frame later.
void BM_LoadNestedShown(benchmark::State& state) {
  Editor editor;
  const std::string text = NestedProgram(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    editor.panel->InitCmd(text);
    editor.host->Step(2);
    benchmark::DoNotOptimize(editor.panel->height());
  }
}
BENCHMARK(BM_LoadNestedShown)->Arg(10)->Arg(40)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

// A long press on the panel's first statement, then drag steps up and down the panel.
void DragSteps(benchmark::State& state, Editor& editor) {
  // Pick the first statement up with a long press.
  auto* first = editor.panel->transform().GetChild(0)->sceneObject().GetComponent<UICodeState>();
  const engine::Vec2 at = engine::RectUtil::CenterOnScreen(*first->rectTransform());
  editor.host->Press(at);
  editor.host->Advance(0.3);
  auto* handler = first->sceneObject().GetComponent<DragCodeState>();
  engine::PointerEventData e(engine::EventSystem::current());
  engine::RaycastResult hit;
  hit.gameObject = engine::Ref<engine::SceneObject>(&editor.panel->sceneObject());
  e.set_pointerCurrentRaycast(hit);
  float y = at.y;
  for (auto _ : state) {
    y = y > 100 ? y - 7 : at.y;
    e.set_position({at.x, y});
    handler->OnDrag(e);
    benchmark::DoNotOptimize(handler->dropIndex());
  }
  editor.host->Release();
}

void BM_DragStep300(benchmark::State& state) {
  Editor editor;
  editor.panel->InitCmd(Program(300));
  editor.host->Step(4);
  DragSteps(state, editor);
}
BENCHMARK(BM_DragStep300)->Unit(benchmark::kMicrosecond);

// The same over `depth` loops one in the other: a step should grow with the depth, not faster.
void BM_DragStepNestedDepth(benchmark::State& state) {
  Editor editor;
  editor.panel->InitCmd(MoveThenNested(static_cast<int>(state.range(0))));
  editor.host->Step(4);
  DragSteps(state, editor);
}
BENCHMARK(BM_DragStepNestedDepth)->Arg(30)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same drag as a child makes it: the finger moves and a frame runs (the
// event system finds what is under it, the carried statement follows it).
void BM_DragFrameNestedDepth(benchmark::State& state) {
  Editor editor;
  editor.panel->InitCmd(MoveThenNested(static_cast<int>(state.range(0))));
  editor.host->Step(4);
  auto* first = editor.panel->transform().GetChild(0)->sceneObject().GetComponent<UICodeState>();
  const engine::Vec2 at = engine::RectUtil::CenterOnScreen(*first->rectTransform());
  editor.host->Press(at);
  editor.host->Advance(0.3);
  float y = at.y;
  for (auto _ : state) {
    y = y > 100 ? y - 7 : at.y;
    editor.host->MoveTo({at.x, y}, 0);
  }
  editor.host->Release();
}
BENCHMARK(BM_DragFrameNestedDepth)->Arg(30)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond);

// `variables` declarations v0, v1, ... each set to 0, then as many changes,
// each adding the previous variable: the text of the function "main".
std::string VariablesFunction(int variables) {
  auto variable = [](int i) {
    return R"({"id":303,"full_name":"Client.Game.Code.IntValVariable","param":{"val_name":"v)" + std::to_string(i) + "\"}}";
  };
  std::string subs;
  for (int i = 0; i < variables; ++i)
    subs += (i ? "," : "") + std::string(R"({"id":301,"full_name":"Client.Game.Code.SentenceInitVar","param":{"variate":)") + variable(i) +
            R"(,"number":{"id":401,"full_name":"Client.Game.Code.IntVal","param":{"val":0}}}})";
  for (int i = 0; i < variables; ++i)
    subs += R"(,{"id":302,"full_name":"Client.Game.Code.SentenceChgVar","param":{"variate":)" + variable(i) + R"(,"number":)" +
            variable(i > 0 ? i - 1 : 0) + R"(,"operator":1}})";
  return R"({"func_name":"main","subs":[)" + subs + "]}";
}

// The program as a level receives it: read and compiled for the run, and
// loaded into the panel up to its first shown frame.
void BM_LoadVariablesShown(benchmark::State& state) {
  Editor editor;
  const int variables = static_cast<int>(state.range(0));
  const std::string function = VariablesFunction(variables);
  const std::string program = R"([{"id":0,"full_name":"Client.Game.Code.CodeFunc","param":)" + function + "}]";
  auto& mgr = Game::ExecutionMgr::Singleton();
  for (auto _ : state) {
    mgr.Clear();
    for (const auto& f : Game::Code::CodeSerialize::Deserialize(program)) mgr.AddFunc(f);
    editor.panel->InitCmd(function);
    editor.host->Step(2);
    benchmark::DoNotOptimize(editor.panel->height());
  }
  if (mgr.lineCount() != 2 * variables) state.SkipWithError("the program did not read back whole");
  if (editor.panel->transform().childCount() != 2 * variables) state.SkipWithError("the panel does not show every line");
  mgr.Clear();
}
BENCHMARK(BM_LoadVariablesShown)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_Renumber300(benchmark::State& state) {
  Editor editor;
  editor.panel->InitCmd(Program(300));
  editor.host->Step(4);
  for (auto _ : state) {
    // The counter is passed by reference, so it is set back to 1 on each pass to make every
    // renumbering start alike.
    int num = 1;
    editor.panel->UpdateCodeLines(num);
    benchmark::DoNotOptimize(num);
  }
}
BENCHMARK(BM_Renumber300)->Unit(benchmark::kMicrosecond);

}  // namespace
