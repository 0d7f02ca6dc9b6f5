#pragma once
// The launch layer's text toolbox (global namespace), used by the start-up
// code and offered to the script package. It matches the client's
// Client::StringUtils except that it logs through LogUtils, treats a missing
// text as empty in the conversions, never throws from StringToBool, and adds
// the label line-breaking helpers.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/TextForm.h"
#include "engine/base/Math.h"

namespace engine {
class FontFace;
class Text;
}  // namespace engine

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

  static std::string LinkText(std::initializer_list<std::string_view> strings);
  static std::string LinkText(const std::vector<std::string>& strings);
  static std::string AddText(std::string_view str1, std::string_view str2);
  static std::string GetPerText(std::string_view str);
  static std::string GetColor(std::string_view sText, std::string_view sColor);
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static std::string GetColor(const T& oText, std::string_view sColor) {
    return GetColor(std::string_view(Client::ToText(oText)), sColor);
  }
  static std::string GetBraceText(std::string_view str);
  static std::string GetBracketsText(std::string_view sCur, std::string_view sMax);
  static std::string GetBracketsText(int iCur, int iMax);
  static std::string GetBracketsText(std::string_view sStr);
  static std::string GetDivideText(std::string_view sCur, std::string_view sMax);
  static std::string GetDivideText(int iCur, int iMax);
  static std::string GetColonText(std::string_view sPre, std::string_view sStd);

  // Missing or empty gives the "empty" value without a log line; a text that
  // does not parse logs "<Name> error from <text>" and gives 0.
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
  // Missing or empty: false; otherwise "true"/"false" in any case; any other
  // text logs "StringToBool error from <text>" and gives false.
  static bool StringToBool(std::string_view str);
  static bool StringToBool(const char* str);

  static engine::Vec3 StringToVector3(std::string_view str);
  static std::vector<std::string> StringSplit(std::string_view strSource, std::string_view strSplit);
  static std::vector<std::string> StringSplit(std::string_view strSource, std::string_view strSplit,
                                              std::vector<std::string> attachArray);
  static std::string FormatString(std::string_view sTargetStr, const std::vector<Client::TextArg>& param);
  static std::string FormatString(std::string_view sTargetStr, const std::vector<std::string>& param);

  static bool IsNumber(std::string_view key);
  static bool IsInt(std::string_view value);
  static std::string TransformString(std::string_view str);
  static bool IsValidTabString(std::string_view str);
  static std::string RemoveStringBlankSpace(std::string_view str);
  static std::string GetMd5Str(std::string_view str);
  static int32_t Base64StringToInt(std::string_view base64String);
  static int32_t Base64StringToInt(const char* base64String);
  static std::string IntToBase64String(int32_t value);

  // "#$" -> "<", "$#" -> ">", ' ' -> no-break space, backslash + 'n' -> line break.
  static std::string GetTargetStr(std::string_view str);

  // Width, in pixels, of a text; the label helpers below measure through it.
  using MeasureText = std::function<int(std::u16string_view text)>;

  // Places one line break so that a label `width` pixels wide does not start
  // its second line with punctuation or a bracket. `measure` gives the width of
  // a text in the label's font and size (GetStringLengthInText).
  static std::string GetTrueLineString(float width, const MeasureText& measure, std::string_view strstr);
  // The same for a label: its font, its font size and the width of its rectangle.
  static std::string GetTrueLineString(const engine::Text& label, std::string_view strstr);

  // The summed advance widths, in whole pixels, of the text's characters in
  // `font` at `size`; characters the font has no glyph for (and every character
  // of a missing font) add nothing.
  static int GetStringLengthInText(std::u16string_view text, const engine::FontFace* font, int size);
  static int GetStringLengthInText(std::string_view text, const engine::FontFace* font, int size);

  // The characters with a line break inserted before index j, where j starts at
  // `index` and moves left over characters matching `pattern` (a bracket class).
  static std::string InsertString(const std::function<bool(char16_t)>& pattern, std::u16string str, int index);
};
