/*
 * Checks a process-wide registry that describes C++ types by name, and through those descriptions
 * creates objects, reads their fields from JSON and calls their methods. The registry tests all
 * work on the one instance from TypeRegistry::Get(), so what a test registers stays until it is
 * replaced or cleared. Fixture tests describe their types again before each run. The deferral
 * tests start from Clear() instead, because a leftover description would turn an intended miss
 * into a hit. Their registration functions count their runs, which shows when a lookup set them
 * off. A last test covers Guid texts and needs no registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "engine/base/Guid.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"

namespace engine {
namespace {

enum class Source { ALBUM = 0, CAMERA = 1, BOTH = 2 };

// Described with Record rather than Add, and reached as a field of Move, so its members are read
// through a nested JSON object.
struct Inner {
  int count = 0;
  std::vector<Vec2> points;
};

// Tests hold a Move through a Statement pointer: the virtual destructor makes deleting it that way
// valid, and makes the class polymorphic for dynamic_cast.
struct Statement {
  virtual ~Statement() = default;
  int id = 0;
};
// Has one field for each kind of value to be read. The members got and text are not registered as
// fields; only the registered methods write them.
struct Move : Statement {
  Source source = Source::ALBUM;
  Inner inner;
  Color tint;
  Quat turn;
  int64_t big = 0;
  bool flag = false;
  int got = -1;
  std::string text;
  void SetSteps(int n) { got = n; }
  void SetText(const std::string& t) { text = t; }
  void Toggle(bool b) { flag = b; }
};

class TypeRegistryTest : public ::testing::Test {
 protected:
  // Runs before each fixture test, so the same names are registered repeatedly. A direct
  // registration replaces the earlier one, so field lists do not grow from test to test.
  void SetUp() override {
    auto& r = TypeRegistry::Get();
    r.Enum<Source>("Test.eImageSource", {{"ALBUM", Source::ALBUM}, {"CAMERA", Source::CAMERA}, {"BOTH", Source::BOTH}});
    r.Record<Inner>("Test.Inner").Field("count", &Inner::count).Field("points", &Inner::points);
    r.Add<Statement>("Test.Statement").Field("id", &Statement::id);
    r.Add<Move, Statement>("Client.Game.Code.BehaviorMove")
        .Field("source", &Move::source)
        .Field("inner", &Move::inner)
        .Field("tint", &Move::tint)
        .Field("turn", &Move::turn)
        .Field("big", &Move::big)
        .Field("flag", &Move::flag)
        .Method("SetSteps", &Move::SetSteps)
        .Method("SetText", &Move::SetText)
        .Method("Toggle", &Move::Toggle);
  }
};

TEST_F(TypeRegistryTest, MakesObjectsByPersistentNameAsTheirBase) {
  auto& r = TypeRegistry::Get();
  std::unique_ptr<Statement> s = r.Create<Statement>("Client.Game.Code.BehaviorMove");
  ASSERT_NE(nullptr, s);
  EXPECT_NE(nullptr, dynamic_cast<Move*>(s.get()));
  EXPECT_EQ(nullptr, r.Create<Statement>("Client.Game.Code.NoSuchThing"));
  // The template argument is the type the caller wants back. Test.Statement exists, but a
  // Statement is not a Move, so the result is null just as for an unknown name.
  EXPECT_EQ(nullptr, r.Create<Move>("Test.Statement")) << "a base is not a derived";
  EXPECT_TRUE(r.Find("Client.Game.Code.BehaviorMove")->IsA("Test.Statement"));
}

TEST_F(TypeRegistryTest, CodecsReadValuesAndReportWhatDoesNotFit) {
  auto& r = TypeRegistry::Get();
  const TypeInfo* info = r.Find("Client.Game.Code.BehaviorMove");
  Move m;
  FieldContext ctx;
  // The two points use both accepted forms, an array and an object with x and y. The value
  // 5000000000 is above 4294967295, so it survives only if big is read with 64 bits.
  Json good = Json::parse(R"({"id": 7, "source": "CAMERA", "inner": {"count": 2, "points": [[1, 2], {"x": 3, "y": 4}]},
                              "tint": "#FF000080", "turn": [0, 90, 0], "big": 5000000000, "flag": true})");
  EXPECT_TRUE(r.ReadFields(&m, *info, good, ctx)) << (ctx.errors.empty() ? "" : ctx.errors[0]);
  EXPECT_EQ(7, m.id) << "base fields too";
  EXPECT_EQ(Source::CAMERA, m.source);
  EXPECT_EQ(2, m.inner.count);
  EXPECT_EQ((std::vector<Vec2>{{1, 2}, {3, 4}}), m.inner.points);
  // Alpha 0x80 is 128 / 255, about 0.502, hence a tolerance instead of equality.
  EXPECT_NEAR(0.5f, m.tint.a, 0.01f);
  EXPECT_NEAR(90.0f, m.turn.eulerAngles().y, 0.01f);
  EXPECT_EQ(5000000000LL, m.big);

  // A null message marks a row that must be read without error; otherwise the message is a part of
  // the first error expected.
  struct Case {
    const char* json;
    const char* message;
  };
  // An enumeration also takes its number, so 2 reads as BOTH. For the int field, 1.5 is not whole
  // and 5000000000 exceeds 2147483647, which give different errors. The point [1] has one number
  // where a Vec2 needs two.
  for (const Case& c : {Case{R"({"source": 2})", nullptr}, Case{R"({"source": "SIDEWAYS"})", "unknown enum value"},
                        Case{R"({"id": "seven"})", "expected a number"}, Case{R"({"id": 1.5})", "whole number"},
                        Case{R"({"id": 5000000000})", "out of range"}, Case{R"({"id": -1e30})", "out of range"},
                        Case{R"({"tint": "#GG0000"})", "bad colour"}, Case{R"({"inner": {"points": [[1]]}})", "numbers"},
                        Case{R"({"nosuch": 1})", "no field \"nosuch\""}, Case{R"({"flag": "yes"})", "boolean"}}) {
    // A fresh context for each row keeps errors[0] from being a message left by an earlier row.
    FieldContext c2;
    Move before;
    bool ok = r.ReadFields(&before, *info, Json::parse(c.json), c2);
    if (!c.message) {
      EXPECT_TRUE(ok) << c.json;
      continue;
    }
    EXPECT_FALSE(ok) << c.json;
    ASSERT_FALSE(c2.errors.empty()) << c.json;
    EXPECT_NE(std::string::npos, c2.errors[0].find(c.message)) << c2.errors[0];
    // This tells most for the rows that give id a bad value: a partial or truncated conversion
    // would show up here as something other than 0.
    EXPECT_EQ(0, before.id) << "a bad value leaves the field as it was";
  }
}

// Two kinds of failure are kept apart: an unknown method name returns false, while an argument
// that cannot be converted throws.
TEST_F(TypeRegistryTest, NamedMethodsTakeTextArgumentsLeniently) {
  struct Obj : Object {
    int n = 0;
    std::string s;
    void Set(int v) { n = v; }
    void Say(const std::string& v) { s = v; }
    void Bump() { ++n; }
  };
  TypeRegistry::Get().Add<Obj>("Test.Obj").Method("Set", &Obj::Set).Method("Say", &Obj::Say).Method("Bump", &Obj::Bump);
  Obj o;
  auto& r = TypeRegistry::Get();
  // No type is named in the call, so the description has to be found from the object itself. The
  // text "42" is converted to the int that Set takes.
  EXPECT_TRUE(r.InvokeMethod(o, "Set", Json("42")));
  EXPECT_EQ(42, o.n);
  EXPECT_TRUE(r.InvokeMethod(o, "Say", Json(true)));
  EXPECT_EQ("True", o.s);
  EXPECT_TRUE(r.InvokeMethod(o, "Bump"));
  EXPECT_EQ(43, o.n);
  EXPECT_FALSE(r.InvokeMethod(o, "Nope"));
  EXPECT_THROW(r.InvokeMethod(o, "Set", Json("forty")), std::invalid_argument);
  EXPECT_THROW(r.InvokeMethod(o, "Set", Json(1e30)), std::invalid_argument) << "no whole number of any size";
  // Still 43, which is 42 from Set plus one from Bump: the calls that threw never reached Set.
  EXPECT_EQ(43, o.n);
}

TEST_F(TypeRegistryTest, EventsCallBoundTargetsFirstAndRemoveOnlyCodeListeners) {
  struct Target : Object {
    std::vector<std::string> seen;
    void Got(const std::string& v) { seen.push_back(v); }
  };
  TypeRegistry::Get().Add<Target>("Test.Target").Method("Got", &Target::Got);
  Target t;
  Event<std::string> ev;
  ev.mutableBoundListeners().push_back({Ref<Object>(&t), "Got", Json(), false});
  // With the last member true the stored argument is passed and the event's own value ignored;
  // with false, as above, the listener gets what Invoke was given. Hence "dyn" and then "fixed".
  ev.mutableBoundListeners().push_back({Ref<Object>(&t), "Got", Json("fixed"), true});
  std::vector<std::string> code;
  int id = ev.AddListener([&](std::string v) { code.push_back(v); });
  ev.Invoke("dyn");
  EXPECT_EQ((std::vector<std::string>{"dyn", "fixed"}), t.seen);
  EXPECT_EQ(std::vector<std::string>{"dyn"}, code);
  // A copy keeps the two bound listeners and drops the one added from code, so the lambda
  // capturing this test's locals does not travel with it.
  Event<std::string> copy = ev;
  EXPECT_EQ(0u, copy.listenerCount());
  EXPECT_EQ(2, copy.GetPersistentEventCount());
  ev.RemoveListener(id);
  ev.RemoveAllListeners();
  EXPECT_EQ(2, ev.GetPersistentEventCount());
}

// A library registered late: its own types and an enumeration, guarded as a library is.
struct Later {
  int a = 0, b = 0;
};
enum class Mode { Off, On };
int laterRuns = 0;
void RegisterLater() {
  // The function's own address is the key. The guard comes before the counter, so laterRuns counts
  // real registrations and not mere calls.
  if (!TypeGroups::FirstRegistration(&RegisterLater)) return;
  ++laterRuns;
  auto& r = TypeRegistry::Get();
  r.Add<Later>("Test.Later").Field("a", &Later::a).Field("b", &Later::b);
  r.Enum<Mode>("Test.Mode", {{"Off", Mode::Off}, {"On", Mode::On}});
}

struct Last {};
int lastRuns = 0;
void RegisterLast() {
  ++lastRuns;  // unguarded: a run deferred counts as done all the same
  TypeRegistry::Get().Add<Last>("Test.Last");
}

// A deferred registration runs once, on the first lookup of a name, a class or an
// enumeration that finds nothing, or when the names are listed; lookups that find what
// they ask for leave it waiting, and deferring it again changes nothing.
TEST(TypeRegistryDeferTest, RegistersOnTheFirstMissOnce) {
  // Each entry is a different way to ask for something still waiting. The last compares the whole
  // list, so it needs a registry holding nothing but Inner and what RegisterLater adds; the
  // enumeration is not among the names.
  const std::function<bool(TypeRegistry&)> misses[] = {
      [](TypeRegistry& r) { return r.Find("Test.Later") != nullptr; },
      [](TypeRegistry& r) { return r.Find(typeid(Later)) != nullptr; },
      [](TypeRegistry& r) { return r.FindEnum(typeid(Mode)) != nullptr; },
      [](TypeRegistry& r) { return r.Names() == std::vector<std::string>{"Test.Inner", "Test.Later"}; },
  };
  auto& r = TypeRegistry::Get();
  for (size_t miss = 0; miss < std::size(misses); ++miss) {
    // Without this the Later registered in the previous pass would be found at once, and the next
    // kind of miss would go untested.
    r.Clear();
    laterRuns = 0;
    r.Add<Inner>("Test.Inner");
    TypeGroups::Defer(&RegisterLater);
    TypeGroups::Defer(&RegisterLater);
    EXPECT_NE(nullptr, r.Find("Test.Inner"));
    EXPECT_NE(nullptr, r.Find(typeid(Inner)));
    // This lookup finds nothing, yet the count below is still 0: asking for Object does not set
    // off the waiting registration.
    EXPECT_EQ(nullptr, r.Find(typeid(Object))) << "the root is never registered";
    EXPECT_EQ(0, laterRuns);
    EXPECT_TRUE(misses[miss](r)) << miss;
    EXPECT_EQ(1, laterRuns) << miss;
    EXPECT_EQ(nullptr, r.Find("Test.NoSuchThing"));
    TypeGroups::Defer(&RegisterLater);
    // Statement is unregistered since the Clear, so this is a true miss that would run
    // RegisterLater again if the second Defer had queued it.
    EXPECT_EQ(nullptr, r.Find(typeid(Statement)));
    EXPECT_EQ(1, laterRuns) << "it runs once";
    ASSERT_NE(nullptr, r.Find("Test.Later"));
    EXPECT_EQ(2u, r.Find("Test.Later")->fields.size());
    EXPECT_TRUE(TypeGroups::DroppedLateDescriptions().empty());
  }

  // A miss registers the waiting libraries in turn until it finds what it asked for.
  r.Clear();
  // Both counters restart, because the checks below depend on the order of deferral: Later is
  // found after the first function, so the second must not have run.
  laterRuns = lastRuns = 0;
  TypeGroups::Defer(&RegisterLater);
  TypeGroups::Defer(&RegisterLast);
  EXPECT_NE(nullptr, r.Find(typeid(Later)));
  EXPECT_EQ(0, lastRuns) << "the next one still waits";
  EXPECT_NE(nullptr, r.Find("Test.Last"));
  EXPECT_EQ(1, lastRuns);
  TypeGroups::Defer(&RegisterLast);
  TypeGroups::Defer(&RegisterLater);
  EXPECT_EQ(nullptr, r.Find("Test.NoSuchThing"));
  EXPECT_EQ(1, laterRuns);
  // RegisterLast has no guard of its own, so a count of 1 shows that the registry side remembers
  // which deferred functions have run.
  EXPECT_EQ(1, lastRuns) << "deferring what ran changes nothing, guarded or not";

  // A host that asks for the library itself registers it then; the deferred run is dropped.
  r.Clear();
  laterRuns = 0;
  TypeGroups::Defer(&RegisterLater);
  // Called directly before any lookup has missed, so the guard passes here and the later miss must
  // not raise the count.
  RegisterLater();
  EXPECT_EQ(1, laterRuns);
  EXPECT_EQ(nullptr, r.Find("Test.NoSuchThing"));
  EXPECT_EQ(1, laterRuns);
  // Clearing forgets both what waited and what registered.
  TypeGroups::Defer(&RegisterLater);
  // After this Test.Later is neither registered nor waiting, so the lookup stays null. The next
  // Defer is accepted as new and its guard passes again, bringing the count to 2.
  r.Clear();
  EXPECT_EQ(nullptr, r.Find("Test.Later"));
  EXPECT_EQ(1, laterRuns);
  TypeGroups::Defer(&RegisterLater);
  EXPECT_NE(nullptr, r.Find("Test.Later"));
  EXPECT_EQ(2, laterRuns);
  r.Clear();
}

// A late registration that describes again what another library registered (the same
// name, the same class under another name, the same enumeration) leaves the earlier
// description as it is, and says which it dropped. That holds while the earlier one is
// being read: here reading an Inner field of Move is the miss that runs it.
void RegisterOverlapping() {
  auto& r = TypeRegistry::Get();
  // The only description here with no earlier rival, and the one that reading Move's inner field
  // is missing.
  r.Record<Inner>("Test.Inner").Field("count", &Inner::count);
  r.Add<Move, Statement>("Test.Move").Field("flag", &Move::flag);  // Move is "Test.EarlyMove"
  r.Add<Statement>("Test.Statement");
  r.Enum<Source>("Test.Source", {{"ALBUM", Source::ALBUM}});
}

TEST(TypeRegistryDeferTest, ALateRegistrationKeepsWhatOthersRegistered) {
  auto& r = TypeRegistry::Get();
  r.Clear();
  r.Enum<Source>("Test.eImageSource", {{"ALBUM", Source::ALBUM}, {"CAMERA", Source::CAMERA}});
  r.Add<Statement>("Test.Statement").Field("id", &Statement::id);
  r.Add<Move, Statement>("Test.EarlyMove").Field("inner", &Move::inner).Field("source", &Move::source);
  TypeGroups::Defer(&RegisterOverlapping);

  Move move;
  FieldContext ctx;
  // Finding Test.EarlyMove is a hit, so the overlapping registration starts only once inner is
  // read, while this description is in use. The source field comes after inner, and CAMERA exists
  // only in the earlier enumeration, so reading it shows that the late one did not take over.
  EXPECT_TRUE(r.ReadFields(&move, *r.Find("Test.EarlyMove"),
                           Json::parse(R"({"id": 4, "inner": {"count": 3}, "source": "CAMERA"})"), ctx))
      << ::testing::PrintToString(ctx.errors);
  EXPECT_EQ(4, move.id);
  EXPECT_EQ(3, move.inner.count);
  EXPECT_EQ(Source::CAMERA, move.source);

  EXPECT_EQ(nullptr, r.Find("Test.Move"));
  ASSERT_NE(nullptr, r.Find(typeid(Move)));
  EXPECT_EQ("Test.EarlyMove", r.Find(typeid(Move))->name);
  // Two fields are the earlier description; the late one had only flag.
  EXPECT_EQ(2u, r.Find(typeid(Move))->fields.size());
  EXPECT_EQ(1u, r.Find("Test.Statement")->fields.size());
  EXPECT_EQ(2u, r.FindEnum(typeid(Source))->values.size());
  EXPECT_EQ(1u, r.Find("Test.Inner")->fields.size()) << "its own type is registered";
  // Names are listed in the order the late function tried them. Test.Inner is absent because it
  // was accepted.
  EXPECT_EQ((std::vector<std::string>{"Test.Move", "Test.Statement", "Test.Source"}),
            TypeGroups::DroppedLateDescriptions());
  r.Clear();
  EXPECT_TRUE(TypeGroups::DroppedLateDescriptions().empty());
}

// Registered directly, a name or a class registered again takes the newer description.
TEST(TypeRegistryDeferTest, RegisteringDirectlyAgainReplaces) {
  auto& r = TypeRegistry::Get();
  r.Clear();
  r.Add<Statement>("Test.Statement").Field("id", &Statement::id);
  const TypeInfo* first = r.Find("Test.Statement");
  r.Add<Statement>("Test.Statement");
  // Registering the same name and class again keeps the TypeInfo at its address and replaces its
  // contents, so a pointer already held sees the now empty field list.
  EXPECT_EQ(first, r.Find("Test.Statement"));
  EXPECT_TRUE(first->fields.empty());
  r.Add<Statement>("Test.Renamed");
  EXPECT_EQ(nullptr, r.Find("Test.Statement"));
  EXPECT_EQ("Test.Renamed", r.Find(typeid(Statement))->name);
  // Replacing works only for the same class. A name held by another class throws, and the checks
  // below show that Statement keeps its entry and Move gains none.
  EXPECT_THROW(r.Add<Move>("Test.Renamed"), std::logic_error);
  EXPECT_EQ("Test.Renamed", r.Find(typeid(Statement))->name);
  EXPECT_EQ(nullptr, r.Find(typeid(Move)));
  r.Clear();
}

// A library's registration asked for twice (by the host and by the client) runs once, and
// again after the registry is cleared.
TEST(TypeRegistryDeferTest, ALibraryRegistersOnceUntilTheRegistryIsCleared) {
  auto& r = TypeRegistry::Get();
  r.Clear();
  // The keys are the addresses, not the values: both are 0, yet they count as two libraries. Being
  // static, they keep those addresses for the whole run.
  static const int groupA = 0, groupB = 0;
  EXPECT_TRUE(TypeGroups::FirstRegistration(&groupA));
  EXPECT_FALSE(TypeGroups::FirstRegistration(&groupA));
  EXPECT_TRUE(TypeGroups::FirstRegistration(&groupB));
  r.Clear();
  EXPECT_TRUE(TypeGroups::FirstRegistration(&groupA));
  r.Clear();
}

TEST(GuidTest, RandomVersion4TextsRoundTrip) {
  Guid a = Guid::NewGuid(), b = Guid::NewGuid();
  EXPECT_NE(a, b);
  std::string d = a.ToString();
  // The default text has 32 hex digits and 4 dashes. The version digit opens the third group, at
  // index 8 + 1 + 4 + 1 = 14. The 'N' form has no dashes, and Parse takes both.
  ASSERT_EQ(36u, d.size());
  EXPECT_EQ('4', d[14]);
  EXPECT_EQ(a, Guid::Parse(d));
  EXPECT_EQ(a, Guid::Parse(a.ToString('N')));
  EXPECT_FALSE(Guid::Parse("not-a-guid").has_value());
  EXPECT_EQ("00000000000000000000000000000000", Guid::Empty().ToString('N'));
}

}  // namespace
}  // namespace engine
