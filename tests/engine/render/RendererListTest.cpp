// The list of enabled renderers keeps switch-on order through many switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/testing/TestHost.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Renderer*>& renderers) {
  std::vector<std::string> names;
  for (const Renderer* r : renderers) names.push_back(r->sceneObject().name());
  return names;
}

TEST(RendererList, SwitchOnOrderSurvivesSwitchingMostOff) {
  TestHost host;
  std::vector<MeshRenderer*> all;
  for (int i = 0; i < 10; ++i)
    all.push_back(&SceneObject::Create("r" + std::to_string(i)).AddComponent<MeshRenderer>());
  // Seven off: the list squeezes its empty slots on the way.
  for (int i : {0, 1, 3, 4, 6, 8, 9}) all[static_cast<size_t>(i)]->set_enabled(false);
  EXPECT_EQ(Names(Renderer::allRenderers()), (std::vector<std::string>{"r2", "r5", "r7"}));
  // Back on goes last; a destroyed renderer leaves the list.
  all[0]->set_enabled(true);
  DestroyImmediate(*all[5]);
  all[4]->set_enabled(true);
  EXPECT_EQ(Names(Renderer::allRenderers()), (std::vector<std::string>{"r2", "r7", "r0", "r4"}));
}

}  // namespace
