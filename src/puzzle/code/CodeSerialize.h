#pragma once
// The program text: a compact JSON array of function records, the main
// function first. Every statement record is {"id", "full_name", "param"}, with
// nested statements, conditions and values as complete records.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Game::Code {

class CodeFunc;

class CodeSerialize {
 public:
  static constexpr const char* FUNC_MAIN = "main";
  static constexpr const char* ID_KEY = "id";
  static constexpr const char* NAME_KEY = "full_name";
  static constexpr const char* PARAM_KEY = "param";
  static constexpr const char* LOCKED_KEY = "locked";
  static constexpr const char* FUNC_NAME_KEY = "func_name";
  static constexpr const char* PLAYER_KEY = "player";
  static constexpr const char* SUBCODE_KEY = "subs";
  static constexpr const char* SUBCODE_ELSE_KEY = "subs_else";
  static constexpr const char* NUMBER_KEY = "number";
  static constexpr const char* VAL_KEY = "val";
  static constexpr const char* VAL_NAME_KEY = "val_name";
  static constexpr const char* CONDITION_KEY = "condition";
  static constexpr const char* VARIATE_KEY = "variate";
  static constexpr const char* OPERATOR_KEY = "operator";
  static constexpr const char* LEFT_KEY = "left";
  static constexpr const char* RIGHT_KEY = "right";
  static constexpr const char* DIRECT_KEY = "direct";

  // How deep statements may nest in one another (loops in loops, ...) in a
  // program text; every statement level is three JSON levels (record, "param",
  // "subs"), with room for the function and for the conditions and values of
  // the innermost statements.
  static constexpr int MAX_NESTING = 500;
  static constexpr int MAX_JSON_DEPTH = 3 * MAX_NESTING + 40;

  // The program text of the functions, in the order given; "[]" for none.
  static std::string Serialize(const std::vector<std::shared_ptr<CodeFunc>>& funcs);
  // The empty string when the list is missing.
  static std::string Serialize(const std::vector<std::shared_ptr<CodeFunc>>* funcs);

  // Reads a program text back: one function per element that is a readable
  // function record, in order. Text that is not a JSON array is logged and gives
  // no functions; unreadable elements are logged and skipped. When no function
  // is read, `why` (when given) receives the reason, worded to follow
  // "the program ...": "is not valid UTF-8", "is not valid JSON (...)",
  // "nests its statements deeper than ...", "is not a JSON array of functions"
  // or "holds no function".
  static std::vector<std::shared_ptr<CodeFunc>> Deserialize(const std::string& text, std::string* why = nullptr);
};

}  // namespace Client::Game::Code
