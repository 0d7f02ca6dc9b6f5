#include "engine/kits/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/kits/EmbeddedWebView.h"
#include "engine/ui/RectTransform.h"

namespace engine::kits {

void RegisterTypes() {
  if (!TypeGroups::FirstRegistration(&RegisterTypes)) return;  // registered once until the registry is cleared
  TypeRegistry::Get()
      .Add<EmbeddedWebView, SceneBehaviour>(EmbeddedWebView::kTypeName)
      .Field("layoutRect", &EmbeddedWebView::m_LayoutRect);
}

}  // namespace engine::kits
