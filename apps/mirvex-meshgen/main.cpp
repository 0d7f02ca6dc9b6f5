// mirvex-meshgen [--check] <resources folder>
//
// The stand-in meshes of the game's characters and models, made from boxes,
// cylinders, spheres and cones. Models face +z (a nose, beak or fang cone on
// that side; the eyes there too) with +y up, and stand about 0.9 units tall
// around their origin (the centre of their cell). The back (-z) carries a mark
// of its own colour, so that a character walking away is told from one coming.
// Writes "<path>.mesh.json" for every mesh of the table; with --check it only
// compares and lists the files that differ (exit 1).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"

namespace {

using engine::Color;
using engine::MeshShape;
using engine::ShapeSpec;
using engine::Vec3;

Color Hex(const char* html) {
  Color c;
  engine::Color::TryParseHtml(html, c);
  return c;
}

ShapeSpec S(MeshShape shape, const char* name, Vec3 center, Vec3 size, const char* color, Vec3 euler = {}) {
  ShapeSpec s;
  s.shape = shape;
  s.name = name;
  s.center = center;
  s.size = size;
  s.color = Hex(color);
  s.euler = euler;
  s.detail = shape == MeshShape::Box ? 0 : 14;
  return s;
}
ShapeSpec Box(const char* n, Vec3 c, Vec3 s, const char* col, Vec3 e = {}) { return S(MeshShape::Box, n, c, s, col, e); }
ShapeSpec Ball(const char* n, Vec3 c, Vec3 s, const char* col, Vec3 e = {}) { return S(MeshShape::Sphere, n, c, s, col, e); }
ShapeSpec Tube(const char* n, Vec3 c, Vec3 s, const char* col, Vec3 e = {}) { return S(MeshShape::Cylinder, n, c, s, col, e); }
ShapeSpec Cone(const char* n, Vec3 c, Vec3 s, const char* col, Vec3 e = {}) { return S(MeshShape::Cone, n, c, s, col, e); }

// Cones point along +y; these turn them.
constexpr Vec3 kForward{90, 0, 0};   // +z
constexpr Vec3 kBackward{-90, 0, 0};  // -z
constexpr Vec3 kDown{180, 0, 0};     // -y

// Two eyes on the front at height y, with their pupils.
void Eyes(std::vector<ShapeSpec>& parts, float y, float z, float apart, float size, const char* white,
          const char* pupil) {
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back(Ball("eye", {side * apart, y, z}, {size, size, size * 0.7f}, white));
    parts.push_back(Ball("pupil", {side * apart, y, z + size * 0.3f}, {size * 0.5f, size * 0.5f, size * 0.3f}, pupil));
  }
}

struct MeshEntry {
  std::string path;  // resource path, without ".mesh.json"
  std::vector<ShapeSpec> parts;
};

std::vector<MeshEntry> Table() {
  std::vector<MeshEntry> t;

  // The book hero: a blue book with arms and legs, its head a separate mesh, and its sword.
  {
    MeshEntry body{"Kelmarks/Model/Mesh/BookerBody", {}};
    auto& p = body.parts;
    p.push_back(Box("cover", {0, -0.06f, 0}, {0.54f, 0.52f, 0.34f}, "#2E6BD6"));
    p.push_back(Box("pages", {0.03f, -0.06f, 0}, {0.54f, 0.46f, 0.28f}, "#FFFDF2"));
    p.push_back(Box("spine", {-0.27f, -0.06f, 0}, {0.04f, 0.52f, 0.36f}, "#1B3F85"));
    p.push_back(Box("back", {0, -0.06f, -0.175f}, {0.3f, 0.3f, 0.02f}, "#F5C542"));
    p.push_back(Box("title", {0, 0.06f, 0.175f}, {0.32f, 0.06f, 0.02f}, "#F5C542"));
    for (float side : {-1.0f, 1.0f}) {
      p.push_back(Tube("leg", {side * 0.12f, -0.38f, 0}, {0.12f, 0.16f, 0.12f}, "#1F2A44"));
      p.push_back(Box("shoe", {side * 0.12f, -0.45f, 0.03f}, {0.14f, 0.05f, 0.2f}, "#C0392B"));
      p.push_back(Tube("arm", {side * 0.32f, -0.08f, 0}, {0.08f, 0.3f, 0.08f}, "#F2C9A0", {0, 0, side * 12.0f}));
    }
    t.push_back(std::move(body));

    MeshEntry head{"Kelmarks/Model/Mesh/BookerHead", {}};
    auto& h = head.parts;
    h.push_back(Ball("head", {0, 0.34f, 0}, {0.38f, 0.36f, 0.36f}, "#F2C9A0"));
    h.push_back(Ball("hair", {0, 0.43f, -0.03f}, {0.4f, 0.2f, 0.36f}, "#5A3A1E"));
    Eyes(h, 0.36f, 0.15f, 0.075f, 0.09f, "#FFFFFF", "#111111");
    h.push_back(Cone("nose", {0, 0.3f, 0.22f}, {0.08f, 0.16f, 0.08f}, "#FF8C1A", kForward));
    t.push_back(std::move(head));

    MeshEntry sword{"Kelmarks/Model/Mesh/BookerSword", {}};
    auto& s = sword.parts;
    s.push_back(Box("blade", {0.39f, 0.1f, 0.04f}, {0.06f, 0.42f, 0.02f}, "#D5DCE4"));
    s.push_back(Cone("tip", {0.39f, 0.35f, 0.04f}, {0.06f, 0.08f, 0.02f}, "#D5DCE4"));
    s.push_back(Box("guard", {0.39f, -0.12f, 0.04f}, {0.18f, 0.04f, 0.05f}, "#B8860B"));
    s.push_back(Box("grip", {0.39f, -0.19f, 0.04f}, {0.04f, 0.1f, 0.04f}, "#5A3A1E"));
    t.push_back(std::move(sword));
  }

  // The bird: yellow and round, an orange beak, a red crest, a tail behind.
  {
    MeshEntry bird{"Kelmarks/Model/Mesh/Bird", {}};
    auto& p = bird.parts;
    p.push_back(Ball("body", {0, -0.1f, 0}, {0.52f, 0.52f, 0.5f}, "#FFD23F"));
    p.push_back(Ball("belly", {0, -0.14f, 0.1f}, {0.36f, 0.38f, 0.34f}, "#FFF1B8"));
    p.push_back(Ball("head", {0, 0.25f, 0.04f}, {0.38f, 0.36f, 0.36f}, "#FFD23F"));
    p.push_back(Cone("crest", {0, 0.46f, 0.02f}, {0.1f, 0.16f, 0.1f}, "#E63946"));
    Eyes(p, 0.3f, 0.19f, 0.08f, 0.09f, "#FFFFFF", "#111111");
    p.push_back(Cone("beak", {0, 0.22f, 0.28f}, {0.12f, 0.2f, 0.1f}, "#FF7A00", kForward));
    for (float side : {-1.0f, 1.0f}) {
      p.push_back(Ball("wing", {side * 0.27f, -0.08f, -0.02f}, {0.12f, 0.32f, 0.3f}, "#E0A800", {0, 0, side * 15.0f}));
      p.push_back(Box("foot", {side * 0.1f, -0.4f, 0.05f}, {0.1f, 0.05f, 0.16f}, "#FF7A00"));
    }
    p.push_back(Cone("tail", {0, -0.06f, -0.3f}, {0.2f, 0.2f, 0.08f}, "#B07800", kBackward));
    t.push_back(std::move(bird));
  }

  // The mushroom: a red cap with white dots on a cream stem, its face on the stem.
  {
    MeshEntry mogu{"Kelmarks/Model/Mesh/Mogu", {}};
    auto& p = mogu.parts;
    p.push_back(Tube("stem", {0, -0.2f, 0}, {0.34f, 0.44f, 0.34f}, "#F4E6C8"));
    p.push_back(Ball("cap", {0, 0.12f, 0}, {0.74f, 0.44f, 0.74f}, "#D62828"));
    p.push_back(Ball("dot", {-0.2f, 0.24f, -0.15f}, {0.14f, 0.12f, 0.14f}, "#FFFFFF"));
    p.push_back(Ball("dot", {0.18f, 0.26f, -0.16f}, {0.12f, 0.1f, 0.12f}, "#FFFFFF"));
    p.push_back(Ball("dot", {0, 0.3f, -0.22f}, {0.12f, 0.1f, 0.1f}, "#FFFFFF"));
    p.push_back(Ball("dot", {0.22f, 0.2f, 0.18f}, {0.12f, 0.1f, 0.12f}, "#FFFFFF"));
    p.push_back(Ball("dot", {-0.05f, 0.33f, 0.05f}, {0.14f, 0.08f, 0.14f}, "#FFFFFF"));
    Eyes(p, -0.12f, 0.16f, 0.07f, 0.08f, "#FFFFFF", "#111111");
    p.push_back(Cone("nose", {0, -0.2f, 0.21f}, {0.07f, 0.14f, 0.07f}, "#FF8C1A", kForward));
    for (float side : {-1.0f, 1.0f})
      p.push_back(Box("foot", {side * 0.1f, -0.44f, 0.03f}, {0.12f, 0.05f, 0.18f}, "#6B4226"));
    t.push_back(std::move(mogu));
  }

  // The spider: a dark purple body, eight legs, red eyes and white fangs in front, a red mark behind.
  {
    MeshEntry spider{"Kelmarks/Npc/Mesh/Spider", {}};
    auto& p = spider.parts;
    p.push_back(Ball("abdomen", {0, 0.02f, -0.12f}, {0.5f, 0.42f, 0.5f}, "#3B2A4D"));
    p.push_back(Ball("mark", {0, 0.04f, -0.36f}, {0.18f, 0.2f, 0.06f}, "#E63946"));
    p.push_back(Ball("head", {0, -0.02f, 0.2f}, {0.32f, 0.28f, 0.28f}, "#5B4478"));
    for (float side : {-1.0f, 1.0f}) {
      p.push_back(Ball("eye", {side * 0.07f, 0.05f, 0.33f}, {0.08f, 0.08f, 0.05f}, "#FF2E2E"));
      p.push_back(Cone("fang", {side * 0.05f, -0.14f, 0.3f}, {0.05f, 0.12f, 0.05f}, "#F0F0F0", kDown));
      for (int i = 0; i < 4; ++i) {
        const float z = 0.18f - 0.12f * static_cast<float>(i);
        const float spread = -30.0f + 20.0f * static_cast<float>(i);
        p.push_back(Box("leg", {side * 0.34f, -0.06f - 0.04f * static_cast<float>(i % 2), z},
                        {0.42f, 0.04f, 0.04f}, "#241833", {0, side * spread, side * -25.0f}));
      }
    }
    t.push_back(std::move(spider));
  }

  // The snow monster: big, pale blue-white, horns, a carrot nose, a blue patch on its back.
  {
    MeshEntry snow{"Kelmarks/Npc/Mesh/SnowMonster", {}};
    auto& p = snow.parts;
    p.push_back(Ball("body", {0, -0.14f, 0}, {0.66f, 0.6f, 0.56f}, "#DCEBFA"));
    p.push_back(Ball("head", {0, 0.26f, 0.02f}, {0.46f, 0.42f, 0.42f}, "#EEF6FF"));
    p.push_back(Ball("patch", {0, -0.1f, -0.27f}, {0.32f, 0.32f, 0.06f}, "#4F8FC8"));
    for (float side : {-1.0f, 1.0f}) {
      p.push_back(Cone("horn", {side * 0.15f, 0.5f, 0}, {0.09f, 0.2f, 0.09f}, "#3A6EA5", {0, 0, side * -20.0f}));
      p.push_back(Tube("arm", {side * 0.38f, -0.1f, 0}, {0.15f, 0.36f, 0.15f}, "#C5DDF5", {0, 0, side * 28.0f}));
    }
    Eyes(p, 0.32f, 0.2f, 0.09f, 0.09f, "#1B1B2F", "#FFFFFF");
    p.push_back(Box("mouth", {0, 0.16f, 0.21f}, {0.18f, 0.04f, 0.03f}, "#3A6EA5"));
    p.push_back(Cone("nose", {0, 0.25f, 0.27f}, {0.07f, 0.18f, 0.07f}, "#FF7F11", kForward));
    t.push_back(std::move(snow));
  }
  return t;
}

std::string Text(const MeshEntry& e) {
  engine::Mesh mesh;
  for (const ShapeSpec& s : e.parts) mesh.parts.push_back(engine::MakeShape(s));
  return engine::WriteMesh(mesh);
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") check = true;
    else folder = a;
  }
  if (folder.empty()) {
    std::cerr << "usage: mirvex-meshgen [--check] <resources folder>\n";
    return 2;
  }
  int differ = 0;
  for (const MeshEntry& e : Table()) {
    const std::filesystem::path file = std::filesystem::path(folder) / (e.path + ".mesh.json");
    const std::string text = Text(e);
    if (check) {
      if (ReadAll(file) != text) {
        std::cerr << "mirvex-meshgen: " << file.string() << " is not what the table makes (run mirvex-meshgen "
                  << folder << ")\n";
        ++differ;
      }
      continue;
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << "mirvex-meshgen: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  return differ ? 1 : 0;
}
