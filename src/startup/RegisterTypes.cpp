#include "startup/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "startup/ClientInit.h"
#include "startup/VersionUpdateView.h"

namespace Client::startup {

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<ClientInit, engine::SceneBehaviour>("Client.ClientInit");
  r.Add<VersionUpdateView, WWindow>("Client.VersionUpdateView")
      .Field("parents", &VersionUpdateView::parents)
      .Field("m_text", &VersionUpdateView::m_text)
      .Method("OnOkClick", &VersionUpdateView::OnOkClick)
      .Method("OnNoClick", &VersionUpdateView::OnNoClick);
}

}  // namespace Client::startup
