#include "net/NHDownload.h"

#include <filesystem>
#include <fstream>

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "core/utils/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Routine.h"
#include "resource/PictureBytes.h"
#include "resource/ResourceManager.h"

namespace Client::Framework {

namespace fs = std::filesystem;

namespace {
std::string Masked(const std::string& url) { return LogMask::Mask(url, LogMask::Kind::Request); }

void WarnErrorStatus(HttpKitResponse& response) {
  LogManager::LogWarning("Request finished Successfully, but the server sent an error. Status Code: " +
                         std::to_string(response.statusCode) + "-" + response.message +
                         " Message: " + LogMask::MaskedStart(response.dataAsText(), LogMask::Kind::Answer, 1024));
}
}  // namespace

engine::Routine NHDownload::SyncDownload(std::shared_ptr<NDownloadMessage> message) {
  Download(std::move(message));
  while (!mResponse) co_await engine::NextFrame();
}

// The callbacks run inside the Download call here, before it returns. A picture job may have an
// empty local path, which means it is shown but not saved; a file job with an empty path fails,
// and so does either kind with a path such as "pics/".
bool NHDownload::FailsAtOnce(NDownloadMessage& job) {
  std::string why;
  if (!HasNetwork()) why = "no network";
  else if ((!job.localUrl.empty() || !dynamic_cast<NDownloadTextureMessage*>(&job)) && !job.LocalPathNamesFile())
    why = "the local path names no file: " + job.localUrl;
  if (why.empty()) return false;
  LogManager::LogWarning("Download of " + Masked(job.url) + " failed at once: " + why);
  job.succ = false;
  job.InvokeAction();
  return true;
}

// Files.

void NHDownloadFile::Download(std::shared_ptr<NDownloadMessage> message) {
  auto job = std::dynamic_pointer_cast<NDownloadFileMessage>(message);
  if (!job) return;
  if (FailsAtOnce(*job)) return;
  NHDownload::Download(job);
  // Cleared for each job, since a write failure left from the previous one would make
  // WriteFragments refuse every part.
  mPartialFailed = false;
  auto request = Get(job->url);
  request->set_MaxAnswerBytes(NDownloadFileMessage::maxBytes);
  request->set_UseStreaming(job->useStreaming);
  if (job->useStreaming) {
    std::error_code ec;
    // Parts are appended, so the remains of an earlier attempt would end up in front of the new
    // data.
    fs::remove(PartialPathOf(job->localUrl), ec);
    // Held weakly so that the request does not keep the job alive. When the expected size is not
    // known to be positive, the progress stays as it was, which also avoids a division by zero.
    std::weak_ptr<NDownloadFileMessage> weak = job;
    request->set_OnDownloadProgress([weak](HttpKitRequest&, int64_t received, int64_t expected) {
      if (auto j = weak.lock(); j && expected > 0)
        j->process = static_cast<float>(static_cast<double>(received) / static_cast<double>(expected));
    });
  }
  request->Send();
}

bool NHDownloadFile::WriteFragments(HttpKitResponse& response) {
  auto fragments = response.GetStreamedFragments();
  // Nothing new to write is a success. After one failed write the later parts are dropped, because
  // appending them would leave a gap in the file.
  if (fragments.empty() || mPartialFailed) return !mPartialFailed;
  const std::string partial = PartialPathOf(fileMessage()->localUrl);
  std::error_code ec;
  fs::create_directories(fs::path(partial).parent_path(), ec);
  std::ofstream out(partial, std::ios::binary | std::ios::app);
  for (auto& f : fragments) out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
  // Flushed before the check, so that an error in writing the buffered bytes shows here and is not
  // lost when the stream closes.
  out.flush();
  if (!out) {
    LogManager::LogError("DownloadFile cannot write " + partial);
    mPartialFailed = true;
  }
  return !mPartialFailed;
}

void NHDownloadFile::Response(HttpKitRequest& request, HttpKitResponse* response) {
  auto job = fileMessage();
  if (!job) return NHttp::Response(request, response);
  // This state can come many times during a streamed download and must not run the callbacks. A
  // failed write is remembered in mPartialFailed and fails the job at the end.
  if (request.state() == HttpKitRequestState::Processing) {
    if (response) WriteFragments(*response);  // kept beside the file until the download is complete
    return;
  }
  bool result = false;
  std::error_code ec;
  if (request.state() == HttpKitRequestState::Finished && response && response->isSuccess()) {
    try {
      if (job->useStreaming) {
        // The final response may still hold unwritten parts; this call also reports a failure from
        // an earlier batch.
        if (!WriteFragments(*response)) throw std::runtime_error("the streamed parts could not be written");
        const std::string partial = PartialPathOf(job->localUrl);
        if (!fs::exists(partial, ec)) std::ofstream(partial, std::ios::binary).flush();  // an empty body
        fs::create_directories(fs::path(job->localUrl).parent_path(), ec);
        // The old file goes only now that the new one is complete, so a broken transfer leaves it
        // in place. The rename has no error code argument and therefore throws on failure, which
        // leads to the catch below.
        fs::remove(job->localUrl, ec);
        fs::rename(partial, job->localUrl);
      } else {
        FileUtils::WriteAllBytes(job->localUrl, response->data);
      }
      if (logMessage) LogManager::Log("DownloadFile Save succ. path=" + job->localUrl);
      result = true;
    } catch (const std::exception& e) {
      LogManager::LogError(std::string("DownloadFile cannot save ") + job->localUrl + ": " + e.what());
    }
  } else if (request.state() == HttpKitRequestState::Finished && response) {
    WarnErrorStatus(*response);
  }
  // Covers each way of failing, a request that never finished included; after a success the
  // partial file has already been renamed.
  if (job->useStreaming && !result) fs::remove(PartialPathOf(job->localUrl), ec);
  // Set before the callbacks, which read the result from the job.
  job->succ = result;
  if (result) job->process = 1;
  job->InvokeAction();
  NHttp::Response(request, response);
}

// Pictures.

void NHDownloadTexture::Download(std::shared_ptr<NDownloadMessage> message) {
  auto job = std::dynamic_pointer_cast<NDownloadTextureMessage>(message);
  if (!job) return;
  if (FailsAtOnce(*job)) return;
  NHDownload::Download(job);
  if (!job->texture) job->texture = std::make_shared<engine::Texture2D>(0, 0);
  auto request = Get(job->url);
  request->set_MaxAnswerBytes(PictureBytes::kMaxBodyBytes);
  if (logMessage) LogManager::Log("NHDownloadTexture " + Masked(job->url));
  request->Send();
}

bool NHDownloadTexture::ImageDownloaded(HttpKitResponse& response) {
  auto job = textureMessage();
  std::string error;
  // Decoded before anything is stored, so a body that is no picture leaves the existing file and
  // the targets untouched.
  std::unique_ptr<engine::Texture2D> picture = PictureBytes::Decode(response.data, &error);
  if (!picture) {
    LogManager::LogError("NHDownloadTexture " + Masked(job->url) + " is not a picture: " + error);
    return false;
  }
  job->texture = std::shared_ptr<engine::Texture2D>(std::move(picture));
  if (job->SetTexture()) ResourceManager::Set(job->localUrl, job->texture);
  if (!job->localUrl.empty()) {
    // A failed save is only logged and the download still counts as successful, since the picture
    // is already decoded and handed to its targets.
    try {
      FileUtils::WriteAllBytes(job->localUrl, response.data);
      if (logMessage) LogManager::Log("NHDownloadTexture Save succ. path=" + job->localUrl);
    } catch (const std::exception& e) {
      LogManager::LogError(std::string("NHDownloadTexture cannot save ") + job->localUrl + ": " + e.what());
    }
  }
  return true;
}

void NHDownloadTexture::Response(HttpKitRequest& request, HttpKitResponse* response) {
  auto job = textureMessage();
  if (!job) return NHttp::Response(request, response);
  bool result = false;
  if (request.state() == HttpKitRequestState::Finished && response && response->isSuccess()) {
    result = ImageDownloaded(*response);
  } else if (request.state() == HttpKitRequestState::Finished && response && logMessage) {
    WarnErrorStatus(*response);
  }
  // Every merged job gets the download's result.
  job->succ = result;
  // Done before InvokeAction: a callback may reset the job, which drops the entries MergedJobs
  // relies on.
  for (auto& merged : job->MergedJobs()) merged->succ = result;
  job->InvokeAction();
  NHttp::Response(request, response);
}

}  // namespace Client::Framework
