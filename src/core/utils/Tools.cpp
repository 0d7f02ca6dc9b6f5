/*
 * Forwards most calls to ToolsCore and adds what that layer leaves to its caller: the shared
 * random source, error logging and file reading. Failures in parsing or hashing are logged here
 * and turned into a plain return value, so callers of those methods see no std::exception.
 */
#include "core/utils/Tools.h"

#include <exception>

#include "base/LogUtils.h"
#include "core/utils/Digest.h"
#include "core/utils/LaunchFileUtils.h"
#include "core/utils/LaunchGlobal.h"
#include "core/utils/ToolsCore.h"

namespace Core = Client::ToolsCore;

bool Tools::IsEmailValid(std::string_view s) { return Core::IsEmailValid(s); }
bool Tools::IsPhoneNumberValid(std::string_view s) { return Core::IsPhoneNumberValid(s); }
bool Tools::IsChinese(std::string_view s) { return Core::IsChinese(s); }
bool Tools::IsChineseOrLetterOrNumber(std::string_view s) { return Core::IsChineseOrLetterOrNumber(s); }
int Tools::GetIntSomeBit(int src, int mask) { return Core::GetIntSomeBit(src, mask); }
int Tools::SetIntSomeBit(int& src, int mask, bool flag) { return Core::SetIntSomeBit(src, mask, flag); }
std::optional<std::vector<int>> Tools::GetNoRepeatRandom(int start, int end, int n) {
  return Core::GetNoRepeatRandom(LaunchGlobal::Srand, start, end, n);
}
void Tools::SetLayer(engine::SceneObject* go, int layer, bool includeChild) { Core::SetLayer(go, layer, includeChild); }
int Tools::GetRandom(int min, int max) { return LaunchGlobal::Srand.Next(min, max); }
// The sum is done in double and narrowed once at the end: 2 to 6 with a draw of 0.25 gives 3. A
// call mixing an int and a float argument is ambiguous between the two overloads.
float Tools::GetRandom(float min, float max) {
  return static_cast<float>(double(min) + (double(max) - double(min)) * LaunchGlobal::Srand.NextDouble());
}
uint64_t Tools::GetGuidUI64() { return Core::GetGuidUI64(); }
bool Tools::IsConnectNet() { return Core::IsConnectNet(); }
bool Tools::IsWifiConnect() { return Core::IsWifiConnect(); }

// On failure the result is a default Color32, so only the log line tells a bad text from a real
// colour of that value.
Client::Color32 Tools::HexToColor(std::string_view strHex) {
  if (auto c = Core::ParseHexColor(strHex)) return *c;
  LogUtils::LogError("HexToColor: not a hexadecimal colour: \"" + std::string(strHex) + "\"");
  return Client::Color32{};
}

void Tools::SetTimeScaleZero() { Core::SetTimeScaleZero(); }
float Tools::GetTimeScale() { return Core::GetTimeScale(); }
void Tools::ResetTimeScale() { Core::ResetTimeScale(); }

std::string Tools::GetStringMd5(std::string_view s) { return Core::GetStringMd5(s); }

std::string Tools::GetMemoryFileHash(std::istream* stream) {
  if (!stream) return std::string();
  try {
    return Core::StreamMd5Lower(*stream);
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
    return std::string();
  }
}

// The empty text marks failure. The ToHex flag is the opposite of the one GetStringMd5 and
// StreamMd5Lower pass.
std::string Tools::GetFileHashAndSize(const std::string& fileName, int64_t& size) {
  size = 0;
  try {
    auto bytes = FileUtils::ReadFileByBytes(fileName);
    if (!bytes) return std::string();
    size = static_cast<int64_t>(bytes->size());
    return Client::Digest::ToHex(Client::Digest::Md5(*bytes), true);
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
    // Hashing can throw after size was already set, so it is cleared again to match the empty
    // result.
    size = 0;
    return std::string();
  }
}
