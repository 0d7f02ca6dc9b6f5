/*
 * Carries out the picker steps that do not depend on the block's interface. A derived picker calls
 * MakeItem for a button, paints it, binds its value with OnItemClick, and calls PlaceFrame after
 * the last button, because the frame's size is counted from the objects under it. m_Childs lists
 * the copies made, and DestroyItems works from that list both before a rebuild and on hide.
 */
#include "editor/UISelectBaseWindow.h"

#include "config/CmdTypeConfig.h"
#include "core/utils/Tools.h"
#include "engine/assets/Blueprint.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "resource/RTexture.h"
#include "ui/UIButtonExtension.h"

namespace Client {

namespace {
constexpr const char* kClone = "(Clone)";
}  // namespace

engine::Color UISelectWindowCommon::ColorForCmd(CmdType type) {
  const CmdTypeData* row = CmdTypeConfig::Singleton().GetDataByType(static_cast<int>(type));
  if (!row || row->pointColor.empty()) return engine::Color::white();
  return Tools::HexToColor(row->pointColor).ToColor();
}

void UISelectWindowCommon::Init() {
  WWindow::Init();
  if (UIPopFrameControl* control = popFrameControl.get())
    control->parent = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(cachedTransform()));
  m_Childs.clear();
  engine::Transform* bg = cachedTransform()->Find("bg");
  m_Bg = engine::Ref<engine::Transform>(bg);
  if (!bg) return;
  for (int i = 0; i < bg->childCount(); ++i) {
    engine::SceneObject& child = bg->GetChild(i)->sceneObject();
    // The listener keeps a Ref and tests it, so it does not compare against a child that has since
    // been destroyed.
    engine::Ref<engine::SceneObject> childRef(&child);
    ListenerEvent(child, engine::EventTriggerType::PointerClick, [this, childRef](engine::BaseEventData& e) {
      auto* pointer = dynamic_cast<engine::PointerEventData*>(&e);
      // Closes only when the pointer entered this very child; a click that entered something
      // nested below it is ignored.
      if (pointer && m_ClickToBack && childRef && pointer->pointerEnter() == childRef.get()) ToBack();
    });
  }
}

void UISelectWindowCommon::OnPointerClick(engine::PointerEventData& eventData) {
  if (m_ClickToBack && m_Bg && eventData.pointerEnter() == &m_Bg->sceneObject()) ToBack();
}

void UISelectWindowCommon::OnHide() {
  WWindow::OnHide();
  DestroyItems();
}

void UISelectWindowCommon::DestroyItems() {
  // Removal has to be immediate: Show builds the new buttons in the same pass, and the frame
  // counts its grid's children. With a deferred removal, 6 old and 6 new buttons would be sized as
  // 12.
  for (auto& item : m_Childs)
    if (engine::SceneObject* o = item.get()) engine::DestroyImmediate(*o);
  m_Childs.clear();
}

engine::SceneObject* UISelectWindowCommon::MakeItem(const std::string& suffix) {
  engine::SceneObject* original = itemTemplate.get();
  UIPopFrameControl* control = popFrameControl.get();
  if (!original || !control) return nullptr;
  // The copy goes under the frame control's own transform, the same object whose grid
  // UpdateFrameTrans counts.
  engine::SceneObject* item = engine::Instantiate(original, control->cachedTransform());
  if (!item) return nullptr;
  std::string name = item->name();
  // "Item(Clone)" with suffix "3" becomes "Item_3"; a name without the clone mark stays as it is.
  if (const size_t at = name.find(kClone); at != std::string::npos) name.replace(at, std::string(kClone).size(), "_" + suffix);
  item->set_name(name);
  item->SetActive(true);
  // Listed before the button check, so a copy that is reported as null is still destroyed with the
  // others.
  m_Childs.emplace_back(item);
  return item->GetComponent<UIButtonExtension>() ? item : nullptr;
}

void UISelectWindowCommon::OnItemClick(engine::SceneObject& item, std::function<void()> write) {
  auto* button = item.GetComponent<UIButtonExtension>();
  if (!button) return;
  button->onClick().AddListener(
      [this, write = std::move(write)] {
        // The value is written before closing, since hiding the window destroys the buttons, this
        // one included.
        if (write) write();
        ToBack();
      },
      this);
}

void UISelectWindowCommon::PaintLabelItem(engine::SceneObject& item, const std::string& label, bool selected, CmdType type) {
  engine::Text* text = item.GetComponentInChildren<engine::Text>(true);
  if (text) text->set_text(label);
  if (auto* image = item.GetComponent<engine::Image>()) image->set_color(selected ? ColorForCmd(type) : engine::Color::white());
  if (text) text->set_color(selected ? engine::Color::white() : kUnselectedText);
}

void UISelectWindowCommon::PaintHeadItem(engine::SceneObject& item, const std::string& headImage, bool selected, CmdType type) {
  // If the picture does not load, the one from the template stays.
  if (auto* image = item.GetComponent<engine::Image>())
    if (engine::Sprite* sprite = RTexture::LoadSprite(headImage)) image->set_sprite(sprite);
  if (engine::Transform* frame = item.transform().Find("RoleFrame"))
    if (auto* image = frame->sceneObject().GetComponent<engine::Image>())
      image->set_color(selected ? ColorForCmd(type) : kUnselectedRole);
}

void UISelectWindowCommon::PlaceFrame(engine::RectTransform* target) {
  UIPopFrameControl* control = popFrameControl.get();
  if (!control) return;
  // The target may be null when the block has no button rectangle; the frame then keeps its last
  // size and place.
  control->set_targetRect(target);
  control->UpdateView();
}

}  // namespace Client
