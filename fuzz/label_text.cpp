// fuzz-max-len: 65536
// Texts from outside shown in labels (names, titles, comments and messages
// from the server, texts of tables and pages): laid out with their rich-text
// tags, wrapped or not, and drawn on the screen at the sizes the tags ask
// for. The first byte picks the label's settings, the rest is the text. A
// text is drawn, or what the label cannot draw is left out; nothing may crash
// or take memory beyond the picture of the screen.

#include <string>

#include "support/FuzzHost.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::Text& Label() {
  static engine::Text* const label = [] {
    engine::SceneObject& root = engine::SceneObject::Create("FuzzCanvas");
    engine::DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
    engine::SceneObject& o = engine::SceneObject::Create("Label", &root.transform());
    o.AddComponent<engine::RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0}, {40, 40}, {300, 120});
    return &o.AddComponent<engine::Text>();
  }();
  return *label;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TestHost& host = fuzz::Host();
  if (size == 0) return 0;
  const uint8_t settings = data[0];
  engine::Text& label = Label();
  label.set_fontSize(8 + (settings & 31));
  label.set_supportRichText((settings & 32) == 0);
  label.set_horizontalOverflow((settings & 64) ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap);
  label.set_verticalOverflow((settings & 128) ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate);
  label.set_text(fuzz::Text(data + 1, size - 1));
  host.Step(1);
  engine::Graphics::RefreshScreen();
  (void)label.preferredWidth();
  (void)label.preferredHeight();
  return 0;
}
