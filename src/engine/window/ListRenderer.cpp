/*
 * Draws a list in two rounds: passes with a target are rasterised in software into their pixel
 * buffers, then the others go to SDL as batches of triangles before the window is presented.
 * Textures are cached by pixel address and size; a target's pixels are uploaded again when a quad
 * samples them, other pictures only when their texture is made. Each use stamps the texture with
 * the frame counter, by which the end of Render drops stale ones.
 */
#include "engine/window/ListRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/FlatRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/window/SdlHandles.h"

namespace engine {
namespace {

// Textures not drawn for this many frames are dropped.
constexpr int kKeepFrames = 120;

// Adding 0.5 before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut
// to 255.
inline Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ListRenderer::ListRenderer(std::shared_ptr<Window> window) : window_(std::move(window)) {}

// window_ is released only after this body, so the textures go before the renderer they belong to.
ListRenderer::~ListRenderer() {
  for (auto& [key, c] : textures_) SDL_DestroyTexture(c.texture);
}

SDL_Texture* ListRenderer::TextureOf(const DrawImage& image, bool fresh) {
  SDL_Renderer* r = window_->handles().renderer;
  const Key key{image.rgba, image.width, image.height};
  // A new key gets an empty entry here, which a failed creation erases again so that
  // cachedTextures() counts only real textures.
  Cached& c = textures_[key];
  if (!c.texture) {
    c.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!c.texture) {
      textures_.erase(key);
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    // A new texture has no defined contents yet, so it is filled whatever the caller asked.
    fresh = true;
  }
  // Rows stay bottom first: texture row 0 is the picture's v = 0.
  if (fresh) SDL_UpdateTexture(c.texture, nullptr, image.rgba, image.width * 4);
  c.lastFrame = frame_;
  return c.texture;
}

void ListRenderer::Render(const DrawList& list) {
  ++frame_;
  SDL_Renderer* r = window_->handles().renderer;
  width_ = list.screenWidth;
  height_ = list.screenHeight;
  const float h = static_cast<float>(height_);
  // Render textures are drawn in software and uploaded again when drawn from.
  std::set<const uint8_t*> targets;
  for (const DrawPass& pass : list.passes) {
    if (!pass.target) continue;
    FlatRenderer::DrawPassInto(pass, pass.target->pixels(), pass.target->width(), pass.target->height());
    targets.insert(pass.target->pixels().data());
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> verts;
  for (const DrawPass& pass : list.passes) {
    if (pass.target) continue;
    // The list's y runs up and SDL's runs down: in a window 600 high, a viewport from y 100 to 300
    // has its top at 600 - 300 = 300.
    const SDL_Rect vp{static_cast<int>(pass.viewport.xMin()), static_cast<int>(h - pass.viewport.yMax()),
                      static_cast<int>(pass.viewport.width), static_cast<int>(pass.viewport.height)};
    if (pass.clear) {
      // A clip left by an earlier pass would cut the fill short.
      SDL_RenderSetClipRect(r, nullptr);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, ToByte(pass.clearColor.r), ToByte(pass.clearColor.g), ToByte(pass.clearColor.b), 255);
      SDL_RenderFillRect(r, &vp);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* batchTexture = nullptr;
    int batchClip = -2;
    // Draws the gathered triangles with the batch's texture and clip, so it must run before either
    // changes. A clip index outside pass.clips, such as a negative one, means the whole viewport.
    auto flush = [&] {
      if (verts.empty()) return;
      if (batchClip >= 0 && batchClip < static_cast<int>(pass.clips.size())) {
        const Rect& c = pass.clips[batchClip];
        const SDL_Rect clip{static_cast<int>(std::floor(c.xMin())), static_cast<int>(std::floor(h - c.yMax())),
                            static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
        SDL_RenderSetClipRect(r, &clip);
      } else {
        SDL_RenderSetClipRect(r, &vp);
      }
      SDL_RenderGeometry(r, batchTexture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
      verts.clear();
    };
    for (const DrawQuad& q : pass.quads) {
      if (q.color.a <= 0) continue;
      SDL_Texture* tex = nullptr;
      if (q.image.rgba && q.image.width > 0 && q.image.height > 0)
        tex = TextureOf(q.image, targets.count(q.image.rgba) > 0);
      // Only neighbouring quads are joined, which keeps the list's order for blending: textures A,
      // A, B, A under one clip make three draws.
      if (tex != batchTexture || q.clip != batchClip) {
        flush();
        batchTexture = tex;
        batchClip = q.clip;
      }
      const SDL_Color col{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
      auto vertex = [&](int i) {
        return SDL_Vertex{{q.p[i].x, h - q.p[i].y}, col, {q.uv[i].x, q.uv[i].y}};
      };
      // Corners: lower left, upper left, upper right, lower right.
      for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back(vertex(i));
    }
    // The last batch has no later quad to push it out.
    flush();
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderPresent(r);
  // Pictures no longer drawn are let go.
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A texture last drawn in frame 10 survives frame 130 (a gap of 120) and goes in frame 131.
    if (frame_ - it->second.lastFrame > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
