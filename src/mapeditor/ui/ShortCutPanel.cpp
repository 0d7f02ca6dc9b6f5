/*
 * Fills the pop-up from one placed element's record and writes the designer's edits back to that
 * element. ShowPanel stores the element and runs InitPanel, which copies the record into the input
 * fields, drop-downs and offset group. From then on the handlers take over: a text or option index
 * is turned into a value and applied to the element in m_MapElement, and for sizes, status and
 * offsets the value that results is shown again. The element and widget references may be empty,
 * so they are tested before use. Text that does not read as a number changes nothing in the
 * element.
 */
#include "mapeditor/ui/ShortCutPanel.h"

#include <algorithm>

#include "base/LogManager.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MapElement.h"
#include "mapeditor/ui/KindPicture.h"
#include "mapeditor/ui/PanelText.h"

namespace Client::MapEditor::UI {

namespace {
void ShowText(const engine::Ref<engine::InputField>& field, const std::string& text) {
  if (engine::InputField* f = field.get()) f->set_text(text);
}

void CloseList(const engine::Ref<engine::Dropdown>& dropdown) {
  if (engine::Dropdown* d = dropdown.get(); d && d->IsExpanded()) d->Hide();
}

// Without a loaded map the extent counts as 1, so FitSize then turns any typed size into 1. With a
// map 20 wide, 0 becomes 1, 7 stays 7 and 25 becomes 20.
int MapWidth() {
  const auto& map = MEDataMgr::Singleton().mapData();
  return map ? map->width : 1;
}
int MapHeight() {
  const auto& map = MEDataMgr::Singleton().mapData();
  return map ? map->height : 1;
}
// 1 for a size of 0 or less, else at most the map's extent.
int FitSize(int v, int mapExtent) { return v <= 0 ? 1 : std::min(v, mapExtent); }

// An index outside the options gives an empty text, which the callers' ReadInt turns into "no
// value", so nothing is written.
std::string OptionText(const engine::Dropdown& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.options().size())) return {};
  return d.options()[static_cast<size_t>(index)].text;
}
}  // namespace

// The pivot is the corner of the panel that lands on pos, chosen per axis by sign. At (300, -200)
// it is (1, 0), the bottom right corner, so the panel extends left and up, towards the centre. A
// coordinate of 0 counts as positive.
void ShortCutPanel::ShowPanel(engine::Vec2 pos, MapElement* element) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(cachedTransform()))
    rect->set_pivot(engine::Vec2(pos.x >= 0 ? 1.0f : 0.0f, pos.y >= 0 ? 1.0f : 0.0f));
  BasePanel::ShowPanel(true, true, pos, true);
  // Stored before InitPanel, which takes its element from this field and not from a parameter.
  m_MapElement = engine::Ref<MapElement>(element);
  InitPanel();
}

// Without an element or a grid record it returns at once, and the widgets keep what they showed
// before.
void ShortCutPanel::InitPanel() {
  MapElement* element = m_MapElement.get();
  if (!element || !element->mapGridData()) return;
  const MapGridData& record = *element->mapGridData();
  ShowText(input_width, std::to_string(record.width));
  ShowText(input_height, std::to_string(record.height));
  ShowText(input_z, std::to_string(record.z));
  ShowText(input_layer, std::to_string(record.orderLayer));
  ShowText(input_status, std::to_string(record.status));
  InitEx();
  InitTargets();
  // Has to come before the friend value is set below: the choice is an index into the options this
  // call builds.
  InitFriend();
  InitZ();
  // A list left open from the previous element is folded up before new choices are set.
  CloseList(dp_direction);
  CloseList(dp_target);
  CloseList(dp_friend);
  if (engine::Dropdown* friends = dp_friend.get()) {
    // For an element of actor type 1 the friend group does not apply: the drop-down's parent, the
    // entire row, is hidden and its value left alone. An element without actor info counts as not
    // being one, so its row is shown.
    bool player = element->actorInfo() && element->actorInfo()->type == 1;
    engine::Transform* row = friends->sceneObject().transform().parent();
    if (row) row->sceneObject().SetActive(!player);
    // InitFriend puts group n at index n, so the stored number serves as the index; -1, no group,
    // maps to index 0.
    if (!player) friends->set_value(record.friend_ == DEFAULT_FRIEND_VALUE ? DEFAULT_FRIEND_INDEX : record.friend_);
  }
  // Directions are stored from 1 and listed from 0: a stored 3 selects index 2, and the change
  // handler adds the 1 back.
  if (engine::Dropdown* direction = dp_direction.get()) direction->set_value(record.direct - 1);
}

void ShortCutPanel::InitEx() {
  MapElement* element = m_MapElement.get();
  bool on = element && element->IsEx();
  if (engine::Toggle* toggle = toggle_ex.get()) toggle->set_isOn(on);
  // Called directly as well, because the toggle raises its handler just when its state changes; an
  // element with the same state as the last one would otherwise keep the old offsets on screen.
  RefreshExGroup(on);
}

void ShortCutPanel::RefreshExGroup(bool value) {
  if (engine::SceneObject* group = group_ex.get()) group->SetActive(value);
  MapElement* element = m_MapElement.get();
  // A hidden group is not filled; its fields are read afresh from the element when it is next
  // switched on.
  if (!value || !element) return;
  ShowText(input_offsetx, FloatText(static_cast<float>(element->GetOffsetX())));
  ShowText(input_offsety, FloatText(static_cast<float>(element->GetOffsetY())));
  ShowText(input_offsetw, FloatText(static_cast<float>(element->GetOffsetW())));
  ShowText(input_offseth, FloatText(static_cast<float>(element->GetOffsetH())));
}

// Rebuilds the list for the current element, since the candidates depend on its kind. Relies on
// InitPanel having checked that the element has a grid record.
void ShortCutPanel::InitTargets() {
  engine::Dropdown* dropdown = dp_target.get();
  MapElement* element = m_MapElement.get();
  if (!dropdown || !element || !element->actorInfo()) return;
  std::vector<engine::Dropdown::OptionData> options;
  // The first option is carried over from the old list, so it survives each rebuild; the rest are
  // replaced.
  if (!dropdown->options().empty()) options.push_back(dropdown->options().front());
  MEDataMgr& mgr = MEDataMgr::Singleton();
  int kindId = element->actorInfo()->id;
  std::vector<const ActorInfo*> candidates =
      MEDataMgr::IsDeckBuilder(kindId) ? mgr.GetDeckInfoList() : mgr.CurTargets(kindId);
  for (const ActorInfo* kind : candidates) {
    if (!kind) continue;
    engine::Dropdown::OptionData o;
    // The kind's id is the option text, and Callbck_OnTargetValueChanged reads it back from there,
    // so the text must stay a plain number.
    o.text = std::to_string(kind->id);
    o.image = engine::Ref<engine::Object>(const_cast<engine::Sprite*>(KindPicture(*kind)));
    options.push_back(std::move(o));
  }
  // Index 0, the carried-over option, stays selected when no text equals the stored target. An
  // option whose text is no number never matches.
  int selected = 0;
  for (size_t i = 0; i < options.size(); ++i)
    if (ReadInt(options[i].text) == element->mapGridData()->target) selected = static_cast<int>(i);
  dropdown->set_options(std::move(options));
  dropdown->set_value(selected);
  // The options may have changed while the selected index stayed the same, so the caption is
  // redrawn explicitly.
  dropdown->RefreshShownValue();
}

void ShortCutPanel::InitFriend() {
  // Runs once per panel. The flag is set before the checks, so a missing drop-down is not tried
  // again later.
  if (isInitFriend) return;
  isInitFriend = true;
  engine::Dropdown* dropdown = dp_friend.get();
  if (!dropdown || static_cast<int>(dropdown->options().size()) == DEFAULT_FRIEND_COUNT) return;
  std::vector<engine::Dropdown::OptionData> options;
  options.push_back(dropdown->options().empty() ? engine::Dropdown::OptionData{std::to_string(DEFAULT_FRIEND_VALUE), {}}
                                                : dropdown->options().front());
  // Gives 21 options in all: the first one at index 0, plain "1" to "19", then "20(GR)". Index and
  // group number must stay equal from 1 on, as InitPanel relies on it.
  for (int group = 1; group < DEFAULT_FRIEND_COUNT - 1; ++group) options.push_back({std::to_string(group), {}});
  options.push_back({std::to_string(DEFAULT_FRIEND_COUNT - 1) + GUIDE_ROUTE_FRIEND_SUFFIX, {}});
  int value = dropdown->value();
  dropdown->set_options(std::move(options));
  // Restores the choice silently; a notification here would write the drop-down's old choice to
  // the element now being opened.
  dropdown->SetValueWithoutNotify(value);
}

void ShortCutPanel::InitZ() {
  if (MapElement* element = m_MapElement.get(); element && element->mapGridData())
    ShowText(input_z, std::to_string(element->mapGridData()->z));
}

void ShortCutPanel::Callback_OnWidthEndEdit(const std::string& text) {
  MapElement* element = m_MapElement.get();
  std::optional<int> v = ReadInt(text);
  if (!element || !v) return;
  // The setter returns the width it applied, which may differ from the request, and the field
  // shows that one.
  int applied = element->SetWidth(FitSize(*v, MapWidth()));
  ShowText(input_width, std::to_string(applied));
  LogManager::Log("宽度>>>" + std::to_string(applied));
}

void ShortCutPanel::Callback_OnHeightEndEdit(const std::string& text) {
  MapElement* element = m_MapElement.get();
  std::optional<int> v = ReadInt(text);
  if (!element || !v) return;
  int applied = element->SetHeight(FitSize(*v, MapHeight()));
  ShowText(input_height, std::to_string(applied));
  LogManager::Log("高度>>>" + std::to_string(applied));
}

// The number is passed on without limits and the field is not rewritten; the typed text is logged
// even when it is no number.
void ShortCutPanel::Callback_OnLayerEndEdit(const std::string& text) {
  MapElement* element = m_MapElement.get();
  if (std::optional<int> v = ReadInt(text); element && v) element->SetOrderLayer(*v);
  LogManager::Log("层级 >>>" + text);
}

void ShortCutPanel::Callback_OnZEndEdit(const std::string& text) {
  MapElement* element = m_MapElement.get();
  if (std::optional<int> v = ReadInt(text); element && v) element->SetZ(*v);
  LogManager::Log("Z>>>" + text);
}

void ShortCutPanel::Callback_OnStatusEndEdit(const std::string& text) {
  MapElement* element = m_MapElement.get();
  std::optional<int> read = ReadInt(text);
  if (!element || !read) return;
  // Statuses run from -1 to 13; any other number becomes -1, so 14 is shown and stored as -1.
  int v = (*read >= -1 && *read <= 13) ? *read : -1;
  ShowText(input_status, std::to_string(v));
  element->SetStatus(v);
  LogManager::Log("状态>>>" + text);
}

void ShortCutPanel::Callbck_OnDirectionValueChanged(int index) {
  if (MapElement* element = m_MapElement.get()) element->SetDirect(index + 1);
  LogManager::Log("方向 >>>" + std::to_string(index));
}

void ShortCutPanel::Callbck_OnFriendValueChanged(int index) {
  MapElement* element = m_MapElement.get();
  engine::Dropdown* dropdown = dp_friend.get();
  if (!element || !dropdown) return;
  std::string text = OptionText(*dropdown, index);
  // The number is taken from the option's text, not its index: "20(GR)" loses its suffix and gives
  // 20. A first option reading "-1" gives -1 although its index is 0.
  if (size_t at = text.find(GUIDE_ROUTE_FRIEND_SUFFIX); at != std::string::npos)
    text.erase(at, std::char_traits<char>::length(GUIDE_ROUTE_FRIEND_SUFFIX));
  std::optional<int> v = ReadInt(text);
  if (v) element->SetFriend(*v);
  LogManager::Log("好友 >>>" + std::to_string(index) + "/" + (v ? std::to_string(*v) : text));
}

void ShortCutPanel::Callbck_OnTargetValueChanged(int index) {
  MapElement* element = m_MapElement.get();
  engine::Dropdown* dropdown = dp_target.get();
  if (element && dropdown && element->mapGridData())
    if (std::optional<int> v = ReadInt(OptionText(*dropdown, index))) element->mapGridData()->target = *v;
  LogManager::Log("Target >>>" + std::to_string(index));
}

void ShortCutPanel::Callback_OnExValueChanged(bool on) {
  // The element is switched first, because RefreshExGroup then reads its offsets for display.
  if (MapElement* element = m_MapElement.get()) element->SetEx(on);
  RefreshExGroup(on);
}

// Shared by the four offset handlers, which differ in the setter, the field and the log label. The
// setter returns the value the element now holds, and the field is rewritten with it.
void ShortCutPanel::OffsetEndEdit(const std::string& text, double (MapElement::*set)(double),
                                  engine::InputField* field, const char* log) {
  MapElement* element = m_MapElement.get();
  std::optional<float> v = ReadFloat(text);
  if (!element || !v) return;
  double held = (element->*set)(*v);
  if (field) field->set_text(FloatText(static_cast<float>(held)));
  LogManager::Log(std::string(log) + text);
}

void ShortCutPanel::Callback_OnOffsetXEndEdit(const std::string& text) {
  OffsetEndEdit(text, &MapElement::SetOffsetX, input_offsetx.get(), "OffsetX>>>");
}
void ShortCutPanel::Callback_OnOffsetYEndEdit(const std::string& text) {
  OffsetEndEdit(text, &MapElement::SetOffsetY, input_offsety.get(), "OffsetY>>>");
}
void ShortCutPanel::Callback_OnOffsetWEndEdit(const std::string& text) {
  OffsetEndEdit(text, &MapElement::SetOffsetW, input_offsetw.get(), "OffsetW>>>");
}
void ShortCutPanel::Callback_OnOffsetHEndEdit(const std::string& text) {
  OffsetEndEdit(text, &MapElement::SetOffsetH, input_offseth.get(), "OffsetH>>>");
}

void ShortCutPanel::Callback_OnDelete() {
  if (MapElement* element = m_MapElement.get()) MEDataMgr::Singleton().DeleteMapElement(element);
  // The panel closes even when there was no element to delete.
  HidePanel();
}

void ShortCutPanel::Callback_OnClose() { HidePanel(); }

}  // namespace Client::MapEditor::UI
