#pragma once
// The analytics kit: events with text attributes, level start/finish/failure,
// the user level, payments, purchases, uses and bonuses of items, sign-in and
// sign-off. `AnalyticsKit` is the facade the client calls; the backend behind
// it is swapped (a recording fake in tests, a silent one by default).

#include <map>
#include <memory>
#include <string>

namespace engine {

using AnalyticsAttributes = std::map<std::string, std::string>;

class IAnalyticsKit {
 public:
  virtual ~IAnalyticsKit() = default;
  virtual void Start(const std::string& appKey, const std::string& channel) = 0;
  virtual void Event(const std::string& eventId) = 0;
  virtual void Event(const std::string& eventId, const AnalyticsAttributes& attributes) = 0;
  virtual void SetUserLevel(int level) = 0;
  virtual void StartLevel(const std::string& level) = 0;
  virtual void FinishLevel(const std::string& level) = 0;
  virtual void FailLevel(const std::string& level) = 0;
  virtual void Pay(double cash, int source, double coin) = 0;
  virtual void Pay(double cash, int source, const std::string& item, int amount, double price) = 0;
  virtual void Buy(const std::string& item, int amount, double price) = 0;
  virtual void Use(const std::string& item, int amount, double price) = 0;
  virtual void Bonus(double coin, int source) = 0;
  virtual void Bonus(const std::string& item, int amount, double price, int source) = 0;
  virtual void ProfileSignIn(const std::string& userId, const std::string& provider) = 0;
  virtual void ProfileSignOff() = 0;
};

// Main-thread facade over the installed backend.
class AnalyticsKit {
 public:
  static IAnalyticsKit& Get();
  // nullptr restores the silent default.
  static void Install(std::shared_ptr<IAnalyticsKit> kit);

  static void Start(const std::string& appKey, const std::string& channel) { Get().Start(appKey, channel); }
  static void Event(const std::string& id) { Get().Event(id); }
  static void Event(const std::string& id, const AnalyticsAttributes& a) { Get().Event(id, a); }
  static void SetUserLevel(int level) { Get().SetUserLevel(level); }
  static void StartLevel(const std::string& level) { Get().StartLevel(level); }
  static void FinishLevel(const std::string& level) { Get().FinishLevel(level); }
  static void FailLevel(const std::string& level) { Get().FailLevel(level); }
  static void Pay(double cash, int source, double coin) { Get().Pay(cash, source, coin); }
  static void Pay(double cash, int source, const std::string& item, int amount, double price) {
    Get().Pay(cash, source, item, amount, price);
  }
  static void Buy(const std::string& item, int amount, double price) { Get().Buy(item, amount, price); }
  static void Use(const std::string& item, int amount, double price) { Get().Use(item, amount, price); }
  static void Bonus(double coin, int source) { Get().Bonus(coin, source); }
  static void Bonus(const std::string& item, int amount, double price, int source) {
    Get().Bonus(item, amount, price, source);
  }
  static void ProfileSignIn(const std::string& userId, const std::string& provider) {
    Get().ProfileSignIn(userId, provider);
  }
  static void ProfileSignOff() { Get().ProfileSignOff(); }
};

}  // namespace engine
