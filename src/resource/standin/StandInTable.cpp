#include "resource/standin/StandInTable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/base/FileRead.h"
#include "engine/device/Folders.h"
#include "engine/scene/Log.h"
#include "resource/standin/JsonScan.h"

namespace Client::StandIn {

namespace {

constexpr int kMaxSide = 1024;

// The count is part of the type: raise it with each added name. A count too large would leave null
// pointers at the end, which KnownGlyph would compare with a string.
constexpr std::array<const char*, 30> kGlyphs = {
    "star",  "heart", "lock",  "coin", "arrow_left", "arrow_right", "play",  "pause", "stop",  "plus",
    "close", "check", "speed", "bricks", "tree",     "waves",       "ice",   "flag",  "crate", "hole",
    "bolt",  "penguin", "spider", "dots", "planks",  "spikes",      "ring",  "bars",  "grass", "pointer"};

// A hash of a name, eight bytes at a step.
size_t NameHash(std::string_view name) {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15u;
  // Starting from the length tells apart names that differ only by trailing zero bytes, since the
  // tail is padded with zeros. A name of 19 bytes takes two full steps and a tail of 3.
  uint64_t h = name.size() * kMul;
  const char* p = name.data();
  size_t n = name.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  if (n) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * kMul;
  }
  // A product's low bits depend only on the low bits of its factors, and the index keeps just the
  // low bits, so the high half is folded in last.
  h ^= h >> 32;
  return static_cast<size_t>(h);
}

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

bool Table::ReadPicture(const engine::Json& j, Picture& out, std::string& error) const {
  // Each refusal sets error and returns false through the comma operator. Fields are stored as
  // they are met, so after a refusal out is half filled and the callers drop it.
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
      // The palette is asked first, so a palette name wins over an HTML colour spelt the same.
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
      // Read as 64 bits and checked before narrowing, so 4294967297 is refused and does not wrap
      // to 1. Accepted sides are at least 1, which leaves 0 free to mean that no size was given.
      const auto w = v[0].get<long long>(), h = v[1].get<long long>();
      if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return error = "\"size\" is out of range", false;
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
    } else {
      // Refusing unknown fields gets a misspelt one reported, where skipping it would quietly draw
      // the default.
      return error = "unknown field \"" + key + "\"", false;
    }
  }
  return true;
}

// At the pictures' object: each entry's name and where its value lies, in the
// table's order (a name given twice is kept twice until BuildIndex).
bool Table::ReadNames(JsonScan& scan) {
  if (!scan.Enter()) return false;
  entries_.reserve(text_.size() / 128 + 8);  // the shipped table's entries take some 150 bytes each
  // std::less orders pointers into different buffers, which the built-in < does not promise; the
  // name may lie in the scan's own buffer. Copies go into a list, whose nodes never move, so views
  // of them stay valid as it grows.
  const std::less<const char*> before;
  const char* const text = text_.data();
  for (std::string_view name; scan.Next(name);) {
    // A key with escapes is decoded in the scan's buffer: keep a copy.
    if (before(name.data(), text) || !before(name.data(), text + text_.size()))
      name = decodedNames_.emplace_front(name);
    std::string_view value;
    if (!scan.Take(value)) return false;
    entries_.push_back({name, value});
  }
  return !scan.failed();
}

// The names' open-addressed index; a name given twice: the later entry counts
// (in the place of the first).
void Table::BuildIndex() {
  // A power of two, so that a mask can replace the modulo, and at least twice the entries: 100
  // entries give 256 slots. Half the slots or more stay free, which is what ends the probing here
  // and in Lookup.
  size_t size = 16;
  while (size < entries_.size() * 2) size *= 2;
  slots_.assign(size, 0);
  const size_t mask = size - 1;
  size_t kept = 0;
  for (size_t e = 0; e < entries_.size(); ++e) {
    const Entry entry = entries_[e];
    for (size_t i = NameHash(entry.name) & mask;; i = (i + 1) & mask) {
      uint32_t& slot = slots_[i];
      if (slot == 0) {
        // Entries are packed towards the front as duplicates drop out; kept never passes e, so no
        // unread entry is overwritten. For the names a, b, a the third only replaces the first
        // one's value, and two entries remain.
        entries_[kept] = entry;
        slot = static_cast<uint32_t>(++kept);
        break;
      }
      if (entries_[slot - 1].name == entry.name) {
        entries_[slot - 1].value = entry.value;
        break;
      }
    }
  }
  entries_.resize(kept);
}

bool Table::Open(std::string text, std::string* error, std::string source) {
  source_ = std::move(source);
  // The old views dangle from here on, so everything read from the former text is cleared before
  // the scan.
  text_ = std::move(text);
  decodedNames_.clear();
  palette_.clear();
  prefixes_.clear();
  entries_.clear();
  slots_.clear();
  std::string_view paletteText, prefixesText;
  // One pass checks the whole text and notes where each picture's entry lies.
  JsonScan scan(text_);
  const bool isObject = scan.Peek() == '{';
  bool read = isObject && scan.Enter();
  for (std::string_view key; read && scan.Next(key);) {
    if (key == "pictures") {
      // When "pictures" is given twice, the later one replaces the earlier.
      entries_.clear();
      if (scan.Peek() == '{') read = ReadNames(scan);
      else read = scan.Skip();
    } else if (key == "palette") {
      read = scan.Take(paletteText);
    } else if (key == "prefixes") {
      read = scan.Take(prefixesText);
    } else {
      read = scan.Skip();
    }
  }
  if (!isObject || scan.failed() || !scan.AtEnd()) {
    // slots_, palette_ and prefixes_ are still empty here, so a refused text leaves a table that
    // finds nothing.
    entries_.clear();
    if (error) *error = isObject ? "not JSON: " + (scan.error().empty() ? "text after the table" : scan.error())
                                 : "the stand-in table is not an object";
    return false;
  }
  BuildIndex();

  std::string errors;
  auto note = [&errors](const std::string& e) { errors += (errors.empty() ? "" : "; ") + e; };
  auto parse = [&note](std::string_view part, const char* what) -> std::optional<engine::Json> {
    // A section that is absent or not an object is passed over without a message; the test for
    // empty must come before front().
    if (part.empty() || part.front() != '{') return std::nullopt;
    std::string e;
    auto doc = engine::ParseJson(std::string(part), &e);
    if (!doc) note(std::string(what) + ": " + e);
    return doc;
  };
  // The palette comes before the prefixes because ReadPicture looks colours up in it. The order of
  // the sections in the text does not matter, as both are parsed after the scan.
  if (auto p = parse(paletteText, "palette"))
    for (auto it = p->begin(); it != p->end(); ++it) {
      engine::Color c;
      if (it->is_string() && engine::Color::TryParseHtml(it->get<std::string>(), c)) palette_[it.key()] = c;
      else note("palette \"" + it.key() + "\": not a colour");
    }
  if (auto p = parse(prefixesText, "prefixes"))
    for (auto it = p->begin(); it != p->end(); ++it) {
      Picture pic;
      std::string e;
      // An empty prefix would match every name, so it is refused before ReadPicture runs; e is
      // then still empty and the message says so.
      if (it.key().empty() || !ReadPicture(*it, pic, e)) note("prefix \"" + it.key() + "\": " + (e.empty() ? "empty" : e));
      else prefixes_.emplace_back(it.key(), pic);
    }
  if (error) *error = errors;
  return true;
}

bool Table::ReadEntry(const Entry& entry, Picture& out, std::string& error) const {
  const std::string name(entry.name);
  if (!engine::Resources::IsSafePath(name)) return error = "picture \"" + name + "\": not a resource path", false;
  std::string e;
  auto doc = engine::ParseJson(std::string(entry.value), &e);
  if (!doc || !ReadPicture(*doc, out, e)) return error = "picture \"" + name + "\": " + e, false;
  return true;
}

const Table::Entry* Table::Lookup(std::string_view name) const {
  // With no slots the mask would wrap round and the first probe would read out of bounds.
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = NameHash(name) & mask;; i = (i + 1) & mask) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return nullptr;
    if (entries_[slot - 1].name == name) return &entries_[slot - 1];
  }
}

std::optional<Picture> Table::Named(std::string_view name) const {
  const Entry* entry = Lookup(name);
  if (!entry) return std::nullopt;
  Picture pic;
  std::string error;
  if (ReadEntry(*entry, pic, error)) return pic;
  // The flag is mutable and kept on the entry, so a bad picture asked for again and again is
  // logged once per opened table.
  if (!entry->reported) engine::Log::Error("Stand-in pictures: " + source_ + ": " + error);
  entry->reported = true;
  return std::nullopt;
}

std::vector<std::string_view> Table::Names() const {
  std::vector<std::string_view> names;
  names.reserve(entries_.size());
  for (const auto& e : entries_) names.push_back(e.name);
  return names;
}

// Neither logs nor marks entries as reported, so Named still logs a bad one later.
std::string Table::Check() const {
  std::string errors;
  for (const auto& entry : entries_) {
    Picture pic;
    std::string e;
    if (!ReadEntry(entry, pic, e)) errors += (errors.empty() ? "" : "; ") + e;
  }
  return errors;
}

// For "ui/btn_play" this tries that path, then "btn_play", then a prefix such as "btn_", which
// gives the label "play" unless the prefix brings its own label or glyph. An entry with bad fields
// counts as absent, so the search goes on past it.
std::optional<Picture> Table::Find(const std::string& path) const {
  if (auto pic = Named(path)) return pic;
  const size_t slash = path.find_last_of('/');
  const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
  // A picture named alone is found wherever it lies (loose, or in a resource package).
  if (slash != std::string::npos)
    if (auto pic = Named(segment)) return pic;
  for (const auto& [prefix, pic] : prefixes_)
    if (segment.size() > prefix.size() && segment.compare(0, prefix.size(), prefix) == 0) {
      Picture made = pic;
      if (made.label.empty() && made.glyph.empty()) made.label = segment.substr(prefix.size());
      return made;
    }
  return std::nullopt;
}

const Table& Table::Current() {
  static std::string folder;
  static std::unique_ptr<Table> table;
  const std::string data = engine::Folders::dataPath();
  if (!table || folder != data) {
    table = std::make_unique<Table>();
    // Noted before the file is read, so a missing or bad table is not tried again on every call.
    // Replacing the table ends the life of references and names taken from the old one.
    folder = data;
    if (auto file = engine::Resources::FindFile("Config/standins", {".json"})) {
      std::string error;
      auto text = engine::ReadFileText(*file);
      if (!text) error = "cannot open " + *file;
      // Open also returns true with a non-empty error when only some colours or prefixes were bad;
      // those are logged and the rest of the table is used.
      if (!text || !table->Open(std::move(*text), &error, *file) || !error.empty())
        engine::Log::Error("Stand-in pictures: " + *file + ": " + error);
    }
  }
  return *table;
}

}  // namespace Client::StandIn
