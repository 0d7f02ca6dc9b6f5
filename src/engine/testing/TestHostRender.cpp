#include "engine/testing/TestHost.h"

namespace engine {

void TestHost::InstallRender() {}
void TestHost::UninstallRender() {}

}  // namespace engine
