#pragma once
// The content server under "/cdn": files by path, served by GET with Range
// answers ("bytes=a-" and "bytes=a-b" give 206 with Content-Range, a range
// past the end 416, no range 200). The fault "partial:N" sends N bytes of a
// file and closes. Every request is recorded (path and Range header).
//
//   p.cdn().Publish(package, "1.0.0");     // version file, package, signature
//   p.cdn().Put("/cdn/Mirvex/1.0.0/method/Android/methodversion.xml", "not xml");

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peer/Faults.h"
#include "peer/PackageBuilder.h"

namespace httplib {
class Server;
}

namespace peer {

class CdnStore {
 public:
  struct Hit {
    std::string path;
    std::string range;
  };

  void Put(const std::string& path, std::string bytes);
  void Remove(const std::string& path);
  std::optional<std::string> Get(const std::string& path) const;
  // Builds the package and puts its three files under
  // /cdn/<method>/<clientVersion>/method/Android/.
  BuiltPackage Publish(const ScriptPackageFormat::Package& package, const std::string& clientVersion,
                       bool withMd5 = true);
  // The "/cdn" path of a published file.
  static std::string VersionPath(const std::string& method, const std::string& clientVersion);
  static std::string PackagePath(const std::string& method, const std::string& clientVersion,
                                 const std::string& version);

  void set_signingKey(std::string pem) { signingKey_ = std::move(pem); }
  const std::string& signingKey() const { return signingKey_; }

  std::vector<Hit> hits() const;
  void ClearHits();

  void Install(httplib::Server& server, Faults& faults);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<Hit> hits_;
  std::string signingKey_;
};

}  // namespace peer
