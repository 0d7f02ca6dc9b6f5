/*
 * Builds each token by handing its input to the Signature held by the object, with a scheme prefix
 * for the management tokens; nothing is kept between calls. Apart from the stream management one,
 * the static forms make a temporary Auth from the Mac and call the member of the same name.
 */
#include "works/upload/Auth.h"

namespace QiNiuTools {

std::string Auth::CreateManageToken(const std::string& url, const std::string& body) const {
  return "QBox " + signature.SignRequest(url, body);
}
// The body is signed as empty, the same as passing an empty string to the two-argument form.
std::string Auth::CreateManageToken(const std::string& url) const { return CreateManageToken(url, std::string()); }
std::string Auth::CreateUploadToken(const std::string& jsonPutPolicy) const {
  return signature.SignWithData(jsonPutPolicy);
}
// Returns the token alone; adding it to the URL is left to the caller.
std::string Auth::CreateDownloadToken(const std::string& url) const { return signature.Sign(url); }
std::string Auth::CreateStreamPublishToken(const std::string& path) const { return signature.Sign(path); }
std::string Auth::CreateStreamManageToken(const std::string& data) const {
  return "Qiniu " + signature.SignWithData(data);
}

std::string Auth::CreateManageToken(const Mac& mac, const std::string& url, const std::string& body) {
  return Auth(mac).CreateManageToken(url, body);
}
std::string Auth::CreateManageToken(const Mac& mac, const std::string& url) { return Auth(mac).CreateManageToken(url); }
std::string Auth::CreateUploadToken(const Mac& mac, const std::string& jsonPutPolicy) {
  return Auth(mac).CreateUploadToken(jsonPutPolicy);
}
std::string Auth::CreateDownloadToken(const Mac& mac, const std::string& url) {
  return Auth(mac).CreateDownloadToken(url);
}
std::string Auth::CreateStreamPublishToken(const Mac& mac, const std::string& path) {
  return Auth(mac).CreateStreamPublishToken(path);
}
std::string Auth::CreateStreamManageToken(const Mac& mac, const std::string& data) {
  return "Qiniu " + Signature(mac).Sign(data);
}

}  // namespace QiNiuTools
