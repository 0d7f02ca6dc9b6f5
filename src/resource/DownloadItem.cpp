#include "resource/DownloadItem.h"

#include "base/LogManager.h"
#include "base/LogMask.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneBehaviour.h"
#include "resource/PictureBytes.h"
#include "resource/RTexture.h"

using Client::Framework::LogMask;

namespace {
void Call(const DownloadItem::Delegate& d) {
  if (d) d();
}
std::string Masked(const std::string& url) { return LogMask::Mask(url, LogMask::Kind::Request); }
}  // namespace

DownloadItem::DownloadItem(const std::string& url, const std::string& path)
    : m_srcUrl(url),
      m_savePath(path),
      m_fileNameWithoutExt(Client::PathUtils::GetFileNameFormURL(url, false)),
      m_saveFilePath(path) {
  const std::string withExt = Client::PathUtils::GetFileNameFormURL(url, true);
  // The extension is whatever follows the bare name, so "guide" and "guide.pdf" leave ".pdf". The
  // min keeps substr from throwing when the second name is the shorter one.
  m_fileExt = withExt.substr(std::min(m_fileNameWithoutExt.size(), withExt.size()));
}

void WWWDownloadItem::StartDownload(engine::SceneBehaviour* host, Delegate failedDelegate, Delegate completedDelegate,
                                    bool isImage) {
  // Without a host nothing starts and neither callback runs.
  if (!host) return;
  if (isImage) host->StartRoutine(PictureRoutine(shared_from_this(), std::move(failedDelegate), std::move(completedDelegate)));
  else host->StartRoutine(FileRoutine(shared_from_this(), std::move(failedDelegate), std::move(completedDelegate)));
}

void WWWDownloadItem::Destroy() {
  // Abort has to come before the reset, which drops the handle; after that the progress getters
  // give 0.
  if (m_www) m_www->Abort();
  m_www.reset();
}

engine::Routine WWWDownloadItem::PictureRoutine(std::shared_ptr<WWWDownloadItem> self, Delegate failedDelegate,
                                                Delegate completedDelegate) {
  self->m_www = engine::WebRequest::Get(self->m_srcUrl);
  self->m_www->set_maxBodyBytes(Client::PictureBytes::kMaxBodyBytes);
  self->m_isStartDownload = true;
  engine::WebRequest request = *self->m_www;  // the item may be destroyed while the routine waits
  co_await request.Send();
  try {
    if (request.isNetworkError() || request.isHttpError()) {
      Call(failedDelegate);
      Client::LogManager::LogError("download picture error! " + request.error() + ": " + Masked(self->m_srcUrl));
    } else if (request.responseCode() == 200) {
      std::string why;
      auto picture = Client::PictureBytes::Decode(request.bytes(), &why);
      if (!picture) {
        // Not a picture: reported like a failed download, nothing is saved.
        Call(failedDelegate);
        Client::LogManager::LogError("download picture error! " + why + ": " + Masked(self->m_srcUrl));
      } else {
        // Saved as JPEG whatever the source format was, and before the completion call, so that a
        // listener can open the file at once.
        Client::FileUtils::WriteAllBytes(Client::RTexture::CacheFileOf(self->m_srcUrl), picture->EncodeToJPG(75));
        Call(completedDelegate);
      }
    }
  } catch (const std::exception& e) {
    Client::LogManager::LogException(e);
  }
  self->m_www.reset();
}

engine::Routine WWWDownloadItem::FileRoutine(std::shared_ptr<WWWDownloadItem> self, Delegate failedDelegate,
                                             Delegate completedDelegate) {
  self->m_www = engine::WebRequest::Get(self->m_srcUrl);
  // Unless set_maxBytes changed it, the limit is 256 << 20 = 268,435,456 bytes.
  self->m_www->set_maxBodyBytes(self->m_maxBytes);
  self->m_isStartDownload = true;
  engine::WebRequest request = *self->m_www;
  co_await request.Send();
  // Cleared as soon as the wait ends, so the callbacks below already see the item as idle.
  self->m_isStartDownload = false;
  try {
    if (request.isNetworkError() || request.isHttpError()) {
      engine::Log::Error("Download Error:" + request.error());
      Call(failedDelegate);
    } else {
      Client::FileUtils::WriteAllBytes(self->m_saveFilePath, request.bytes());
      Call(completedDelegate);
    }
  } catch (const std::exception& e) {
    Client::LogManager::LogException(e);
    // A failed write throws and ends here, so the caller hears of it through the same callback as
    // a network error.
    Call(failedDelegate);
  }
  self->m_www.reset();
}
