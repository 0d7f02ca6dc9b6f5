#include "resource/standin/Glyphs.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace Client::StandIn {

namespace {

using Point = std::pair<float, float>;

bool InPolygon(std::initializer_list<Point> poly, float x, float y) {
  bool in = false;
  const Point* prev = poly.end() - 1;
  for (const Point& p : poly) {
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
    const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    pts[i] = {r * std::cos(a), r * std::sin(a) - 0.05f};
  }
  return InPolygon({pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]}, x, y);
}

bool Heart(float x, float y) {
  const float u = x * 1.25f, v = y * 1.25f + 0.15f;
  const float a = u * u + v * v - 1;
  return a * a * a - u * u * v * v * v <= 0;
}

}  // namespace

bool InsideGlyph(const std::string& g, float x, float y) {
  if (g == "star") return Star(x, y);
  if (g == "heart") return Heart(x, y);
  if (g == "lock") {
    if (InBox(x, y, -0.65f, -0.9f, 0.65f, 0.1f)) return !(InBox(x, y, -0.1f, -0.6f, 0.1f, -0.25f));
    const float r = std::hypot(x, y - 0.1f);
    return y > 0.1f && r >= 0.3f && r <= 0.5f;
  }
  if (g == "coin") {
    const float r = std::hypot(x, y);
    return r <= 0.9f && !(r >= 0.6f && r <= 0.7f) && !InBox(x, y, -0.08f, -0.4f, 0.08f, 0.4f);
  }
  if (g == "arrow_left") return InPolygon({{-0.9f, 0}, {-0.1f, 0.7f}, {-0.1f, -0.7f}}, x, y) || InBox(x, y, -0.2f, -0.22f, 0.85f, 0.22f);
  if (g == "arrow_right") return InPolygon({{0.9f, 0}, {0.1f, 0.7f}, {0.1f, -0.7f}}, x, y) || InBox(x, y, -0.85f, -0.22f, 0.2f, 0.22f);
  if (g == "play") return InPolygon({{-0.6f, 0.8f}, {0.8f, 0}, {-0.6f, -0.8f}}, x, y);
  if (g == "pause") return InBox(x, y, -0.65f, -0.8f, -0.2f, 0.8f) || InBox(x, y, 0.2f, -0.8f, 0.65f, 0.8f);
  if (g == "stop") return InBox(x, y, -0.7f, -0.7f, 0.7f, 0.7f);
  if (g == "plus") return InBox(x, y, -0.8f, -0.2f, 0.8f, 0.2f) || InBox(x, y, -0.2f, -0.8f, 0.2f, 0.8f);
  if (g == "close") return NearSegment(x, y, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.18f) || NearSegment(x, y, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.18f);
  if (g == "check") return NearSegment(x, y, {-0.75f, 0}, {-0.2f, -0.6f}, 0.17f) || NearSegment(x, y, {-0.2f, -0.6f}, {0.8f, 0.6f}, 0.17f);
  if (g == "speed")
    return InPolygon({{-0.9f, 0.7f}, {0.05f, 0}, {-0.9f, -0.7f}}, x, y) || InPolygon({{-0.05f, 0.7f}, {0.9f, 0}, {-0.05f, -0.7f}}, x, y);
  return false;
}

}  // namespace Client::StandIn
