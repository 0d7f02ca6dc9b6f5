#pragma once
// An analytics kit that records every call: the operation name, its arguments
// as texts and the attributes of an event.

#include <string>
#include <vector>

#include "engine/kits/AnalyticsKit.h"

namespace engine {

class FakeAnalyticsKit final : public IAnalyticsKit {
 public:
  struct Call {
    std::string op;                 // "Start", "Event", "SetUserLevel", "StartLevel", "Pay", ...
    std::vector<std::string> args;  // numbers in their shortest decimal form
    AnalyticsAttributes attributes;
  };

  const std::vector<Call>& calls() const { return calls_; }
  // The ids of the recorded events, in order.
  std::vector<std::string> events() const;
  void Clear() { calls_.clear(); }

  void Start(const std::string& appKey, const std::string& channel) override;
  void Event(const std::string& eventId) override;
  void Event(const std::string& eventId, const AnalyticsAttributes& attributes) override;
  void SetUserLevel(int level) override;
  void StartLevel(const std::string& level) override;
  void FinishLevel(const std::string& level) override;
  void FailLevel(const std::string& level) override;
  void Pay(double cash, int source, double coin) override;
  void Pay(double cash, int source, const std::string& item, int amount, double price) override;
  void Buy(const std::string& item, int amount, double price) override;
  void Use(const std::string& item, int amount, double price) override;
  void Bonus(double coin, int source) override;
  void Bonus(const std::string& item, int amount, double price, int source) override;
  void ProfileSignIn(const std::string& userId, const std::string& provider) override;
  void ProfileSignOff() override;

 private:
  void Add(std::string op, std::vector<std::string> args, AnalyticsAttributes attributes = {});
  std::vector<Call> calls_;
};

}  // namespace engine
