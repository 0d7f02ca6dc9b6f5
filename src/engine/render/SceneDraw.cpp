// Turning the scene into the frame's draw list.

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Gives an empty image when there is no texture or it holds no pixels, and callers then test
// `rgba` or draw plain colour. The pixels are pointed at, not copied, so the texture must keep
// them in place until the draw list has been drawn. The id and version travel along so that a
// cache can tell when the pixels have changed.
DrawImage ImageOf(const Texture2D* t) {
  if (!t || t->width() <= 0 || t->height() <= 0 || t->pixels().empty()) return {};
  return {t->width(), t->height(), t->pixels().data(), t->imageId(), t->version()};
}

// The effect of a graphic's material in the shaders drawn in software.
QuadEffect EffectOf(const Graphic& g) {
  // A graphic without a material, or with one of another type, gets the default effect. The name
  // compared below is the shader's, or the material's own when it has no shader.
  const auto* m = dynamic_cast<const Material*>(g.material());
  if (!m) return {};
  const std::string& shader = m->shader ? m->shader->name() : m->name();
  QuadEffect e;
  if (shader == "Custom/UI/QvImageEffect") {
    e.shader = QuadShader::ImageEffect;
    // Each missing property falls back to the value written beside it, so a material that sets
    // just `_Saturation` leaves tone at 0 and contrast at 1. The fourth slot is unused.
    e.params = {m->HasProperty("_ToneIntensity") ? m->GetFloat("_ToneIntensity") : 0.0f,
                m->HasProperty("_Saturation") ? m->GetFloat("_Saturation") : 1.0f,
                m->HasProperty("_Contrast") ? m->GetFloat("_Contrast") : 1.0f, 0};
    e.color = m->HasProperty("_ToneColor") ? m->GetColor("_ToneColor") : Color(1, 1, 1, 1);
  } else if (shader == "Custom/UI/Rounded" || m->HasProperty("pic_size")) {
    // Reached by shader name or by the mere presence of `pic_size`. Since this test comes before
    // the circle's, a material carrying that property is drawn rounded even if its shader is the
    // circle one.
    e.shader = QuadShader::Rounded;
    e.params = m->GetVector("pic_size");
  } else if (shader == "Custom/UI/GuideCircle") {
    e.shader = QuadShader::CircleCutout;
    const Vec4 c = m->GetVector("_Center");
    e.params = {c.x, c.y, m->GetFloat("_Radius"), 0};
  }
  return e;
}

// UVs of a sprite's rectangle inside its texture.
Rect SpriteUv(const Sprite& s) {
  // Divides the pixel rectangle by the texture's size: a rectangle at x 32, 16 wide, in a texture
  // 64 wide gives u 0.5 and width 0.25. Without a usable texture the full 0 to 1 range is
  // returned, which also avoids dividing by zero.
  const Texture2D* t = s.texture.get();
  if (!t || t->width() <= 0 || t->height() <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  return {s.rect.x / w, s.rect.y / h, s.rect.width / w, s.rect.height / h};
}

// The corner order is lower left, upper left, upper right, lower right. It must match the order of
// `q.local` and of Corners, or the picture would turn or fold on its quad.
void SetUv(DrawQuad& q, Rect uv) {
  q.uv[0] = {uv.xMin(), uv.yMin()};
  q.uv[1] = {uv.xMin(), uv.yMax()};
  q.uv[2] = {uv.xMax(), uv.yMax()};
  q.uv[3] = {uv.xMax(), uv.yMin()};
}

#if !defined(__SSE2__)
// v turned by q: the very steps of Quat * Vec3, here where the compiler can
// interleave them for the corners of a quad.
inline Vec3 Turn(const Quat& q, Vec3 v) {
  // The usual short form of rotating by a quaternion, with t = 2(u x v) and the result v + w t + u
  // x t. It is a pure rotation only for a quaternion of unit length.
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::Cross(u, t);
}

// Local points of a transform in the world, each by the steps of
// Transform::TransformPoint, the hierarchy walked once for them all.
template <size_t N>
void WorldPoints(const Transform& t, Vec3 (&points)[N]) {
  // Goes from the transform itself up to the root, at each level scaling, then turning, then
  // moving. The order matters: a point at x 1 under scale 2 and position 10 lands at 12, not 22.
  for (const Transform* at = &t; at; at = at->parent()) {
    const Vec3 position = at->localPosition(), scale = at->localScale();
    const Quat rotation = at->localRotation();
    for (Vec3& p : points) p = position + Turn(rotation, Vec3::Scale(scale, p));
  }
}
#endif

#if defined(__SSE2__)
// Four points side by side, a lane each: x, y and z of each.
struct Points4 {
  // Stored by axis, not by point, so that one instruction works on the same axis of all four
  // points. Lane i of x, y and z together is point i.
  __m128 x, y, z;
};

inline __m128 Splat(float v) { return _mm_set1_ps(v); }

// The four turned by q: Turn's steps in each lane (the same operations in the same order, so the same bits).
inline Points4 Turn4(const Quat& q, const Points4& v) {
  // Floating-point sums depend on their grouping, so the nesting below follows Turn exactly: first
  // v + t w, then the cross product. Regrouping it could shift the last bits and make this path
  // differ from the scalar one.
  const __m128 ux = Splat(q.x), uy = Splat(q.y), uz = Splat(q.z), two = Splat(2.0f), w = Splat(q.w);
  // t = Cross(u, v) * 2
  const __m128 tx = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(uy, v.z), _mm_mul_ps(uz, v.y)), two);
  const __m128 ty = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(uz, v.x), _mm_mul_ps(ux, v.z)), two);
  const __m128 tz = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(ux, v.y), _mm_mul_ps(uy, v.x)), two);
  // v + t * w + Cross(u, t)
  return {_mm_add_ps(_mm_add_ps(v.x, _mm_mul_ps(tx, w)), _mm_sub_ps(_mm_mul_ps(uy, tz), _mm_mul_ps(uz, ty))),
          _mm_add_ps(_mm_add_ps(v.y, _mm_mul_ps(ty, w)), _mm_sub_ps(_mm_mul_ps(uz, tx), _mm_mul_ps(ux, tz))),
          _mm_add_ps(_mm_add_ps(v.z, _mm_mul_ps(tz, w)), _mm_sub_ps(_mm_mul_ps(ux, ty), _mm_mul_ps(uy, tx)))};
}

// WorldPoints for four points.
inline void WorldPoints4(const Transform& t, Points4& p) {
  // The same climb from the transform to the root as in the scalar version, with scale, rotation
  // and position applied in that order at each level. The hierarchy is read once for four points
  // instead of four times.
  for (const Transform* at = &t; at; at = at->parent()) {
    const Vec3 position = at->localPosition(), scale = at->localScale();
    const Points4 turned =
        Turn4(at->localRotation(),
              {_mm_mul_ps(Splat(scale.x), p.x), _mm_mul_ps(Splat(scale.y), p.y), _mm_mul_ps(Splat(scale.z), p.z)});
    p = {_mm_add_ps(Splat(position.x), turned.x), _mm_add_ps(Splat(position.y), turned.y),
         _mm_add_ps(Splat(position.z), turned.z)};
  }
}

// ScreenProjection::ToScreen for four world points: x and y of each.
inline void ToScreen4(const ScreenProjection& s, const Points4& world, __m128& outX, __m128& outY) {
  // Moves the points so that the eye is the origin, then turns them into the camera's axes.
  // Subtracting after the turn would rotate about the world's origin instead of the eye.
  const Points4 v = Turn4(s.toCamera, {_mm_sub_ps(world.x, Splat(s.eye.x)), _mm_sub_ps(world.y, Splat(s.eye.y)),
                                       _mm_sub_ps(world.z, Splat(s.eye.z))});
  __m128 vx, vy;
  const __m128 half = Splat(0.5f);
  if (s.orthographic) {
    // Maps the view to 0..1 with the middle at 0.5. With orthographicSize 5 and aspect 2 the view
    // is 20 wide, so a point 5 to the right gives 0.5 + 5 / 20 = 0.75.
    vx = _mm_add_ps(half, _mm_div_ps(v.x, Splat(2.0f * s.orthographicSize * s.aspect)));
    vy = _mm_add_ps(half, _mm_div_ps(v.y, Splat(2.0f * s.orthographicSize)));
  } else {
    // z = |v.z| > 1e-6 ? v.z : 1e-6
    const __m128 tiny = Splat(1e-6f);
    // -0.0f has only the sign bit set, so and-not with it clears the sign and leaves the absolute
    // value.
    const __m128 magnitude = _mm_andnot_ps(Splat(-0.0f), v.z);
    const __m128 far = _mm_cmpgt_ps(magnitude, tiny);
    // Picks per lane without branching: `far` is all ones where the depth is large enough, which
    // keeps v.z with its sign, and all zeros elsewhere, which takes 1e-6. A depth of 0 therefore
    // never reaches the division below.
    const __m128 z = _mm_or_ps(_mm_and_ps(far, v.z), _mm_andnot_ps(far, tiny));
    // The view's height at depth z is 2 z tan(half the field of view). At z 10 with a tangent of
    // 0.5 that is 10, and with aspect 2 the width is 20.
    const __m128 zt = _mm_mul_ps(_mm_mul_ps(Splat(2.0f), z), Splat(s.tanHalfFov));
    vx = _mm_add_ps(half, _mm_div_ps(v.x, _mm_mul_ps(zt, Splat(s.aspect))));
    vy = _mm_add_ps(half, _mm_div_ps(v.y, zt));
  }
  // Goes from 0..1 to the camera's pixel rectangle: 0.75 in one that starts at 100 and is 800 wide
  // becomes 700.
  outX = _mm_add_ps(Splat(s.pixels.x), _mm_mul_ps(vx, Splat(s.pixels.width)));
  outY = _mm_add_ps(Splat(s.pixels.y), _mm_mul_ps(vy, Splat(s.pixels.height)));
}
#endif

// Rectangles that don't meet give one of zero size, not a negative one. For x ranges 0..10 and
// 20..30, x0 is 20 and x1 would be 10, so the outer max raises it to 20.
Rect ClipIntersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Appends quads and clips to one pass. Quad is where quads are added, and Corners is where their
// rectangles become pixels. With a camera, points go through its projection; with null, the
// world's x and y are already the pixels. The pass is held by reference and must outlive the
// builder.
class Builder {
 public:
  // The projection is taken here once, so a camera changed while the builder is in use would not
  // be noticed.
  explicit Builder(DrawPass& pass, const Camera* project) : pass_(pass), project_(project) {
    if (project_) projection_ = project_->screenProjection();
  }

  // A quad given by its local rectangle on a transform.
  void Quad(const Transform& t, Rect local, Rect uv, Color color, DrawImage image, int clip) {
    DrawQuad q;
    // Material, effect and frame come from the graphic being drawn, as DrawGraphic set them. World
    // sprites leave them at their defaults, so their quads carry no material and a zero frame.
    q.material = material_;
    q.effect = effect_;
    // Measured from the frame's lower-left corner, so the many quads of a sliced image or a text
    // share one coordinate system over the whole graphic. With a frame starting at x -50, a local
    // x of -20 is stored as 30.
    q.local[0] = Vec2(local.xMin(), local.yMin()) - frame_.min();
    q.local[1] = Vec2(local.xMin(), local.yMax()) - frame_.min();
    q.local[2] = Vec2(local.xMax(), local.yMax()) - frame_.min();
    q.local[3] = Vec2(local.xMax(), local.yMin()) - frame_.min();
    Corners(t, local, q.p);
    SetUv(q, uv);
    q.color = color;
    q.image = image;
    q.clip = clip;
    // Adds exactly one quad per call; DrawImageGraphic relies on this when it edits `quads.back()`
    // right afterwards.
    pass_.quads.push_back(q);
  }

  // The corners of a local rectangle (lower left, upper left, upper right, lower right) in the pass's pixels.
  void Corners(const Transform& t, Rect local, Vec2 (&out)[4]) const {
#if defined(__SSE2__)
    // The four side by side, with the very steps of one point at a time.
    Points4 p{_mm_setr_ps(local.xMin(), local.xMin(), local.xMax(), local.xMax()),
              _mm_setr_ps(local.yMin(), local.yMax(), local.yMax(), local.yMin()), _mm_setzero_ps()};
    // The rectangle lies at z 0 of its transform, but rotations and parents can give the corners
    // different depths. Each one is therefore projected on its own.
    WorldPoints4(t, p);
    __m128 x = p.x, y = p.y;
    if (project_) ToScreen4(projection_, p, x, y);
    // _mm_store_ps requires a 16-byte aligned address, hence the alignas.
    alignas(16) float xs[4], ys[4];
    _mm_store_ps(xs, x);
    _mm_store_ps(ys, y);
    for (int i = 0; i < 4; ++i) out[i] = {xs[i], ys[i]};
#else
    Vec3 c[4] = {{local.xMin(), local.yMin(), 0},
                 {local.xMin(), local.yMax(), 0},
                 {local.xMax(), local.yMax(), 0},
                 {local.xMax(), local.yMin(), 0}};
    WorldPoints(t, c);
    for (int i = 0; i < 4; ++i) {
      if (!project_) {
        out[i] = {c[i].x, c[i].y};
        continue;
      }
      const Vec3 s = projection_.ToScreen(c[i]);
      out[i] = {s.x, s.y};
    }
#endif
  }

  // Corners for a single point. DrawText uses it to measure how long one local unit appears on the
  // screen.
  Vec2 Point(const Transform& t, Vec3 local) const {
    const Vec3 w = t.TransformPoint(local);
    if (!project_) return {w.x, w.y};
    const Vec3 s = projection_.ToScreen(w);
    return {s.x, s.y};
  }

  // Keeps `clipShapes` parallel to `clips`, so one index names both. The resize first pads the
  // shapes up to the new clip's index: with three clips and no shapes yet, it grows to 2 and the
  // push makes 3. The returned index is what quads store and what nested clips name as parent.
  int AddClip(Rect r, const ClipShape& shape) {
    pass_.clips.push_back(r);
    pass_.clipShapes.resize(pass_.clips.size() - 1);
    pass_.clipShapes.push_back(shape);
    return static_cast<int>(pass_.clips.size()) - 1;
  }
  // The shape a mask's graphic clips to beyond its rectangle: a rounded material, or a sprite's alpha.
  ClipShape ShapeOf(const Graphic* g, int parent) const {
    // The parent is set before any early return, so even a clip without a shape of its own stays
    // linked to the clips around it. -1 means there is none.
    ClipShape c;
    c.parent = parent;
    const RectTransform* rt = g ? g->rectTransform() : nullptr;
    if (!rt) return c;
    const Rect r = rt->rect();
    Corners(*rt, r, c.p);
    const QuadEffect e = EffectOf(*g);
    // A rounded material is tested first and wins over the alpha of the sprite on the same image.
    if (e.shader == QuadShader::Rounded) {
      c.shaped = true;
      c.effect = e;
      return c;
    }
    if (auto* image = dynamic_cast<const Image*>(g)) {
      const auto* sp = dynamic_cast<const Sprite*>(image->overrideSprite());
      const DrawImage img = sp ? ImageOf(sp->texture.get()) : DrawImage{};
      // Without pixels there is no alpha to clip by, so the shape stays unshaped and just the
      // rectangle limits the children.
      if (img.rgba) {
        c.shaped = true;
        c.image = img;
        const Rect uv = SpriteUv(*sp);
        c.uv[0] = {uv.xMin(), uv.yMin()};
        c.uv[1] = {uv.xMin(), uv.yMax()};
        c.uv[2] = {uv.xMax(), uv.yMax()};
        c.uv[3] = {uv.xMax(), uv.yMin()};
      }
    }
    return c;
  }
  Rect ClipRect(int clip) const {
    // No clip is stood for by a rectangle from -1e9 to 1e9 on both axes, so intersecting with it
    // leaves the other rectangle as it is.
    return clip >= 0 ? pass_.clips[clip] : Rect(-1e9f, -1e9f, 2e9f, 2e9f);
  }
  // The upright box around the four projected corners. For a rotated element it is larger than the
  // element: a square of side 10 turned by 45 degrees gives a box about 14.1 wide.
  Rect ScreenRect(const RectTransform& rt) const {
    const Rect r = rt.rect();
    Vec2 c[4];
    Corners(rt, r, c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
  }

  // ---- world sprites ----
  void DrawSprite(const SpriteRenderer& sr) {
    const Sprite* sp = sr.sprite();
    if (!sp || !sp->alive()) return;
    // Texture pixels per world unit, 100 when the sprite gives no positive value. A sprite 64
    // pixels wide is then 0.64 units wide.
    const float ppu = sp->pixelsPerUnit > 0 ? sp->pixelsPerUnit : 100.0f;
    const Vec2 native{sp->rect.width / ppu, sp->rect.height / ppu};
    const Vec2 size = sr.drawMode() == SpriteDrawMode::Simple ? native : sr.size();
    // Places the pivot at the transform's origin: with pivot 0.5 and a width of 2, the rectangle
    // runs from -1 to 1.
    const Rect local(-sp->pivot.x * size.x, -sp->pivot.y * size.y, size.x, size.y);
    Rect uv = SpriteUv(*sp);
    // Flips by starting at the far edge with a negative width, so x 0.25 and width 0.5 become 0.75
    // and -0.5. The geometry is untouched, so the pivot stays where it was.
    if (sr.flipX()) uv = Rect(uv.xMax(), uv.y, -uv.width, uv.height);
    if (sr.flipY()) uv = Rect(uv.x, uv.yMax(), uv.width, -uv.height);
    const DrawImage img = ImageOf(sp->texture.get());
    // A tiled sprite without a positive native size is stretched as one quad instead. The loops
    // below step by that size and would not end if it were zero.
    if (sr.drawMode() != SpriteDrawMode::Tiled || native.x <= 0 || native.y <= 0) {
      Quad(sr.transform(), local, uv, sr.color(), img, -1);
      return;
    }
    // Tiles of the sprite's own size from the lower left; the last ones cut.
    for (float y = 0; y < size.y - 1e-4f; y += native.y) {
      const float h = std::min(native.y, size.y - y);
      // With width 2.5 and native width 1 this makes tiles at 0, 1 and 2, the last 0.5 wide with
      // half of the uv width, so it is cut and not squeezed. The 1e-4 slack keeps rounding from
      // adding a sliver at the end.
      for (float x = 0; x < size.x - 1e-4f; x += native.x) {
        const float w = std::min(native.x, size.x - x);
        const Rect part(local.x + x, local.y + y, w, h);
        const Rect partUv(uv.x, uv.y, uv.width * (w / native.x), uv.height * (h / native.y));
        Quad(sr.transform(), part, partUv, sr.color(), img, -1);
      }
    }
  }

  // ---- canvases ----
  void DrawTree(const SceneObject& o, float alpha, int clip, std::vector<const Canvas*>* nested) {
    // Draws an object, then its children in order, so children cover their parent and later
    // siblings cover earlier ones. Alpha and clip are passed by value: what an object adds reaches
    // its own subtree and not its siblings.
    if (!o.activeInHierarchy()) return;
    // One look at the object's components: its groups (in order), its first
    // enabled graphic, its first mask, rectangle mask and outline.
    const Graphic* gr = nullptr;
    const Mask* mask = nullptr;
    const RectMask* rm = nullptr;
    const Outline* outline = nullptr;
    bool maskSeen = false, rectMaskSeen = false, outlineSeen = false;
    const Transform* own = &o.transform();
    for (const auto& component : o.components()) {
      const Component* c = component.get();
      if (!c || !c->alive() || c == own) continue;
      if (auto* g = dynamic_cast<const Graphic*>(c)) {
        // The first enabled graphic counts, whereas for masks and the outline the first of its
        // kind decides: if that one is disabled, a later enabled one is not used.
        if (!gr && g->enabled()) gr = g;
      } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
        // Groups multiply down the tree: 0.5 inherited and 0.5 here give 0.25. One that ignores
        // its parents replaces the product so far, giving 0.5.
        if (group->enabled()) alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
      } else if (auto* m = dynamic_cast<const Mask*>(c)) {
        if (!maskSeen) mask = m->enabled() ? m : nullptr;
        maskSeen = true;
      } else if (auto* r = dynamic_cast<const RectMask*>(c)) {
        if (!rectMaskSeen) rm = r->enabled() ? r : nullptr;
        rectMaskSeen = true;
      } else if (auto* ol = dynamic_cast<const Outline*>(c)) {
        if (!outlineSeen) outline = ol->enabled() ? ol : nullptr;
        outlineSeen = true;
      }
    }
    // The object's own graphic is drawn with the inherited clip, since its masks limit just the
    // children. A mask that hides its graphic still takes its shape from it below.
    if (gr && !(mask && !mask->showMaskGraphic())) DrawGraphic(*gr, alpha, clip, outline);
    int childClip = clip;
    if (mask) {
      if (auto* rt = mask->rectTransform())
        childClip = AddClip(ClipIntersect(ClipRect(clip), ScreenRect(*rt)), ShapeOf(gr, clip));
    }
    if (rm) {
      // Applied after the mask, with `childClip` as parent, so an object with both kinds limits
      // its children by both. When projecting, the rectangle is rebuilt from the projected corners
      // to match the pixels the quads use.
      Rect r = rm->clipRect();
      if (project_) r = ScreenRect(*rm->rectTransform());
      ClipShape plain;
      plain.parent = childClip;
      childClip = AddClip(ClipIntersect(ClipRect(childClip), r), plain);
    }
    for (const auto& child : o.children()) {
      if (!child || !child->alive()) continue;
      if (nested) {
        // A canvas with its own sorting is handed back to DrawCanvases instead of being drawn
        // here, and its subtree is skipped with it. Disabled canvases and those without
        // overrideSorting are drawn in place like ordinary children.
        const Canvas* c = child->GetComponent<Canvas>();
        if (c && c->enabled() && c->overrideSorting()) {
          nested->push_back(c);
          continue;
        }
      }
      DrawTree(*child, alpha, childClip, nested);
    }
  }

  void DrawGraphic(const Graphic& g, float alpha, int clip, const Outline* outline) {
    const RectTransform* rt = g.rectTransform();
    if (!rt) return;
    // The graphic's material and frame go with each of its quads.
    struct Scope {
      Builder& b;
      ~Scope() {
        b.material_ = nullptr;
        b.effect_ = {};
        b.frame_ = {};
      }
    } scope{*this};
    // Set before any quad is made, because Quad copies all three. Scope resets them on every way
    // out of this function, so they don't outlast the graphic.
    material_ = dynamic_cast<const Material*>(g.material());
    effect_ = EffectOf(g);
    frame_ = rt->rect();
    if (effect_.shader == QuadShader::CircleCutout) {
      // The centre is given from the rectangle's pivot; quads measure from its lower-left corner.
      effect_.params.x -= frame_.xMin();
      effect_.params.y -= frame_.yMin();
    }
    // The groups' alpha comes down the tree with `alpha`.
    Color color = g.color() * g.canvasRendererColor();
    color.a *= alpha;
    // A fully transparent graphic adds no quads at all, and its text adds no outline either.
    if (color.a <= 0) return;
    if (auto* text = dynamic_cast<const Text*>(&g)) {
      if (outline) {
        // The outline is four copies of the text at the diagonal offsets, drawn before the text so
        // that it covers them. A distance of (1, -1) gives (1, -1), (1, 1), (-1, -1) and (-1, 1).
        // `color.a` already includes the groups' alpha.
        Color oc = outline->effectColor();
        if (outline->useGraphicAlpha()) oc.a *= color.a;
        const Vec2 d = outline->effectDistance();
        for (Vec2 off : {Vec2(d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, d.y), Vec2(-d.x, -d.y)})
          DrawText(*text, *rt, oc, alpha, clip, off, true);
      }
      DrawText(*text, *rt, color, alpha, clip, {}, false);
      return;
    }
    if (auto* image = dynamic_cast<const Image*>(&g)) {
      DrawImageGraphic(*image, *rt, color, clip);
      return;
    }
    if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
      Rect uv = raw->uvRect();
      DrawImage img = ImageOf(dynamic_cast<const Texture2D*>(raw->texture()));
      if (auto* rtex = dynamic_cast<const RenderTexture*>(raw->texture()); rtex && !rtex->pixels().empty()) {
        img = {rtex->width(), rtex->height(), rtex->pixels().data(), rtex->imageId(), rtex->version()};
        // Turns v over by starting at the other end with a negative height: y 0 and height 1
        // become 1 and -1.
        uv = Rect(uv.x, 1.0f - uv.y, uv.width, -uv.height);  // its rows run from the top
      }
      Quad(*rt, rt->rect(), uv, color, img, clip);
      return;
    }
    // Any other kind of graphic is a plain rectangle in its colour, without a picture.
    Quad(*rt, rt->rect(), {0, 0, 1, 1}, color, {}, clip);
  }

  void DrawImageGraphic(const Image& image, const RectTransform& rt, Color color, int clip) {
    const Rect r = rt.rect();
    const auto* sp = dynamic_cast<const Sprite*>(image.overrideSprite());
    if (!sp) {
      Quad(rt, r, {0, 0, 1, 1}, color, {}, clip);
      return;
    }
    const Rect uv = SpriteUv(*sp);
    const DrawImage img = ImageOf(sp->texture.get());
    // A case that has drawn its quads returns; one that can't apply, such as a sliced sprite
    // without borders, breaks out and is stretched as one quad at the end.
    switch (image.type()) {
      case Image::Type::Filled: {
        const float f = image.fillAmount();
        if (f <= 0) return;
        if (image.fillMethod() == Image::FillMethod::Radial90 || image.fillMethod() == Image::FillMethod::Radial180 ||
            image.fillMethod() == Image::FillMethod::Radial360) {
          Quad(rt, r, uv, color, img, clip);
          // Edits the quad just added, so no other quad may be added in between. At a fill of 1 or
          // more the whole quad shows and needs no sweep.
          if (f < 1.0f) RadialFill(pass_.quads.back(), image);
          return;
        }
        const bool vertical = image.fillMethod() == Image::FillMethod::Vertical;
        const bool fromEnd = image.fillOrigin() == 1;
        // The rectangle and its uv shrink by the same share, so the picture is cut and not
        // squeezed. For a width of 100 at fill 0.25 from the far end, the part starts at 75, and
        // its uv starts three quarters of the way along too.
        Rect part = r, partUv = uv;
        if (vertical) {
          part.height *= f;
          partUv.height *= f;
          if (fromEnd) {
            part.y = r.yMax() - part.height;
            partUv.y = uv.yMax() - partUv.height;
          }
        } else {
          part.width *= f;
          partUv.width *= f;
          if (fromEnd) {
            part.x = r.xMax() - part.width;
            partUv.x = uv.xMax() - partUv.width;
          }
        }
        Quad(rt, part, partUv, color, img, clip);
        return;
      }
      case Image::Type::Sliced: {
        const Vec4 b = sp->border;  // left, bottom, right, top (pixels)
        if (b.x + b.z <= 0 && b.y + b.w <= 0) break;
        const float tw = sp->rect.width, th = sp->rect.height;
        // Four cut lines per axis make a grid of nine cells. Border pixels count one to one as
        // local units, so the borders keep their size while the middle stretches.
        const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
        // The same cuts in the texture: a left border of 8 on a sprite 32 wide whose uv width is
        // 0.5 lies 0.125 in from the left.
        const float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.x / tw, uv.xMax() - uv.width * b.z / tw, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.y / th, uv.yMax() - uv.height * b.w / th,
                             uv.yMax()};
        for (int j = 0; j < 3; ++j)
          for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !image.fillCenter()) continue;
            // Cells without area are left out. A left border of 0, for example, makes the first
            // two lines equal and removes that column.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(rt, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]),
                 color, img, clip);
          }
        return;
      }
      case Image::Type::Tiled: {
        // A multiplier of 2 makes a tile 32 pixels wide 16 units wide. The floor of 0.01 keeps a
        // zero or negative multiplier from breaking the division.
        const float tw = sp->rect.width / std::max(0.01f, image.pixelsPerUnitMultiplier());
        const float th = sp->rect.height / std::max(0.01f, image.pixelsPerUnitMultiplier());
        // The loops advance by these sizes, so a size that isn't positive must leave here or they
        // would not end.
        if (tw <= 0 || th <= 0) break;
        for (float y = r.yMin(); y < r.yMax() - 1e-3f; y += th)
          for (float x = r.xMin(); x < r.xMax() - 1e-3f; x += tw) {
            const float w = std::min(tw, r.xMax() - x), h = std::min(th, r.yMax() - y);
            Quad(rt, Rect(x, y, w, h), Rect(uv.x, uv.y, uv.width * w / tw, uv.height * h / th), color, img, clip);
          }
        return;
      }
      case Image::Type::Simple: break;
    }
    Quad(rt, r, uv, color, img, clip);
  }

  // The swept part of a radial fill, from the image's fill origin.
  static void RadialFill(DrawQuad& q, const Image& image) {
    // Angles are in radians, 0 pointing right and growing counter-clockwise; centres are fractions
    // of the quad, from its lower left. A clockwise fill is a negative sweep.
    constexpr float kPi = 3.14159265359f;
    const bool cw = image.fillClockwise();
    const int o = image.fillOrigin();
    q.radial = true;
    switch (image.fillMethod()) {
      case Image::FillMethod::Radial360: {
        static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        q.fillCenter = {0.5f, 0.5f};
        // % keeps the sign of its left side, so adding 4 and taking it again brings any origin
        // into 0..3: -1 becomes 3.
        q.fillStart = starts[((o % 4) + 4) % 4];
        q.fillSweep = 2 * kPi * image.fillAmount();
        break;
      }
      case Image::FillMethod::Radial180: {
        static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
        // The origins are numbered in another order here than for the full circle: 1 is left, not
        // right. The tables must stay in this order.
        const int i = ((o % 4) + 4) % 4;
        q.fillCenter = centres[i];
        // Starts a quarter turn to one side of the inward direction. From the bottom, clockwise,
        // it starts at pi (left), and a fill of 0.5 sweeps back by pi / 2 to point straight up.
        q.fillStart = cw ? inward[i] + kPi / 2 : inward[i] - kPi / 2;
        q.fillSweep = kPi * image.fillAmount();
        break;
      }
      default: {
        static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
        static const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
        const int i = ((o % 4) + 4) % 4;
        q.fillCenter = corners[i];
        // Starts along one of the corner's two edges, 45 degrees off the diagonal. From the lower
        // left, clockwise, that is pi / 2, up the left edge, and a full fill ends at 0, along the
        // bottom.
        q.fillStart = cw ? inward[i] + kPi / 4 : inward[i] - kPi / 4;
        q.fillSweep = kPi / 2 * image.fillAmount();
        break;
      }
    }
    if (cw) q.fillSweep = -q.fillSweep;
  }

  void DrawText(const Text& text, const RectTransform& rt, Color color, float alpha, int clip, Vec2 offset,
                bool outlinePass) {
    const FontFace* font = text.font();
    if (!font || text.text().empty()) return;
    const TextLayoutResult& lay = text.layout();
    if (lay.glyphs.empty()) return;
    const Rect r = rt.rect();
    // Screen pixels per local unit: glyphs rasterise at the size they show.
    float scale = std::fabs(rt.lossyScale().y);
    // Through a camera, the size shown depends on distance and lens as well as scale, so it is
    // measured as the pixel length of one local unit upwards.
    if (project_) scale = (Point(rt, {0, 1, 0}) - Point(rt, {0, 0, 0})).magnitude();
    scale = std::max(0.01f, scale);
    const float ascentRatio = font->LineHeight(1) > 0 ? font->Ascent(1) / font->LineHeight(1) : 0.8f;
    float top = AlignBlockY(lay.height, r.height, text.alignment());
    const Color tint = text.canvasRendererColor();
    for (size_t li = 0; li < lay.lines.size(); ++li) {
      const TextLine& line = lay.lines[li];
      // `top` counts downwards from the upper edge. A line that overruns the rectangle by more
      // than half a unit ends the text, but the first line is drawn however small the rectangle
      // is.
      if (text.verticalOverflow() == VerticalWrapMode::Truncate && top + line.height > r.height + 0.5f && li > 0)
        break;
      const float baseline = r.yMax() - top - line.height * ascentRatio + offset.y;
      const float startX = r.xMin() + AlignLineX(line, r.width, text.alignment()) + offset.x;
      for (int gi = line.firstGlyph; gi < line.firstGlyph + line.glyphCount; ++gi) {
        const TextGlyph& g = lay.glyphs[gi];
        // Nothing visible to draw. Skipping is harmless to the rest, because each glyph's x comes
        // from the layout and not from a running pen.
        if (g.advance <= 0 || g.cp == U' ' || g.cp == U'\t') continue;
        // Rasterised at the size shown, up to the cache's largest; bigger glyphs are scaled up.
        const float shown = std::clamp(g.size * scale, 1.0f, static_cast<float>(GlyphCache::kMaxPixelSize));
        const int px = static_cast<int>(std::lround(shown));
        const GlyphBitmap* bmp = GlyphCache::Instance().Get(*font, g.cp, px);
        if (!bmp || bmp->width <= 0) continue;
        // Brings the bitmap back to layout size whatever size it was rasterised at. Size 16 shown
        // at scale 2 uses a 32-pixel bitmap and k 0.5; rounding or the cache's limit changes px,
        // and k makes up for it.
        const float k = g.size / static_cast<float>(px);  // local units per bitmap pixel
        const float x0 = startX + g.x + bmp->x0 * k;
        // The top edge of the glyph. The bitmap's y0 counts downwards from the baseline, so a
        // negative value places the top above it.
        const float y1 = baseline - bmp->y0 * k;
        const Rect quad(x0, y1 - bmp->height * k, bmp->width * k, bmp->height * k);
        Color c = color;
        // A colour from the text's tags replaces the graphic's, so the renderer's tint and the
        // groups' alpha, already part of `color`, have to be applied again. Outline copies keep
        // the outline's colour throughout.
        if (!outlinePass && g.tagged) {
          c = g.color * tint;
          c.a *= alpha;
        }
        Quad(rt, quad, {0, 0, 1, 1}, c, bmp->image(), clip);
      }
      top += line.height;
    }
  }

 private:
  DrawPass& pass_;
  // Null when the pass has no camera; `projection_` then stays unset and is not read.
  const Camera* project_;
  ScreenProjection projection_;  // the camera's, taken once for the whole list
  const Material* material_ = nullptr;
  QuadEffect effect_;
  // The rectangle of the graphic being drawn, in its local units; its lower-left corner is the
  // origin of each quad's `local`.
  Rect frame_;
};

// The layer is a bit number in the mask: layer 3 is seen when the bit of value 8 is set.
bool SeesLayer(const Camera& cam, int layer) { return (cam.cullingMask() & (1 << layer)) != 0; }

void DrawCanvases(DrawPass& pass, const std::vector<const Canvas*>& roots, const Camera* project) {
  // A working copy, since nested canvases are added to it while it is walked.
  std::vector<const Canvas*> order = roots;
  for (size_t i = 0; i < order.size(); ++i) {
    // Nested canvases that sort themselves join the list as they are found.
    std::stable_sort(order.begin() + static_cast<long>(i), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
    // Only the part from i on is sorted, so what is drawn stays put. With roots of order 0 and 5
    // and a nested 3 found in the first, the result is 0, 3, 5. A nested canvas of order -1 still
    // comes after the one it was found in.
    const Canvas* c = order[i];
    std::vector<const Canvas*> nested;
    Builder b(pass, project);
    // DrawTree applies the canvas's own groups, so this takes just those from the parent upwards.
    // That is how a nested canvas still fades with its ancestors, though it starts without their
    // clip.
    const SceneObject* parent = c->sceneObject().parentObject();
    const float alpha = parent ? CanvasGroup::AlphaOf(*parent) : 1.0f;
    b.DrawTree(c->sceneObject(), alpha, -1, &nested);
    order.insert(order.end(), nested.begin(), nested.end());
  }
}

std::vector<std::function<void(DrawList&)>>& OverlaySources() {
  // Created on first use, so a source can be added even while other static objects are still being
  // set up.
  static std::vector<std::function<void(DrawList&)>> sources;
  return sources;
}

}  // namespace

// Passes go in drawing order: one for each camera, then the overlay canvases, then whatever the
// added sources do to the list. Images in the list point at pixels owned by textures, so it should
// be drawn before those change or go away.
DrawList Graphics::BuildDrawList() {
  DrawList list;
  list.screenWidth = Screen::width();
  list.screenHeight = Screen::height();
  const auto cameras = Camera::allCameras();
  std::vector<const Canvas*> overlay;
  std::vector<const Canvas*> roots;
  for (const Canvas* c : Canvas::allCanvases())
    if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  for (const Canvas* c : roots) {
    const Camera* cam = static_cast<const Camera*>(c->worldCamera());
    // A screen-space canvas whose camera is missing or inactive is treated as an overlay below, so
    // it still shows.
    const bool camOk = cam && cam->isActiveAndEnabled();
    if (c->renderMode() == RenderMode::ScreenSpaceOverlay ||
        (c->renderMode() == RenderMode::ScreenSpaceCamera && !camOk))
      overlay.push_back(c);
  }
  const auto renderers = Renderer::allRenderers();
  for (const Camera* cam : cameras) {
    DrawPass pass;
    pass.target = cam->targetTexture();
    pass.width = cam->targetWidth();
    pass.height = cam->targetHeight();
    pass.viewport = cam->pixelRect();
    pass.clear = cam->clearFlags() == CameraClearFlags::SolidColor || cam->clearFlags() == CameraClearFlags::Skybox;
    pass.clearColor = cam->backgroundColor();
    // World renderers: by sorting order, then farther first, then switch-on order.
    struct Item {
      const Renderer* r;
      float depth;
    };
    std::vector<Item> items;
    // The depth is that of the object's position along the camera's view, so one value stands for
    // the whole renderer, however large it is.
    for (const Renderer* r : renderers)
      if (SeesLayer(*cam, r->sceneObject().layer()))
        items.push_back({r, cam->WorldToCamera(r->transform().position()).z});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.r->sortingOrder() != b.r->sortingOrder()) return a.r->sortingOrder() < b.r->sortingOrder();
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.r->enableOrder() < b.r->enableOrder();
    });
    Builder b(pass, cam);
    for (const Item& it : items) {
      if (auto* sr = dynamic_cast<const SpriteRenderer*>(it.r)) {
        // DrawSprite may add none, one or many quads, so all added since `first` get the sprite's
        // depth; the tiles of one sprite share it.
        const size_t first = pass.quads.size();
        b.DrawSprite(*sr);
        for (size_t k = first; k < pass.quads.size(); ++k) pass.quads[k].depth = it.depth;
      } else {
        AddMeshDraws(pass, *cam, *it.r);
      }
    }
    // Its canvases, drawn through the camera: world-space ones, and the screen-space ones that stand in front of it.
    std::vector<const Canvas*> screenSpace, worldSpace;
    for (const Canvas* c : roots) {
      if (!SeesLayer(*cam, c->sceneObject().layer())) continue;
      if (c->renderMode() == RenderMode::ScreenSpaceCamera && c->worldCamera() == cam) screenSpace.push_back(c);
      if (c->renderMode() == RenderMode::WorldSpace) worldSpace.push_back(c);
    }
    // Canvases are added after the world renderers, and world-space ones before the camera's own.
    // A camera that draws into a texture leaves its screen-space canvases out.
    DrawCanvases(pass, worldSpace, cam);
    if (!pass.target) DrawCanvases(pass, screenSpace, cam);
    // `b` refers to the pass moved from here, so it must not be used after this line.
    list.passes.push_back(std::move(pass));
  }
  if (!overlay.empty()) {
    DrawPass pass;
    pass.width = list.screenWidth;
    pass.height = list.screenHeight;
    pass.viewport = Rect(0, 0, static_cast<float>(pass.width), static_cast<float>(pass.height));
    // With no camera given, the canvases' world x and y are taken as screen pixels.
    DrawCanvases(pass, overlay, nullptr);
    list.passes.push_back(std::move(pass));
  }
  // Run last and in the order they were added, so each source sees the finished passes and those
  // of the sources before it.
  for (const auto& source : OverlaySources()) source(list);
  return list;
}

void Graphics::AddOverlaySource(std::function<void(DrawList&)> source) {
  // An empty function is dropped, because calling one would throw while a frame is being built. A
  // source is kept from then on and runs for every list, so whatever it captures has to stay
  // valid.
  if (source) OverlaySources().push_back(std::move(source));
}

}  // namespace engine
