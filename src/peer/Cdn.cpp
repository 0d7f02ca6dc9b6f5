/*
 * Keeps files in memory by path and serves them over HTTP, whole, by range or deliberately cut
 * short. Publish builds a package and stores its pieces through Put; the handler set up by Install
 * logs the request, copies the file out through Get, works out the byte range and then applies a
 * "partial" fault to that slice. One mutex that is not recursive guards both the files and the
 * hits, so no method may call another locking method while holding it.
 */
#include "peer/Cdn.h"

#include <httplib.h>

#include <cstdlib>

namespace peer {

void CdnStore::Put(const std::string& path, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(bytes);
}

void CdnStore::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  files_.erase(path);
}

std::optional<std::string> CdnStore::Get(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::string CdnStore::VersionPath(const std::string& method, const std::string& clientVersion) {
  return "/cdn/" + method + "/" + clientVersion + "/method/Android/methodversion.xml";
}

std::string CdnStore::PackagePath(const std::string& method, const std::string& clientVersion,
                                  const std::string& version) {
  return "/cdn/" + method + "/" + clientVersion + "/method/Android/" + version + "/" + method + ".bytes";
}

// Each Put locks on its own. The version file goes last, so a client that reads the new version
// finds its package and signature already in place.
BuiltPackage CdnStore::Publish(const ScriptPackageFormat::Package& package, const std::string& clientVersion,
                               bool withMd5) {
  BuiltPackage built = PackageBuilder::Build(package, signingKey(), withMd5);
  const std::string packagePath = PackagePath(package.method, clientVersion, package.version);
  Put(packagePath, std::string(built.bytes.begin(), built.bytes.end()));
  Put(packagePath + ".sig", std::string(built.signature.begin(), built.signature.end()));
  Put(VersionPath(package.method, clientVersion), built.versionFile);
  return built;
}

std::vector<CdnStore::Hit> CdnStore::hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

void CdnStore::ClearHits() {
  std::lock_guard lock(mutex_);
  hits_.clear();
}

void CdnStore::Install(httplib::Server& server, Faults& faults) {
  // The handler keeps this and faults by reference, so both must outlive the server.
  server.Get(R"(/cdn/.*)", [this, &faults](const httplib::Request& req, httplib::Response& res) {
    const std::string range = req.get_header_value("Range");
    {
      // Logged before the lookup, so requests answered 404 or 416 also show up in hits(). The
      // block ends the lock before Get takes the same mutex.
      std::lock_guard lock(mutex_);
      hits_.push_back(Hit{req.path, range});
    }
    auto file = Get(req.path);
    if (!file) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    size_t begin = 0;
    size_t end = file->size();  // one past the last byte
    if (!range.empty()) {
      // "bytes=a-" or "bytes=a-b"
      char* rest = nullptr;
      if (range.rfind("bytes=", 0) != 0) {
        res.status = 416;
        return;
      }
      const unsigned long long a = std::strtoull(range.c_str() + 6, &rest, 10);
      // A missing number or a start past the end stops here. So does a suffix range: strtoull
      // reads "-5" whole as a signed number, leaving no '-' behind it.
      if (!rest || *rest != '-' || a >= file->size()) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(file->size()));
        return;
      }
      begin = static_cast<size_t>(a);
      if (rest[1] != '\0') {
        const unsigned long long b = std::strtoull(rest + 1, nullptr, 10);
        if (b < a) {
          res.status = 416;
          return;
        }
        // b is inclusive and end is not. For a 10-byte file "bytes=2-5" gives begin 2, end 6 and
        // "bytes 2-5/10"; "bytes=8-99" is cut to end 10 and "bytes 8-9/10".
        end = std::min(file->size(), static_cast<size_t>(b) + 1);
      }
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(begin) + "-" + std::to_string(end - 1) + "/" +
                                          std::to_string(file->size()));
    }
    std::string body = file->substr(begin, end - begin);
    if (auto f = faults.Take(req.path, {"partial"})) {
      // Counts bytes of the slice, not of the file; a negative argument becomes 0.
      const size_t keep = std::min(body.size(), static_cast<size_t>(std::max(0L, std::atol(f->arg.c_str()))));
      const size_t total = body.size();
      auto data = std::make_shared<std::string>(body.substr(0, keep));
      // Announces the full length but supplies only keep bytes. With 10 bytes and "partial:3", the
      // first call writes 3 and the next, at offset 3, returns false. The data is shared because
      // the provider runs after this handler has returned.
      res.set_content_provider(total, "application/octet-stream",
                               [data](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= data->size()) return false;  // cut off: the connection closes
                                 sink.write(data->data() + offset, data->size() - offset);
                                 return true;
                               });
      return;
    }
    res.set_content(std::move(body), "application/octet-stream");
  });
}

}  // namespace peer
