/*
 * Joins short display texts and converts text to and from numbers, with vector, Base64 and MD5
 * helpers beside them. The joining helpers end in LinkText, which fills one buffer per thread and
 * returns a copy of it. The numeric conversions share Convert, which logs unreadable text and
 * gives 0, whereas StringToBool and StringToVector3 throw a FormatError. Splitting, formatting and
 * the text checks are passed on to StringCore.
 */
#include "core/utils/StringUtils.h"

#include "base/LogManager.h"
#include "core/utils/Digest.h"
#include "core/utils/FormatError.h"
#include "core/utils/StringCore.h"

namespace Client {
namespace {

// The conversions share one shape: empty -> the empty value, parse failure ->
// logged, 0.
template <class T, class Parse>
T Convert(std::string_view str, T emptyValue, const char* errorText, Parse parse) {
  // Empty text gives the caller's marker without a log, unreadable text gives 0: for StringToInt,
  // "" is -1 and "abc" is 0. Both can also be real results, so the value alone doesn't tell what
  // was read.
  if (str.empty()) return emptyValue;
  if (auto v = parse(str)) return *v;
  LogManager::LogError(std::string(errorText) + std::string(str));
  return T(0);
}

// The null-pointer case of the numeric conversions: logged and 0, not the marker that empty text
// gets.
template <class T>
T ConvertMissing(const char* errorText) {
  LogManager::LogError(errorText);
  return T(0);
}

}  // namespace

// The next call on the same thread clears the text behind the returned reference, so it must be
// copied out before anything else joins text.
std::string& StringUtils::Builder() {
  thread_local std::string stringBuilder;
  stringBuilder.clear();
  return stringBuilder;
}

std::string StringUtils::LinkText(std::initializer_list<std::string_view> strings) {
  // Clears the buffer before the parts are read, so no part may be a view into it. Nested joins
  // work because the inner call has already returned its own string.
  std::string& b = Builder();
  for (std::string_view s : strings) b.append(s);
  // b is a reference to the thread's buffer, so this copies it and the buffer stays for the next
  // join.
  return b;
}

std::string StringUtils::LinkText(const std::vector<std::string>& strings) {
  std::string& b = Builder();
  for (const std::string& s : strings) b.append(s);
  return b;
}

std::string StringUtils::AddText(std::string_view str1, std::string_view str2) { return LinkText({str1, str2}); }

// The temporary number text lives until the full expression ends, long enough for the view in the
// list. 5 gives "x5".
std::string StringUtils::GetJointAndXText(int Num) { return LinkText({"x", std::to_string(Num)}); }

std::string StringUtils::GetPerText(std::string_view str) { return LinkText({str, PERCENT}); }

std::string StringUtils::GetColor(std::string_view sText, std::string_view sColor) {
  return LinkText({BRACKET_MIDDLE_LEFT, sColor, BRACKET_MIDDLE_RIGHT, sText, "[-]"});
}

std::string StringUtils::GetBraceText(std::string_view str) {
  return LinkText({BRACKET_SMALL_LEFT, str, BRACKET_SMALL_RIGHT});
}

std::string StringUtils::GetBracketsText(std::string_view sCur, std::string_view sMax) {
  return LinkText({BRACKET_SMALL_LEFT, sCur, DIVIDE, sMax, BRACKET_SMALL_RIGHT});
}

std::string StringUtils::GetBracketsText(int iCur, int iMax) {
  return GetBracketsText(std::to_string(iCur), std::to_string(iMax));
}

// With one argument the middle brackets are used, not the small ones of the two-argument forms.
std::string StringUtils::GetBracketsText(std::string_view sStr) {
  return LinkText({BRACKET_MIDDLE_LEFT, sStr, BRACKET_MIDDLE_RIGHT});
}

std::string StringUtils::GetDivideText(std::string_view sCur, std::string_view sMax) {
  return LinkText({sCur, DIVIDE, sMax});
}

std::string StringUtils::GetDivideText(int iCur, int iMax) {
  return GetDivideText(std::to_string(iCur), std::to_string(iMax));
}

std::string StringUtils::GetColonText(std::string_view sPre, std::string_view sStd) {
  return LinkText({sPre, COLON, sStd});
}

int32_t StringUtils::StringToInt(std::string_view str) {
  return Convert<int32_t>(str, -1, "StringToInt error from ", StringCore::ParseInt32);
}
int32_t StringUtils::StringToInt(const char* str) {
  // The null test has to come first, since a string_view must not be built from a null pointer.
  // The other pointer overloads follow the same order.
  return str ? StringToInt(std::string_view(str)) : ConvertMissing<int32_t>("StringToInt error from ");
}

uint32_t StringUtils::StringToUInt(std::string_view str) {
  // The marker for empty text is the largest 32-bit value, the unsigned counterpart of the -1 in
  // StringToInt.
  return Convert<uint32_t>(str, 4294967295u, "StringToUInt error from ", StringCore::ParseUInt32);
}
uint32_t StringUtils::StringToUInt(const char* str) {
  return str ? StringToUInt(std::string_view(str)) : ConvertMissing<uint32_t>("StringToUInt error from ");
}

int64_t StringUtils::StringToLong(std::string_view str) {
  return Convert<int64_t>(str, -1, "StringToLong error from ", StringCore::ParseInt64);
}
int64_t StringUtils::StringToLong(const char* str) {
  return str ? StringToLong(std::string_view(str)) : ConvertMissing<int64_t>("StringToLong error from ");
}

uint64_t StringUtils::StringToULong(std::string_view str) {
  return Convert<uint64_t>(str, UINT64_MAX, "StringToULong error from ", StringCore::ParseUInt64);
}
uint64_t StringUtils::StringToULong(const char* str) {
  return str ? StringToULong(std::string_view(str)) : ConvertMissing<uint64_t>("StringToULong error from ");
}

float StringUtils::StringToFloat(std::string_view str) {
  return Convert<float>(str, -1.0f, "StringToFloat error from ", StringCore::ParseFloat);
}
float StringUtils::StringToFloat(const char* str) {
  return str ? StringToFloat(std::string_view(str)) : ConvertMissing<float>("StringToFloat error from ");
}

double StringUtils::StringToDouble(std::string_view str) {
  return Convert<double>(str, -1.0, "StringToDouble error from ", StringCore::ParseDouble);
}
double StringUtils::StringToDouble(const char* str) {
  return str ? StringToDouble(std::string_view(str)) : ConvertMissing<double>("StringToDouble error from ");
}

bool StringUtils::StringToBool(std::string_view str) {
  if (str.empty()) return false;
  if (auto v = StringCore::ParseBool(str)) return *v;
  // There is no fallback value here: text that is neither empty nor a Boolean throws, so callers
  // with free text must be ready to catch.
  throw FormatError("String '" + std::string(str) + "' was not recognized as a valid Boolean.");
}
// Null counts as false without a log, unlike in the numeric overloads.
bool StringUtils::StringToBool(const char* str) { return str ? StringToBool(std::string_view(str)) : false; }

engine::Vec3 StringUtils::StringToVector3(std::string_view str) {
  std::vector<std::string> parts;
  StringCore::Split(str, ",", parts);
  // A wrong number of parts quietly gives the zero vector, while three parts with an unreadable
  // one throw: "1,2" is zero, "1,x,3" throws. Since each comma splits, "1,000,2,3" has four parts
  // and is zero too.
  if (parts.size() != 3) return engine::Vec3::zero();
  float v[3];
  for (int i = 0; i < 3; ++i) {
    auto f = StringCore::ParseFloat(parts[i]);
    if (!f) throw FormatError("Input string '" + parts[i] + "' was not in a correct format.");
    v[i] = *f;
  }
  return {v[0], v[1], v[2]};
}

std::vector<std::string> StringUtils::StringSplit(std::string_view strSource, std::string_view strSplit) {
  std::vector<std::string> parts;
  StringCore::Split(strSource, strSplit, parts);
  return parts;
}

std::vector<std::string> StringUtils::StringSplit(std::string_view strSource, std::string_view strSplit,
                                                  std::vector<std::string> attachArray) {
  // The array is taken by value, so new parts go behind the ones passed in and the caller must use
  // the returned vector: {"a"} with "b,c" split at "," gives {"a", "b", "c"}.
  StringCore::Split(strSource, strSplit, attachArray);
  return attachArray;
}

std::string StringUtils::FormatString(std::string_view sTargetStr, const std::vector<TextArg>& param) {
  return StringCore::Format(sTargetStr, param);
}

std::string StringUtils::FormatString(std::string_view sTargetStr, const std::vector<std::string>& param) {
  // Each string becomes one argument in the same order, so param[0] fills "%1".
  return StringCore::Format(sTargetStr, std::vector<TextArg>(param.begin(), param.end()));
}

bool StringUtils::IsNumber(std::string_view key) { return StringCore::IsNumber(key); }
bool StringUtils::IsInt(std::string_view value) { return StringCore::IsInt(value); }
std::string StringUtils::TransformString(std::string_view str) { return StringCore::TransformString(str); }
bool StringUtils::IsValidTabString(std::string_view str) { return StringCore::IsValidTabString(str); }
std::string StringUtils::RemoveStringBlankSpace(std::string_view str) { return StringCore::RemoveBlankSpace(str); }

// Empty text is hashed like any other here, whereas MD5Util::encode returns it as empty;
// exceptions are not caught.
std::string StringUtils::GetMd5Str(std::string_view str) { return Digest::ToHex(Digest::Md5(str), true); }

int32_t StringUtils::Base64StringToInt(std::string_view base64String) {
  auto bytes = Digest::Base64Decode(base64String);
  if (!bytes) return 0;
  // The decoded bytes are read as decimal digits, not as a binary integer: "MTI=" decodes to "12"
  // and gives 12. Undecodable input has already returned 0 without a log.
  return StringToInt(std::string_view(*bytes));
}
int32_t StringUtils::Base64StringToInt(const char* base64String) {
  return base64String ? Base64StringToInt(std::string_view(base64String)) : 0;
}

// Encodes the decimal text, which is what Base64StringToInt expects: 12 becomes "12", then "MTI=".
std::string StringUtils::IntToBase64String(int32_t value) { return Digest::Base64Encode(std::to_string(value)); }

}  // namespace Client
