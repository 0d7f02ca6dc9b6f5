#include "works/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "works/DIYWorkReleaseSettingPanel.h"

namespace Client::Works {

void RegisterWorksTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  r.Add<DIYWorkReleaseSettingPanel, WWindow>("Client.DIYWorkReleaseSettingPanel");
}

}  // namespace Client::Works
