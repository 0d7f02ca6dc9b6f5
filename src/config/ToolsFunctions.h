#pragma once
// The client's general tools: scene-object switches, labels, display-width
// cuts, clock texts, validators, colours, bits, random numbers, layers,
// reachability, the time scale, digests and identifiers. Main thread.
// The launch layer's copy is core/utils/Tools.h.

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/Color32.h"
#include "core/utils/TextForm.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Client {

class ToolsFunctions {
 public:
  ToolsFunctions() = delete;

  static std::string GetPlatformDefines() { return "Android"; }
  static bool IsEmailValid(std::string_view strEmail);
  static bool IsPhoneNumberValid(std::string_view strPhoneNumber);
  static bool IsChinese(std::string_view str);
  static bool IsChineseOrLetterOrNumber(std::string_view str);
  static int GetIntSomeBit(int src, int mask);
  static int SetIntSomeBit(int& src, int mask, bool flag);

  // Either missing gives the other (itself, not a copy); else a new array.
  template <class T>
  static std::shared_ptr<std::vector<T>> MergerArray(const std::shared_ptr<std::vector<T>>& first,
                                                     const std::shared_ptr<std::vector<T>>& second) {
    if (!first) return second;
    if (!second) return first;
    auto out = std::make_shared<std::vector<T>>(*first);
    out->insert(out->end(), second->begin(), second->end());
    return out;
  }

  // n distinct numbers of start..end; nothing for an impossible request.
  static std::optional<std::vector<int>> GetNoRepeatRandom(int start, int end, int n);
  static void SetLayer(engine::SceneObject* go, int layer, bool includeChild);

  // Each element's text form followed by "\r\n"; a missing list gives "", a
  // missing element (null) an empty line.
  template <class T>
  static std::string ListToString(const std::vector<T>* l) {
    std::string out;
    if (!l) return out;
    for (const T& e : *l) out += ElementText(e) + "\r\n";
    return out;
  }

  static int GetRandom(int min, int max);
  static float GetRandom(float min, float max);
  static uint64_t GetGuidUI64();
  static bool IsConnectNet();
  static bool IsWifiConnect();
  // A colour from "#RRGGBB", "#RRGGBBAA" or "0x..." text. Text that is not
  // hexadecimal is logged and gives the default colour (all channels 0).
  static Color32 HexToColor(std::string_view strHex);
  static void SetTimeScaleZero();
  static float GetTimeScale();
  static void ResetTimeScale();

  // Switches each object whose own active flag differs; null objects are ignored.
  static void SetActive(engine::SceneObject* objParam, bool bActivity);
  static void SetActive(const std::vector<engine::SceneObject*>& objParam, bool bActivity);
  // The message into the label of btn's child "Text"; a null btn is ignored.
  static void SetBtnText(engine::SceneObject* btn, const std::string& message);
  // An empty name shows the text TAVREL_CODE; otherwise CutUotStr(userName, length).
  static void SetUserName(const std::string& userName, engine::Text* nameText, int length);
  // Cut to a display width (ideographs count 2), with "..." / without.
  static std::string CutUotStr(std::string_view Str, int length);
  static std::string CheckStringLength(std::string_view Str, int maxLength);
  // "MM:SS" (or "HH:MM:SS" from an hour on) with isShows; "HH:MM" without.
  static std::string SecondToHour(float time, bool isShows);

  // Digests (lower case unless said).
  static std::string GetStringMd5(std::string_view stringMessage);
  static std::string GetFileHash(const std::string& fileName);
  static std::string GetMemoryFileHash(std::istream* stream);
  // Upper case; size receives the byte count (0 when nothing could be read).
  static std::string GetFileHashAndSize(const std::string& fileName, int64_t& size);

 private:
  template <class T>
  static std::string ElementText(const T& e) {
    if constexpr (requires { e == nullptr; }) {
      if (e == nullptr) return std::string();
      if constexpr (requires { ToText(*e); }) return ToText(*e);
      return std::string();
    } else if constexpr (requires { e.has_value(); *e; }) {
      return e.has_value() ? ToText(*e) : std::string();
    } else {
      return ToText(e);
    }
  }
};

}  // namespace Client
