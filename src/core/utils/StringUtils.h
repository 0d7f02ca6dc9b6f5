#pragma once
// The client's text toolbox: joins through a reused builder, tolerant number
// conversions that log instead of throwing, splitting, numbered placeholders,
// fixed-pattern checks and small Base64 integers. Errors are logged through
// LogManager. The launch layer has its own copy (core/utils/LaunchStringUtils.h).
//
// Texts are UTF-8; a "missing" text (the null of the callers that have one) is
// passed as a null `const char*`.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/TextForm.h"
#include "engine/base/Math.h"

namespace Client {

class StringUtils {
 public:
  StringUtils() = delete;

  static constexpr const char* COLON = ":";
  static constexpr const char* DIVIDE = "/";
  static constexpr const char* PERCENT = "%";
  static constexpr const char* BRACKET_SMALL_LEFT = "(";
  static constexpr const char* BRACKET_SMALL_RIGHT = ")";
  static constexpr const char* BRACKET_MIDDLE_LEFT = "[";
  static constexpr const char* BRACKET_MIDDLE_RIGHT = "]";
  static constexpr const char* MINUS = "-";
  static constexpr const char* ADD = "+";
  static constexpr const char* COMMA = ",";
  static constexpr const char* POINT = ".";
  static constexpr const char* UNDERLINE = "_";
  static constexpr const char* VERTICAL_LINE = "|";
  static constexpr const char* SEMICOLON = ";";
  static constexpr const char* RMB = "\uFFE5";
  static constexpr const char* CAESURA_SIGN = "\u3001";
  static constexpr const char* LOGIC_AND = "&";
  static constexpr const char* LOGIC_OR = "|";
  static constexpr const char* LOGIC_NOT = "!";
  static constexpr const char* LOGIC_EQUAL = "=";
  static constexpr const char* BLANK = " ";
  static constexpr const char* COMMA_UP_CHAR = "'";
  static constexpr const char* URL_QUESTION = "?";
  static constexpr const char* ISGREATERTHAN = ">";

  static constexpr char16_t VERTICAL_LINE_CHAR = 124;
  static constexpr char16_t PERCENT_CHAR = 37;
  static constexpr char16_t COMMA_CHAR = 44;
  static constexpr char16_t MINUS_CHAR = 45;
  static constexpr char16_t COLON_CHAR = 58;
  static constexpr char16_t POUND_CHAR = 35;
  static constexpr char16_t ADD_CHAR = 43;
  static constexpr char16_t SEMICOLON_CHAR = 59;
  static constexpr char16_t POINT_CHAR = 46;
  static constexpr char16_t MUL_CHAR = 42;

  // Joins (one builder per thread, reused).
  static std::string LinkText(std::initializer_list<std::string_view> strings);
  static std::string LinkText(const std::vector<std::string>& strings);
  static std::string AddText(std::string_view str1, std::string_view str2);
  static std::string GetJointAndXText(int Num);
  static std::string GetPerText(std::string_view str);
  static std::string GetColor(std::string_view sText, std::string_view sColor);
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static std::string GetColor(const T& oText, std::string_view sColor) {
    return GetColor(std::string_view(ToText(oText)), sColor);
  }
  static std::string GetBraceText(std::string_view str);
  static std::string GetBracketsText(std::string_view sCur, std::string_view sMax);
  static std::string GetBracketsText(int iCur, int iMax);
  static std::string GetBracketsText(std::string_view sStr);
  static std::string GetDivideText(std::string_view sCur, std::string_view sMax);
  static std::string GetDivideText(int iCur, int iMax);
  static std::string GetColonText(std::string_view sPre, std::string_view sStd);

  // Tolerant conversions: the empty text gives the "empty" value (-1, all bits
  // set for the unsigned forms) without a log line; a text that does not parse
  // (a missing one included) logs "<Name> error from <text>" and gives 0.
  static int32_t StringToInt(std::string_view str);
  static int32_t StringToInt(const char* str);
  static uint32_t StringToUInt(std::string_view str);
  static uint32_t StringToUInt(const char* str);
  static int64_t StringToLong(std::string_view str);
  static int64_t StringToLong(const char* str);
  static uint64_t StringToULong(std::string_view str);
  static uint64_t StringToULong(const char* str);
  static float StringToFloat(std::string_view str);
  static float StringToFloat(const char* str);
  static double StringToDouble(std::string_view str);
  static double StringToDouble(const char* str);
  // Strict: empty or missing gives false; "true"/"false" in any case (blanks
  // around allowed); anything else throws FormatError.
  static bool StringToBool(std::string_view str);
  static bool StringToBool(const char* str);

  // Three numbers separated by ","; another count of parts gives the zero
  // vector; a part that is not a number throws FormatError.
  static engine::Vec3 StringToVector3(std::string_view str);

  static std::vector<std::string> StringSplit(std::string_view strSource, std::string_view strSplit);
  static std::vector<std::string> StringSplit(std::string_view strSource, std::string_view strSplit,
                                              std::vector<std::string> attachArray);

  // "%1".."%n" replaced by the arguments' text forms; missing arguments leave
  // their placeholder. An empty text gives "".
  static std::string FormatString(std::string_view sTargetStr, const std::vector<TextArg>& param);
  static std::string FormatString(std::string_view sTargetStr, const std::vector<std::string>& param);
  template <class... Args>
  static std::string Format(std::string_view sTargetStr, const Args&... args) {
    return FormatString(sTargetStr, std::vector<TextArg>{ToTextArg(args)...});
  }

  static bool IsNumber(std::string_view key);
  static bool IsInt(std::string_view value);
  static std::string TransformString(std::string_view str);
  static bool IsValidTabString(std::string_view str);
  static std::string RemoveStringBlankSpace(std::string_view str);
  // MD5 of the UTF-8 bytes, 32 upper-case hexadecimal digits.
  static std::string GetMd5Str(std::string_view str);

  static int32_t Base64StringToInt(std::string_view base64String);
  static int32_t Base64StringToInt(const char* base64String);
  static std::string IntToBase64String(int32_t value);

 private:
  static std::string& Builder();
};

}  // namespace Client
