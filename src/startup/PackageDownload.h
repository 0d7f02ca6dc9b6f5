#pragma once
// The download of a script package file through the launch layer's resumable
// downloader, handed back on the main thread. The MD5 text (the version file's
// "md5", when given) names the expected content: the download may then resume
// an earlier cut-off one ("Range: bytes=N-"), and a body whose MD5 differs is a
// failure. Without it the file is fetched whole.

#include <string>

#include "engine/scene/AsyncOp.h"
#include "startup/package/ScriptPackage.h"

struct PackageDownloadResult {
  bool ok = false;
  ScriptPackageFormat::Bytes bytes;
  std::string error;
};

engine::AsyncOp<PackageDownloadResult> DownloadPackageFile(const std::string& url, const std::string& md5,
                                                           int timeoutSeconds);
