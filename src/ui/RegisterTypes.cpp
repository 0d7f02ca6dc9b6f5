/*
 * Fills the engine's type registry with the window framework's components, so that templates can
 * name them and set their fields by string. RegisterTypes installs the request feedback and then
 * calls RegisterTypesOnly, which passes a once-only guard and adds enumerations, base types,
 * windows and widgets to one registry. Framework bases go in before the types that name them as
 * their base: WObject, then WPanel, then WWindow, then DialogBox. The strings are the contract
 * with the templates: a C++ member can be renamed on its own, its string only together with the
 * template data.
 */
#include "ui/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "ui/ButtonTransitionGraphic.h"
#include "ui/DeviceKeyboardAdapt.h"
#include "ui/ReferenceBlueprint.h"
#include "ui/DialogBox.h"
#include "ui/DragUI.h"
#include "ui/InputControl.h"
#include "ui/LoadingWindows.h"
#include "ui/PlainButtonExtension.h"
#include "ui/RegisterHelperTypes.h"
#include "ui/RequestFeedbackWindows.h"
#include "ui/SliderButton.h"
#include "ui/TextToTexture.h"
#include "ui/Toast.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIEventTrigger.h"
#include "ui/UIIDELoading.h"
#include "ui/WindowRoot.h"

namespace Client::ui {

namespace {

// The buttons other than UIButtonExtension, the button recolouring and the pointer widgets.
void RegisterWidgets(engine::TypeRegistry& r) {
  // The registered base is engine::Selectable, not the C++ base ButtonExtensionBase. The inherited
  // long-press fields and the click and long-click events are therefore listed here, next to the
  // four events the button declares itself.
  r.Add<PlainButtonExtension, engine::Selectable>("Client.PlainButtonExtension")
      .Field("onLongWaitTime", &PlainButtonExtension::onLongWaitTime)
      .Field("onLongContinue", &PlainButtonExtension::onLongContinue)
      .Field("clickAuidoName", &PlainButtonExtension::clickAuidoName)
      .Event("onClick", &PlainButtonExtension::m_OnClick)
      .Event("onLongClick", &PlainButtonExtension::m_OnLongClick)
      .Event("onDown", &PlainButtonExtension::m_OnDown)
      .Event("onUp", &PlainButtonExtension::m_OnUp)
      .Event("onEnter", &PlainButtonExtension::m_OnEnter)
      .Event("onExit", &PlainButtonExtension::m_OnExit);

  // A plain value record, not a component. It goes in ahead of ButtonTransitionGraphic, the
  // component it is nested in.
  r.Record<ButtonTransitionGraphic::TransGraphic>("Client.ButtonTransitionGraphic.TransGraphic")
      .Field("targetGraphics", &ButtonTransitionGraphic::TransGraphic::targetGraphics)
      .Field("pressColor", &ButtonTransitionGraphic::TransGraphic::pressColor)
      .Field("defaultColor", &ButtonTransitionGraphic::TransGraphic::defaultColor)
      .Field("disableColor", &ButtonTransitionGraphic::TransGraphic::disableColor);
  // interactable is a property: setting it by name runs set_interactable, while a field has no
  // setter and is reached through its member pointer.
  r.Add<ButtonTransitionGraphic, engine::SceneBehaviour>("Client.ButtonTransitionGraphic")
      .Field("button", &ButtonTransitionGraphic::button)
      .Field("targetGraphics", &ButtonTransitionGraphic::targetGraphics)
      .Property("interactable", &ButtonTransitionGraphic::interactable, &ButtonTransitionGraphic::set_interactable);

  // Names the two ends of the switch before SliderButton is added, whose nowState field has this
  // type.
  r.Enum<SliderButton::handlerState>("Client.SliderButton.handlerState",
                                     {{"left", SliderButton::handlerState::left},
                                      {"right", SliderButton::handlerState::right}});
  // The travel's working values (isMove, handleParentWidth, handlePosX, handlePosY) have no entry,
  // so they stay out of the templates' reach. Of the two methods, OnClick starts the whole travel
  // by setting isMove, while StartMove makes a single step; a binding meant to flip the switch has
  // to name OnClick.
  r.Add<SliderButton, engine::SceneBehaviour>("Client.SliderButton")
      .Field("BgImg", &SliderButton::BgImg)
      .Field("handleImg", &SliderButton::handleImg)
      .Field("BgHighlightedSprite", &SliderButton::BgHighlightedSprite)
      .Field("BgPressedSprite", &SliderButton::BgPressedSprite)
      .Field("handleHighlightedSprite", &SliderButton::handleHighlightedSprite)
      .Field("handlePressedSprite", &SliderButton::handlePressedSprite)
      .Field("handleParent", &SliderButton::handleParent)
      .Field("handle", &SliderButton::handle)
      .Field("color", &SliderButton::color)
      .Field("moveSpeed", &SliderButton::moveSpeed)
      .Field("value", &SliderButton::value)
      .Field("lucency", &SliderButton::lucency)
      .Field("nowState", &SliderButton::nowState)
      .Event("OnChange", &SliderButton::OnChange)
      .Method("OnClick", &SliderButton::OnClick)
      .Method("StartMove", &SliderButton::StartMove);

  r.Add<InputControl, engine::SceneBehaviour>("Client.InputControl")
      .Field("showPassWord", &InputControl::showPassWord)
      .Field("hidePassWord", &InputControl::hidePassWord)
      .Field("inputField", &InputControl::inputField)
      .Method("SetPassWordShow", &InputControl::SetPassWordShow)
      .Method("SetPassWordHide", &InputControl::SetPassWordHide)
      .Method("ClearInput", &InputControl::ClearInput);

  r.Add<DeviceKeyboardAdapt, engine::SceneBehaviour>("Client.DeviceKeyboardAdapt")
      .Field("attachRoot", &DeviceKeyboardAdapt::attachRoot)
      .Field("RESOULUTION_HEIGHT", &DeviceKeyboardAdapt::RESOULUTION_HEIGHT)
      .Field("_inputField", &DeviceKeyboardAdapt::_inputField);

  // No fields: the entry makes the component known by its name and base alone.
  r.Add<DragUI, engine::SceneBehaviour>("Client.DragUI");
}

}  // namespace

// The feedback is installed outside the once-only guard, so that step runs on every call, even
// when the types are already registered and the second step returns at once. A host that defers
// the types calls the two steps separately.
void RegisterTypes() {
  // The request layer's toasts and busy indicator show through the windows.
  InstallRequestFeedback();
  RegisterTypesOnly();
}

void RegisterTypesOnly() {
  // The function's own address is the key of the guard. On a second call nothing below runs, so no
  // type is added twice; RegisterWidgets relies on this and has no guard of its own.
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypesOnly)) return;
  auto& r = engine::TypeRegistry::Get();
  // Enumerations come ahead of the components. Each value is listed by hand, so a new enumerator
  // has no name in the registry until it is added to its list.
  r.Enum<UIManager::BackOption>("Client.UIManager.BackOption",
                                {{"Normal", UIManager::BackOption::Normal},
                                 {"NeedBack", UIManager::BackOption::NeedBack},
                                 {"DontBack", UIManager::BackOption::DontBack},
                                 {"NeedBackRoot", UIManager::BackOption::NeedBackRoot}});
  r.Enum<WWindow::DestroyCondition>("Client.WWindow.DestroyCondition",
                                    {{"Dont", WWindow::DestroyCondition::Dont},
                                     {"Immediate", WWindow::DestroyCondition::Immediate}});
  r.Enum<UIButtonExtension::BTNTYPE>("Client.UIButtonExtension.BTNTYPE",
                                     {{"NONE", UIButtonExtension::BTNTYPE::NONE},
                                      {"SCALE", UIButtonExtension::BTNTYPE::SCALE}});

  r.Add<UIEventTrigger, engine::EventTrigger>("Client.UIEventTrigger");
  r.Add<WObject, engine::SceneBehaviour>("Client.WObject");
  r.Add<ReferenceBlueprint, WObject>("Client.ReferenceBlueprint")
      .Field("m_BlueprintPath", &ReferenceBlueprint::m_BlueprintPath)
      .Field("m_BlueprintName", &ReferenceBlueprint::m_BlueprintName);
  r.Add<ReferenceMultiBlueprint, WObject>("Client.ReferenceMultiBlueprint")
      .Field("m_BlueprintPaths", &ReferenceMultiBlueprint::m_BlueprintPaths)
      .Field("m_BlueprintNames", &ReferenceMultiBlueprint::m_BlueprintNames);
  // Fields are listed at the level that declares them for templates: the show and hide tweens
  // here, the back, clean-up and audio settings on WWindow. Windows further down add just their
  // own fields.
  r.Add<WPanel, WObject>("Client.WPanel")
      .Field("m_ShowTweens", &WPanel::m_ShowTweens)
      .Field("m_PlayHideTween", &WPanel::m_PlayHideTween)
      .Field("autoLayerToTop", &WPanel::autoLayerToTop)
      .Field("m_PlayTweenStopEvent", &WPanel::m_PlayTweenStopEvent)
      .Field("m_OnStartShowTween_", &WPanel::m_OnStartShowTween_);
  r.Add<WWindow, WPanel>("Client.WWindow")
      .Field("m_BackOption", &WWindow::m_BackOption)
      .Field("m_DontClean", &WWindow::m_DontClean)
      .Field("m_DestroyCondition", &WWindow::m_DestroyCondition)
      .Field("m_strAudio", &WWindow::m_strAudio)
      .Field("m_ClickToBack", &WWindow::m_ClickToBack);
  // windowTop is the parent under which TextToTexture::Create places its label, so it matters
  // beyond the windows themselves.
  r.Add<WindowRoot, WObject>("Client.WindowRoot").Field("windowTop", &WindowRoot::windowTop);

  // Shares the two long-press fields and the two click events with PlainButtonExtension, but has
  // entries for scaling, touch and sound instead of the press, release, enter and exit events.
  r.Add<UIButtonExtension, engine::Selectable>("Client.UIButtonExtension")
      .Field("type", &UIButtonExtension::type)
      .Field("scaleRate", &UIButtonExtension::scaleRate)
      .Field("canMoreTouchTime", &UIButtonExtension::canMoreTouchTime)
      .Field("from", &UIButtonExtension::from)
      .Field("onLongWaitTime", &UIButtonExtension::onLongWaitTime)
      .Field("onLongContinue", &UIButtonExtension::onLongContinue)
      .Field("clickAuidoType", &UIButtonExtension::clickAuidoType)
      .Event("onClick", &UIButtonExtension::m_OnClick)
      .Event("onLongClick", &UIButtonExtension::m_OnLongClick)
      .Method("SetCanTouch", &UIButtonExtension::SetCanTouch);
  RegisterWidgets(r);

  // Toast is based on WPanel, not WWindow, so the back and destroy settings are not part of it.
  r.Add<Toast, WPanel>("Client.Toast")
      .Field("bgMinWidth", &Toast::bgMinWidth)
      .Field("bgPaddingWidth", &Toast::bgPaddingWidth)
      .Field("blueprint", &Toast::blueprint);
  // The three handlers are entered as methods so that they can be reached by name, as the fields
  // are.
  r.Add<DialogBox, WWindow>("Client.DialogBox")
      .Field("labelTitle", &DialogBox::labelTitle)
      .Field("labelText", &DialogBox::labelText)
      .Field("confirm", &DialogBox::confirm)
      .Field("cancel", &DialogBox::cancel)
      .Field("close", &DialogBox::close)
      .Method("OnConfirm", &DialogBox::OnConfirm)
      .Method("OnCancel", &DialogBox::OnCancel)
      .Method("OnClose", &DialogBox::OnClose);
  // Adds no entries of its own; the labels, buttons and handlers are those listed for DialogBox.
  r.Add<DialogBoxNew, DialogBox>("Client.DialogBoxNew");
  r.Add<UILoadingWindow, WWindow>("Client.UILoadingWindow");
  r.Add<UINetLoaderPanel, WWindow>("Client.UINetLoaderPanel").Field("loading", &UINetLoaderPanel::loading);
  r.Add<UIResourceLoadWindow, WWindow>("Client.UIResourceLoadWindow")
      .Field("m_Progress_", &UIResourceLoadWindow::m_Progress_)
      .Field("m_Pre_Text", &UIResourceLoadWindow::m_Pre_Text);
  RegisterHelperTypes(r);

  r.Add<UIIDELoading, WWindow>("Client.UIIDELoading")
      .Field("StateText", &UIIDELoading::StateText)
      .Field("Slider", &UIIDELoading::Slider)
      .Field("SliderText", &UIIDELoading::SliderText)
      .Field("Desc", &UIIDELoading::Desc)
      .Field("CancleObj", &UIIDELoading::CancleObj)
      .Field("LayoutObj", &UIIDELoading::LayoutObj)
      .Field("Bottom", &UIIDELoading::Bottom)
      .Field("LoadBottom", &UIIDELoading::LoadBottom)
      .Method("StartDownload", &UIIDELoading::StartDownload)
      .Method("Exit", &UIIDELoading::Exit)
      .Method("CancleClick", &UIIDELoading::CancleClick)
      .Method("HideCancleObj", &UIIDELoading::HideCancleObj);
  // TextToTexture registers itself under a guard of its own, keyed by its RegisterType function.
  // It lists no fields, since Create looks up its text and image at run time.
  TextToTexture::RegisterType();
}

}  // namespace Client::ui
