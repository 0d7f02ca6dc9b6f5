/*
 * Turns mesh JSON into checked parts and back, and counts what the parts hold. ReadMesh checks
 * size, syntax, version and part count, then has ReadPart build each part through Text and
 * Numbers. These helpers throw a Refusal on bad data, which ReadMesh catches and turns into null
 * plus a reason, so a file is taken whole or not at all. Mesh::Ready runs a read put off with
 * ReadLater, at most once for each one set.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/base/Json.h"

namespace engine {
namespace {

// Not derived from std::exception, so a handler for that type would let it pass; ReadMesh catches
// it by name.
struct Refusal {
  std::string why;
};

[[noreturn]] void Refuse(const std::string& why) { throw Refusal{why}; }

// A missing key and an empty text both give an empty string, so callers cannot tell them apart.
// The limit counts bytes, not characters.
std::string Text(const Json& part, const char* key, const std::string& where) {
  auto it = part.find(key);
  if (it == part.end()) return {};
  if (!it->is_string()) Refuse(where + "\"" + key + "\" is not a text");
  std::string s = it->get<std::string>();
  if (s.size() > MeshLimits::kMaxName) Refuse(where + "\"" + key + "\" is longer than 256 bytes");
  return s;
}

// A flat array of numbers, `width` a record, each finite and within the coordinate limit.
std::vector<float> Numbers(const Json& part, const char* key, size_t width, const std::string& where, bool required) {
  auto it = part.find(key);
  if (it == part.end()) {
    if (required) Refuse(where + "has no \"" + key + "\"");
    return {};
  }
  if (!it->is_array()) Refuse(where + "\"" + key + "\" is not an array");
  // Seven numbers at width 3 leave one over and are refused; an empty array passes, since 0 % 3 is
  // 0.
  if (it->size() % width != 0) Refuse(where + "\"" + key + "\" does not hold whole records of " + std::to_string(width));
  std::vector<float> out;
  out.reserve(it->size());
  for (const Json& v : *it) {
    if (!v.is_number()) Refuse(where + "\"" + key + "\" holds something that is not a number");
    const double d = v.get<double>();
    // Tested as a double, before the cast: a value such as 1e300 does not fit a float.
    if (!std::isfinite(d) || std::fabs(d) > MeshLimits::kMaxCoordinate)
      Refuse(where + "\"" + key + "\" holds a number that is not finite or beyond 10000");
    out.push_back(static_cast<float>(d));
  }
  return out;
}

// Per-vertex normals averaged from the faces around each vertex (area-weighted).
void AverageNormals(MeshPart& p) {
  p.normals.assign(p.positions.size(), Vec3{});
  for (size_t i = 0; i + 2 < p.triangles.size(); i += 3) {
    const Vec3 a = p.positions[p.triangles[i]], b = p.positions[p.triangles[i + 1]], c = p.positions[p.triangles[i + 2]];
    // The cross product is twice the face's area long, so adding it unscaled gives the weighting.
    // A face with no area adds nothing.
    const Vec3 n = Vec3::Cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) p.normals[p.triangles[i + k]] = p.normals[p.triangles[i + k]] + n;
  }
}

void Normalise(std::vector<Vec3>& normals) {
  for (Vec3& n : normals) {
    const float m = n.magnitude();
    // A vertex in no triangle, or one whose faces cancel out, sums to about zero and has no
    // direction to scale; it gets -z instead.
    n = m > 1e-12f ? n * (1.0f / m) : Vec3{0, 0, -1};
  }
}

// `vertices` and `indices` run on from part to part, so the limits hold for the whole mesh: two
// parts of 40000 positions each are refused at the second.
MeshPart ReadPart(const Json& j, size_t index, size_t& vertices, size_t& indices) {
  const std::string where = "part " + std::to_string(index) + ": ";
  if (!j.is_object()) Refuse(where + "is not an object");
  MeshPart p;
  p.name = Text(j, "name", where);
  p.node = Text(j, "node", where);
  p.texturePath = Text(j, "texture", where);
  if (auto it = j.find("color"); it != j.end()) {
    if (!it->is_string() || !Color::TryParseHtml(it->get<std::string>(), p.color))
      Refuse(where + "\"color\" is not a colour \"#RRGGBB[AA]\"");
  }
  const auto pos = Numbers(j, "positions", 3, where, true);
  const size_t n = pos.size() / 3;
  vertices += n;
  if (vertices > MeshLimits::kMaxVertices) Refuse("the mesh has more than 65536 positions");
  p.positions.reserve(n);
  for (size_t i = 0; i < n; ++i) p.positions.push_back({pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]});

  auto tri = j.find("triangles");
  if (tri == j.end() || !tri->is_array()) Refuse(where + "has no array \"triangles\"");
  if (tri->size() % 3 != 0) Refuse(where + "\"triangles\" does not hold whole triangles");
  indices += tri->size();
  if (indices > MeshLimits::kMaxIndices) Refuse("the mesh has more than 196608 triangle indices");
  p.triangles.reserve(tri->size());
  for (const Json& v : *tri) {
    // A whole number may be stored as signed or unsigned, and both are taken. -1 is refused, and
    // so is 1.0, which is stored as a double.
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
      Refuse(where + "\"triangles\" holds something that is not an index");
    const uint64_t k = v.get<uint64_t>();
    // Compared in 64 bits before narrowing, so 4294967296 is refused rather than wrapping to index
    // 0.
    if (k >= n) Refuse(where + "\"triangles\" holds an index past its positions");
    p.triangles.push_back(static_cast<uint32_t>(k));
  }

  const auto nor = Numbers(j, "normals", 3, where, false);
  // An empty "normals" array counts as given, not as absent: with any positions it fails the size
  // check instead of being averaged.
  if (!nor.empty() || j.contains("normals")) {
    if (nor.size() != pos.size()) Refuse(where + "\"normals\" are not one a position");
    for (size_t i = 0; i < n; ++i) p.normals.push_back({nor[3 * i], nor[3 * i + 1], nor[3 * i + 2]});
  } else {
    AverageNormals(p);
  }
  // Covers normals from the file too, so those need not be of unit length there.
  Normalise(p.normals);

  const auto uv = Numbers(j, "uvs", 2, where, false);
  if (!uv.empty() || j.contains("uvs")) {
    if (uv.size() / 2 != n) Refuse(where + "\"uvs\" are not one a position");
    for (size_t i = 0; i < n; ++i) p.uvs.push_back({uv[2 * i], uv[2 * i + 1]});
  }
  return p;
}

// 0.123456 becomes 1234.56, then 1235, then 0.1235. Dividing as a double keeps the written number
// short; a float widened afterwards would show stray digits.
double Rounded(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

}  // namespace

bool Mesh::Ready() const {
  if (pending_) {
    // Taken out and cleared before the call, so a Ready() from inside `read` does not start it
    // again. A moved-from std::function has no specified state, hence the explicit null.
    auto read = std::move(pending_);
    pending_ = nullptr;
    // Meshes are made as objects of their own (never const ones), so reading one in place is sound.
    auto& self = const_cast<Mesh&>(*this);
    refused_ = !read(self);
    // A refused read may have filled some parts already.
    if (refused_) self.parts.clear();
  }
  return !refused_;
}

// Counts the parts as they stand and does not call Ready, so a read still pending is not included.
size_t Mesh::VertexCount() const {
  size_t n = 0;
  for (const auto& p : parts) n += p.positions.size();
  return n;
}

size_t Mesh::TriangleCount() const {
  size_t n = 0;
  for (const auto& p : parts) n += p.triangles.size() / 3;
  return n;
}

std::unique_ptr<Mesh> ReadMesh(const std::string& text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::unique_ptr<Mesh> {
    if (error) *error = why;
    return nullptr;
  };
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > MeshLimits::kMaxFileBytes) return fail("the file is larger than 8 MB");
  std::string parseError;
  auto j = ParseJson(text, &parseError);
  if (!j) return fail("not JSON: " + parseError);
  if (!j->is_object()) return fail("not a JSON object");
  auto version = j->find("mesh");
  if (version == j->end() || !version->is_number_integer() || version->get<int64_t>() != 1)
    return fail("\"mesh\" is not 1");
  auto parts = j->find("parts");
  if (parts == j->end() || !parts->is_array()) return fail("no array \"parts\"");
  if (parts->size() > MeshLimits::kMaxParts) return fail("more than 64 parts");
  auto mesh = std::make_unique<Mesh>();
  try {
    size_t vertices = 0, indices = 0;
    for (size_t i = 0; i < parts->size(); ++i) mesh->parts.push_back(ReadPart((*parts)[i], i, vertices, indices));
  } catch (const Refusal& r) {
    return fail(r.why);
  }
  return mesh;
}

std::string WriteMesh(const Mesh& mesh) {
  Json parts = Json::array();
  for (const MeshPart& p : mesh.parts) {
    Json j = Json::object();
    if (!p.name.empty()) j["name"] = p.name;
    if (!p.node.empty()) j["node"] = p.node;
    // Written even when white, unlike the optional texts, which are left out when empty.
    j["color"] = "#" + p.color.ToHtmlRGBA();
    if (!p.texturePath.empty()) j["texture"] = p.texturePath;
    Json pos = Json::array(), nor = Json::array(), uv = Json::array(), tri = Json::array();
    for (const Vec3& v : p.positions) pos.insert(pos.end(), {Rounded(v.x), Rounded(v.y), Rounded(v.z)});
    for (const Vec3& v : p.normals) nor.insert(nor.end(), {Rounded(v.x), Rounded(v.y), Rounded(v.z)});
    for (const Vec2& v : p.uvs) uv.insert(uv.end(), {Rounded(v.x), Rounded(v.y)});
    for (uint32_t k : p.triangles) tri.push_back(k);
    j["positions"] = std::move(pos);
    // Averaged normals are written like any others, so reading the text back takes them as given.
    if (!p.normals.empty()) j["normals"] = std::move(nor);
    if (!p.uvs.empty()) j["uvs"] = std::move(uv);
    j["triangles"] = std::move(tri);
    parts.push_back(std::move(j));
  }
  Json root = Json::object();
  // The one version ReadMesh accepts.
  root["mesh"] = 1;
  root["parts"] = std::move(parts);
  return root.dump() + "\n";
}

}  // namespace engine
