#include "config/ToolsFunctions.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>

#include "base/LogManager.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "core/utils/Digest.h"
#include "core/utils/FileUtils.h"
#include "core/utils/ToolsCore.h"
#include "core/utils/Utf16.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace Client {
namespace {

int DisplayWidth(char16_t c) { return c >= 0x4E00 && c <= 0x9FBB ? 2 : 1; }

std::string TwoDigits(int v) {
  if (v <= 0) return "00";
  if (v < 10) return "0" + std::to_string(v);
  return std::to_string(v);
}

}  // namespace

bool ToolsFunctions::IsEmailValid(std::string_view s) { return ToolsCore::IsEmailValid(s); }
bool ToolsFunctions::IsPhoneNumberValid(std::string_view s) { return ToolsCore::IsPhoneNumberValid(s); }
bool ToolsFunctions::IsChinese(std::string_view s) { return ToolsCore::IsChinese(s); }
bool ToolsFunctions::IsChineseOrLetterOrNumber(std::string_view s) { return ToolsCore::IsChineseOrLetterOrNumber(s); }
int ToolsFunctions::GetIntSomeBit(int src, int mask) { return ToolsCore::GetIntSomeBit(src, mask); }
int ToolsFunctions::SetIntSomeBit(int& src, int mask, bool flag) { return ToolsCore::SetIntSomeBit(src, mask, flag); }

std::optional<std::vector<int>> ToolsFunctions::GetNoRepeatRandom(int start, int end, int n) {
  return ToolsCore::GetNoRepeatRandom(Global::Srand, start, end, n);
}

void ToolsFunctions::SetLayer(engine::SceneObject* go, int layer, bool includeChild) {
  ToolsCore::SetLayer(go, layer, includeChild);
}

int ToolsFunctions::GetRandom(int min, int max) { return Global::Srand.Next(min, max); }

float ToolsFunctions::GetRandom(float min, float max) {
  return static_cast<float>(double(min) + (double(max) - double(min)) * Global::Srand.NextDouble());
}

uint64_t ToolsFunctions::GetGuidUI64() { return ToolsCore::GetGuidUI64(); }
bool ToolsFunctions::IsConnectNet() { return ToolsCore::IsConnectNet(); }
bool ToolsFunctions::IsWifiConnect() { return ToolsCore::IsWifiConnect(); }

Color32 ToolsFunctions::HexToColor(std::string_view strHex) {
  if (auto c = ToolsCore::ParseHexColor(strHex)) return *c;
  LogManager::LogError("HexToColor: not a hexadecimal colour: \"" + std::string(strHex) + "\"");
  return Color32{};
}

void ToolsFunctions::SetTimeScaleZero() { ToolsCore::SetTimeScaleZero(); }
float ToolsFunctions::GetTimeScale() { return ToolsCore::GetTimeScale(); }
void ToolsFunctions::ResetTimeScale() { ToolsCore::ResetTimeScale(); }

void ToolsFunctions::SetActive(engine::SceneObject* objParam, bool bActivity) {
  if (objParam && objParam->activeSelf() != bActivity) objParam->SetActive(bActivity);
}

void ToolsFunctions::SetActive(const std::vector<engine::SceneObject*>& objParam, bool bActivity) {
  for (engine::SceneObject* o : objParam) SetActive(o, bActivity);
}

void ToolsFunctions::SetBtnText(engine::SceneObject* btn, const std::string& message) {
  if (!btn) return;
  engine::Transform* child = btn->transform().Find("Text");
  engine::Text* label = child ? child->sceneObject().GetComponent<engine::Text>() : nullptr;
  if (!label) {
    LogManager::LogError("SetBtnText: " + btn->name() + " has no child Text with a label");
    return;
  }
  label->set_text(message);
}

void ToolsFunctions::SetUserName(const std::string& userName, engine::Text* nameText, int length) {
  if (!nameText) return;
  if (userName.empty()) {
    nameText->set_text(TextConfig::GetString(TEXT_TYPE::TAVREL_CODE));
  } else {
    nameText->set_text(CutUotStr(userName, length));
  }
}

std::string ToolsFunctions::CutUotStr(std::string_view Str, int length) {
  std::u16string units = Utf16::FromUtf8(Str);
  if (static_cast<int64_t>(units.size()) <= length) return std::string(Str);
  int64_t sum = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    sum += DisplayWidth(units[i]);
    if (sum > 2 * int64_t(length)) return Utf16::ToUtf8(units.substr(0, i)) + "...";
  }
  return std::string(Str);
}

std::string ToolsFunctions::CheckStringLength(std::string_view Str, int maxLength) {
  std::u16string units = Utf16::FromUtf8(Str);
  if (units.empty() || static_cast<int64_t>(units.size()) <= maxLength / 2) return std::string(Str);
  int64_t sum = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    sum += DisplayWidth(units[i]);
    if (sum > maxLength) return Utf16::ToUtf8(units.substr(0, i));
  }
  return std::string(Str);
}

std::string ToolsFunctions::SecondToHour(float time, bool isShows) {
  double rounded = std::nearbyint(static_cast<double>(time));  // a half goes to the even neighbour
  if (!std::isfinite(rounded)) rounded = 0;
  rounded = std::clamp(rounded, -2147483648.0, 2147483647.0);
  int t = static_cast<int>(rounded);
  bool hasHour = t >= 3600;
  int hours = 0, minutes = 0, seconds = 0;
  if (t < 60) {
    seconds = t;
  } else if (t < 3600) {
    minutes = t / 60;
    seconds = t % 60;
  } else {
    hours = t / 3600;
    minutes = (t / 60) % 60;
    seconds = t % 60;
  }
  std::string out;
  if (hasHour) {
    out += (hours < 10 ? "0" + std::to_string(hours) : std::to_string(hours)) + ":";
  } else if (!isShows) {
    out += "00:";
  }
  out += TwoDigits(minutes);
  if (isShows) out += ":" + TwoDigits(seconds);
  return out;
}

std::string ToolsFunctions::GetStringMd5(std::string_view s) { return ToolsCore::GetStringMd5(s); }

std::string ToolsFunctions::GetFileHash(const std::string& fileName) {
  if (!FileUtils::FileExists(fileName)) return std::string();
  try {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + fileName);
    return ToolsCore::StreamMd5Lower(in);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return std::string();
  }
}

std::string ToolsFunctions::GetMemoryFileHash(std::istream* stream) {
  if (!stream) return std::string();
  try {
    return ToolsCore::StreamMd5Lower(*stream);
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
    return std::string();
  }
}

std::string ToolsFunctions::GetFileHashAndSize(const std::string& fileName, int64_t& size) {
  size = 0;
  try {
    auto bytes = FileUtils::ReadFileByBytes(fileName);
    if (!bytes) return std::string();
    size = static_cast<int64_t>(bytes->size());
    return Digest::ToHex(Digest::Md5(*bytes), true);
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
    size = 0;
    return std::string();
  }
}

}  // namespace Client
