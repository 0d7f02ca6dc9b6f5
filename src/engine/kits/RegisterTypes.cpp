/*
 * Adds the web view component to the type registry and binds its layout rectangle to the field
 * name "layoutRect".
 */
#include "engine/kits/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "engine/kits/EmbeddedWebView.h"
#include "engine/ui/RectTransform.h"

namespace engine::kits {

void RegisterTypes() {
  TypeRegistry::Get()
      .Add<EmbeddedWebView, SceneBehaviour>(EmbeddedWebView::kTypeName)
      .Field("layoutRect", &EmbeddedWebView::m_LayoutRect);
}

}  // namespace engine::kits
