#pragma once
// The picture loader of the media bridge: loads the picture at an address
// (http(s) or file://) through the engine's web request and reports once, on
// the main thread in a later frame: the decoded picture and "" on success, no
// picture and the error text on failure (also written to the engine's console
// as "[DownloadTexture] Failed to download texture. Error = <error>.").
// The bytes pass the picture checks (size of the body, kind, size of the
// picture) before they are decoded; a local file is measured before it is read.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/scene/SceneBehaviour.h"

namespace Client::NativePlugin {

using DownloadTextureDone = std::function<void(std::shared_ptr<engine::Texture2D> picture, const std::string& error)>;

// The routine runs on host; it ends (and nothing is reported) when host goes.
void DownloadTexture(engine::SceneBehaviour& host, const std::string& address, DownloadTextureDone done);

}  // namespace Client::NativePlugin
