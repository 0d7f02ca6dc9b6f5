/*
 * Fills the engine's type registry with the editor's panels, list cells and data sources.
 * RegisterTypes fetches the one shared registry, adds BasePanel before the panels that name it as
 * their base, and hands the same registry to RegisterPickers for the rest. Each Add takes the
 * class and its base as template arguments and the class's kTypeName as the name; the calls
 * chained to it pair a string with a member pointer. The compiler checks the pointer but not the
 * string, so renaming a member leaves its registered name as it was until the string is changed
 * too.
 */
#include "mapeditor/ui/RegisterPanelTypes.h"

#include "engine/base/TypeRegistry.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/ui/ActorPickers.h"
#include "mapeditor/ui/AddVarPanel.h"
#include "mapeditor/ui/BasePanel.h"
#include "mapeditor/ui/CmdPicker.h"
#include "mapeditor/ui/DataSources.h"
#include "mapeditor/ui/FilePicker.h"
#include "mapeditor/ui/InitMapPanel.h"
#include "mapeditor/ui/MECodeMask.h"
#include "mapeditor/ui/MidPanel.h"
#include "mapeditor/ui/MsgBox.h"
#include "mapeditor/ui/ResPicker.h"
#include "mapeditor/ui/SaveFilePanel.h"
#include "mapeditor/ui/ShortCutPanel.h"
#include "mapeditor/ui/VarPicker.h"

namespace Client::MapEditor::UI {

namespace {

// Registers an actor sub-cell. It compiles only for a class that has all five fields and the
// toggle handler under these names, so a member that just one of the two actor cells has cannot be
// added here.
template <class Sub>
void AddKindSubItem(engine::TypeRegistry& r) {
  r.Add<Sub, engine::SceneBehaviour>(Sub::kTypeName)
      .Field("icon", &Sub::icon)
      .Field("idText", &Sub::idText)
      .Field("nameText", &Sub::nameText)
      .Field("toggle", &Sub::toggle)
      .Field("colors", &Sub::colors)
      .Method("Callback_OnToggleValueChanged", &Sub::Callback_OnToggleValueChanged);
}

// Expects BasePanel to be in the registry already, since the pickers and two of the cells name it
// as their base; RegisterTypes therefore calls this last.
void RegisterPickers(engine::TypeRegistry& r) {
  // The data sources are registered by name and base alone: no field or handler of theirs can be
  // found through the registry.
  r.Add<CmdDataSourceMgr, engine::SceneBehaviour>(CmdDataSourceMgr::kTypeName);
  r.Add<VarDataSourceMgr, engine::SceneBehaviour>(VarDataSourceMgr::kTypeName);
  r.Add<NpcDataSourceMgr, engine::SceneBehaviour>(NpcDataSourceMgr::kTypeName);
  r.Add<PlayerDataSourceMgr, engine::SceneBehaviour>(PlayerDataSourceMgr::kTypeName);
  r.Add<RPDataSourceMgr, engine::SceneBehaviour>(RPDataSourceMgr::kTypeName);
  r.Add<FileDataSourceMgr, engine::SceneBehaviour>(FileDataSourceMgr::kTypeName);

  // This sub-cell registers a toggle and colors but no icon or texts, so it cannot go through
  // AddKindSubItem.
  r.Add<CmdSubItem, engine::SceneBehaviour>(CmdSubItem::kTypeName)
      .Field("toggle", &CmdSubItem::toggle)
      .Field("colors", &CmdSubItem::colors)
      .Method("Callback_OnToggleValueChanged", &CmdSubItem::Callback_OnToggleValueChanged);
  // mItemList is the member that MultiColumnRow reads from a row cell. A column beyond its size is
  // skipped, so the list needs an entry for each column that is to show.
  r.Add<CmdListItem, engine::SceneBehaviour>(CmdListItem::kTypeName).Field("mItemList", &CmdListItem::mItemList);
  r.Add<CmdPicker, BasePanel>(CmdPicker::kTypeName)
      .Field("mLoopListView", &CmdPicker::mLoopListView)
      .Field("m_VarPicker", &CmdPicker::m_VarPicker)
      .Field("btnBlueprint", &CmdPicker::btnBlueprint)
      .Method("ChangeCmdType", &CmdPicker::ChangeCmdType)
      .Method("Callback_OnClickOK", &CmdPicker::Callback_OnClickOK);
  // The base is BasePanel here and for FileListItem, while the other cells below and above name
  // SceneBehaviour.
  r.Add<VarListItem, BasePanel>(VarListItem::kTypeName)
      .Field("var_name", &VarListItem::var_name)
      .Method("Callback_OnBtnDelClicked", &VarListItem::Callback_OnBtnDelClicked);
  r.Add<VarPicker, BasePanel>(VarPicker::kTypeName)
      .Field("mLoopListView", &VarPicker::mLoopListView)
      .Method("Callback_OnClickAddVar", &VarPicker::Callback_OnClickAddVar);

  // The three references are the parts that SetItemData fills, and it tests each one, so an unset
  // reference leaves just that part unfilled. m_ItemData is not registered, because SetItemData
  // stores it at run time.
  r.Add<RPListItem, engine::SceneBehaviour>(RPListItem::kTypeName)
      .Field("icon", &RPListItem::icon)
      .Field("idText", &RPListItem::idText)
      .Field("nameText", &RPListItem::nameText)
      .Method("Callback_OnBtnClicked", &RPListItem::Callback_OnBtnClicked);
  // ResPicker also derives from IPalettePanel, but BasePanel is the only base named to the
  // registry. ChangeResType is registered with its int argument and ignores a category outside 1
  // to 10.
  r.Add<ResPicker, BasePanel>(ResPicker::kTypeName)
      .Field("mLoopListView", &ResPicker::mLoopListView)
      .Method("ChangeResType", &ResPicker::ChangeResType);

  // Both actor sub-cells get the same set of names, so a change in the template reaches the two
  // together.
  AddKindSubItem<NpcSubItem>(r);
  AddKindSubItem<PlayerSubItem>(r);
  r.Add<NpcListItem, engine::SceneBehaviour>(NpcListItem::kTypeName).Field("mItemList", &NpcListItem::mItemList);
  r.Add<PlayerListItem, engine::SceneBehaviour>(PlayerListItem::kTypeName)
      .Field("mItemList", &PlayerListItem::mItemList);
  // The toggle handler is registered for this picker only; the player picker below has just its
  // list.
  r.Add<NpcPicker, BasePanel>(NpcPicker::kTypeName)
      .Field("mLoopListView", &NpcPicker::mLoopListView)
      .Method("Callback_OnToggleValueChanged", &NpcPicker::Callback_OnToggleValueChanged);
  r.Add<PlayerPicker, BasePanel>(PlayerPicker::kTypeName).Field("mLoopListView", &PlayerPicker::mLoopListView);

  r.Add<FileListItem, BasePanel>(FileListItem::kTypeName)
      .Field("colors", &FileListItem::colors)
      .Field("fileName", &FileListItem::fileName);
  r.Add<FilePicker, BasePanel>(FilePicker::kTypeName)
      .Field("mLoopListView", &FilePicker::mLoopListView)
      .Field("fileName", &FilePicker::fileName)
      .Method("Callback_OnClickOK", &FilePicker::Callback_OnClickOK);
}

}  // namespace

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  // HidePanel is registered once, on the base, and is the same method that the save panel and the
  // pop-up call from their own handlers.
  r.Add<BasePanel, WObject>(BasePanel::kTypeName)
      .Method("HidePanel", &BasePanel::HidePanel);
  r.Add<MsgBox, BasePanel>(MsgBox::kTypeName).Field("label", &MsgBox::label);
  // Registered by name and base only, without fields or handlers.
  r.Add<MECodeMask, BasePanel>(MECodeMask::kTypeName);
  // The m_ fields refer to other panels, several of which are added further down. That order works
  // for the compiler because only member pointers are needed here, with the classes known from the
  // headers.
  r.Add<MidPanel, BasePanel>(MidPanel::kTypeName)
      .Field("m_SavePanel", &MidPanel::m_SavePanel)
      .Field("m_ShortCutPanel", &MidPanel::m_ShortCutPanel)
      .Field("m_InitMapPanel", &MidPanel::m_InitMapPanel)
      .Field("m_NpcPicker", &MidPanel::m_NpcPicker)
      .Field("m_PlayerPicker", &MidPanel::m_PlayerPicker)
      .Field("m_CmdPicker", &MidPanel::m_CmdPicker)
      .Field("m_MsgBox", &MidPanel::m_MsgBox)
      .Field("m_FilePicker", &MidPanel::m_FilePicker)
      .Field("m_CodeMask", &MidPanel::m_CodeMask)
      .Field("m_AddVarPanel", &MidPanel::m_AddVarPanel)
      .Field("m_FileLabel", &MidPanel::m_FileLabel)
      .Field("m_MapLabel", &MidPanel::m_MapLabel)
      .Method("FileSave", &MidPanel::FileSave)
      .Method("FileSaveAs", &MidPanel::FileSaveAs)
      .Method("FileImport", &MidPanel::FileImport)
      .Method("ShowNpcPicker", &MidPanel::ShowNpcPicker)
      .Method("ShowPlayerPicker", &MidPanel::ShowPlayerPicker)
      .Method("ShowCmdPicker", &MidPanel::ShowCmdPicker)
      .Method("ShowFilePicker", &MidPanel::ShowFilePicker);
  // Two spellings occur side by side: "Callback_" for the end-of-edit handlers and "Callbck_" for
  // the drop-downs and buttons. The strings repeat the members' spelling exactly, so correcting
  // one of them changes the name under which that handler is registered.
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
  // Two public members are left out because the code sets them itself: m_MapElement comes from
  // ShowPanel, and isInitFriend turns true on the first InitFriend. OffsetEndEdit is private and
  // needs a setter, a field and a log label besides the text, so its four one-argument wrappers
  // are registered instead.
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
  RegisterPickers(r);
}

}  // namespace Client::MapEditor::UI
