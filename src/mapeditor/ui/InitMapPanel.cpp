/*
 * Turns the new-map form into values of the MapData held by MEDataMgr. OnStart fills the two
 * dropdowns; after that each callback writes one field of the map. OK therefore checks the map's
 * stored size rather than parsing the texts again, then builds the map and announces it on the
 * bus. Import goes over the bus too, and the panel looks at the manager afterwards to see whether
 * it must return.
 */
#include "mapeditor/ui/InitMapPanel.h"

#include "config/AudioConfig.h"
#include "base/LogManager.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEMsgKey.h"
#include "mapeditor/MEUIController.h"
#include "mapeditor/ResType.h"
#include "mapeditor/ui/KindPicture.h"
#include "mapeditor/ui/PanelText.h"

namespace Client::MapEditor::UI {

namespace {
// Null when the manager holds no map, so each caller tests it.
Game::Map::MapData* Map() { return MEDataMgr::Singleton().mapData().get(); }

// The selected option's text as an integer.
std::optional<int> SelectedNumber(const engine::Dropdown* dropdown, int index) {
  // The number comes from the option's text, not its position: with options "12" and "15", index 1
  // gives 15.
  if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options().size())) return std::nullopt;
  return ReadInt(dropdown->options()[static_cast<size_t>(index)].text);
}

// A text that gives no number leaves the field at its former value.
void WriteInt(const std::string& text, int Game::Map::MapData::*field) {
  Game::Map::MapData* map = Map();
  std::optional<int> v = ReadInt(text);
  if (map && v) map->*field = *v;
}

bool Filled(const engine::Ref<engine::InputField>& field) { return field.get() && !field->text().empty(); }
}  // namespace

void InitMapPanel::OnStart() { InitPanel(); }

void InitMapPanel::InitPanel() {
  InitBG();
  InitAudio();
}

// Clears the options first, so it can run again. Without background kinds the dropdown stays empty
// and the map keeps its background.
void InitMapPanel::InitBG() {
  engine::Dropdown* dropdown = dp_bg.get();
  if (!dropdown) return;
  dropdown->ClearOptions();
  const auto* kinds = MEDataMgr::Singleton().GetActorInfoList(static_cast<int>(ResType::Bg));
  if (!kinds || kinds->empty()) return;
  std::vector<engine::Dropdown::OptionData> options;
  for (const ActorInfo* kind : *kinds) {
    engine::Dropdown::OptionData o;
    o.text = std::to_string(kind->id);
    o.image = engine::Ref<engine::Object>(const_cast<engine::Sprite*>(KindPicture(*kind)));
    options.push_back(std::move(o));
  }
  dropdown->set_options(std::move(options));
  dropdown->SetValueWithoutNotify(0);
  dropdown->RefreshShownValue();
  // Option 0 was selected without a change event, so its id is written here; otherwise a user who
  // keeps the shown background would not get it in the map.
  if (Game::Map::MapData* map = Map(); map && !dropdown->options().empty())
    if (std::optional<int> id = ReadInt(dropdown->options().front().text)) map->backgroud = *id;
}

// Tracks are appended to the options already in the dropdown, so a second run would list them
// twice; the flag prevents that.
void InitMapPanel::InitAudio() {
  if (isInitAudio) return;
  isInitAudio = true;
  engine::Dropdown* dropdown = dp_audio.get();
  if (!dropdown) return;
  std::vector<engine::Dropdown::OptionData> options = dropdown->options();
  for (const AudioData* track : AudioConfig::Singleton().GetMapAudios())
    options.push_back(engine::Dropdown::OptionData{std::to_string(track->id), {}});
  dropdown->set_options(std::move(options));
  dropdown->SetValueWithoutNotify(0);
  dropdown->RefreshShownValue();
}

void InitMapPanel::Callback_OnIdEndEdit(const std::string& text) {
  WriteInt(text, &Game::Map::MapData::mapId);
  LogManager::Log("mapId >>>" + text);
}

void InitMapPanel::Callback_OnVersionsEndEdit(const std::string& text) {
  WriteInt(text, &Game::Map::MapData::version);
  LogManager::Log("version >>>" + text);
}

void InitMapPanel::Callback_OnWidthEndEdit(const std::string& text) {
  WriteInt(text, &Game::Map::MapData::width);
  LogManager::Log("width >>>" + text);
}

void InitMapPanel::Callback_OnHeightEndEdit(const std::string& text) {
  WriteInt(text, &Game::Map::MapData::height);
  LogManager::Log("height >>>" + text);
}

void InitMapPanel::Callbck_OnBgValueChanged(int index) {
  Game::Map::MapData* map = Map();
  if (std::optional<int> id = SelectedNumber(dp_bg.get(), index); map && id) map->backgroud = *id;
  LogManager::Log("Bg >>>" + std::to_string(index));
}

// Options set before InitAudio come first, so the index is no position in the track list: after
// one such option, index 1 is the first track. An option whose text is no number leaves the track
// unchanged.
void InitMapPanel::Callbck_OnAudioValueChanged(int index) {
  Game::Map::MapData* map = Map();
  if (std::optional<int> id = SelectedNumber(dp_audio.get(), index); map && id) map->audio = *id;
  LogManager::Log("Audio >>>" + std::to_string(index));
}

void InitMapPanel::Callbck_OnClickOk() {
  Game::Map::MapData* map = Map();
  auto inRange = [](int v) { return v >= kMinSize && v <= kMaxSize; };
  bool filled = Filled(input_id) && Filled(input_version) && Filled(input_width) && Filled(input_height);
  // The null test must stand before the size tests, which read through the pointer. Both bounds
  // are included: 256 passes, 257 brings the message and leaves the panel open.
  if (!filled || !map || !inRange(map->width) || !inRange(map->height)) {
    MEUIController::Singleton().ShowMsgBox(MEConfig::MSG_MAP_INFO_NOT_ENOUGH);
    return;
  }
  // The map is built before the message goes out, because receivers read the manager; MidPanel
  // takes the size label from it and ignores the -1.
  MEDataMgr::Singleton().InitMap();
  AddMessage<int>(MEMsgKey::ME_INIT_MAP, -1);
  HidePanel();
}

void InitMapPanel::Callbck_OnClickImport() {
  AddMessage<float>(MEMsgKey::ME_IMPORT, 1.0f);
  // Hiding comes before the check below, since hiding afterwards would close the panel just
  // brought back. The import must have run by the time mapBuilt is read.
  HidePanel();
  // A cancelled dialog or a file that does not read leaves the editor without
  // a map: the panel comes back, so that a new map can be made or another file chosen.
  if (!MEDataMgr::Singleton().mapBuilt()) MEUIController::Singleton().ShowInitMap();
}

}  // namespace Client::MapEditor::UI
