#pragma once
// The scene tests run on the window framework's fixture.
#include "../../ui/UiFrameworkFixture.h"
