// The template-reference components keep the paths and names their template gives them.

#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/testing/TestHost.h"
#include "ui/ReferenceBlueprint.h"
#include "ui/RegisterTypes.h"

// Reads a small JSON blueprint with both reference components on one object, instantiates it and
// compares the component fields with the text. The types are registered before the blueprint is
// read, because the JSON names its components by string. Single values and lists are both covered,
// and list order counts.
TEST(ReferenceBlueprint, TemplateFieldsAreRead) {
  engine::TestHost host;
  Client::ui::RegisterTypes();
  auto bp = engine::ReadBlueprint(engine::Json::parse(R"({"blueprint": 1, "root": {"name": "Holder", "components": [
      {"type": "Client.ReferenceBlueprint", "m_BlueprintPath": "Kelmarks/UI/Common", "m_BlueprintName": "Toast"},
      {"type": "Client.ReferenceMultiBlueprint", "m_BlueprintPaths": ["a", "b"], "m_BlueprintNames": ["A", "B"]}]}})"),
                                  "holder.json");
  ASSERT_TRUE(bp);
  engine::SceneObject* o = engine::Instantiate(bp.get());
  ASSERT_NE(o, nullptr);
  auto* one = o->GetComponent<Client::ReferenceBlueprint>();
  auto* many = o->GetComponent<Client::ReferenceMultiBlueprint>();
  // Stops here if either component is absent, since the lines below dereference both pointers.
  ASSERT_TRUE(one && many);
  EXPECT_EQ(one->m_BlueprintPath, "Kelmarks/UI/Common");
  EXPECT_EQ(one->m_BlueprintName, "Toast");
  EXPECT_EQ(many->m_BlueprintPaths, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(many->m_BlueprintNames, (std::vector<std::string>{"A", "B"}));
}
