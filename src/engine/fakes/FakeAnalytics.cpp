/*
 * Stands in for an analytics service by writing each call down instead of sending it. Every
 * operation turns its arguments into texts and passes them to Add, which appends one record to
 * calls_, so the list keeps the order of the calls. Nothing is validated or merged; repeated calls
 * give repeated records.
 */
#include "engine/fakes/FakeAnalytics.h"

#include <sstream>

namespace engine {

namespace {
// Default stream format with six significant digits: 6.0 gives "6", 0.5 gives "0.5" and 1234567
// gives "1.23457e+06".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

// Both Event overloads put the id first, which is what at(0) relies on.
std::vector<std::string> FakeAnalytics::events() const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (c.op == "Event") out.push_back(c.args.at(0));
  return out;
}

void FakeAnalytics::Add(std::string op, std::vector<std::string> args, AnalyticsAttributes attributes) {
  calls_.push_back({std::move(op), std::move(args), std::move(attributes)});
}

void FakeAnalytics::Start(const std::string& k, const std::string& c) { Add("Start", {k, c}); }
void FakeAnalytics::Event(const std::string& id) { Add("Event", {id}); }
void FakeAnalytics::Event(const std::string& id, const AnalyticsAttributes& a) { Add("Event", {id}, a); }
void FakeAnalytics::SetUserLevel(int level) { Add("SetUserLevel", {std::to_string(level)}); }
void FakeAnalytics::StartLevel(const std::string& l) { Add("StartLevel", {l}); }
void FakeAnalytics::FinishLevel(const std::string& l) { Add("FinishLevel", {l}); }
void FakeAnalytics::FailLevel(const std::string& l) { Add("FailLevel", {l}); }
// Both Pay forms are recorded under one name; three arguments mean coins, five mean an item.
void FakeAnalytics::Pay(double cash, int source, double coin) {
  Add("Pay", {Num(cash), std::to_string(source), Num(coin)});
}
void FakeAnalytics::Pay(double cash, int source, const std::string& item, int amount, double price) {
  Add("Pay", {Num(cash), std::to_string(source), item, std::to_string(amount), Num(price)});
}
void FakeAnalytics::Buy(const std::string& item, int amount, double price) {
  Add("Buy", {item, std::to_string(amount), Num(price)});
}
void FakeAnalytics::Use(const std::string& item, int amount, double price) {
  Add("Use", {item, std::to_string(amount), Num(price)});
}
// Here the source comes last, while Pay has it second.
void FakeAnalytics::Bonus(double coin, int source) { Add("Bonus", {Num(coin), std::to_string(source)}); }
void FakeAnalytics::Bonus(const std::string& item, int amount, double price, int source) {
  Add("Bonus", {item, std::to_string(amount), Num(price), std::to_string(source)});
}
void FakeAnalytics::ProfileSignIn(const std::string& u, const std::string& p) { Add("ProfileSignIn", {u, p}); }
void FakeAnalytics::ProfileSignOff() { Add("ProfileSignOff", {}); }

}  // namespace engine
