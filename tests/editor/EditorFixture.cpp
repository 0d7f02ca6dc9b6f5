/*
 * Builds and clears the headless editor that each test runs in, and gives the tests short ways to
 * fill and read it. Set-up resets the singletons, creates the host, registers the component types,
 * loads the scene and hangs the two layers under the UI root. Panels made later go into the block
 * area. A map load runs in stages with host frames between them, while program text becomes
 * records for the deserializer and panels are saved back to text through the shared execution
 * manager.
 */
#include "EditorFixture.h"

#include <fstream>
#include <sstream>

#include "editor/DropCodeState.h"
#include "engine/assets/AssetKinds.h"
#include "engine/ui/RectTransform.h"
#include "base/UJson.h"
#include "puzzle/code/CodeSerialize.h"
#include "puzzle/map/MapData.h"
#include "puzzle/map/MapMgr.h"
#include "puzzle/role/CellNpcTypes.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/NpcPuzzleTypes.h"
#include "puzzle/role/RegisterTypes.h"
#include "puzzle/vision/RegisterTypes.h"
#include "resource/RAssetWrappers.h"
#include "resource/RBundle.h"
#include "startup/SingleManager.h"

namespace Client::test {

namespace {
engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent) {
  engine::SceneObject& o = engine::SceneObject::Create(name, parent);
  return o.AddComponent<engine::RectTransform>();
}
}  // namespace

void EditorTest::SetUp() {
  SingletonComponentBase::ResetAllSingletons();
  UIManager::Singleton().Clear();
  WindowRoot::ResetInputBlocks();
  host_ = std::make_unique<engine::TestHost>(HostOptions());
  engine::ui::RegisterTypes();
  engine::anim::RegisterTypes();
  engine::render::RegisterTypes();
  ui::RegisterTypes();
  Editor::RegisterTypes();
  Game::Role::RegisterTypes();
  Game::Role::RegisterPlayerTypes();
  Game::Role::RegisterCellNpcTypes();
  Game::Role::RegisterPuzzleNpcTypes();
  Game::Vision::RegisterTypes();
  TextConfig::Init();
  RBundle::Singleton().Init();
  LogManager::Singleton()->set_IsShowLog(true);
  engine::Time::set_targetFrameRate(45);
  Game::ExecutionMgr::Singleton().Clear();
  Game::Map::MapHelper::Clear();
  // A failed assertion here leaves both layers null; gtest then skips the test body but still runs
  // TearDown.
  ASSERT_TRUE(host_->LoadScene("Start"));
  host_->Step(2);
  engine::Transform* root = UIManager::Singleton().rootTransform();
  ASSERT_NE(root, nullptr);
  freeLayer_ = &MakeRect("FreeLayer", root);
  // Anchors from corner to corner with no extra size make this layer follow its parent; the block
  // area is pinned to the top right corner instead, 50 down.
  freeLayer_->SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  blockArea_ = &MakeRect("BlockArea", root);
  blockArea_->SetAll({1, 1}, {1, 1}, {1, 1}, {0, -50}, {362, 650});
}

void EditorTest::TearDown() {
  Game::ExecutionMgr::Singleton().Clear();
  Game::Map::MapHelper::Clear();
  UIManager::Singleton().Clear();
  WindowRoot::ResetInputBlocks();
  PromptManager::Singleton().Init();
  // The host goes before the singletons are reset, mirroring SetUp, so no host lives across a
  // reset.
  host_.reset();
  SingletonComponentBase::ResetAllSingletons();
}

UIEditFuncPanel* EditorTest::NewPanel() {
  UIEditFuncPanel* panel = UICodingWindow::CreateEditFuncPanel(blockArea_);
  if (panel) panel->set_freeTrans(freeLayer_);
  return panel;
}

bool EditorTest::LoadMap(const std::string& resourcePath) {
  engine::TextAsset* asset = RTextAssets::Load(resourcePath);
  // False comes from a missing asset; the text is not parsed in that case.
  return asset && LoadMapText(asset->text(), resourcePath);
}

bool EditorTest::LoadMapText(const std::string& json, const std::string& resourcePath) {
  auto node = Framework::UJson::ToObject(json);
  auto data = std::make_shared<Game::Map::MapData>();
  data->Parse(Framework::UJson::AsNode(node), resourcePath);
  auto& mgr = Game::Map::MapMgr::Singleton();
  // The manager needs the data before its load stages run, and each stage gets a frame before the
  // next one builds on it.
  mgr.set_mapData(data);
  mgr.LoadMapBg();
  host().Step();
  mgr.InitMapGrid();
  host().Step();
  mgr.LoadMapObjects();
  host().Step();
  mgr.OnMapLoadEnd();
  host().Step();
  return true;
}

CodeDeserialize::Records EditorTest::Records(const std::string& programText) {
  CodeDeserialize::Records out;
  auto node = Framework::UJson::ToObject(programText);
  for (const auto& element : node) {
    auto record = std::make_shared<Game::Code::CmdSerializeData>();
    record->Parse(&element);
    out.push_back(record);
  }
  return out;
}

std::string EditorTest::ReadFile(const std::string& path) {
  // A file that can't be opened gives an empty string, not an error.
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<UICodeState*> EditorTest::Statements(UIEditFuncPanel& panel) {
  std::vector<UICodeState*> out;
  // Looks at direct children alone, so a loop with its body counts as one statement.
  engine::Transform& t = panel.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* v = t.GetChild(i)->sceneObject().GetComponent<UICodeState>()) out.push_back(v);
  return out;
}

std::string EditorTest::SaveProgram(const std::vector<UIEditFuncPanel*>& panels) {
  auto& mgr = Game::ExecutionMgr::Singleton();
  // Functions left from an earlier save would otherwise end up in the text.
  mgr.ClearCode();
  for (UIEditFuncPanel* panel : panels) {
    panel->Save();
    mgr.AddFunc(panel->codeState());
  }
  return mgr.Serialize();
}

}  // namespace Client::test
