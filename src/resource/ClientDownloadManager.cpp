#include "resource/ClientDownloadManager.h"

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/session/LoginSession.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "resource/RTexture.h"

namespace Client {

std::string DownloadManager::GuideFilePath() { return PathUtils::CombinePath(PathUtils::PersistentDataPath(), "guide.xml"); }

std::string DownloadManager::GuideVersionKey() { return LoginSession::Current().UserId() + "Guide"; }

void DownloadManager::DownloadFile(const std::string& url, const std::string& path, engine::SceneBehaviour* host,
                                   DownloadItem::Delegate failedDelegate, DownloadItem::Delegate completedDelegate,
                                   bool isImage) {
  auto item = std::make_shared<WWWDownloadItem>(url, path);
  // The size limit is chosen by the target path, so other non-image downloads do not get it here.
  if (!isImage && path == GuideFilePath()) item->set_maxBytes(kMaxGuideBytes);
  m_downlodaItem = item;
  item->StartDownload(host, std::move(failedDelegate), std::move(completedDelegate), isImage);
}

void DownloadManager::DownloadShareImage() {
  const auto& list = GameData::playerInfoData().ShareImageDataList();
  if (!list) return;
  for (const auto& entry : *list) {
    if (!entry) continue;
    const std::string name = RTexture::CacheFileOf(entry->url);
    // A file that exists counts as done, so the failure callback below deletes what is left;
    // otherwise a partial picture would be skipped from then on.
    if (FileUtils::FileExists(name)) continue;
    DownloadFile(
        entry->url, name, this,
        [name] {
          FileUtils::FileDelete(name);
          LogManager::Log(name + " 下载失败");
        },
        [name] { LogManager::Log(name + " 下载成功"); }, true);
  }
}

void DownloadManager::DownloadGuide() {
  DownloadShareImage();
  const auto& list = GameData::playerInfoData().UpdateFileDataList();
  if (!list || list->empty()) return;
  auto entry = GameData::playerInfoData().GetUpdateFileDataByType("guide");
  if (!entry) return;
  const std::string key = GuideVersionKey();
  const int32_t stored = PrefsSystem::Singleton().GetInt(key, -1);
  // -1 means no version is stored. With 3 stored, an announced 3 ends here and a 4 is downloaded.
  if (stored != -1 && stored >= entry->version) return;
  const std::string guide = GuideFilePath();
  FileUtils::FileDelete(guide);
  // Key and version are copied now, so the callback stores what was announced at the start even if
  // the user or the list changes meanwhile.
  const int32_t version = entry->version;
  DownloadFile(
      entry->path, guide, this,
      [guide] {
        FileUtils::FileDelete(guide);
        LogManager::Log("guide 下载失败");
      },
      [key, version] {
        LogManager::Log("guide 下载成功");
        PrefsSystem::Singleton().SetInt(key, version, true);
      },
      false);
}

bool DownloadManager::IsUseUpateGuide() {
  const auto& list = GameData::playerInfoData().UpdateFileDataList();
  if (!list || list->empty()) return false;
  auto entry = GameData::playerInfoData().GetUpdateFileDataByType("guide");
  if (!entry || !FileUtils::FileExists(GuideFilePath())) return false;
  // With 3 stored and 4 announced, the file on disk is out of date and is not used.
  return PrefsSystem::Singleton().GetInt(GuideVersionKey(), -1) == entry->version;
}

}  // namespace Client
