// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Programs loaded into the block editor: the text's function records become
// function panels with their block views, which are saved back into the
// execution manager and written out. Bad records are skipped, never a crash.

#include "support/FuzzHost.h"
#include "editor/CodeDeserialize.h"
#include "editor/RegisterTypes.h"
#include "editor/UIEditFuncPanel.h"
#include "engine/anim/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterTypes.h"
#include "base/UJson.h"
#include "puzzle/code/CmdSerializeData.h"
#include "puzzle/code/ExecutionMgr.h"

namespace {

// Built on the first call and kept in a static reference, so later inputs share one area and must
// leave it empty. The types are registered before the first object is created.
engine::Transform& BlockArea() {
  static engine::Ref<engine::Transform> area;
  if (!area) {
    engine::ui::RegisterTypes();
    engine::anim::RegisterTypes();
    engine::render::RegisterTypes();
    Client::Editor::RegisterTypes();
    auto& rect = engine::SceneObject::Create("BlockArea").AddComponent<engine::RectTransform>();
    rect.set_sizeDelta({362, 650});
    area = engine::Ref<engine::Transform>(&rect);
  }
  return *area;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TestHost& host = fuzz::Host();
  engine::Transform& area = BlockArea();
  Client::CodeDeserialize::Records records;
  // One try covers the whole read: if any element's parse throws, the records already gathered are
  // dropped too and no panel is built.
  try {
    const auto node = Client::Framework::UJson::ToObject(fuzz::Text(data, size));
    if (!node.is_array()) return 0;
    for (const auto& element : node) {
      auto record = std::make_shared<Client::Game::Code::CmdSerializeData>();
      record->Parse(&element);
      records.push_back(record);
    }
  } catch (const std::exception&) {
    return 0;
  }
  Client::CodeDeserialize::Panels panels;
  Client::CodeDeserialize::Deserialize(records, panels, &area);
  auto& mgr = Client::Game::ExecutionMgr::Singleton();
  // Cleared before the loop, so that the functions added below come from this input's panels
  // alone.
  mgr.ClearCode();
  // A panel reference may be null, so each is tested before use, here and in the restore loop.
  for (auto& p : panels)
    if (Client::UIEditFuncPanel* panel = p.get()) {
      panel->Save();
      mgr.AddFunc(panel->codeState());
    }
  mgr.Serialize();
  for (auto& p : panels)
    if (Client::UIEditFuncPanel* panel = p.get()) panel->Restore();
  // The manager and the area both outlive this call, so both are emptied here. Taking child 0
  // until the count is zero avoids skipping children as the indexes shift.
  mgr.Clear();
  while (area.childCount() > 0) engine::DestroyImmediate(&area.GetChild(0)->sceneObject());
  host.Step();
  return 0;
}
