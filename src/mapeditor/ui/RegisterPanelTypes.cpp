#include "mapeditor/ui/RegisterPanelTypes.h"

#include "engine/base/TypeRegistry.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/ui/AddVarPanel.h"
#include "mapeditor/ui/BasePanel.h"
#include "mapeditor/ui/InitMapPanel.h"
#include "mapeditor/ui/MECodeMask.h"
#include "mapeditor/ui/MidPanel.h"
#include "mapeditor/ui/MsgBox.h"
#include "mapeditor/ui/SaveFilePanel.h"
#include "mapeditor/ui/ShortCutPanel.h"

namespace Client::MapEditor::UI {

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<BasePanel, WObject>(BasePanel::kTypeName)
      .Method("HidePanel", &BasePanel::HidePanel);
  r.Add<MsgBox, BasePanel>(MsgBox::kTypeName).Field("label", &MsgBox::label);
  r.Add<MECodeMask, BasePanel>(MECodeMask::kTypeName);
  r.Add<MidPanel, BasePanel>(MidPanel::kTypeName)
      .Field("m_SavePanel", &MidPanel::m_SavePanel)
      .Field("m_ShortCutPanel", &MidPanel::m_ShortCutPanel)
      .Field("m_InitMapPanel", &MidPanel::m_InitMapPanel)
      .Field("m_MsgBox", &MidPanel::m_MsgBox)
      .Field("m_CodeMask", &MidPanel::m_CodeMask)
      .Field("m_AddVarPanel", &MidPanel::m_AddVarPanel)
      .Field("m_FileLabel", &MidPanel::m_FileLabel)
      .Field("m_MapLabel", &MidPanel::m_MapLabel)
      .Method("FileSave", &MidPanel::FileSave)
      .Method("FileSaveAs", &MidPanel::FileSaveAs)
      .Method("FileImport", &MidPanel::FileImport);
  r.Add<InitMapPanel, BasePanel>(InitMapPanel::kTypeName)
      .Field("input_id", &InitMapPanel::input_id)
      .Field("input_version", &InitMapPanel::input_version)
      .Field("input_width", &InitMapPanel::input_width)
      .Field("input_height", &InitMapPanel::input_height)
      .Field("dp_bg", &InitMapPanel::dp_bg)
      .Field("dp_audio", &InitMapPanel::dp_audio)
      .Method("Callback_OnIdEndEdit", &InitMapPanel::Callback_OnIdEndEdit)
      .Method("Callback_OnVersionsEndEdit", &InitMapPanel::Callback_OnVersionsEndEdit)
      .Method("Callback_OnWidthEndEdit", &InitMapPanel::Callback_OnWidthEndEdit)
      .Method("Callback_OnHeightEndEdit", &InitMapPanel::Callback_OnHeightEndEdit)
      .Method("Callbck_OnBgValueChanged", &InitMapPanel::Callbck_OnBgValueChanged)
      .Method("Callbck_OnAudioValueChanged", &InitMapPanel::Callbck_OnAudioValueChanged)
      .Method("Callbck_OnClickOk", &InitMapPanel::Callbck_OnClickOk)
      .Method("Callbck_OnClickImport", &InitMapPanel::Callbck_OnClickImport);
  r.Add<SaveFilePanel, BasePanel>(SaveFilePanel::kTypeName)
      .Field("inputFile", &SaveFilePanel::inputFile)
      .Method("OnClick_Save", &SaveFilePanel::OnClick_Save);
  r.Add<AddVarPanel, BasePanel>(AddVarPanel::kTypeName)
      .Field("input", &AddVarPanel::input)
      .Method("Callback_OnClickOK", &AddVarPanel::Callback_OnClickOK);
  r.Add<ShortCutPanel, BasePanel>(ShortCutPanel::kTypeName)
      .Field("input_width", &ShortCutPanel::input_width)
      .Field("input_height", &ShortCutPanel::input_height)
      .Field("input_z", &ShortCutPanel::input_z)
      .Field("input_layer", &ShortCutPanel::input_layer)
      .Field("input_status", &ShortCutPanel::input_status)
      .Field("dp_direction", &ShortCutPanel::dp_direction)
      .Field("dp_friend", &ShortCutPanel::dp_friend)
      .Field("dp_target", &ShortCutPanel::dp_target)
      .Field("toggle_ex", &ShortCutPanel::toggle_ex)
      .Field("group_ex", &ShortCutPanel::group_ex)
      .Field("input_offsetx", &ShortCutPanel::input_offsetx)
      .Field("input_offsety", &ShortCutPanel::input_offsety)
      .Field("input_offsetw", &ShortCutPanel::input_offsetw)
      .Field("input_offseth", &ShortCutPanel::input_offseth)
      .Method("Callback_OnWidthEndEdit", &ShortCutPanel::Callback_OnWidthEndEdit)
      .Method("Callback_OnHeightEndEdit", &ShortCutPanel::Callback_OnHeightEndEdit)
      .Method("Callback_OnLayerEndEdit", &ShortCutPanel::Callback_OnLayerEndEdit)
      .Method("Callback_OnZEndEdit", &ShortCutPanel::Callback_OnZEndEdit)
      .Method("Callback_OnStatusEndEdit", &ShortCutPanel::Callback_OnStatusEndEdit)
      .Method("Callbck_OnDirectionValueChanged", &ShortCutPanel::Callbck_OnDirectionValueChanged)
      .Method("Callbck_OnFriendValueChanged", &ShortCutPanel::Callbck_OnFriendValueChanged)
      .Method("Callbck_OnTargetValueChanged", &ShortCutPanel::Callbck_OnTargetValueChanged)
      .Method("Callback_OnExValueChanged", &ShortCutPanel::Callback_OnExValueChanged)
      .Method("Callback_OnOffsetXEndEdit", &ShortCutPanel::Callback_OnOffsetXEndEdit)
      .Method("Callback_OnOffsetYEndEdit", &ShortCutPanel::Callback_OnOffsetYEndEdit)
      .Method("Callback_OnOffsetWEndEdit", &ShortCutPanel::Callback_OnOffsetWEndEdit)
      .Method("Callback_OnOffsetHEndEdit", &ShortCutPanel::Callback_OnOffsetHEndEdit)
      .Method("Callback_OnDelete", &ShortCutPanel::Callback_OnDelete)
      .Method("Callback_OnClose", &ShortCutPanel::Callback_OnClose);
}

}  // namespace Client::MapEditor::UI
