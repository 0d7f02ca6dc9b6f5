// fuzz-dictionary: json.dict
// The stand-in picture table (data/Config/standins.json, or one that a data
// folder brings): any text is opened as a table or refused, as the JSON parser
// refuses it; every picture it names is read or found bad, a few are drawn at
// their size, and a name it lacks finds nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Json.h"
#include "resource/standin/Painter.h"
#include "resource/standin/StandInTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Client::StandIn::Table table;
  std::string error;
  // The table's own check of the text refuses what the JSON parser refuses, and only that.
  const auto doc = engine::ParseJson(text);
  const bool opened = table.Open(text, &error);
  if (opened != (doc && doc->is_object())) __builtin_trap();
  if (!opened) return 0;
  // Its names are the parser's keys, decoded, in the same order.
  const auto names = table.Names();
  if (auto p = doc->find("pictures"); p != doc->end() && p->is_object()) {
    if (names.size() != p->size()) __builtin_trap();
    size_t i = 0;
    for (auto it = p->begin(); it != p->end(); ++it, ++i)
      if (names[i] != it.key()) __builtin_trap();
  } else if (!names.empty()) {
    __builtin_trap();
  }
  (void)table.Check();
  int drawn = 0;
  for (const auto name : names) {
    auto picture = table.Find(std::string(name));
    if (!picture) continue;
    int w = 0, h = 0;
    Client::StandIn::SizeOf(*picture, w, h);
    // A few pictures of a button's or an icon's size an input: a side may be up to 1024.
    if (w * h > 320 * 320) continue;
    if (++drawn > 4) break;
    auto tex = Client::StandIn::Paint(*picture);
    if (!tex || tex->width() != w || tex->height() != h) __builtin_trap();
    if (tex->pixels().size() != static_cast<size_t>(w) * h * 4) __builtin_trap();  // painted now
  }
  (void)table.Find("Any/where/btn_x");
  return 0;
}
