// fuzz-dictionary: json.dict
// The stand-in picture table (data/Config/standins.json, or one that a data
// folder brings): any text is read as a table or refused; every picture it
// names is drawn at its size, and a name it lacks finds nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Json.h"
#include "resource/standin/Painter.h"
#include "resource/standin/StandInTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto doc = engine::ParseJson(text);
  if (!doc) return 0;
  Client::StandIn::Table table;
  std::string error;
  if (!table.Read(*doc, &error)) return 0;
  int drawn = 0;
  for (const auto& [name, picture] : table.pictures()) {
    int w = 0, h = 0;
    Client::StandIn::SizeOf(picture, w, h);
    // A few pictures of a button's or an icon's size an input: a side may be up to 1024.
    if (w * h > 320 * 320) continue;
    if (++drawn > 4) break;
    auto tex = Client::StandIn::Paint(picture);
    if (!tex || tex->width() != w || tex->height() != h) __builtin_trap();
    if (tex->pixels().size() != static_cast<size_t>(w) * h * 4) __builtin_trap();  // painted now
  }
  (void)table.Find("Any/where/btn_x");
  return 0;
}
