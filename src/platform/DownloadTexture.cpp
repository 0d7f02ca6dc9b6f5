/*
 * Runs one picture load as a routine on the caller's host. Load lets LocalRefusal turn away an
 * unusable local file; otherwise it sends the request and decodes the bytes, and the step that
 * fails supplies the error text. Both ways meet at one end, which logs a failure and calls done.
 */
#include "platform/DownloadTexture.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/device/WebRequest.h"
#include "engine/scene/Log.h"
#include "engine/scene/Routine.h"
#include "resource/PictureBytes.h"

namespace Client::NativePlugin {

namespace {

// Why a local picture file is not read: missing, not a plain file, or too large.
std::string LocalRefusal(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return "Cannot read file " + path;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return "Cannot read file " + path;
  // A file of exactly the limit is still read.
  if (size > PictureBytes::kMaxBodyBytes) return "picture file too large (" + std::to_string(size) + " bytes)";
  return {};
}

// Parameters are taken by value because the routine outlives the call that started it; references
// could dangle after the first co_await.
engine::Routine Load(std::string address, DownloadTextureDone done) {
  std::string error;
  std::shared_ptr<engine::Texture2D> picture;
  if (auto path = engine::WebRequest::FilePathOf(address)) error = LocalRefusal(*path);
  if (error.empty()) {
    engine::WebRequest request = engine::WebRequest::Get(address);
    // The same limit again, for a body that was not measured beforehand.
    request.set_maxBodyBytes(PictureBytes::kMaxBodyBytes);
    co_await request.Send();
    if (request.isNetworkError() || request.isHttpError()) {
      error = request.error();
    } else if (std::unique_ptr<engine::Texture2D> decoded = PictureBytes::Decode(request.bytes(), &error)) {
      picture = std::move(decoded);
    }
  } else {
    co_await engine::NextFrame();  // reported in a later frame, like a load
  }
  if (!picture) {
    // Covers a step that failed without leaving a text.
    if (error.empty()) error = "not a picture";
    engine::Log::Debug("[DownloadTexture] Failed to download texture. Error = " + error + ".");
  }
  if (picture) error.clear();
  if (done) done(std::move(picture), error);
}

}  // namespace

void DownloadTexture(engine::SceneBehaviour& host, const std::string& address, DownloadTextureDone done) {
  host.StartRoutine(Load(address, std::move(done)));
}

}  // namespace Client::NativePlugin
