/*
 * Builds program text from the inside out by plain string concatenation: value and condition
 * helpers give records, statement helpers nest them, and Func and Program wrap the result. Every
 * record passes through Record, which fixes the envelope of id, full name and param. Nothing is
 * escaped or checked, so names must hold no quotes or backslashes, and a test can splice in a
 * value of the wrong kind on purpose. Each statement helper has a fixed id, so two moves in one
 * program share id 1.
 */
#pragma once
// Builders of program-file text in the exact form the program writer uses
// (compact JSON, fixed member order), so that tests can state programs as
// files and check that they read back and write out byte for byte.

#include <initializer_list>
#include <string>

namespace mirvex_test::text {

// The comma depends on the text gathered so far, not on the position: {"a","b"} gives a,b and an
// empty list gives an empty string.
inline std::string Join(std::initializer_list<std::string> items) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += ",";
    out += item;
  }
  return out;
}

// `param` is the member text without its braces; an empty string gives "param":{}.
inline std::string Record(int id, const std::string& cls, const std::string& param) {
  return "{\"id\":" + std::to_string(id) + ",\"full_name\":\"Client.Game.Code." + cls + "\",\"param\":{" + param +
         "}}";
}

inline std::string Val(int v) { return Record(0, "IntVal", "\"val\":" + std::to_string(v)); }
inline std::string Var(const std::string& name) { return Record(0, "IntValVariable", "\"val_name\":\"" + name + "\""); }

inline std::string Player(int player = 10001) { return "\"player\":" + std::to_string(player); }

// Takes the number as raw JSON, so it can be a variable record or a bare 3; the int overload wraps
// its argument in an IntVal record.
inline std::string Move(const std::string& number, int player = 10001) {
  return Record(1, "BehaviorMove", Player(player) + ",\"number\":" + number);
}
inline std::string Move(int steps) { return Move(Val(steps)); }
inline std::string Turn(int turn) { return Record(2, "BehaviorTurn", Player() + ",\"number\":" + Val(turn)); }

inline std::string Subs(std::initializer_list<std::string> subs) { return "\"subs\":[" + Join(subs) + "]"; }

inline std::string Func(const std::string& name, std::initializer_list<std::string> subs) {
  return Record(0, "CodeFunc", Subs(subs) + ",\"func_name\":\"" + name + "\"");
}
inline std::string Program(std::initializer_list<std::string> funcs) { return "[" + Join(funcs) + "]"; }

inline std::string Repeat(const std::string& number, std::initializer_list<std::string> subs) {
  return Record(10, "SentenceWhile", Subs(subs) + ",\"number\":" + number);
}
// An empty condition leaves the key out instead of writing null.
inline std::string RepeatUntil(const std::string& condition, std::initializer_list<std::string> subs) {
  return Record(11, "SentenceWhileC", Subs(subs) + (condition.empty() ? "" : ",\"condition\":" + condition));
}
inline std::string If(const std::string& condition, std::initializer_list<std::string> subs) {
  return Record(12, "SentenceIf", Subs(subs) + (condition.empty() ? "" : ",\"condition\":" + condition));
}
// Unlike the condition, "subs_else" is written even when its list is empty.
inline std::string IfElse(const std::string& condition, std::initializer_list<std::string> subs,
                          std::initializer_list<std::string> elseSubs) {
  return Record(13, "SentenceIfelse",
                Subs(subs) + (condition.empty() ? "" : ",\"condition\":" + condition) + ",\"subs_else\":[" +
                    Join(elseSubs) + "]");
}
inline std::string WaitUntil(const std::string& condition) {
  return Record(20, "BehaviorWaitUntil", Player() + (condition.empty() ? "" : ",\"condition\":" + condition));
}
// Whether the object of actor id `target` stands next to the player in `direct`.
inline std::string Direct(int target, int direct) {
  return Record(30, "ConditionEqualDirect",
                Player() + ",\"number\":" + std::to_string(target) + ",\"direct\":" + std::to_string(direct));
}
inline std::string Not(const std::string& condition) { return Record(31, "ConditionNot", "\"condition\":" + condition); }

}  // namespace mirvex_test::text
