// Script objects as the comparers of compiled collections: a standard sort
// and an unordered set of script values driven by script methods, the
// defaults of a class without them, a lookup that is remembered, and a closed
// domain.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/kits/script/ScriptDomain.h"
#include "engine/kits/script/ScriptFunction.h"
#include "engine/testing/TestHost.h"
#include "startup/ScriptComparers.h"

namespace {

using engine::script::ScriptDomain;
using engine::script::ScriptObject;
using engine::script::ScriptRef;

constexpr const char* kClasses = R"(
  ByAge = class("Test.ByAge")
  function ByAge:Compare(a, b) return a.age - b.age end
  SameName = class("Test.SameName")
  function SameName:Equals(a, b) return a.name == b.name end
  function SameName:GetHashCode(a) return #a.name end
  Age = class("Test.Age")
  function Age:CompareTo(other) return 8 - other.age end
  Plain = class("Test.Plain")
  people = { {name = "bo", age = 9}, {name = "al", age = 7}, {name = "cy", age = 8}, {name = "bo", age = 5} }
)";

class ScriptComparersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    domain_ = ScriptDomain::Create();
    ASSERT_TRUE(domain_->RunText(kClasses));
  }
  // The value of a script expression.
  ScriptRef Value(const std::string& expression) {
    ScriptRef out;
    const std::string chunk = "return " + expression;
    domain_->Invoke(
        "value",
        [&](lua_State* L) {
          luaL_loadstring(L, chunk.c_str());
          return 0;
        },
        1,
        [&](lua_State* L, int) { out = ScriptRef::FromStack(L, -1); });
    return out;
  }
  std::vector<ScriptRef> People() {
    std::vector<ScriptRef> out;
    for (int i = 1; i <= 4; ++i) out.push_back(Value("people[" + std::to_string(i) + "]"));
    return out;
  }
  std::string Field(const ScriptRef& person, const char* field) {
    std::string out;
    const std::string chunk = std::string("local t = ... return tostring(t.") + field + ")";
    domain_->Invoke(
        "field",
        [&](lua_State* L) {
          luaL_loadstring(L, chunk.c_str());
          person.Push(L);
          return 1;
        },
        1, [&](lua_State* L, int) { out = lua_tostring(L, -1) ? lua_tostring(L, -1) : ""; });
    return out;
  }
  ScriptObject New(const char* className) { return ScriptObject::New(*domain_, className); }

  engine::TestHost host_;
  std::shared_ptr<ScriptDomain> domain_;
};

TEST_F(ScriptComparersTest, ScriptMethodsSortAndDeduplicateCompiledCollections) {
  auto byAge = IComparerAdapter::Create(New("Test.ByAge"));
  std::vector<ScriptRef> people = People();
  std::sort(people.begin(), people.end(), [&](const ScriptRef& a, const ScriptRef& b) { return byAge->Compare(a, b) < 0; });
  std::vector<std::string> ages;
  for (const ScriptRef& p : people) ages.push_back(Field(p, "age"));
  EXPECT_EQ(ages, (std::vector<std::string>{"5", "7", "8", "9"}));

  auto sameName = EqualityComparerAdapter::Create(New("Test.SameName"));
  std::unordered_set<ScriptRef, ScriptValueHash, ScriptValueEqual> names(0, ScriptValueHash{sameName.get()},
                                                                         ScriptValueEqual{sameName.get()});
  for (const ScriptRef& p : People()) names.insert(p);
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(sameName->GetHashCode(People()[1]), 2);

  auto age = IComparableAdapter::Create(New("Test.Age"));
  EXPECT_GT(age->CompareTo(People()[3]), 0);
  EXPECT_LT(age->CompareTo(People()[0]), 0);
  EXPECT_EQ(age->CompareTo(People()[2]), 0);
}

TEST_F(ScriptComparersTest, WithoutTheMethodsTheDefaultsAndAFailedLookupIsRemembered) {
  const std::vector<ScriptRef> p = People();
  auto equality = EqualityComparerAdapter::Create(New("Test.Plain"));
  auto comparer = IComparerAdapter::Create(New("Test.Plain"));
  auto comparable = IComparableAdapter::Create(New("Test.Plain"));
  EXPECT_FALSE(equality->Equals(p[0], p[0]));
  EXPECT_EQ(equality->GetHashCode(p[0]), 0);
  EXPECT_EQ(comparer->Compare(p[0], p[1]), 0);
  EXPECT_EQ(comparable->CompareTo(p[0]), 0);

  // A method the class gains later is not looked for again by the same adaptor.
  ASSERT_TRUE(domain_->RunText("function Plain:Compare(a, b) return 1 end"));
  EXPECT_EQ(comparer->Compare(p[0], p[1]), 0);
  EXPECT_EQ(IComparerAdapter::Create(New("Test.Plain"))->Compare(p[0], p[1]), 1);
}

TEST_F(ScriptComparersTest, AFailingMethodOrAClosedDomainGivesTheDefaults) {
  ASSERT_TRUE(domain_->RunText("Broken = class('Test.Broken') function Broken:Compare(a, b) error('no') end"
                               " function Broken:Equals(a, b) return a.nothing.here end"));
  const std::vector<ScriptRef> p = People();
  EXPECT_EQ(IComparerAdapter::Create(New("Test.Broken"))->Compare(p[0], p[1]), 0);
  EXPECT_FALSE(EqualityComparerAdapter::Create(New("Test.Broken"))->Equals(p[0], p[0]));

  auto byAge = IComparerAdapter::Create(New("Test.ByAge"));
  auto sameName = EqualityComparerAdapter::Create(New("Test.SameName"));
  ASSERT_GT(byAge->Compare(p[0], p[1]), 0);
  ASSERT_TRUE(sameName->Equals(p[0], p[3]));
  domain_->Close();
  EXPECT_EQ(byAge->Compare(p[0], p[1]), 0);
  EXPECT_FALSE(sameName->Equals(p[0], p[3]));
  EXPECT_EQ(sameName->GetHashCode(p[0]), 0);
}

}  // namespace
