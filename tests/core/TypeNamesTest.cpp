// Readable type names: namespaces joined by '.', the short name without them, a
// template's arguments kept whole, the same answer however often asked.

#include <gtest/gtest.h>

#include <string>

#include "core/TypeNames.h"

namespace Outer::Inner {
struct Plain {};
template <class T>
struct Holder {};
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
}  // namespace Outer::Inner

namespace {

TEST(TypeNames, FullAndShortNamesOfPlainTemplateAndDynamicTypes) {
  using namespace Outer::Inner;
  struct Case {
    const std::type_info& type;
    const char* full;
    const char* shortName;
  };
  Derived derived;
  const Base& asBase = derived;
  const Case cases[] = {
      {typeid(Plain), "Outer.Inner.Plain", "Plain"},
      {typeid(Holder<Plain>), "Outer.Inner.Holder<Outer.Inner.Plain>", "Holder<Outer.Inner.Plain>"},
      {typeid(asBase), "Outer.Inner.Derived", "Derived"},  // the object's own class
      {typeid(int), "int", "int"},
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 2; ++round) {  // a second question gives the same answer
      EXPECT_EQ(Client::FullTypeName(c.type), c.full) << c.full << " round " << round;
      EXPECT_EQ(Client::ShortTypeName(c.type), c.shortName) << c.full << " round " << round;
    }
  }
  EXPECT_EQ(Client::ShortTypeName<Holder<int>>(), "Holder<int>");
}

}  // namespace
