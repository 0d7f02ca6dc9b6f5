#pragma once
// The base of the parameter pickers: a small pop-up with one button per
// allowed value in a frame next to the block's button that opened it. The
// window parameter is the asking block, seen through T (the interface by which
// it exposes its parameter). Each show rebuilds the buttons from the block
// (ShowParam), places the frame and the arrow, and each hide destroys them. A
// value's click writes it into the block and closes the picker; a tap on the
// backdrop "bg" closes it without a change.

#include <any>
#include <string>
#include <vector>

#include "base/LogManager.h"
#include "editor/BlockParams.h"
#include "editor/CmdType.h"
#include "editor/UIPopFrameControl.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/TypeRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

// What every picker shares, whatever its block interface.
class UISelectWindowCommon : public WWindow {
 public:
  // The text colour of the buttons not chosen.
  static constexpr engine::Color kUnselectedText = engine::Color::FromBytes(186, 201, 232, 255);
  // The frame colour of the head pictures not chosen.
  static constexpr engine::Color kUnselectedRole = engine::Color::FromBytes(230, 230, 230, 255);

  // The point colour of the block kind's row in the command-type table; white without one.
  static engine::Color ColorForCmd(CmdType type);

  // The frame control looks at the window's rectangle; every child of "bg" closes on a tap.
  void Init() override;
  // Base handling, then the buttons are destroyed.
  void OnHide() override;
  // A tap on the backdrop itself closes the picker (when the window allows it).
  void OnPointerClick(engine::PointerEventData& eventData) override;

  const std::vector<engine::Ref<engine::SceneObject>>& childs() const { return m_Childs; }

  // Template fields.
  engine::Ref<UIPopFrameControl> popFrameControl;
  engine::Ref<engine::SceneObject> itemTemplate;

 protected:
  // A copy of the value button under the frame, named "<template>_<suffix>"
  // and listed; null without a template, and for a copy without a button
  // (which gets nothing more).
  engine::SceneObject* MakeItem(const std::string& suffix);
  // Its click writes a value and closes the picker (nothing for a copy without a button).
  void OnItemClick(engine::SceneObject& item, std::function<void()> write);
  // The first text of the button shows the label; the chosen one takes the
  // block kind's colour with white text, the others white with the pale text.
  static void PaintLabelItem(engine::SceneObject& item, const std::string& label, bool selected, CmdType type);
  // The button shows the head picture; its "RoleFrame" the block kind's colour when chosen.
  static void PaintHeadItem(engine::SceneObject& item, const std::string& headImage, bool selected, CmdType type);
  // The frame points at the button.
  void PlaceFrame(engine::RectTransform* target);
  void DestroyItems();

  std::vector<engine::Ref<engine::SceneObject>> m_Childs;
  engine::Ref<engine::Transform> m_Bg;
};

template <class T>
class UISelectBaseWindow : public UISelectWindowCommon {
 public:
  using WWindow::Show;
  // Without a parameter of type T the picker stays closed; otherwise the
  // block becomes the current one, old buttons go, ShowParam builds the new
  // ones, then the base show.
  void Show() override {
    m_CurParam = nullptr;
    m_CurParamLife = {};
    T* const* asker = std::any_cast<T*>(&m_Param_);
    if (!asker) {
      if (m_Param_.has_value()) LogManager::LogError(sceneObject().name() + ": the parameter is not the block this picker edits");
      return;
    }
    if (!*asker) return;
    m_CurParam = *asker;
    m_CurParamLife = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(m_CurParam));
    DestroyItems();
    ShowParam();
    WWindow::Show();
  }
  // Builds the value buttons and places the frame.
  virtual void ShowParam() {}

  // The asking block, null once it is gone.
  T* curParam() const { return m_CurParamLife ? m_CurParam : nullptr; }

 protected:
  // The block kind of the asking block (its command row's colour).
  CmdType AskerType() const {
    auto* select = dynamic_cast<ISelectParam*>(curParam());
    return select ? select->cmdType() : CmdType{};
  }

  T* m_CurParam = nullptr;
  engine::Ref<engine::Object> m_CurParamLife;
};

// Registers a picker class with the fields of the picker base.
template <class Picker>
void RegisterPicker(const char* typeName) {
  engine::TypeRegistry::Get()
      .Add<Picker, WWindow>(typeName)
      .Field("popFrameControl", &Picker::popFrameControl)
      .Field("itemTemplate", &Picker::itemTemplate);
}

}  // namespace Client
