#pragma once
// The table of stand-in pictures ("data/Config/standins.json"): for a picture
// name that no picture file holds, what to draw in its place. A resource path
// is looked up whole, then by its last segment (a table name without a folder
// stands for that picture in any folder or resource package); a name not in
// the table falls back by its last segment's prefix
// ("btn_" a button, "icon_" a round icon, "bg_" a flat panel, with the rest of
// the segment as its label), and other names have no stand-in.
//
//   { "palette": { "action": "#2F6FD0", ... },
//     "prefixes": { "btn_": { "shape": "button", "color": "action" }, ... },
//     "pictures": { "<resource path or name>": { "label"?, "glyph"?, "color"?, "ink"?, "shape"?, "size"? }, ... } }
//
// Colours are a palette name or "#RRGGBB[AA]"; sizes are [width, height] pixels.
// "ink" is the colour of the glyph and label (else near-black or white,
// whichever reads better on "color"). A "tile" is a square of the world: its
// colour to the edge, a thin darker border, and its sign (a wall's bricks, a
// tree, water's waves) over most of it. A "disc" is a ring in its ink around
// its colour, its sign small at the top and its word small at the bottom: the
// middle is left to the window's own text (a level button's number).
// "repeat" draws the sign that many times side by side (a strip of stars that
// a filled image shows in part). A transparent colour draws only the sign
// (and a disc's ring).

#include <cstdint>
#include <forward_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace Client::StandIn {

class JsonScan;

enum class Shape { Button, Icon, Item, Panel, Counter, Tile, Disc };

struct Picture {
  Shape shape = Shape::Button;
  std::string label;  // UTF-8, drawn centred (beside the glyph on a counter)
  std::string glyph;  // a drawn sign: star, heart, lock, coin, arrow_left, arrow_right, play, pause, stop, plus, close, check,
                      // speed; and the world's bricks, tree, waves, ice, flag, crate, hole, bolt, penguin, spider,
                      // dots, planks, spikes, ring, bars, grass; a guide's pointer
  engine::Color color = engine::Color::FromBytes(0x2F, 0x6F, 0xD0);
  std::optional<engine::Color> ink;  // the glyph's and label's colour, when the table names one
  int repeat = 1;                    // signs side by side (1 to 5)
  int width = 0, height = 0;  // 0: the shape's own size
};

// The table keeps its text and reads a picture's entry only when the picture
// is asked for: opening it checks the text and notes where each entry lies.
class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // The table of the current data folder (read again when the folder changes);
  // an unreadable table is logged and counts as empty.
  static const Table& Current();

  // Opens a table's text (named `source` in messages): false with *error on
  // text that is not a table. The palette and the prefixes are read at once
  // (bad ones are skipped and listed in *error as well); a picture's entry
  // when it is first asked for, and an entry with bad fields counts as absent
  // (logged the first time).
  bool Open(std::string text, std::string* error, std::string source = "the stand-in table");

  std::optional<Picture> Find(const std::string& path) const;
  // The pictures' names, in the table's order.
  std::vector<std::string_view> Names() const;
  // Reads every picture's entry: the bad ones named, as Open names bad prefixes ("" when all are good).
  std::string Check() const;

  static std::optional<Shape> ShapeNamed(const std::string& name);
  static bool KnownGlyph(const std::string& name);

 private:
  struct Entry {
    std::string_view name;   // in text_, or in decodedNames_ when the key has escapes
    std::string_view value;  // in text_
    mutable bool reported = false;
  };

  bool ReadPicture(const engine::Json& j, Picture& out, std::string& error) const;
  bool ReadEntry(const Entry& entry, Picture& out, std::string& error) const;
  bool ReadNames(JsonScan& scan);
  void BuildIndex();
  const Entry* Lookup(std::string_view name) const;
  std::optional<Picture> Named(std::string_view name) const;

  std::string source_;
  std::string text_;
  std::forward_list<std::string> decodedNames_;
  std::map<std::string, engine::Color> palette_;
  std::vector<std::pair<std::string, Picture>> prefixes_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // open-addressed by the name's hash: 1 + its index in entries_, 0 free
};

}  // namespace Client::StandIn
