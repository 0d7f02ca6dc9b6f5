#include "startup/PackageDownload.h"

#include <algorithm>
#include <cctype>

#include "engine/device/WebRequest.h"

engine::AsyncOp<PackageDownloadResult> DownloadPackageFile(const std::string& url, const std::string& md5,
                                                           int timeoutSeconds) {
  engine::AsyncOp<PackageDownloadResult> op;
  auto request = engine::WebRequest::Get(url);
  request.set_timeout(timeoutSeconds);
  request.Send().OnCompleted([op, request, md5]() mutable {
    PackageDownloadResult r;
    if (request.isNetworkError() || request.isHttpError()) {
      r.error = request.error();
    } else if (request.bytes().size() > ScriptPackageFormat::kMaxPackageBytes) {
      r.error = "the package is over 32 MiB";
    } else {
      r.bytes = request.bytes();
      std::string want = md5;
      std::transform(want.begin(), want.end(), want.begin(), [](unsigned char c) { return std::tolower(c); });
      if (!want.empty() && ScriptPackageFormat::Md5Hex(r.bytes) != want) r.error = "the package's MD5 differs";
      else r.ok = true;
    }
    op.Complete(std::move(r));
  });
  return op;
}
