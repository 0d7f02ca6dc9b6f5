/*
 * Implements the analytics kit interface as a recorder for tests. Each override reduces its
 * arguments to texts in parameter order and leaves the storing to Add, the one place where calls_
 * grows. There is no lock, so calls and readers belong on one thread or need outside ordering.
 */
#include "engine/fakes/FakeAnalyticsKit.h"

#include <sstream>

namespace engine {

namespace {
// Expected texts in a test must follow the stream's six significant digits: 2.50 is recorded as
// "2.5" and 0.1234567 as "0.123457".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

// Builds a new list on each call by filtering on the operation name, so renaming "Event" in the
// overrides would leave this empty.
std::vector<std::string> FakeAnalyticsKit::events() const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (c.op == "Event") out.push_back(c.args.at(0));
  return out;
}

void FakeAnalyticsKit::Add(std::string op, std::vector<std::string> args, AnalyticsAttributes attributes) {
  calls_.push_back({std::move(op), std::move(args), std::move(attributes)});
}

void FakeAnalyticsKit::Start(const std::string& k, const std::string& c) { Add("Start", {k, c}); }
// Recorded with empty attributes, just like an event given an empty attribute list.
void FakeAnalyticsKit::Event(const std::string& id) { Add("Event", {id}); }
void FakeAnalyticsKit::Event(const std::string& id, const AnalyticsAttributes& a) { Add("Event", {id}, a); }
void FakeAnalyticsKit::SetUserLevel(int level) { Add("SetUserLevel", {std::to_string(level)}); }
void FakeAnalyticsKit::StartLevel(const std::string& l) { Add("StartLevel", {l}); }
void FakeAnalyticsKit::FinishLevel(const std::string& l) { Add("FinishLevel", {l}); }
void FakeAnalyticsKit::FailLevel(const std::string& l) { Add("FailLevel", {l}); }
// Shares the name "Pay" with the item form; the argument count, 3 or 5, tells them apart.
void FakeAnalyticsKit::Pay(double cash, int source, double coin) {
  Add("Pay", {Num(cash), std::to_string(source), Num(coin)});
}
void FakeAnalyticsKit::Pay(double cash, int source, const std::string& item, int amount, double price) {
  Add("Pay", {Num(cash), std::to_string(source), item, std::to_string(amount), Num(price)});
}
void FakeAnalyticsKit::Buy(const std::string& item, int amount, double price) {
  Add("Buy", {item, std::to_string(amount), Num(price)});
}
void FakeAnalyticsKit::Use(const std::string& item, int amount, double price) {
  Add("Use", {item, std::to_string(amount), Num(price)});
}
// Two arguments here, four in the item form, with the source last in both.
void FakeAnalyticsKit::Bonus(double coin, int source) { Add("Bonus", {Num(coin), std::to_string(source)}); }
void FakeAnalyticsKit::Bonus(const std::string& item, int amount, double price, int source) {
  Add("Bonus", {item, std::to_string(amount), Num(price), std::to_string(source)});
}
void FakeAnalyticsKit::ProfileSignIn(const std::string& u, const std::string& p) { Add("ProfileSignIn", {u, p}); }
void FakeAnalyticsKit::ProfileSignOff() { Add("ProfileSignOff", {}); }

}  // namespace engine
