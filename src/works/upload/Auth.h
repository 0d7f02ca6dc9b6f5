#pragma once
// The storage service's token forms over a Signature; each also as a static
// taking the Mac first.

#include <string>

#include "works/upload/Signature.h"

namespace QiNiuTools {

class Auth {
 public:
  explicit Auth(const Mac& mac) : signature(mac) {}

  // "QBox " + SignRequest(url, body).
  std::string CreateManageToken(const std::string& url, const std::string& body) const;
  std::string CreateManageToken(const std::string& url) const;
  std::string CreateUploadToken(const std::string& jsonPutPolicy) const;
  std::string CreateDownloadToken(const std::string& url) const;
  std::string CreateStreamPublishToken(const std::string& path) const;
  // "Qiniu " + SignWithData(data).
  std::string CreateStreamManageToken(const std::string& data) const;

  static std::string CreateManageToken(const Mac& mac, const std::string& url, const std::string& body);
  static std::string CreateManageToken(const Mac& mac, const std::string& url);
  static std::string CreateUploadToken(const Mac& mac, const std::string& jsonPutPolicy);
  static std::string CreateDownloadToken(const Mac& mac, const std::string& url);
  static std::string CreateStreamPublishToken(const Mac& mac, const std::string& path);
  // The static form: "Qiniu " + Sign(data).
  static std::string CreateStreamManageToken(const Mac& mac, const std::string& data);

  Signature signature;
};

}  // namespace QiNiuTools
