/*
 * Answers, for one point at a time, whether it lies inside a named sign. InsideGlyph compares the
 * name with its own signs and hands the rest to WorldGlyph; both combine small region tests such
 * as polygon, box, segment and disc. Nothing is kept between calls, so points can be sampled in
 * any order, and a name that matches nothing has no inside.
 */
#include "resource/standin/Glyphs.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace Client::StandIn {

namespace {

using Point = std::pair<float, float>;

// Counts the edges crossed by a ray going right from the point; an odd number means inside. For
// the "play" triangle and the point (0, 0.1), the left edge is behind the point and the upper edge
// is met at x = 0.625, so one crossing makes it inside.
bool InPolygon(std::initializer_list<Point> poly, float x, float y) {
  bool in = false;
  // Starting from the last point brings in the edge that closes the outline.
  const Point* prev = poly.end() - 1;
  for (const Point& p : poly) {
    // An edge counts only if its ends lie on different sides of y. That skips level edges, so the
    // division never meets a zero, and a corner shared by two edges is not counted twice.
    if ((p.second > y) != (prev->second > y) &&
        x < (prev->first - p.first) * (y - p.second) / (prev->second - p.second) + p.first)
      in = !in;
    prev = &p;
  }
  return in;
}

bool InBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// Within `half` of the segment a-b.
bool NearSegment(float x, float y, Point a, Point b, float half) {
  const float dx = b.first - a.first, dy = b.second - a.second;
  // The position of the nearest point along the line, 0 at a and 1 at b. The two ends must differ,
  // or this divides by zero. Clamping it gives the stroke round ends.
  float t = ((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const float px = a.first + t * dx - x, py = a.second + t * dy - y;
  return px * px + py * py <= half * half;
}

bool Star(float x, float y) {
  // Five outer points at radius 0.95 and inner ones at 0.4, the first straight up.
  Point pts[10];
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 ? 0.4f : 0.95f;
    // Starts a quarter turn up and goes on by 36 degrees, so even steps are tips and odd ones
    // notches. Lowering by 0.05 evens out the height, since the tips reach 0.95 up but only about
    // 0.77 down.
    const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    pts[i] = {r * std::cos(a), r * std::sin(a) - 0.05f};
  }
  // InPolygon takes an initializer list, which an array cannot be turned into, so the points are
  // spelled out.
  return InPolygon({pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]}, x, y);
}

bool Heart(float x, float y) {
  // Scales and shifts the heart curve (u² + v² - 1)³ = u²v³ to fit the square. On the middle line
  // it runs from y = -0.92 to y = 0.68.
  const float u = x * 1.25f, v = y * 1.25f + 0.15f;
  const float a = u * u + v * v - 1;
  return a * a * a - u * u * v * v * v <= 0;
}

bool InDisc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float u = (x - cx) / rx, v = (y - cy) / ry;
  return u * u + v * v <= 1;
}

// The signs of the world's squares.
bool WorldGlyph(const std::string& g, float x, float y, bool& inside) {
  // The return value says whether the name is known and `inside` carries the answer, so a point
  // outside a known sign is not mistaken for an unknown name.
  inside = false;
  if (g == "bricks") {
    // Mortar between four rows of bricks, each row's joints between the row's below.
    if (std::fabs(x) > 1 || std::fabs(y) > 1) return true;
    for (float k : {-0.5f, 0.0f, 0.5f})
      if (std::fabs(y - k) < 0.06f) return inside = true;
    // Rows count from the bottom: y = 0.3 gives 1.3 / 0.5, row 2, with joints at -0.35 and 0.4.
    // The range check above keeps the row from being negative, and y = 1 gives row 4, which is
    // even and still a valid index.
    const int row = static_cast<int>(std::floor((y + 1) / 0.5f));
    // Odd rows have a single joint in the middle, entered twice to fill the array.
    const float joints[2][2] = {{-0.35f, 0.4f}, {0.0f, 0.0f}};
    for (float j : joints[row % 2]) if (std::fabs(x - j) < 0.06f) inside = true;
    return true;
  }
  if (g == "tree") {
    // Each tier's tip reaches above the base of the tier over it, so no gap shows between them.
    inside = InPolygon({{0, 0.95f}, {-0.42f, 0.38f}, {0.42f, 0.38f}}, x, y) ||
             InPolygon({{0, 0.62f}, {-0.62f, -0.08f}, {0.62f, -0.08f}}, x, y) ||
             InPolygon({{0, 0.25f}, {-0.85f, -0.55f}, {0.85f, -0.55f}}, x, y) || InBox(x, y, -0.14f, -0.92f, 0.14f, -0.5f);
    return true;
  }
  if (g == "waves") {
    if (std::fabs(x) <= 0.88f)
      for (float c : {-0.5f, 0.0f, 0.5f})
        if (std::fabs(y - (c + 0.13f * std::sin(x * 7.5f))) < 0.08f) inside = true;
    return true;
  }
  if (g == "ice") {
    inside = NearSegment(x, y, {-0.75f, 0.15f}, {-0.15f, 0.75f}, 0.08f) || NearSegment(x, y, {-0.7f, -0.45f}, {0.45f, 0.7f}, 0.08f) ||
             NearSegment(x, y, {-0.1f, -0.75f}, {0.75f, 0.1f}, 0.08f);
    return true;
  }
  if (g == "flag") {
    inside = InBox(x, y, -0.6f, -0.92f, -0.44f, 0.92f) || InPolygon({{-0.44f, 0.92f}, {0.78f, 0.5f}, {-0.44f, 0.08f}}, x, y) ||
             InBox(x, y, -0.85f, -0.92f, -0.2f, -0.78f);
    return true;
  }
  if (g == "crate") {
    // The frame is the outer box less the inner one. The diagonal is kept to the inner box, so its
    // round ends do not matter.
    inside = (InBox(x, y, -0.9f, -0.9f, 0.9f, 0.9f) && !InBox(x, y, -0.72f, -0.72f, 0.72f, 0.72f)) ||
             (InBox(x, y, -0.72f, -0.72f, 0.72f, 0.72f) && NearSegment(x, y, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.1f));
    return true;
  }
  if (g == "hole") {
    inside = InEllipse(x, y, 0, -0.05f, 0.82f, 0.62f);
    return true;
  }
  if (g == "bolt") {
    inside = InPolygon({{0.22f, 0.95f}, {-0.55f, -0.08f}, {-0.05f, -0.08f}, {-0.25f, -0.95f}, {0.58f, 0.12f}, {0.06f, 0.12f}}, x, y);
    return true;
  }
  if (g == "penguin") {
    // A white belly and face; the eyes and the beak are left dark.
    inside = (InEllipse(x, y, 0, -0.2f, 0.5f, 0.68f) || InDisc(x, y, 0, 0.5f, 0.36f)) && !InDisc(x, y, -0.14f, 0.58f, 0.08f) &&
             !InDisc(x, y, 0.14f, 0.58f, 0.08f) && !InPolygon({{-0.1f, 0.42f}, {0.1f, 0.42f}, {0, 0.28f}}, x, y);
    return true;
  }
  if (g == "spider") {
    inside = InDisc(x, y, 0, -0.1f, 0.34f) || InDisc(x, y, 0, 0.35f, 0.2f);
    // Each leg is two strokes, body to knee and knee to foot. With side = 1 and k = 0.15 the knee
    // is at (0.6, 0.15) and the foot at (0.9, -0.2).
    for (float side : {-1.0f, 1.0f})
      for (float k : {-0.45f, -0.15f, 0.15f, 0.45f})
        if (NearSegment(x, y, {0, 0}, {side * 0.6f, k}, 0.06f) || NearSegment(x, y, {side * 0.6f, k}, {side * 0.9f, k - 0.35f}, 0.06f))
          inside = true;
    return true;
  }
  if (g == "dots") {
    inside = InDisc(x, y, -0.5f, -0.5f, 0.16f) || InDisc(x, y, 0, 0, 0.16f) || InDisc(x, y, 0.5f, 0.5f, 0.16f);
    return true;
  }
  if (g == "planks") {
    // Two seams at y = -0.31 and 0.31 make three boards, with a border from 0.84 to 0.92 around
    // them.
    inside = InBox(x, y, -0.92f, -0.92f, 0.92f, 0.92f) &&
             (std::fabs(y + 0.31f) < 0.06f || std::fabs(y - 0.31f) < 0.06f || std::fabs(x) > 0.84f || std::fabs(y) > 0.84f);
    return true;
  }
  if (g == "spikes") {
    inside = InPolygon({{-0.9f, -0.6f}, {-0.6f, 0.6f}, {-0.3f, -0.6f}}, x, y) || InPolygon({{-0.3f, -0.6f}, {0, 0.6f}, {0.3f, -0.6f}}, x, y) ||
             InPolygon({{0.3f, -0.6f}, {0.6f, 0.6f}, {0.9f, -0.6f}}, x, y) || InBox(x, y, -0.9f, -0.8f, 0.9f, -0.6f);
    return true;
  }
  if (g == "ring") {
    const float r = std::hypot(x, y);
    inside = (r >= 0.58f && r <= 0.8f) || r <= 0.34f;
    return true;
  }
  if (g == "bars") {
    inside = InBox(x, y, -0.9f, 0.72f, 0.9f, 0.9f) || InBox(x, y, -0.9f, -0.9f, 0.9f, -0.72f);
    for (float k : {-0.6f, -0.2f, 0.2f, 0.6f})
      if (InBox(x, y, k - 0.08f, -0.9f, k + 0.08f, 0.9f)) inside = true;
    return true;
  }
  if (g == "pointer") {
    // An arrow whose tip is at the lower left: where a guide's finger points.
    inside = InPolygon({{-0.85f, -0.85f}, {-0.85f, 0.15f}, {0.15f, -0.85f}}, x, y) ||
             NearSegment(x, y, {-0.45f, -0.45f}, {0.7f, 0.7f}, 0.17f);
    return true;
  }
  if (g == "grass") {
    for (float cx : {-0.55f, 0.1f, 0.6f})
      for (float cy : {-0.45f, 0.45f}) {
        // The upper row is shifted left by 0.2 so that the tufts do not line up. Both blades of a
        // tuft start at one root and lean 0.12 to either side.
        const float ox = cx + (cy > 0 ? -0.2f : 0);
        if (NearSegment(x, y, {ox, cy - 0.2f}, {ox - 0.12f, cy + 0.15f}, 0.05f) || NearSegment(x, y, {ox, cy - 0.2f}, {ox + 0.12f, cy + 0.15f}, 0.05f))
          inside = true;
      }
    return true;
  }
  return false;
}

}  // namespace

bool InsideGlyph(const std::string& g, float x, float y) {
  if (g == "star") return Star(x, y);
  if (g == "heart") return Heart(x, y);
  if (g == "lock") {
    // The body answers for its whole box, keyhole included, so the shackle test below sees only
    // points outside it.
    if (InBox(x, y, -0.65f, -0.9f, 0.65f, 0.1f)) return !(InBox(x, y, -0.1f, -0.6f, 0.1f, -0.25f));
    const float r = std::hypot(x, y - 0.1f);
    // The upper half of a ring centred on the body's top edge.
    return y > 0.1f && r >= 0.3f && r <= 0.5f;
  }
  if (g == "coin") {
    const float r = std::hypot(x, y);
    // The groove and the slot are cut out, so whatever lies beneath shows through them.
    return r <= 0.9f && !(r >= 0.6f && r <= 0.7f) && !InBox(x, y, -0.08f, -0.4f, 0.08f, 0.4f);
  }
  if (g == "arrow_left") return InPolygon({{-0.9f, 0}, {-0.1f, 0.7f}, {-0.1f, -0.7f}}, x, y) || InBox(x, y, -0.2f, -0.22f, 0.85f, 0.22f);
  if (g == "arrow_right") return InPolygon({{0.9f, 0}, {0.1f, 0.7f}, {0.1f, -0.7f}}, x, y) || InBox(x, y, -0.85f, -0.22f, 0.2f, 0.22f);
  if (g == "play") return InPolygon({{-0.6f, 0.8f}, {0.8f, 0}, {-0.6f, -0.8f}}, x, y);
  if (g == "pause") return InBox(x, y, -0.65f, -0.8f, -0.2f, 0.8f) || InBox(x, y, 0.2f, -0.8f, 0.65f, 0.8f);
  if (g == "stop") return InBox(x, y, -0.7f, -0.7f, 0.7f, 0.7f);
  if (g == "plus") return InBox(x, y, -0.8f, -0.2f, 0.8f, 0.2f) || InBox(x, y, -0.2f, -0.8f, 0.2f, 0.8f);
  if (g == "close") return NearSegment(x, y, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.18f) || NearSegment(x, y, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.18f);
  // Both strokes share the point (-0.2, -0.6), where their round ends form the corner.
  if (g == "check") return NearSegment(x, y, {-0.75f, 0}, {-0.2f, -0.6f}, 0.17f) || NearSegment(x, y, {-0.2f, -0.6f}, {0.8f, 0.6f}, 0.17f);
  if (bool inside = false; WorldGlyph(g, x, y, inside)) return inside;
  if (g == "speed")
    return InPolygon({{-0.9f, 0.7f}, {0.05f, 0}, {-0.9f, -0.7f}}, x, y) || InPolygon({{-0.05f, 0.7f}, {0.9f, 0}, {-0.05f, -0.7f}}, x, y);
  return false;
}

}  // namespace Client::StandIn
