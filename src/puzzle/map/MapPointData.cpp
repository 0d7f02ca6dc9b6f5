/*
 * Fills a grid point from comma-separated text or a JSON object, and writes it back as text. Null
 * or empty input is logged and leaves the point unchanged.
 */
#include "puzzle/map/MapPointData.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "base/LogManager.h"
#include "puzzle/map/MapParse.h"

namespace Client::Game::Map {

namespace {

// from_chars takes no leading plus, so it is skipped by hand. The number must fill the whole
// trimmed part: " +7 " gives 7, while "7a", "1.5" and a value too large for int give 0.
int DecimalOrZero(const std::string& part) {
  size_t b = 0, e = part.size();
  while (b < e && (part[b] == ' ' || part[b] == '\t')) ++b;
  while (e > b && (part[e - 1] == ' ' || part[e - 1] == '\t')) --e;
  if (b < e && part[b] == '+') ++b;
  int v = 0;
  auto [end, ec] = std::from_chars(part.data() + b, part.data() + e, v);
  if (ec != std::errc() || end != part.data() + e || b == e) return 0;
  return v;
}

}  // namespace

std::string MapPointData::ToString() const {
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
}

void MapPointData::Parse(const std::string& text) {
  if (text.empty()) {
    LogManager::LogError("MapPointData parse error. text is null. ");
    return;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  int* fields[3] = {&x, &y, &z};
  // "4,5" sets x to 4 and y to 5 and leaves z as it was; parts after the third are ignored.
  for (size_t i = 0; i < 3 && i < parts.size(); ++i) *fields[i] = DecimalOrZero(parts[i]);
  if (parts.size() < 3)
    LogManager::LogException(std::string("MapPointData parse error. text=") + text + ": fewer than three parts");
}

void MapPointData::Parse(const Client::Framework::JsonNode* jd) {
  if (!jd || jd->is_null()) {
    LogManager::LogError("MapPointData parse error. jd is null. ");
    return;
  }
  // Set before each read so that the handler knows which key failed. Fields read earlier keep
  // their new values.
  std::string key;
  try {
    key = "x";
    MJson::Parse(jd, key, x);
    key = "y";
    MJson::Parse(jd, key, y);
    key = "z";
    MJson::Parse(jd, key, z);
  } catch (const std::exception& e) {
    NoteParseError(key);
    LogGroupError("MapPointData", key, e);
  }
}

}  // namespace Client::Game::Map
