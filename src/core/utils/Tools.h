/*
 * Offers static calls only, with no instance and no state of its own. Most bodies are forwards in
 * the source file, while the array merge is a template and so is defined here. Input that cannot
 * be used shows in the result, as an empty optional, an empty text or a default colour, and
 * callers must check for it.
 */
#pragma once
// The launch layer's general tools (global namespace): the operations the
// client's ToolsFunctions also has, without the label, width and clock helpers.

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/Color32.h"

namespace engine {
class SceneObject;
}

class Tools {
 public:
  Tools() = delete;

  static std::string GetPlatformDefines() { return "Android"; }
  static bool IsEmailValid(std::string_view strEmail);
  static bool IsPhoneNumberValid(std::string_view strPhoneNumber);
  static bool IsChinese(std::string_view str);
  static bool IsChineseOrLetterOrNumber(std::string_view str);
  static int GetIntSomeBit(int src, int mask);
  // Changes src in place and also returns the new value.
  static int SetIntSomeBit(int& src, int mask, bool flag);
  // When one side is null the other is returned as the same shared vector, not a copy, so a later
  // change to the result also changes the source. Two nulls give null.
  template <class T>
  static std::shared_ptr<std::vector<T>> MergerArray(const std::shared_ptr<std::vector<T>>& first,
                                                     const std::shared_ptr<std::vector<T>>& second) {
    if (!first) return second;
    if (!second) return first;
    // Copies first, so neither source is changed; {1, 2} and {2, 3} give {1, 2, 2, 3}, duplicates
    // kept.
    auto out = std::make_shared<std::vector<T>>(*first);
    out->insert(out->end(), second->begin(), second->end());
    return out;
  }
  static std::optional<std::vector<int>> GetNoRepeatRandom(int start, int end, int n);
  static void SetLayer(engine::SceneObject* go, int layer, bool includeChild);
  static int GetRandom(int min, int max);
  static float GetRandom(float min, float max);
  static uint64_t GetGuidUI64();
  static bool IsConnectNet();
  static bool IsWifiConnect();
  // Text that is not hexadecimal is logged and gives the default colour.
  static Client::Color32 HexToColor(std::string_view strHex);
  static void SetTimeScaleZero();
  static float GetTimeScale();
  static void ResetTimeScale();

  static std::string GetStringMd5(std::string_view stringMessage);
  static std::string GetMemoryFileHash(std::istream* stream);
  static std::string GetFileHashAndSize(const std::string& fileName, int64_t& size);
};
