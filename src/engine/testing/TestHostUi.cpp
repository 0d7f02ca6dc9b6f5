#include "engine/testing/TestHost.h"

namespace engine {

void TestHost::InstallUi() {}
void TestHost::UninstallUi() {}

}  // namespace engine
