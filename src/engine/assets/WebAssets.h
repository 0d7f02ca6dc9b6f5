#pragma once
// A finished web request's body as a picture or a sound clip. Null (with the
// reason in *error) when the request failed or the body is not one.

#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/device/WebRequest.h"

namespace engine {

std::unique_ptr<Texture2D> TextureFromRequest(const WebRequest& request, std::string* error = nullptr);
std::unique_ptr<AudioClip> ClipFromRequest(const WebRequest& request, std::string* error = nullptr);

}  // namespace engine
