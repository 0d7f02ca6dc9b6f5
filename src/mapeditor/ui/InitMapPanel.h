#pragma once
// The new-map panel, open when the editor starts: the map's id, version,
// width and height, its background and its track. Each field writes the map as
// its edit ends; OK builds the map in the scene, import opens the desktop open
// dialog instead (the panel comes back when that builds no map).

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "mapeditor/ui/BasePanel.h"

namespace Client::MapEditor::UI {

class InitMapPanel : public BasePanel {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.UI.InitMapPanel";
  // The sizes the game's map reader takes.
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 256;

  void OnStart() override;
  using BasePanel::InitPanel;
  void InitPanel() override;
  void InitBG();
  void InitAudio();

  void Callback_OnIdEndEdit(const std::string& text);
  void Callback_OnVersionsEndEdit(const std::string& text);
  void Callback_OnWidthEndEdit(const std::string& text);
  void Callback_OnHeightEndEdit(const std::string& text);
  void Callbck_OnBgValueChanged(int index);
  void Callbck_OnAudioValueChanged(int index);
  // Builds the map when every field holds a text and the size is one the game reads.
  void Callbck_OnClickOk();
  void Callbck_OnClickImport();

  engine::Ref<engine::InputField> input_id;
  engine::Ref<engine::InputField> input_version;
  engine::Ref<engine::InputField> input_width;
  engine::Ref<engine::InputField> input_height;
  engine::Ref<engine::Dropdown> dp_bg;
  engine::Ref<engine::Dropdown> dp_audio;
  bool isInitAudio = false;
};

}  // namespace Client::MapEditor::UI
