/*
 * Both functions check the request, then decode its body into a new asset; a failed decode
 * destroys that asset and returns null.
 */
#include "engine/assets/WebAssets.h"

namespace engine {

namespace {
// An unfinished request gets a fixed message, since its own error text is read only once it is
// done.
bool Usable(const WebRequest& r, std::string* error) {
  if (!r.isDone() || r.isNetworkError() || r.isHttpError()) {
    if (error) *error = r.isDone() ? r.error() : "request not finished";
    return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<Texture2D> TextureFromRequest(const WebRequest& request, std::string* error) {
  if (!Usable(request, error)) return nullptr;
  auto tex = std::make_unique<Texture2D>();
  if (!tex->LoadImage(request.bytes(), error)) return nullptr;
  return tex;
}

std::unique_ptr<AudioClip> ClipFromRequest(const WebRequest& request, std::string* error) {
  if (!Usable(request, error)) return nullptr;
  auto clip = std::make_unique<AudioClip>();
  if (!DecodeWav(request.bytes(), *clip, error)) return nullptr;
  return clip;
}

}  // namespace engine
