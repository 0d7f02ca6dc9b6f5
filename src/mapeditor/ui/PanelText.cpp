/*
 * Turns control text into numbers and back. Both readers share one template that trims the text,
 * parses it and gives nothing unless every character was used.
 */
#include "mapeditor/ui/PanelText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Client::MapEditor::UI {

namespace {
std::string Trimmed(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = text.find_last_not_of(" \t\r\n");
  std::string s = text.substr(b, e - b + 1);
  // from_chars takes no leading plus, so "+5" is read as "5", while "+-5" keeps its plus and
  // fails.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.erase(0, 1);
  return s;
}

template <class T>
std::optional<T> Read(const std::string& text) {
  std::string s = Trimmed(text);
  if (s.empty()) return std::nullopt;
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

std::optional<int> ReadInt(const std::string& text) { return Read<int>(text); }

std::optional<float> ReadFloat(const std::string& text) {
  std::optional<float> v = Read<float>(text);
  // from_chars accepts "inf" and "nan" for a float; neither is passed on.
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::string FloatText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace Client::MapEditor::UI
