// World meshes in the software renderer: lit, depth-tested among themselves,
// placed among the sprites by sorting order, through orthographic and
// perspective cameras, skinned parts on their nodes; and the mesh file reader.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "BuildPaths.h"

namespace engine {
namespace {

// Alpha is not compared. The tolerance of 0.015 is a little under four steps of an 8-bit channel
// (0.015 * 255 = 3.8), which leaves room for rounding in the stored pixels.
void ExpectColor(Color got, Color want, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, 0.015f) << where;
  EXPECT_NEAR(got.g, want.g, 0.015f) << where;
  EXPECT_NEAR(got.b, want.b, 0.015f) << where;
}

// The light a face with this normal gets.
float Lit(Vec3 normal) {
  // A face turned away from the light has a negative dot product, which is cut to 0 and leaves the
  // ambient share; a face square to the light gets ambient + (1 - ambient) = 1. Both vectors are
  // normalized, so their lengths do not change the result.
  return kMeshAmbient + (1 - kMeshAmbient) * std::max(0.0f, Vec3::Dot(normal.normalized(), kMeshLightDirection.normalized()));
}

// Gives a mesh of a single part. The caller owns it and must keep it alive while frames are
// stepped, because AddMesh hands the renderer its address. A node name matters to the skinned
// renderer test, which also takes parts out of such meshes to build one with several.
std::unique_ptr<Mesh> BoxMesh(Color c, Vec3 size = {1, 1, 1}, Vec3 center = {}, const std::string& node = "") {
  auto m = std::make_unique<Mesh>();
  ShapeSpec s;
  s.shape = MeshShape::Box;
  s.size = size;
  s.center = center;
  s.color = c;
  s.node = node;
  m->parts.push_back(MakeShape(s));
  return m;
}

class MeshRenderTest : public ::testing::Test {
 protected:
  // The options have to be complete before the host is constructed, hence the lambda called in
  // place. The host is declared first, so it exists before the constructor body creates scene
  // objects and is destroyed after the sprite and the texture.
  TestHost host{[] {
    TestHostOptions o;
    o.screenWidth = 400;
    o.screenHeight = 300;
    return o;
  }()};
  Camera* camera = nullptr;
  // Declared before the sprite cut from it, so the sprite is destroyed first.
  Texture2D white{4, 4, Color::white()};
  std::unique_ptr<Sprite> sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);  // 1 x 1 unit

  MeshRenderTest() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    // 300 rows show 2 * 1.5 = 3 units. A world point (x, y) therefore lands on pixel (200 + 100x,
    // 150 + 100y), with y growing upwards; the pixel positions in the orthographic tests follow
    // from this.
    camera->set_orthographicSize(1.5f);  // 100 px a unit, the origin at (200, 150)
    camera->set_backgroundColor(Color::black());
  }
  // The cast is to a reference, so a renderer of another type throws std::bad_cast here instead of
  // giving a null to check.
  FlatRenderer& renderer() { return dynamic_cast<FlatRenderer&>(Graphics::renderer()); }

  MeshRenderer& AddMesh(const std::string& name, const Mesh& mesh, Vec3 pos, int order = 0) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().set_position(pos);
    auto& r = o.AddComponent<MeshRenderer>();
    r.set_mesh(&mesh);
    r.set_sortingOrder(order);
    return r;
  }
  SpriteRenderer& AddSprite(const std::string& name, Vec3 pos, Color c, int order) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().set_position(pos);
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.set_sprite(sprite.get());
    sr.set_color(c);
    sr.set_sortingOrder(order);
    return sr;
  }
  // Steps a frame before reading, so a change made just before the call is in the pixel. Two calls
  // in a row read two different frames.
  Color Pixel(int x, int y) {
    host.Step();
    return renderer().PixelAt(x, y);
  }
};

TEST_F(MeshRenderTest, ABoxIsDrawnLitWhereItStandsAndTurnsWithItsTransform) {
  const Color red{1, 0, 0, 1};
  auto mesh = BoxMesh(red, {1, 1, 1});
  MeshRenderer& box = AddMesh("box", *mesh, {0, 0, 0});
  ExpectColor(Pixel(200, 150), Color(Lit({0, 0, -1}), 0, 0), "the front face, lit from the front");
  // The unit box reaches 50 px either side of x = 200, from 150 to 250, so 245 and 255 lie just
  // inside and just outside its edge.
  ExpectColor(Pixel(245, 150), Color(Lit({0, 0, -1}), 0, 0), "inside the unit box");
  ExpectColor(Pixel(255, 150), Color::black(), "beside it");
  // Turned 45 degrees about y: two faces show, each at its own light, and the box is wider.
  box.transform().set_rotation(Quat::Euler(0, 45, 0));
  // The same rotation is applied to the face normals by hand. The front normal becomes about
  // (-0.71, 0, -0.71) and the right one (0.71, 0, -0.71): both faces look towards the camera and
  // meet at x = 200.
  const Vec3 front = Quat::Euler(0, 45, 0) * Vec3{0, 0, -1}, right = Quat::Euler(0, 45, 0) * Vec3{1, 0, 0};
  ExpectColor(Pixel(180, 150), Color(Lit(front), 0, 0), "the front face, turned to the left");
  ExpectColor(Pixel(220, 150), Color(Lit(right), 0, 0), "the right face, turned to the front");
  // Half the diagonal of a unit square is 0.707, so the turned box reaches to about x = 270; pixel
  // 265 was background before the turn.
  ExpectColor(Pixel(265, 150), Color(Lit(right), 0, 0), "the corner reaches past half a unit");
  // The renderer's colour tints the parts; switched off it is gone.
  box.set_color({0.5f, 1, 1, 1});
  // The tint multiplies channel by channel: red is halved, while green and blue stay 0 because the
  // part has none to scale.
  ExpectColor(Pixel(220, 150), Color(0.5f * Lit(right), 0, 0), "tinted");
  box.set_enabled(false);
  ExpectColor(Pixel(220, 150), Color::black(), "switched off");
}

TEST_F(MeshRenderTest, TheNearerMeshWinsAndSpritesGoBySortingOrderButNeverHideANearerMesh) {
  // The green box is moved half a unit inside its own mesh, so it covers x from 200 to 300 while
  // red covers 150 to 250. They overlap between 200 and 250.
  auto red = BoxMesh({1, 0, 0, 1}), green = BoxMesh({0, 1, 0, 1}, {1, 1, 1}, {0.5f, 0, 0});
  // The red box is nearer but drawn first (lower sorting order); green, farther, comes after.
  AddMesh("red", *red, {0, 0, -1}, 0);
  AddMesh("green", *green, {0, 0, 1}, 1);
  const float front = Lit({0, 0, -1});
  // Green is drawn after red here, so red can win at this pixel by depth alone.
  ExpectColor(Pixel(230, 150), Color(front, 0, 0), "the overlap shows the nearer box");
  ExpectColor(Pixel(280, 150), Color(0, front, 0), "the farther box beside it");
  // A sprite of a higher order draws over the boxes where it is the nearer; behind a box it
  // shows only beside it. One of a lower order stays behind them.
  AddSprite("behind", {0.1f, 0.5f, 5}, Color::blue(), 2);
  // Covers x 110 to 210 and y 190 to 290, which leaves a strip from y = 190 to 200 where it
  // crosses the top of the red box. The check at (170, 195) reads that strip.
  AddSprite("before", {-0.4f, 0.9f, -5}, Color(1, 1, 0, 1), 3);
  // This sprite is nearer to the camera than the red box (z = -5 against -1), yet the box must
  // cover it: a sprite drawn earlier does not hide a later mesh by depth.
  AddSprite("under", {-0.6f, -0.5f, -5}, Color::white(), -1);
  ExpectColor(Pixel(210, 190), Color(front, 0, 0), "the nearer box over the later sprite behind it");
  ExpectColor(Pixel(230, 230), Color::blue(), "the later sprite beside the box");
  ExpectColor(Pixel(170, 195), Color(1, 1, 0), "the later sprite in front of the box");
  ExpectColor(Pixel(170, 110), Color(front, 0, 0), "the box over the earlier sprite");
  // Plain white is expected, not white times the front light: sprites are not shaded as meshes
  // are.
  ExpectColor(Pixel(120, 110), Color::white(), "the earlier sprite beside the box");
}

TEST_F(MeshRenderTest, APerspectiveCameraShowsNearerThingsLargerAndHidesWhatIsBehindIt) {
  camera->set_orthographic(false);
  camera->set_fieldOfView(90);  // at distance d the screen's half height is d units
  auto mesh = BoxMesh({1, 1, 0, 1}, {0.4f, 0.4f, 0.4f});
  MeshRenderer& box = AddMesh("box", *mesh, {0, 0, -8});  // its front at distance 1.8: 0.2 / 1.8 of 150 px
  const Color lit(Lit({0, 0, -1}), Lit({0, 0, -1}), 0);
  // 0.2 / 1.8 * 150 is about 16.7 px, so the samples at 14 and 19 px from the centre stand on
  // either side of the edge.
  ExpectColor(Pixel(200 + 14, 150), lit, "inside the near box");
  ExpectColor(Pixel(200 + 19, 150), Color::black(), "outside it");
  box.transform().set_position({0, 0, -5});  // front at distance 4.8: 0.2 / 4.8 of 150 px = 6 px
  ExpectColor(Pixel(200 + 4, 150), lit, "inside the far box");
  ExpectColor(Pixel(200 + 9, 150), Color::black(), "the far box is smaller");
  // The box now spans z from -10.3 to -9.9, so the eye at -10 is inside it and its front face is
  // behind the camera.
  box.transform().set_position({0, 0, -10.1f});  // around the eye: behind the near plane
  ExpectColor(Pixel(200, 150), Color::black(), "nothing of a box at the eye");
}

TEST_F(MeshRenderTest, SkinnedPartsFollowTheirNodes) {
  auto mesh = BoxMesh({0, 0, 1, 1}, {0.2f, 0.2f, 0.2f}, {}, "arm");
  auto second = BoxMesh({0, 1, 0, 1}, {0.2f, 0.2f, 0.2f});
  // push_back copies the part, so the mesh does not depend on the box it was taken from. The same
  // holds for the temporary box in the next statement, which is gone once that statement ends.
  mesh->parts.push_back(second->parts.front());  // no node: the renderer's own transform
  // The centre one unit down puts this part at pixel (200, 50), clear of the part without a node
  // at (200, 150), so the two fallbacks can be told apart.
  mesh->parts.push_back(BoxMesh({1, 1, 1, 1}, {0.2f, 0.2f, 0.2f}, {0, -1, 0}, "missing")->parts.front());
  SceneObject& root = SceneObject::Create("model");
  // The arm is a sibling of the object that carries the renderer, not its child, so the node must
  // be found outside the renderer's own subtree.
  SceneObject& arm = SceneObject::Create("arm", &root.transform());
  arm.transform().set_localPosition({1, 0, 0});
  SceneObject& body = SceneObject::Create("body", &root.transform());
  auto& skinned = body.AddComponent<SkinnedMeshRenderer>();
  skinned.set_mesh(mesh.get());
  const float front = Lit({0, 0, -1});
  ExpectColor(Pixel(300, 150), Color(0, 0, front), "the arm part on its node, beside the renderer");
  ExpectColor(Pixel(200, 150), Color(0, front, 0), "the part without a node on the renderer");
  ExpectColor(Pixel(200, 50), Color(front, front, front), "a part whose node is missing stays on the renderer");
  // Only the node moves, not the renderer; the part has to follow to pixel (200 - 100, 150 + 50).
  arm.transform().set_localPosition({-1, 0.5f, 0});
  ExpectColor(Pixel(100, 200), Color(0, 0, front), "the arm moved");
  ExpectColor(Pixel(300, 150), Color::black(), "and left its old place");
}

TEST_F(MeshRenderTest, AMovedMeshRedrawsOnlyItsAreaWithThePixelsOfAFullDraw) {
  auto mesh = BoxMesh({1, 0.5f, 0, 1}, {0.5f, 0.5f, 0.5f});
  auto other = BoxMesh({0, 0.5f, 1, 1}, {0.5f, 0.5f, 0.5f});
  MeshRenderer& moving = AddMesh("moving", *mesh, {-1, 0, 0});
  AddMesh("still", *other, {1, 0, 0});
  host.Step();
  // Puts a complete picture on the screen first; the refresh after the move can then keep the
  // parts of it that did not change.
  Graphics::RefreshScreen();
  moving.transform().set_position({-0.5f, 0.5f, 0});
  host.Step();
  Graphics::RefreshScreen();
  const Rect area = renderer().lastDrawnArea();
  EXPECT_GT(area.width, 0);
  // The moving box covers x 75 to 125 before and 125 to 175 after, and the still one 275 to 325.
  // An area ending before 250 thus holds both places of the moving box and leaves the still one
  // out.
  EXPECT_LT(area.xMax(), 250) << "the still box's part of the screen is kept";
  // A copy, because the next refresh writes the renderer's pixels again.
  const std::vector<uint8_t> kept = renderer().screenPixels();
  renderer().set_reuseUnchanged(false);
  // The box is nudged and then put back, so the scene ends exactly as it was when the pixels were
  // kept. With reuse off, any byte that differs comes from the partial redraw.
  moving.transform().set_position({-0.5f, 0.5f, 0.001f});
  host.Step();
  moving.transform().set_position({-0.5f, 0.5f, 0});
  host.Step();
  Graphics::RefreshScreen();
  EXPECT_TRUE(kept == renderer().screenPixels());
}

TEST_F(MeshRenderTest, ATexturedPartShowsItsPictureByItsCoordinates) {
  Texture2D picture(2, 1, Color::white());
  picture.SetPixel(0, 0, Color::red());
  picture.SetPixel(1, 0, Color::green());
  Mesh mesh;
  MeshPart quad;
  quad.positions = {{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}};
  quad.normals.assign(4, {0, 0, -1});
  // The left edge has u = 1 and the right edge u = 0. Pixel 130 is at x = -0.7, where u = 0.85
  // falls in the green texel; pixel 270 has u = 0.15, in the red one.
  quad.uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};  // mirrored: green on the left
  quad.triangles = {0, 1, 2, 0, 2, 3};
  quad.texture = Ref<Texture2D>(&picture);
  mesh.parts.push_back(quad);
  AddMesh("picture", mesh, {0, 0, 0});
  const float lit = Lit({0, 0, -1});
  ExpectColor(Pixel(130, 150), Color(0, lit, 0), "the left half");
  ExpectColor(Pixel(270, 150), Color(lit, 0, 0), "the right half");
}

// A mesh file under the resources loads by its path, with its part's texture; a bad one is
// logged when it is read.
TEST(MeshFile, MeshFilesLoadAsResourcesWithTheirTextures) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("mirvex-mesh-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Resources" / "M");
  auto write = [&](const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before anything loads it.
    std::ofstream(dir / "Resources" / "M" / name) << text;
  };
  write("skin.tex.json", R"({"size": [2, 2], "color": "#00FF00"})");
  write("good.mesh.json", R"({"mesh": 1, "parts": [{"texture": "M/skin", "positions": [0, 0, 0, 1, 0, 0, 0, 1, 0],
                              "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}]})");
  // One position but indices up to 2: the text is sound JSON and fails only on the mesh rules.
  write("bad.mesh.json", R"({"mesh": 1, "parts": [{"positions": [0, 0, 0], "triangles": [0, 1, 2]}]})");
  {
    TestHostOptions o;
    o.dataDir = dir;
    TestHost host(o);
    const Mesh* good = Resources::Load<Mesh>("M/good");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->parts.size(), 1u);
    ASSERT_TRUE(good->parts[0].texture);
    EXPECT_EQ(good->parts[0].texture->width(), 2);
    // A blueprint's mesh is found at once and read when first drawn (or asked for by kind).
    Asset* waiting = Resources::Load("M/bad", typeid(Mesh));
    ASSERT_TRUE(waiting);
    // This must come before Ready(), which is what makes the file be read: the log is still clear
    // of the error here and holds it just after.
    EXPECT_FALSE(host.log().Contains(LogType::Error, "index past its positions"));
    EXPECT_FALSE(waiting->Ready());
    EXPECT_TRUE(host.log().Contains(LogType::Error, "index past its positions"));
    // A file that was refused gives null like one that does not exist, so callers have one case to
    // handle.
    EXPECT_FALSE(Resources::Load<Mesh>("M/bad"));
    EXPECT_FALSE(Resources::Load<Mesh>("M/none"));
  }
  // Runs after the block above has ended and the host using the directory is destroyed.
  std::filesystem::remove_all(dir);
}

TEST(MeshFile, AGoodFileReadsBackAsWritten) {
  const std::string text =
      R"({"mesh": 1, "parts": [{"name": "quad", "node": "arm/hand", "color": "#FF000080", "texture": "T/x",
          "positions": [0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0], "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
          "triangles": [0, 1, 2, 0, 2, 3]}]})";
  std::string error;
  auto mesh = ReadMesh(text, &error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->parts.size(), 1u);
  const MeshPart& p = mesh->parts[0];
  EXPECT_EQ(p.node, "arm/hand");
  EXPECT_EQ(p.texturePath, "T/x");
  // The last two digits of the colour are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
  EXPECT_EQ(mesh->TriangleCount(), 2u);
  ASSERT_EQ(p.normals.size(), 4u);  // none given: from the faces
  // The quad lies flat in the xy plane, so its normal runs along z; the absolute value leaves open
  // which way it points.
  EXPECT_NEAR(std::fabs(p.normals[0].z), 1.0f, 1e-5f);
  auto again = ReadMesh(WriteMesh(*mesh), &error);
  ASSERT_TRUE(again) << error;
  // Two written texts are compared, not the input, so spacing and key order do not matter; what
  // counts is that reading a written mesh loses nothing the writer puts out.
  EXPECT_EQ(WriteMesh(*again), WriteMesh(*mesh));
}

TEST(MeshFile, BadFilesAreRefusedWithTheirReason) {
  // A valid triangle to paste into the cases, so that the fault under test is the only one and the
  // expected reason is the one reported.
  const std::string tri = R"("positions": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 2])";
  std::string manyParts = R"({"mesh": 1, "parts": [)";
  // 65 parts, one past the limit, each valid by itself; the comma is left out before the first.
  for (int i = 0; i < 65; ++i) manyParts += std::string(i ? "," : "") + "{" + tri + "}";
  manyParts += "]}";
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"not json", "not JSON"},
      {"[1]", "not a JSON object"},
      {R"({"mesh": 2, "parts": []})", "\"mesh\" is not 1"},
      {R"({"mesh": 1})", "no array \"parts\""},
      {manyParts, "more than 64 parts"},
      {R"({"mesh": 1, "parts": [{"triangles": []}]})", "has no \"positions\""},
      {R"({"mesh": 1, "parts": [{"positions": [0, 0], "triangles": []}]})", "whole records of 3"},
      {R"({"mesh": 1, "parts": [{"positions": [0, 0, 0], "triangles": [0, 0, 1]}]})", "index past its positions"},
      {R"({"mesh": 1, "parts": [{"positions": [0, 0, 0], "triangles": [0, 0, -1]}]})", "not an index"},
      {R"({"mesh": 1, "parts": [{"positions": [0, 0, 0], "triangles": [0, 0]}]})", "whole triangles"},
      {R"({"mesh": 1, "parts": [{"positions": [0, 0, 1e5], "triangles": []}]})", "beyond 10000"},
      {R"({"mesh": 1, "parts": [{"positions": [0, 0, "a"], "triangles": []}]})", "not a number"},
      {R"({"mesh": 1, "parts": [{"color": "red!", )" + tri + "}]}", "not a colour"},
      {R"({"mesh": 1, "parts": [{"normals": [0, 0, 1], )" + tri + "}]}", "\"normals\" are not one a position"},
      {R"({"mesh": 1, "parts": [{"uvs": [0, 0], )" + tri + "}]}", "\"uvs\" are not one a position"},
      {R"({"mesh": 1, "parts": [{"name": ")" + std::string(300, 'x') + "\", " + tri + "}]}", "longer than 256"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the search
    // below.
    std::string error;
    EXPECT_FALSE(ReadMesh(c.text, &error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
  }
  // Past the vertex limit over all parts.
  std::string big = R"({"mesh": 1, "parts": [{"positions": [)";
  // One position past the limit, three numbers each. The loop follows the constant, but the
  // message expected below spells out 65536, so a change of the limit has to be made there too.
  for (size_t i = 0; i < MeshLimits::kMaxVertices + 1; ++i) big += i ? ",0,0,0" : "0,0,0";
  big += R"(], "triangles": []}]})";
  std::string error;
  EXPECT_FALSE(ReadMesh(big, &error));
  EXPECT_NE(error.find("more than 65536 positions"), std::string::npos) << error;
}

// Every mesh renderer of the shipped templates names a mesh that loads, with parts.
TEST(StandInMeshes, EveryMeshRendererInTheDataHasItsMesh) {
  TestHostOptions o;
  o.dataDir = MIRVEX_DATA_DIR;
  TestHost host(o);
  int renderers = 0;
  std::vector<Json> stack;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(MIRVEX_DATA_DIR) + "/Resources")) {
    // extension() gives just the last suffix, so names such as "x.mesh.json" pass as well.
    if (entry.path().extension() != ".json") continue;
    const std::string file = entry.path().string();
    auto j = ReadJsonFile(file);
    if (!j) continue;
    // An explicit stack walks the whole document, so renderers are found at any depth. assign also
    // starts it afresh for this file.
    stack.assign(1, *j);
    while (!stack.empty()) {
      // The value is moved out before the pop. A reference to the top would dangle after pop_back,
      // and the pushes below may reallocate the stack.
      Json node = std::move(stack.back());
      stack.pop_back();
      if (node.is_object()) {
        auto type = node.find("type");
        if (type != node.end() && type->is_string() &&
            (*type == "MeshRenderer" || *type == "SkinnedMeshRenderer")) {
          ++renderers;
          // A renderer without a mesh or an asset gets an empty path, which becomes a null mesh
          // and a failed check that names the file.
          const std::string path = node.contains("mesh") && node["mesh"].contains("asset")
                                       ? node["mesh"]["asset"].get<std::string>()
                                       : std::string();
          const Mesh* mesh = path.empty() ? nullptr : Resources::Load<Mesh>(path);
          EXPECT_TRUE(mesh && !mesh->parts.empty()) << file << ": a " << type->get<std::string>()
                                                     << " without a mesh that loads (\"" << path << "\")";
        }
        // The children of a matching renderer are searched too, as the walk does not stop at a
        // match.
        for (auto& [k, v] : node.items()) stack.push_back(v);
      } else if (node.is_array()) {
        for (auto& v : node) stack.push_back(v);
      }
    }
  }
  // Keeps the test from passing because the walk found nothing. Taking renderers out of the data
  // may call for a lower number.
  EXPECT_GE(renderers, 11);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Each character's stand-in shows where it faces: a cone on its front (+z), a mark on its back.
TEST(StandInMeshes, CharactersShowTheirFrontAndBack) {
  TestHostOptions o;
  o.dataDir = MIRVEX_DATA_DIR;
  TestHost host(o);
  // A null back means that the kind has no mark to look for behind it.
  const struct {
    const char* path;
    const char* front;
    const char* back;
  } kinds[] = {
      {"Kelmarks/Model/Mesh/BookerHead", "nose", nullptr}, {"Kelmarks/Model/Mesh/BookerBody", "title", "back"},
      {"Kelmarks/Model/Mesh/Bird", "beak", "tail"},        {"Kelmarks/Model/Mesh/Mogu", "nose", nullptr},
      {"Kelmarks/Npc/Mesh/Spider", "fang", "mark"},         {"Kelmarks/Npc/Mesh/SnowMonster", "nose", "patch"},
  };
  // The mean z of the part's vertices; a part without positions gives 0 instead of dividing by
  // zero.
  auto centreZ = [](const MeshPart& p) {
    float z = 0;
    for (const Vec3& v : p.positions) z += v.z;
    return p.positions.empty() ? 0.0f : z / static_cast<float>(p.positions.size());
  };
  for (const auto& k : kinds) {
    const Mesh* mesh = Resources::Load<Mesh>(k.path);
    ASSERT_TRUE(mesh) << k.path;
    float minZ = 1e9f, maxZ = -1e9f;
    for (const MeshPart& p : mesh->parts)
      for (const Vec3& v : p.positions) minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    // The middle of the extent, not the mean of the vertices, so a finely divided part does not
    // pull it to its side.
    const float mid = 0.5f * (minZ + maxZ);
    bool front = false, back = k.back == nullptr;
    for (const MeshPart& p : mesh->parts) {
      // One part of this name far enough forward is enough. With a mesh from z = -0.5 to 0.5 the
      // middle is 0, and the part's centre must lie beyond 0.1. If no part has the name, front
      // stays false and the check fails.
      if (p.name == k.front) front = front || centreZ(p) > mid + 0.1f;
      // The null test comes first because comparing a std::string with a null char pointer is
      // undefined.
      if (k.back && p.name == k.back) back = back || centreZ(p) < mid - 0.1f;
    }
    EXPECT_TRUE(front) << k.path << ": its " << k.front << " is not on its front";
    // With a null k.back, back began as true, so the check holds and the null pointer is not
    // streamed into a message.
    EXPECT_TRUE(back) << k.path << ": its " << k.back << " is not on its back";
  }
}

}  // namespace
}  // namespace engine
