#include "engine/testing/TestHost.h"

namespace engine {

void TestHost::InstallKits() {}
void TestHost::UninstallKits() {}

}  // namespace engine
