/*
 * Makes the loading window known to the engine's type registry, so that templates can reach its
 * fields and methods by name.
 */
#include "resource/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "resource/UIIDELoading.h"
#include "resource/standin/StandIns.h"

namespace Client::resource {

void RegisterTypes() {
  StandIn::Install();
  auto& r = engine::TypeRegistry::Get();
  // The strings are the names that templates refer to, so they must stay as spelled, "CancleObj"
  // included, even if a C++ member is renamed.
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
}

}  // namespace Client::resource
