#include "resource/standin/StandInTable.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/device/Folders.h"
#include "engine/scene/Log.h"

namespace Client::StandIn {

namespace {

constexpr int kMaxSide = 1024;

// Keep the array size equal to the number of names. Unfilled places would be null pointers, which
// KnownGlyph would compare with a string.
constexpr std::array<const char*, 30> kGlyphs = {
    "star",  "heart", "lock",  "coin", "arrow_left", "arrow_right", "play",  "pause", "stop",  "plus",
    "close", "check", "speed", "bricks", "tree",     "waves",       "ice",   "flag",  "crate", "hole",
    "bolt",  "penguin", "spider", "dots", "planks",  "spikes",      "ring",  "bars",  "grass", "pointer"};

}  // namespace

std::optional<Shape> Table::ShapeNamed(const std::string& name) {
  if (name == "button") return Shape::Button;
  if (name == "icon") return Shape::Icon;
  if (name == "item") return Shape::Item;
  if (name == "panel") return Shape::Panel;
  if (name == "counter") return Shape::Counter;
  if (name == "tile") return Shape::Tile;
  if (name == "disc") return Shape::Disc;
  return std::nullopt;
}

bool Table::KnownGlyph(const std::string& name) {
  return std::find(kGlyphs.begin(), kGlyphs.end(), name) != kGlyphs.end();
}

// Stops at the first bad field and may leave `out` half filled, so callers must drop it on false.
// The returns use the comma operator: they set the error, then yield false.
bool Table::ReadPicture(const engine::Json& j, Picture& out, std::string& error) const {
  if (!j.is_object()) return error = "not an object", false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const engine::Json& v = *it;
    if (key == "label" || key == "glyph") {
      if (!v.is_string()) return error = "\"" + key + "\" is not a text", false;
      (key == "label" ? out.label : out.glyph) = v.get<std::string>();
      if (key == "glyph" && !KnownGlyph(out.glyph)) return error = "no glyph \"" + out.glyph + "\"", false;
    } else if (key == "shape") {
      auto shape = v.is_string() ? ShapeNamed(v.get<std::string>()) : std::nullopt;
      if (!shape) return error = "\"shape\" is not a shape", false;
      out.shape = *shape;
    } else if (key == "color" || key == "ink") {
      if (!v.is_string()) return error = "\"" + key + "\" is not a text", false;
      const std::string text = v.get<std::string>();
      engine::Color c;
      // Palette names win over colour codes, and they're found only because Read fills the palette
      // before any picture.
      if (auto p = palette_.find(text); p != palette_.end()) c = p->second;
      else if (!engine::Color::TryParseHtml(text, c)) return error = "no colour \"" + text + "\"", false;
      if (key == "color") out.color = c;
      else out.ink = c;
    } else if (key == "repeat") {
      if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 5) return error = "\"repeat\" is not 1 to 5", false;
      out.repeat = v.get<int>();
    } else if (key == "size") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        return error = "\"size\" is not [width, height]", false;
      const auto w = v[0].get<long long>(), h = v[1].get<long long>();
      // Checked before the cast to int, so a huge number is refused instead of wrapping into
      // range.
      if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return error = "\"size\" is out of range", false;
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
    } else {
      return error = "unknown field \"" + key + "\"", false;
    }
  }
  return true;
}

// Clears the old content first, so a failed read leaves an empty table. True means only that the
// document is an object; skipped entries show up in `error` alone.
bool Table::Read(const engine::Json& doc, std::string* error) {
  palette_.clear();
  prefixes_.clear();
  pictures_.clear();
  std::string errors;
  auto note = [&errors](const std::string& e) { errors += (errors.empty() ? "" : "; ") + e; };
  if (!doc.is_object()) {
    if (error) *error = "the stand-in table is not an object";
    return false;
  }
  if (auto p = doc.find("palette"); p != doc.end() && p->is_object())
    for (auto it = p->begin(); it != p->end(); ++it) {
      engine::Color c;
      if (it->is_string() && engine::Color::TryParseHtml(it->get<std::string>(), c)) palette_[it.key()] = c;
      else note("palette \"" + it.key() + "\": not a colour");
    }
  if (auto p = doc.find("prefixes"); p != doc.end() && p->is_object())
    for (auto it = p->begin(); it != p->end(); ++it) {
      Picture pic;
      std::string e;
      // An empty prefix would match any non-empty segment. Its test comes first and skips
      // ReadPicture, so `e` stays empty and the fixed word is used.
      if (it.key().empty() || !ReadPicture(*it, pic, e)) note("prefix \"" + it.key() + "\": " + (e.empty() ? "empty" : e));
      else prefixes_.emplace_back(it.key(), pic);
    }
  if (auto p = doc.find("pictures"); p != doc.end() && p->is_object())
    for (auto it = p->begin(); it != p->end(); ++it) {
      Picture pic;
      std::string e;
      if (!engine::Resources::IsSafePath(it.key()) || !ReadPicture(*it, pic, e))
        note("picture \"" + it.key() + "\": " + (e.empty() ? "not a resource path" : e));
      else pictures_[it.key()] = pic;
    }
  if (error) *error = errors;
  return true;
}

// The order sets the priority: the whole path, then the bare last segment, then the prefixes,
// where the first match in reading order wins.
std::optional<Picture> Table::Find(const std::string& path) const {
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  const size_t slash = path.find_last_of('/');
  const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
  // A picture named alone is found wherever it lies (loose, or in a resource package).
  if (auto it = pictures_.find(segment); it != pictures_.end() && it->first.find('/') == std::string::npos)
    return it->second;
  for (const auto& [prefix, pic] : prefixes_)
    if (segment.size() > prefix.size() && segment.compare(0, prefix.size(), prefix) == 0) {
      Picture made = pic;
      // With the prefix "btn_", "ui/btn_shop" gets the label "shop". The size test above asks for
      // text after the prefix, so "btn_" alone doesn't match it. The label goes on a copy, not on
      // the stored prefix.
      if (made.label.empty() && made.glyph.empty()) made.label = segment.substr(prefix.size());
      return made;
    }
  return std::nullopt;
}

// A returned reference lasts until a call that finds another data folder, which replaces the
// table. The new table is stored before the file is read, so a missing or broken file isn't tried
// again on each call.
const Table& Table::Current() {
  static std::string folder;
  static std::unique_ptr<Table> table;
  const std::string data = engine::Folders::dataPath();
  if (!table || folder != data) {
    table = std::make_unique<Table>();
    folder = data;
    if (auto file = engine::Resources::FindFile("Config/standins", {".json"})) {
      std::string error;
      auto doc = engine::ReadJsonFile(*file, &error);
      if (!doc || !table->Read(*doc, &error) || !error.empty())
        engine::Log::Error("Stand-in pictures: " + *file + ": " + error);
    }
  }
  return *table;
}

}  // namespace Client::StandIn
