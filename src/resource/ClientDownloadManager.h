#pragma once
// Keeps the server-announced files of the player information on the device:
// the share pictures (saved under the hash name of their URL in the temporary
// folder, where the picture cache finds them) and a newer tutorial guide file
// ("guide.xml" in the writable data folder), whose version is kept in the
// per-user preference <UserId> + "Guide". The home hub starts it when shown;
// the guide loader asks IsUseUpateGuide which guide file to read. A downloaded
// guide replaces the shipped one without an integrity check. Main thread.

#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "resource/DownloadItem.h"

namespace Client {

class DownloadManager : public SingletonComponent<DownloadManager> {
 public:
  // The longest guide file taken.
  static constexpr size_t kMaxGuideBytes = 4u << 20;

  void DownloadFile(const std::string& url, const std::string& path, engine::SceneBehaviour* host,
                    DownloadItem::Delegate failedDelegate, DownloadItem::Delegate completedDelegate, bool isImage);
  // Every share picture not on the device yet, all at once.
  void DownloadShareImage();
  // The share pictures, then the guide file when the announced version is newer than the stored one.
  void DownloadGuide();
  // The announced guide's version is the one stored and the guide file is there.
  bool IsUseUpateGuide();

  static std::string GuideFilePath();
  static std::string GuideVersionKey();
  const std::shared_ptr<DownloadItem>& lastItem() const { return m_downlodaItem; }

 private:
  std::shared_ptr<DownloadItem> m_downlodaItem;
};

}  // namespace Client
