/*
 * Adds the helper components to the registry it is given, each with its full name, its base and
 * the fields templates set. RegisterTypes calls it last, after adding WObject, WPanel and WWindow,
 * which some entries here name as their base. The compiler checks the member pointers but not the
 * strings, so a renamed member needs only its pointer changed while the key can stay.
 */
#include "ui/RegisterHelperTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AutoHide.h"
#include "ui/DragItem.h"
#include "ui/Fader.h"
#include "ui/JumpingNumberTextComponent.h"
#include "ui/Rounded.h"
#include "ui/SorvelDropdown.h"
#include "ui/ToggleGroupMarker.h"
#include "ui/ToggleTransitionGraphic.h"
#include "ui/UITitleBarPanel.h"
#include "ui/UITrainPanel.h"
#include "ui/VHScrollRect.h"

namespace Client::ui {

void RegisterHelperTypes(engine::TypeRegistry& r) {
  r.Add<UITitleBarPanel, WPanel>("Client.UITitleBarPanel")
      .Field("starBtn", &UITitleBarPanel::starBtn)
      .Field("coinBtn", &UITitleBarPanel::coinBtn)
      .Field("lifeBtn", &UITitleBarPanel::lifeBtn)
      .Field("cardBtn", &UITitleBarPanel::cardBtn)
      .Field("ruleBtn", &UITitleBarPanel::ruleBtn)
      .Field("backBtn", &UITitleBarPanel::backBtn)
      .Field("lifeCountDown", &UITitleBarPanel::lifeCountDown);

  // These two dressings name the engine's SceneBehaviour as base, so they do not depend on the
  // Client window classes.
  r.Add<ToggleGroupMarker, engine::SceneBehaviour>("Client.ToggleGroupMarker")
      .Field("toggleGroup", &ToggleGroupMarker::toggleGroup)
      .Field("target", &ToggleGroupMarker::target)
      .Field("speed", &ToggleGroupMarker::speed)
      .Field("offset", &ToggleGroupMarker::offset)
      .Field("useAnimation", &ToggleGroupMarker::useAnimation);
  r.Add<ToggleTransitionGraphic, engine::SceneBehaviour>("Client.ToggleTransitionGraphic")
      .Field("toggle", &ToggleTransitionGraphic::toggle)
      .Field("targetGraphic", &ToggleTransitionGraphic::targetGraphic)
      .Field("offColor", &ToggleTransitionGraphic::offColor)
      .Field("onColor", &ToggleTransitionGraphic::onColor);

  // The material is left out because Rounded::Refresh builds it anew; without roundedShader,
  // Refresh returns early and the graphic keeps the material it had.
  r.Add<Rounded, engine::SceneBehaviour>("Client.Rounded")
      .Field("radius", &Rounded::radius)
      .Field("isHideLeft", &Rounded::isHideLeft)
      .Field("roundedShader", &Rounded::roundedShader);
  r.Add<Fader, engine::SceneBehaviour>("Client.Fader")
      .Field("fadeImage", &Fader::fadeImage)
      .Field("fadeOutAlpha", &Fader::fadeOutAlpha);
  // AutoHide, like UITrainPanel and DragItem, is added with a name and a base only, so a template
  // has no fields of its own to set here.
  r.Add<AutoHide, engine::SceneBehaviour>("Client.AutoHide");
  r.Add<UITrainPanel, WWindow>("Client.UITrainPanel");

  // The base is the engine's own scroll type, and only the two added references are listed.
  r.Add<VHScrollRect, engine::ScrollRect>("Client.VHScrollRect")
      .Field("parentScroll", &VHScrollRect::parentScroll)
      .Field("loopView", &VHScrollRect::loopView);
  r.Add<SorvelDropdown, engine::Dropdown>("Client.SorvelDropdown")
      .Field("AlwaysCallback", &SorvelDropdown::AlwaysCallback);
  // The keys keep the leading underscore of the members.
  r.Add<JumpingNumberTextComponent, engine::SceneBehaviour>("Client.JumpingNumberTextComponent")
      .Field("_numbers", &JumpingNumberTextComponent::_numbers)
      .Field("_unactiveNumbers", &JumpingNumberTextComponent::_unactiveNumbers)
      .Field("_duration", &JumpingNumberTextComponent::_duration)
      .Field("_rollingDuration", &JumpingNumberTextComponent::_rollingDuration)
      .Field("_delay", &JumpingNumberTextComponent::_delay)
      .Field("_isShowZero", &JumpingNumberTextComponent::_isShowZero);
  r.Add<DragItem, WObject>("Client.DragItem");
}

}  // namespace Client::ui
