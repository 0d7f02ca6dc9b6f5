// Every shipped template, read as a person would see it: a picture that is
// clickable or plain white shows a picture or carries a label, every picture a
// template names is there (a file or a stand-in), every text reads on what
// it is drawn over (contrast 4.5:1 at least), and every actor the level data
// names has its template.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/ActorConfig.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Json.h"
#include "engine/device/Folders.h"
#include "engine/testing/TestHost.h"
#include "resource/standin/Contrast.h"
#include "resource/standin/StandIns.h"
#include "resource/standin/StandInTable.h"

namespace Client::StandIn {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Json;

// Gives the first component of that type as a pointer into the node's own JSON, so it holds for as
// long as the document is alive and unchanged. A node without a components array gives null, which
// callers read as "has no such component".
const Json* ComponentOf(const Json& node, const std::string& type) {
  if (auto c = node.find("components"); c != node.end() && c->is_array())
    for (const Json& comp : *c)
      if (comp.is_object() && comp.value("type", "") == type) return &comp;
  return nullptr;
}

// Searches the node and then its children to any depth, so a button whose label sits on a child
// object counts as labelled. The presence of a Text component decides it; its words are not looked
// at.
bool HasText(const Json& node) {
  if (ComponentOf(node, "Text")) return true;
  if (auto k = node.find("children"); k != node.end() && k->is_array())
    for (const Json& child : *k)
      if (child.is_object() && HasText(child)) return true;
  return false;
}

// A component with no colour string counts as white, so an untinted picture keeps its own colours
// when the tint is multiplied in.
Color ColorOf(const Json& comp) {
  Color c = Color::white();
  if (auto it = comp.find("color"); it != comp.end() && it->is_string()) Color::TryParseHtml(it->get<std::string>(), c);
  return c;
}

// An empty result stands for "names no picture": the callers test for it before they load
// anything.
std::string SpriteOf(const Json& comp) {
  auto it = comp.find("sprite");
  if (it == comp.end() || !it->is_object() || !it->contains("asset") || !(*it)["asset"].is_string()) return {};
  return (*it)["asset"].get<std::string>();
}

// The colour a picture shows: its table colour, or its pixels' mean.
std::optional<Color> PictureColour(const std::string& path) {
  if (auto p = Table::Current().Find(path)) return p->color;
  auto* tex = engine::Resources::Load<engine::Texture2D>(path);
  if (!tex) return std::nullopt;
  // Each pixel weighs by its alpha, so clear margins do not pull the mean towards their hidden
  // colour. One opaque red pixel beside one clear pixel gives r = 1/1 and alpha = 1/2: red at half
  // strength.
  double r = 0, g = 0, b = 0, a = 0;
  for (int y = 0; y < tex->height(); ++y)
    for (int x = 0; x < tex->width(); ++x) {
      const Color c = tex->GetPixel(x, y);
      r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
    }
  // A wholly clear picture would divide by zero below.
  if (a <= 0) return Color::clear();
  const double n = static_cast<double>(tex->width()) * tex->height();
  return Color(static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a), static_cast<float>(a / n));
}

// What an object's picture lays down (null: nothing).
std::optional<Color> LayerOf(const Json& node) {
  const Json* image = ComponentOf(node, "Image");
  if (!image || ComponentOf(node, "Mask") || !image->value("enabled", true)) return std::nullopt;
  // The picture is tinted by multiplying it with the component's colour. If the picture cannot be
  // found the tint alone stands as the layer; the missing picture is reported separately in
  // Walker::Node.
  Color c = ColorOf(*image);
  if (const std::string sprite = SpriteOf(*image); !sprite.empty())
    if (auto s = PictureColour(sprite)) c = c * *s;
  // Below this alpha a layer is taken as invisible, the same limit that the clickable check and
  // the text check use.
  if (c.a < 0.05f) return std::nullopt;
  return c;
}

// Edges measured from the anchor point, not from the parent's corner, so two boxes compare only
// when both hang from the same anchor.
struct Box {
  float x0, y0, x1, y1;
};

// Null when the two anchors differ: such a rect stretches with its parent, and its edges cannot be
// told from its own numbers. Missing or malformed entries fall back to the centre anchor, centre
// pivot, zero position and zero size.
std::optional<Box> PointAnchoredBox(const Json& rect) {
  auto vec = [&rect](const char* key, float dx, float dy) {
    const Json* v = rect.contains(key) ? &rect[key] : nullptr;
    return v && v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()
               ? std::pair<float, float>{(*v)[0].get<float>(), (*v)[1].get<float>()}
               : std::pair<float, float>{dx, dy};
  };
  if (vec("anchorMin", 0.5f, 0.5f) != vec("anchorMax", 0.5f, 0.5f)) return std::nullopt;
  auto [px, py] = vec("pos", 0, 0);
  auto [sx, sy] = vec("size", 0, 0);
  auto [vx, vy] = vec("pivot", 0.5f, 0.5f);
  // The pivot says which part of the box lies on pos. With pos (10, 0), size (100, 40) and pivot
  // (0.5, 0.5) the box runs from x -40 to 60 and from y -20 to 20.
  return Box{px - vx * sx, py - vy * sy, px + (1 - vx) * sx, py + (1 - vy) * sy};
}

// Whether an earlier sibling's picture lies under all of `node`: it fills the
// parent, or both hang from the same anchor and its box holds node's.
bool Covers(const Json& sibling, const Json& node) {
  if (!sibling.contains("rect") || !sibling["rect"].is_object()) return false;
  const Json& r = sibling["rect"];
  auto json = [](const Json& v) { return v.dump(); };
  // Anchors are compared as dumped text, which has no spaces, so the integers 0 and 1 match these
  // literals. A missing size passes; one that is negative on either axis does not count as
  // filling.
  const bool fills = r.contains("anchorMin") && r.contains("anchorMax") && json(r["anchorMin"]) == "[0,0]" &&
                     json(r["anchorMax"]) == "[1,1]" &&
                     (!r.contains("size") || (r["size"].is_array() && r["size"].size() == 2 && r["size"][0].is_number() &&
                                              r["size"][0].get<float>() >= 0 && r["size"][1].get<float>() >= 0));
  if (fills) return true;
  if (!node.contains("rect") || !node["rect"].is_object()) return false;
  const Json& n = node["rect"];
  // Both rects leaving the anchor out also compare equal, and both then take the centre default.
  // Together with the equal anchors that PointAnchoredBox asks of each rect, this puts the two
  // boxes on one anchor point.
  if (json(r.value("anchorMin", Json())) != json(n.value("anchorMin", Json()))) return false;
  auto a = PointAnchoredBox(r), b = PointAnchoredBox(n);
  // One unit of slack on every side keeps a box that is a rounding step too small from losing its
  // cover.
  return a && b && a->x0 <= b->x0 + 1 && a->y0 <= b->y0 + 1 && a->x1 >= b->x1 - 1 && a->y1 >= b->y1 - 1;
}

class Walker {
 public:
  std::vector<std::string> faults;

  void Template(const std::string& name, const Json& root) {
    file_ = name;
    Node(root, root.value("name", std::string("?")), {});
  }

 private:
  // Goes depth first, so faults come in document order. `under` holds the layers beneath this
  // node, bottom first, and is taken by value: what a node adds reaches its own children but not
  // its siblings.
  void Node(const Json& node, const std::string& path, std::vector<Color> under) {
    const std::string where = file_ + ": " + path;
    const Json* image = ComponentOf(node, "Image");
    if (image && !ComponentOf(node, "Mask")) {
      const std::string sprite = SpriteOf(*image);
      const bool picture = !sprite.empty() && engine::Resources::Load<engine::Texture2D>(sprite);
      if (!sprite.empty() && !picture) faults.push_back(where + ": names the picture \"" + sprite + "\" that nothing holds");
      // A clickable object that is close to clear is let through as a bare touch area, while an
      // Image with neither sprite nor colour is blank whether clickable or not. A button whose
      // named picture is missing and which has no text gets two faults, one for the name and one
      // here.
      const bool clickable = ComponentOf(node, "Button") || ComponentOf(node, "Toggle") ||
                             ComponentOf(node, "Client.UIButtonExtension") || ComponentOf(node, "EventTrigger");
      const bool blank = sprite.empty() && !image->contains("color");
      if (((clickable && ColorOf(*image).a >= 0.05f) || blank) && !picture && !HasText(node))
        faults.push_back(where + ": shows neither a picture nor a label");
    }
    if (const Json* renderer = ComponentOf(node, "SpriteRenderer")) {
      const std::string sprite = SpriteOf(*renderer);
      if (!sprite.empty() && !engine::Resources::Load<engine::Texture2D>(sprite))
        faults.push_back(where + ": draws the picture \"" + sprite + "\" that nothing holds");
    }
    // The node's own picture goes in before its text is read, since the text is drawn over it, and
    // it stays in for the children.
    if (auto layer = LayerOf(node)) under.push_back(*layer);
    if (const Json* text = ComponentOf(node, "Text")) Readable(*text, under, where);
    auto kids = node.find("children");
    if (kids == node.end() || !kids->is_array()) return;
    for (size_t i = 0; i < kids->size(); ++i) {
      const Json& child = (*kids)[i];
      if (!child.is_object()) continue;
      // Each child starts from a fresh copy. Just the siblings before it can lie beneath it, as
      // later ones are drawn on top, and each gives its own picture without those of its children.
      std::vector<Color> below = under;
      for (size_t j = 0; j < i; ++j)
        if ((*kids)[j].is_object() && Covers((*kids)[j], child))
          if (auto layer = LayerOf((*kids)[j])) below.push_back(*layer);
      // A child without a name is shown by what it uses, so the path in a fault still leads to it.
      Node(child, path + "/" + child.value("name", child.value("use", std::string("?"))), below);
    }
  }

  // Flattens the layers into one ground colour, lays the ink on it and measures the contrast of
  // the two.
  void Readable(const Json& text, const std::vector<Color>& under, const std::string& where) {
    const Color ink = ColorOf(text);
    if (under.empty() || ink.a < 0.05f) return;  // drawn over whatever the window lies on
    // Translucent layers over an unknown ground are taken over mid grey: the worst case.
    Color ground = under.front().a >= 0.99f ? under.front() : Over(under.front(), Color(0.5f, 0.5f, 0.5f));
    // Layers are blended from the bottom up, so an opaque one hides all that was gathered before
    // it.
    for (size_t i = 1; i < under.size(); ++i) ground = Over(under[i], ground);
    // The ink is blended onto the ground first, so half-clear text is measured in the colour that
    // is seen and not in its full strength.
    const float ratio = ContrastRatio(Over(ink, ground), ground);
    if (ratio < kReadableContrast)
      faults.push_back(where + ": text " + ink.ToHtmlRGBA() + " on " + ground.ToHtmlRGBA() + " reads at " +
                       std::to_string(ratio).substr(0, 4) + ":1");
  }

  std::string file_;
};

// Walks the JSON files under Resources and leaves out those without a blueprint key and a root
// object, as other data lies there too.
TEST(TemplateReadabilityTest, EveryTemplateShowsPicturesOrLabelsAndReadableText) {
  engine::TestHost host;
  Install();
  const fs::path resources = fs::path(engine::Folders::dataPath()) / "Resources";
  Walker walker;
  int templates = 0;
  for (const auto& entry : fs::recursive_directory_iterator(resources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    auto doc = engine::ReadJsonFile(entry.path().string());
    if (!doc || !doc->is_object() || !doc->contains("blueprint") || !(*doc)["root"].is_object()) continue;
    ++templates;
    walker.Template(fs::relative(entry.path(), resources).string(), (*doc)["root"]);
  }
  // A wrong data path or a changed format would leave nothing to walk, and the empty fault list
  // would then pass. This floor catches that.
  EXPECT_GT(templates, 200);
  std::string all;
  for (const auto& f : walker.faults) all += f + "\n";
  EXPECT_TRUE(walker.faults.empty()) << walker.faults.size() << " faults:\n" << all;
  // The picture maker and the loaded resources are shared by the whole process, so they are
  // dropped here before another test loads by the same names.
  engine::Resources::SetPictureMaker({});
  engine::Resources::Clear();
}

// The actor ids a map file names, wherever they stand in it.
void ActorIdsOf(const Json& j, std::set<int>& ids) {
  // Keys are matched exactly as the data spells them. Negative numbers are passed over as no
  // actor, and the set keeps an id placed many times from being reported more than once per file.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if ((it.key() == "objectId" || it.key() == "backgroud") && it->is_number_integer() && it->get<int>() >= 0)
        ids.insert(it->get<int>());
      ActorIdsOf(*it, ids);
    }
  } else if (j.is_array()) {
    for (const Json& e : j) ActorIdsOf(e, ids);
  }
}

// Everything the level data names makes something: each row of the actor
// table has its template (a template file, or a picture of ours made into
// one) and its head picture, and every actor a level map places has its row.
TEST(TemplateReadabilityTest, EveryActorTheDataNamesHasItsTemplate) {
  engine::TestHost host;
  Install();
  const ActorConfig table(ActorConfig::ConfigPath());
  std::string missing;
  for (const auto& row : table.Table()) {
    // An empty template link is a fault, while an empty head picture below is allowed: a row may
    // go without one.
    if (row->resLink.empty() || !engine::Resources::Load<engine::Blueprint>(row->resLink))
      missing += std::to_string(row->id) + " " + row->name + ": no template \"" + row->resLink + "\"\n";
    if (!row->headImage.empty() && !engine::Resources::Load<engine::Texture2D>(row->headImage))
      missing += std::to_string(row->id) + " " + row->name + ": no head picture \"" + row->headImage + "\"\n";
  }
  EXPECT_GT(table.Table().size(), 40u);
  const fs::path maps = fs::path(engine::Folders::dataPath()) / "Resources" / "Kelmarks" / "LevelMap";
  int levels = 0;
  for (const auto& entry : fs::recursive_directory_iterator(maps)) {
    // Only files lying directly in a folder called Level are read as level maps; other JSON under
    // LevelMap is skipped.
    if (!entry.is_regular_file() || entry.path().extension() != ".json" || entry.path().parent_path().filename() != "Level")
      continue;
    auto doc = engine::ReadJsonFile(entry.path().string());
    ASSERT_TRUE(doc) << entry.path();
    ++levels;
    std::set<int> ids;
    ActorIdsOf(*doc, ids);
    for (int id : ids)
      if (!table.Table().Find(id)) missing += entry.path().filename().string() + ": no actor row " + std::to_string(id) + "\n";
  }
  EXPECT_GT(levels, 10);
  EXPECT_TRUE(missing.empty()) << missing;
  engine::Resources::SetPictureMaker({});
  engine::Resources::Clear();
}

// The check itself finds each kind of fault in a small template.
TEST(TemplateReadabilityTest, TheCheckFindsBlankButtonsMissingPicturesAndFaintText) {
  engine::TestHost host;
  Install();
  // No node has a rect, so no sibling covers another and each text is judged on its ancestors
  // alone. Faint has no colour and is white on the root's cream. The white label on #2F6FD0
  // reaches about 4.9:1 and passes.
  const auto doc = engine::ParseJson(R"({"name": "W", "components": [{"type": "Image", "color": "#FFF4DC"}],
    "children": [
      {"name": "Blank", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Missing", "components": [{"type": "Image", "sprite": {"asset": "Kelmarks/UI/none"}}]},
      {"name": "Faint", "components": [{"type": "Text", "text": "签到"}]},
      {"name": "Good", "components": [{"type": "Image", "sprite": {"asset": "Kelmarks/UI/StandIn/btn_ok"}}, {"type": "Button"}],
       "children": [{"name": "Dark", "components": [{"type": "Text", "text": "x", "color": "#1E1E1E"}]}]},
      {"name": "Labelled", "components": [{"type": "Image", "color": "#2F6FD0"}, {"type": "Button"}],
       "children": [{"name": "T", "components": [{"type": "Text", "text": "返回"}]}]},
      {"name": "Drawn", "components": [{"type": "SpriteRenderer", "sprite": {"asset": "Kelmarks/Npc/none"}}]}]})");
  ASSERT_TRUE(doc);
  Walker walker;
  walker.Template("t", *doc);
  std::string all;
  for (const auto& f : walker.faults) all += f + "\n";
  // The exact count also proves that Good and Labelled raise nothing. The indexes below rely on
  // the walk's document order.
  ASSERT_EQ(walker.faults.size(), 4u) << all;
  EXPECT_NE(walker.faults[0].find("W/Blank: shows neither"), std::string::npos) << all;
  EXPECT_NE(walker.faults[1].find("W/Missing: names the picture"), std::string::npos) << all;
  EXPECT_NE(walker.faults[2].find("W/Faint: text"), std::string::npos) << all;
  EXPECT_NE(walker.faults[3].find("W/Drawn: draws the picture"), std::string::npos) << all;
  engine::Resources::SetPictureMaker({});
  engine::Resources::Clear();
}

}  // namespace
}  // namespace Client::StandIn
