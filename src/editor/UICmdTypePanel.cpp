/*
 * Runs the tab column of the palette and decides when the command list beside it is open. Show
 * stores the entries, turns them into tabs and closes the list; a tab's toggle then leads through
 * OnTabChanged to ShowCmd, which finds the entry and fills the list. Touches, drags, runs and the
 * list's own long press all close it through ResetSelectPanel. The chosen row and toggle are the
 * state these paths share.
 */
#include "editor/UICmdTypePanel.h"

#include <algorithm>

#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "core/utils/Tools.h"
#include "editor/EditorKeys.h"
#include "editor/UICmdSelectPanel.h"
#include "editor/UICodingWindow.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/Blueprint.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/map/TypeBaseData.h"

namespace Client {

namespace Map = Game::Map;

// ---- palette

void UICmdTypePanel::Init() {
  WPanel::Init();
  m_CreateGo.clear();
  if (engine::ScrollRect* scroll = scrollRect.get())
    m_ToggleGroup = engine::Ref<engine::ToggleGroup>(scroll->sceneObject().GetComponentInChildren<engine::ToggleGroup>(true));
  m_CodingWindow = engine::Ref<UICodingWindow>(sceneObject().GetComponentInParent<UICodingWindow>());
  m_RectTrans = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(cachedTransform()));
  // The rest position must be read before any slide, because ShowCmdZone works out both of its
  // ends from it.
  m_DragZoneX = cachedTransform()->localPosition().x;

  if (engine::Toggle* expand = expandToggle.get()) {
    expand->onValueChanged().AddListener(
        [this](bool isOn) {
          ShowCmdZone(!isOn);
          ResetSelectPanel();
        },
        this);
    expand->set_isOn(false);
  }
  if (UICmdSelectPanel* list = selectPanel.get()) {
    list->SetActiveForPosition(false);
    list->set_onLongPressed([this] { ResetSelectPanel(); });
  }
  m_CurData = nullptr;
  m_CurToggle.reset();
  if (engine::ScrollRect* scroll = scrollRect.get()) {
    auto reset = [this](engine::BaseEventData&) { ResetSelectPanel(); };
    ListenerEvent(scroll->sceneObject(), engine::EventTriggerType::BeginDrag, reset);
    ListenerEvent(scroll->sceneObject(), engine::EventTriggerType::PointerDown, reset);
  }
  Subcribe<bool>(Editor::Keys::coding_active_des_mask, MessageHandler<bool>(this, &UICmdTypePanel::OnBoolMessage));
  Subcribe<bool>(Editor::Keys::coding_can_destroy_cmd, MessageHandler<bool>(this, &UICmdTypePanel::OnBoolMessage));
  if (engine::SceneObject* zone = cmdDestroy.get()) zone->SetActive(false);
}

void UICmdTypePanel::OnDestroyed() {
  WPanel::OnDestroyed();
  Unsubscribe<bool>(Editor::Keys::coding_active_des_mask);
  Unsubscribe<bool>(Editor::Keys::coding_can_destroy_cmd);
}

void UICmdTypePanel::OnBoolMessage(const std::string& key, const bool& value) {
  if (key == Editor::Keys::coding_active_des_mask) OnActiveDestroyMask(value);
  else if (key == Editor::Keys::coding_can_destroy_cmd) OnDragedCmd(value);
}

void UICmdTypePanel::Show(Map::TypeBaseDataList& entries) {
  if (!m_bStart_) Init();
  SaveInitData(entries);
  WPanel::Show();
  ShowList();
  ResetSelectPanel();
}

void UICmdTypePanel::SaveInitData(Map::TypeBaseDataList& entries) {
  // Joins the item lists in entry order and keeps duplicates: lists {1, 2} and {2, 3} give {1, 2,
  // 2, 3}. The joined entry also goes to the front of the caller's own list, which is changed in
  // place.
  auto all = std::make_shared<Map::CmdTypeAllData>(0);
  for (const auto& entry : entries) {
    if (!entry) continue;
    if (std::shared_ptr<Map::ItemList> list = entry->GetList()) all->cmdList->insert(all->cmdList->end(), list->begin(), list->end());
  }
  entries.insert(entries.begin(), all);
  m_InitData = entries;
}

std::vector<UICmdTypeContent*> UICmdTypePanel::tabs() const {
  std::vector<UICmdTypeContent*> out;
  if (engine::SceneObject* first = cmdTypeContent.get(); first && first->activeSelf())
    if (auto* tab = first->GetComponent<UICmdTypeContent>()) out.push_back(tab);
  for (const auto& go : m_CreateGo)
    if (engine::SceneObject* o = go.get())
      if (auto* tab = o->GetComponent<UICmdTypeContent>()) out.push_back(tab);
  return out;
}

void UICmdTypePanel::ShowList() {
  for (auto& go : m_CreateGo)
    if (engine::SceneObject* o = go.get()) engine::DestroyImmediate(o);
  m_CreateGo.clear();

  m_TypeDatas.clear();
  for (const auto& entry : m_InitData) {
    if (!entry) continue;
    // An entry takes the first config row whose id or type equals its type, so it gives at most
    // one tab, and none without such a row.
    for (const CmdTypeData* row : CmdTypeConfig::Singleton().GetDatas())
      if (row && (row->id == entry->type || row->type == entry->type)) {
        m_TypeDatas.push_back(row);
        break;
      }
  }
  // The sort is stable, so rows of equal order keep the order of the entries.
  std::stable_sort(m_TypeDatas.begin(), m_TypeDatas.end(), [](const CmdTypeData* a, const CmdTypeData* b) { return a->order < b->order; });

  engine::SceneObject* first = cmdTypeContent.get();
  if (!first) return;
  first->SetActive(!m_TypeDatas.empty());
  engine::Transform* content = scrollRect ? static_cast<engine::Transform*>(scrollRect->content()) : first->transform().parent();
  for (size_t i = 0; i < m_TypeDatas.size(); ++i) {
    const CmdTypeData* row = m_TypeDatas[i];
    engine::SceneObject* object = first;
    // The first row reuses the template and later ones clone it, so three rows need two clones. A
    // clone named Tab(Clone) for row id 4 becomes Tab_4.
    if (i > 0) {
      object = engine::Instantiate(static_cast<const engine::SceneObject*>(first), content);
      if (!object) continue;
      std::string name = object->name();
      if (auto at = name.find("(Clone)"); at != std::string::npos) name.replace(at, 7, "_" + std::to_string(row->id));
      object->set_name(name);
      m_CreateGo.emplace_back(object);
    }
    auto* tab = object->GetComponent<UICmdTypeContent>();
    if (!tab) continue;
    // Setting the content clears the toggle's listeners, so it has to come before AddListener. On
    // a second Show this also drops the template's old listener, which would otherwise fire next
    // to the new one.
    tab->SetContent(row);
    if (!tab->toggleGroup()) tab->set_toggleGroup(m_ToggleGroup.get());
    engine::Ref<UICmdTypeContent> tabRef(tab);
    tab->AddListener([this, tabRef, row](bool isOn) {
      if (UICmdTypeContent* t = tabRef.get()) OnTabChanged(t, row, isOn);
    });
  }
}

void UICmdTypePanel::OnTabChanged(UICmdTypeContent* tab, const CmdTypeData* row, bool isOn) {
  engine::Toggle* own = tab->toggle.get();
  if (!isOn) {
    // This check lets a change of tab work in either order of events. If the old tab goes off
    // first, the list closes and then reopens; if the new one comes on first, the old one no
    // longer matches and the list stays open.
    if (own && own == curToggle()) ResetSelectPanel();
  } else {
    // Set before ShowCmd, which takes the type from m_CurData ahead of its argument.
    m_CurData = row;
    ShowCmd(row);
    m_CurToggle = engine::Ref<engine::Toggle>(own);
    if (UICmdTypeContent* marker = selected.get()) {
      // Setting the content puts the marker back at rest, so the move to the tab's height must
      // follow it.
      marker->SetContent(row);
      marker->FollowPosition(tab->transform());
    }
  }
  tab->OnSelectChanged(isOn);
}

void UICmdTypePanel::ResetSelectPanel() {
  if (UICmdSelectPanel* list = selectPanel.get()) list->SetActiveForPosition(false);
  // Forgotten first: turning it off calls back here.
  engine::Toggle* chosen = curToggle();
  m_CurToggle.reset();
  if (chosen) chosen->set_isOn(false);
}

void UICmdTypePanel::ShowCmd(const CmdTypeData* row) {
  UICmdSelectPanel* list = selectPanel.get();
  if (!list) return;
  list->SetActiveForPosition(true);
  std::shared_ptr<Map::TypeBaseData> entry;
  // The first entry of that type is used. When there is none, the list gets a null entry and falls
  // back to the row's type.
  const int type = m_CurData ? m_CurData->type : (row ? row->type : 0);
  for (const auto& e : m_InitData)
    if (e && e->type == type) {
      entry = e;
      break;
    }
  UICodingWindow* window = m_CodingWindow.get();
  list->Show(row, entry, window ? window->curEditFunc() : nullptr);
}

void UICmdTypePanel::OnUpdateUI(bool isExecute) {
  try {
    // Changing the toggle runs the listener from Init, which slides the palette. The reset after
    // it closes the list even when there is no toggle, and a std::exception is logged here without
    // reaching the caller.
    if (engine::Toggle* expand = expandToggle.get()) expand->set_isOn(isExecute);
    ResetSelectPanel();
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void UICmdTypePanel::ShowCmdZone(bool show) {
  engine::RectTransform* rt = m_RectTrans.get();
  if (!rt) return;
  // Both ends are measured from the rest position, not from where the palette is now, so a slide
  // cut short adds no drift. With rest x 40 and width 200 it goes out to 240 and back to 40.
  const float x = show ? m_DragZoneX : m_DragZoneX + rt->rect().width;
  engine::Tweens::LocalMoveX(*rt, x, kSlideSeconds);
}

void UICmdTypePanel::OnActiveDestroyMask(bool active) {
  if (engine::SceneObject* zone = cmdDestroy.get()) zone->SetActive(active);
}

void UICmdTypePanel::OnDragedCmd(bool canDestroy) {
  if (engine::SceneObject* open = imageDestroy_open.get()) open->SetActive(canDestroy);
  if (engine::SceneObject* closed = imageDestroy.get()) closed->SetActive(!canDestroy);
}

bool UICmdTypePanel::TouchKeepsList(engine::Vec2 screenPoint) const {
  engine::SceneObject* list = selectPanel ? &selectPanel->sceneObject() : nullptr;
  for (const auto& hit : engine::EventSystem::RaycastAt(screenPoint)) {
    engine::SceneObject* o = hit.gameObject.get();
    if (!o) continue;
    if (o == list || o->GetComponentInParent<UICmdTypeContent>()) return true;
  }
  return false;
}

void UICmdTypePanel::OnFrame() {
  WPanel::OnFrame();
  // Just the first touch counts, and only as it begins, so a finger that later slides off the list
  // does not close it here.
  if (engine::Input::touchCount() <= 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return;
  if (!TouchKeepsList(touch.position)) ResetSelectPanel();
}

// ---- one tab

void UICmdTypeContent::Init() {
  Content<const CmdTypeData*>::Init();
  if (engine::RectTransform* moving = animationGo.get()) m_InitPosition = moving->localPosition();
}

void UICmdTypeContent::OnSetContent(const CmdTypeData* const& row) {
  if (!row) return;
  if (engine::Text* label = text.get()) label->set_text(TextConfig::GetString(row->typeName));
  if (engine::Image* dot = point.get()) {
    if (row->havePoint && !row->pointColor.empty()) dot->set_color(Tools::HexToColor(row->pointColor).ToColor());
    dot->sceneObject().SetActive(row->havePoint);
  }
  if (engine::Toggle* t = toggle.get()) {
    // With the listeners gone first, turning the toggle off sends nothing back to the panel.
    t->onValueChanged().RemoveAllListeners();
    t->set_isOn(false);
  }
  OnSelectChanged(false);
}

void UICmdTypeContent::OnSelectChanged(bool isSelect) {
  engine::RectTransform* moving = animationGo.get();
  if (!moving) return;
  // Set from the rest position each time, so a repeated call does not shift twice: rest x 10 and
  // offset 15 give 25 after one call or two.
  moving->set_localPosition(isSelect ? m_InitPosition + selectOffset : m_InitPosition);
}

engine::ToggleGroup* UICmdTypeContent::toggleGroup() const {
  engine::Toggle* t = toggle.get();
  return t ? t->group() : nullptr;
}

void UICmdTypeContent::set_toggleGroup(engine::ToggleGroup* group) {
  if (engine::Toggle* t = toggle.get()) t->set_group(group);
}

void UICmdTypeContent::AddListener(std::function<void(bool)> callback) {
  if (engine::Toggle* t = toggle.get()) t->onValueChanged().AddListener(std::move(callback));
}

void UICmdTypeContent::FollowPosition(engine::Transform& target) {
  engine::RectTransform* moving = animationGo.get();
  engine::Transform* frame = cachedTransform()->parent();
  if (!moving) return;
  const engine::Vec3 world = target.position();
  // Only the height is taken over; x and z stay at rest. Without a parent, the target's world
  // height is used as it is.
  const float y = frame ? frame->InverseTransformPoint(world).y : world.y;
  moving->set_localPosition({m_InitPosition.x, y, m_InitPosition.z});
}

}  // namespace Client
