#include "adventure/RegisterTypes.h"

#include "adventure/RotationModel.h"
#include "adventure/UIGuideWindow.h"
#include "adventure/UIMapTipWindow.h"
#include "adventure/UIStoryAnimWindow.h"
#include "engine/base/TypeRegistry.h"

namespace Client::Adventure {

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<RotationModel, engine::SceneBehaviour>(RotationModel::kTypeName);
  r.Add<UIStoryAnimWindow, WWindow>("Client.UIStoryAnimWindow");
  r.Add<UIMapTipWindow, WWindow>("Client.UIMapTipWindow");
  r.Add<UIGuideWindow, WWindow>("Client.UIGuideWindow");
}

}  // namespace Client::Adventure
