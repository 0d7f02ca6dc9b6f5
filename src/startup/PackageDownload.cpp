#include "startup/PackageDownload.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "startup/DownLoadManager.h"

engine::AsyncOp<PackageDownloadResult> DownloadPackageFile(const std::string& url, const std::string& md5,
                                                           int /*timeoutSeconds*/) {
  // Resumable through the launch layer's downloader when the version file names
  // the package's MD5 (the downloader checks it when the stream ends); without
  // it the package is fetched whole and nothing is left behind.
  engine::AsyncOp<PackageDownloadResult> op;
  std::string want = md5;
  std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return std::tolower(c); });
  DownLoadManager::Singleton().HttpDownLoad(
      url,
      [op, want](const std::string&, const std::vector<uint8_t>& bytes) {
        PackageDownloadResult r;
        if (bytes.size() > ScriptPackageFormat::kMaxPackageBytes) r.error = "the package is over 32 MiB";
        else if (!want.empty() && ScriptPackageFormat::Md5Hex(bytes) != want) r.error = "the package's MD5 differs";
        else {
          r.bytes = bytes;
          r.ok = true;
        }
        op.Complete(std::move(r));
      },
      [op](const std::string& failed) {
        PackageDownloadResult r;
        r.error = "the download of " + failed + " failed";
        op.Complete(std::move(r));
      },
      {}, want, !want.empty());
  return op;
}
