#include "startup/MethodUpdate.h"

#include "base/LogUtils.h"
#include "engine/device/WebRequest.h"
#include "startup/MethodVersionFile.h"
#include "startup/PackageDownload.h"
#include "startup/PackageFiles.h"

const char* UpdateFaildTypeName(UpdateFaildType type) {
  switch (type) {
    case UpdateFaildType::url_error: return "url_error";
    case UpdateFaildType::versionfile_error: return "versionfile_error";
    case UpdateFaildType::methodfile_error: return "methodfile_error";
    case UpdateFaildType::exception_error: return "exception_error";
    case UpdateFaildType::retry_error: return "retry_error";
  }
  // Reached for a value cast from outside the enumerators, such as 9.
  return "";
}

namespace {
MethodUpdateResult Failure(UpdateFaildType type, std::string param) {
  MethodUpdateResult r;
  r.kind = MethodUpdateResult::Kind::Failed;
  r.type = type;
  r.param = std::move(param);
  return r;
}
}  // namespace

// The request and the callback are taken by value because the coroutine resumes when its caller's
// locals may be gone; by-value parameters are kept in its frame.
engine::Routine RunMethodUpdate(MethodUpdateRequest req, std::function<void(const MethodUpdateResult&)> done) {
  using ScriptPackageFormat::IsSafeName;
  if (!IsHttpUrl(req.base) || !IsSafeName(req.method) || !ScriptPackageFormat::IsSafeSegment(req.clientVersion)) {
    LogUtils::LogError("method update: no usable content base, method name or client version");
    done(Failure(UpdateFaildType::url_error, ""));
    co_return;
  }
  const std::string versionUrl = PackageFiles::ServerVersionFile(req.base, req.method, req.clientVersion);
  auto versionRequest = engine::WebRequest::Get(versionUrl);
  // The same timeout is given to each of the three downloads separately, so it does not bound the
  // update as a whole.
  versionRequest.set_timeout(req.timeoutSeconds);
  co_await versionRequest.Send();
  if (versionRequest.isNetworkError() || versionRequest.isHttpError()) {
    done(Failure(UpdateFaildType::url_error, ""));
    co_return;
  }
  // Kept as received, because these same bytes are written to the device at the end.
  const ScriptPackageFormat::Bytes versionBytes = versionRequest.bytes();
  const auto versionFile = MethodVersionFile::Read(versionBytes);
  if (!versionFile || !versionFile->hasVersion) {
    done(Failure(UpdateFaildType::versionfile_error, versionUrl));
    co_return;
  }
  if (req.stopAtForceUrl && !versionFile->forceUrl.empty()) {
    if (!versionFile->hasContent) {
      done(Failure(UpdateFaildType::versionfile_error, versionUrl));
      co_return;
    }
    MethodUpdateResult r;
    r.kind = MethodUpdateResult::Kind::ForceUpdate;
    r.forceUrl = versionFile->forceUrl;
    r.forceText = versionFile->contentText;
    done(r);
    co_return;
  }
  const std::string version = versionFile->methodVersion;
  if (!IsSafeName(version)) {
    LogUtils::LogError("method update: the version file names no usable package version \"" + version + "\"");
    done(Failure(UpdateFaildType::versionfile_error, versionUrl));
    co_return;
  }
  // An unset needUpdate counts as no. Ready then carries the server's version although nothing was
  // written, so the device's version file stays as it was.
  if (!req.needUpdate || !req.needUpdate(version)) {
    MethodUpdateResult r;
    r.kind = MethodUpdateResult::Kind::Ready;
    r.version = version;
    done(r);
    co_return;
  }
  const std::string packageUrl = PackageFiles::ServerPackage(req.base, req.method, req.clientVersion, version);
  auto package = DownloadPackageFile(packageUrl, versionFile->md5, req.timeoutSeconds);
  co_await package;
  if (!package.result().ok) {
    LogUtils::LogWarning("method update: " + packageUrl + ": " + package.result().error);
    done(Failure(UpdateFaildType::methodfile_error, packageUrl));
    co_return;
  }
  const std::string signatureUrl = PackageFiles::SignatureOf(packageUrl);
  auto signatureRequest = engine::WebRequest::Get(signatureUrl);
  signatureRequest.set_timeout(req.timeoutSeconds);
  co_await signatureRequest.Send();
  if (signatureRequest.isNetworkError() || signatureRequest.isHttpError() ||
      signatureRequest.bytes().size() > ScriptPackageFormat::kMaxSignatureBytes) {
    done(Failure(UpdateFaildType::methodfile_error, signatureUrl));
    co_return;
  }
  try {
    // Called for its checks alone: the result is dropped, and a refusal arrives as an exception.
    PackageFiles::Open(package.result().bytes, signatureRequest.bytes(), req.method, version);
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string("method update: the downloaded package is refused: ") + e.what());
    done(Failure(UpdateFaildType::methodfile_error, packageUrl));
    co_return;
  }
  const std::string devicePackage = PackageFiles::DevicePackage(req.clientVersion, req.method, version);
  // The || chain stops at the first failed write, and the version file comes last because it names
  // the package to use. Going from version 5 to 6, a failed signature write leaves the version
  // file at 5; written first, it would already name 6 with its files incomplete.
  if (!PackageFiles::WriteReplacing(devicePackage, package.result().bytes) ||
      !PackageFiles::WriteReplacing(PackageFiles::SignatureOf(devicePackage), signatureRequest.bytes()) ||
      !PackageFiles::WriteReplacing(PackageFiles::DeviceVersionFile(req.clientVersion, req.method), versionBytes)) {
    done(Failure(UpdateFaildType::methodfile_error, packageUrl));
    co_return;
  }
  MethodUpdateResult r;
  r.kind = MethodUpdateResult::Kind::Ready;
  r.version = version;
  done(r);
}

bool DeviceHasUsablePackage(const std::string& clientVersion, const std::string& method, std::string* version) {
  const auto file = MethodVersionFile::ReadFile(PackageFiles::DeviceVersionFile(clientVersion, method));
  // Filled before the checks, so it can hold a version even when the result is false; without a
  // readable version file it is emptied.
  if (version) *version = file ? file->methodVersion : std::string();
  if (!file || !ScriptPackageFormat::IsSafeName(file->methodVersion)) return false;
  return PackageFiles::DeviceHasVerified(PackageFiles::DevicePackage(clientVersion, method, file->methodVersion), method,
                                         file->methodVersion);
}
