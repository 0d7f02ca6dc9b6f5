#include "mapeditor/ui/BasePanel.h"

#include "engine/base/Object.h"
#include "mapeditor/ModalHelper.h"

namespace Client::MapEditor::UI {

void BasePanel::InitPanel(const std::string&) { InitPanel(); }

void BasePanel::ShowPanel(bool modal, bool isAutoClose, engine::Vec2 pos, bool usePosition) {
  // A panel shown again keeps one backdrop: the earlier one would stay open
  // with no key to close it, catching every click of the editor.
  if (ModalKey) {
    ModalHelper::Close(*ModalKey);
    ModalKey.reset();
  }
  if (modal) {
    std::function<void()> onClick;
    if (isAutoClose) {
      engine::Ref<BasePanel> self(this);
      onClick = [self] {
        if (BasePanel* panel = self.get()) panel->HidePanel();
      };
    }
    ModalKey = ModalHelper::Open(*cachedSceneObject(), nullptr, engine::Color(0, 0, 0, 0.5f), std::move(onClick));
  } else {
    ModalKey.reset();
  }
  cachedTransform()->SetAsLastSibling();
  if (usePosition) cachedTransform()->set_localPosition(engine::Vec3(pos.x, pos.y, 0));
  Show();
}

void BasePanel::HidePanel() {
  if (ModalKey) {
    ModalHelper::Close(*ModalKey);
    ModalKey.reset();
  }
  Hide();
}

}  // namespace Client::MapEditor::UI
