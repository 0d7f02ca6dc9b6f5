#pragma once
// The facade through which the client reports what the player does to the
// analytics kit: fixed event ids and attribute keys. Event calls catch and log
// their own failures, so analytics never disturbs the game. Main thread.

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "config/data/DataRecordType.h"
#include "core/utils/TextForm.h"

namespace Client {

namespace DataRecordDetail {
// A value with a text form (no lists, no pointers other than C texts).
template <class A>
constexpr bool IsParameter() {
  using D = std::decay_t<A>;
  if constexpr (std::is_pointer_v<D>)
    return std::is_convertible_v<D, const char*>;
  else
    return requires(const D& a) { ToText(a); };
}
}  // namespace DataRecordDetail

class DataRecord {
 public:
  DataRecord() = delete;

  // The event with the attributes its code takes from the parameters (texts of
  // the parameters: integers in decimal, booleans "True"/"False"); nothing for
  // a missing or empty list.
  static void RecordEvent(DATA_RECORD_TYPE code, const std::vector<std::string>* parameters) {
    RecordParameterEvent(code, parameters);
  }
  static void RecordEvent(DATA_RECORD_TYPE code, const std::vector<std::string>& parameters) {
    RecordParameterEvent(code, &parameters);
  }
  static void RecordEvent(DATA_RECORD_TYPE code);
  // "chapterId" and "levelId" when not empty, "star" unless -1.
  static void RecordChapterEvent(DATA_RECORD_TYPE code, const std::string& chapter, const std::string& levelId,
                                 int star);
  // RecordEvent(code, a, b, ...): the chapter form for (text, text, int),
  // otherwise the parameter list of the arguments' texts.
  template <class... Args>
    requires(sizeof...(Args) >= 1 && (DataRecordDetail::IsParameter<Args>() && ...))
  static void RecordEvent(DATA_RECORD_TYPE code, const Args&... args) {
    if constexpr (IsChapterForm<Args...>()) {
      CallChapter(code, args...);
    } else {
      const std::vector<std::string> parameters{ToText(args)...};
      RecordParameterEvent(code, &parameters);
    }
  }

  static void SetUserLevel(int level);
  static void StartLevel(const std::string& level);
  static void FinishLevel(const std::string& level);
  static void FailLevel(const std::string& level);
  // The source is the analytics kit's payment source code.
  static void Pay(double cash, int source, double coin);
  static void Pay(double cash, int source, const std::string& item, int amount, double price);
  static void Buy(REWARDITEMTYPE item, int amount, double price);
  static void Use(REWARDITEMTYPE item, int amount, double price);
  // The source is the kit's bonus source code.
  static void Bonus(double coin, int source);
  static void Bonus(REWARDITEMTYPE item, int amount, double price, int source);
  // Signs in the stored player's UserId with the login type's name as provider.
  static void ProfileSignIn();
  static void ProfileSignOff();

  static std::string EventId(DATA_RECORD_TYPE code);
  static std::string ItemName(REWARDITEMTYPE item);

 private:
  static void RecordParameterEvent(DATA_RECORD_TYPE code, const std::vector<std::string>* parameters);
  template <class... Args>
  static constexpr bool IsChapterForm() {
    if constexpr (sizeof...(Args) != 3) {
      return false;
    } else {
      using Tuple = std::tuple<std::decay_t<Args>...>;
      using A = std::tuple_element_t<0, Tuple>;
      using B = std::tuple_element_t<1, Tuple>;
      using C = std::tuple_element_t<2, Tuple>;
      return std::is_convertible_v<A, std::string_view> && std::is_convertible_v<B, std::string_view> &&
             std::is_integral_v<C> && !std::is_same_v<C, bool>;
    }
  }
  template <class A, class B, class C>
  static void CallChapter(DATA_RECORD_TYPE code, const A& a, const B& b, const C& c) {
    RecordChapterEvent(code, std::string(std::string_view(a)), std::string(std::string_view(b)), static_cast<int>(c));
  }

  static std::map<std::string, std::string>& dic();
};

}  // namespace Client
