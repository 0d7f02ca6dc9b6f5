// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// A map file imported into the map editor's scene: the file is read, the
// editor's map is rebuilt from it (background, cells, the actors placed on
// them, the camera, the coding window's program) and saved again, then the
// map is cleared for the next input. A bad file leaves the editor as it was,
// odd values are refused or defaulted; nothing may crash.

#include <string>

#include "support/FuzzHost.h"
#include "core/SingletonComponentBase.h"
#include "engine/assets/RegisterTypes.h"
#include "engine/assets/Resources.h"
#include "engine/render/RegisterTypes.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEUIController.h"
#include "mapeditor/RegisterTypes.h"
#include "mapeditor/ui/RegisterPanelTypes.h"

namespace {

using Client::MapEditor::MEDataMgr;

bool EditorScene(engine::TestHost& host) {
  static const bool loaded = [&host] {
    engine::assets::RegisterTypes();
    engine::render::RegisterTypes();
    Client::MapEditor::RegisterTypes();
    Client::MapEditor::UI::RegisterTypes();
    ::SingletonComponentBase::ResetAllSingletons();
    MEDataMgr::Singleton().ClearMap();
    const bool ok = host.LoadScene("_MapEditorScene");
    host.Step(2);
    return ok;
  }();
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TestHost& host = fuzz::Host();
  if (!EditorScene(host)) __builtin_trap();  // the editor scene must be there to take a map
  MEDataMgr& editor = MEDataMgr::Singleton();
  const std::string file = fuzz::WriteScratch("editor/import.json", fuzz::Text(data, size));
  if (editor.File_Import(file)) {
    host.Step(1);
    editor.File_SaveAs((fuzz::ScratchDir() / "editor/saved.json").string());
  }
  editor.ClearMap();
  Client::MapEditor::MEUIController::Singleton().ClearRecords();
  host.Step(1);
  // The templates the map used go too: none is left for the end of the process,
  // when the host (never torn down) no longer clears them first.
  engine::Resources::Clear();
  return 0;
}
