#pragma once
// The download of a script package file: the whole body of a GET, handed back
// on the main thread. The MD5 text (when given) names the expected content;
// a body whose MD5 differs is a failure.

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
