#pragma once
// The script package's update, shared by the launcher and the module start:
// the server's version file, then (when the device needs it) the package and
// its signature; the package is deciphered, verified and read before anything
// is written, then the package, its signature and the version file are written
// in that order, each through a temporary name. No code of the package runs here.
//
// Refused before any request: a content base that is not an absolute http(s)
// URL (url_error), a method name or client version that cannot be a path
// segment (url_error). Refused from the version file: not XML, no `version`
// element, a "methodVersion" that cannot be a path segment, a "forceUrl"
// without `content` (versionfile_error). Refused from the download: no answer,
// a ".bytes" whose MD5 differs from the version file's "md5", a missing or
// wrong signature, a package that does not read (methodfile_error).

#include <functional>
#include <string>

#include "engine/scene/Routine.h"

enum class UpdateFaildType { url_error = 0, versionfile_error = 1, methodfile_error = 2, exception_error = 3, retry_error = 4 };
const char* UpdateFaildTypeName(UpdateFaildType type);

struct MethodUpdateRequest {
  std::string base;
  std::string method;
  std::string clientVersion;
  // The launcher stops at a compulsory update; the module start goes on.
  bool stopAtForceUrl = true;
  // Whether the package of that version must be fetched.
  std::function<bool(const std::string& version)> needUpdate;
  int timeoutSeconds = 30;
};

struct MethodUpdateResult {
  enum class Kind { Ready, Failed, ForceUpdate };
  Kind kind = Kind::Failed;
  UpdateFaildType type = UpdateFaildType::exception_error;
  std::string param;
  std::string version;  // Ready: the package version to load
  std::string forceUrl, forceText;
};

engine::Routine RunMethodUpdate(MethodUpdateRequest request, std::function<void(const MethodUpdateResult&)> done);

// The device's package of the version is usable: its version file names it,
// and the package with its signature verifies.
bool DeviceHasUsablePackage(const std::string& clientVersion, const std::string& method, std::string* version);
