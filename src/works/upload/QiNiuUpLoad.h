#pragma once
// Uploads of a block of bytes to the storage service: with an upload token
// the caller holds (as the server hands out), or with one made here from the
// access and secret key the caller gives (neither is logged). The token names
// the access key and the bucket, whose zone gives the upload address (its
// first accelerated host); the upload is a multi-part POST of "key", "token"
// and "file" with the token as its "Authorization" header.
//
// Every upload ends at most once, through one callback: callBack with the
// service's answer on success; a token that cannot be read ends the token
// form with completion(false) and the keys form with failedAction; any later
// failure (a failed zone query, no upload host, an address the settings do
// not allow, a failed upload request) with failedAction. Each where given.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace QiNiuTools {

class QiNiuUpLoad {
 public:
  using Completion = std::function<void(bool uploaded)>;
  using CallBack = std::function<void(const std::string& answer)>;
  using FailedAction = std::function<void()>;
  using UploadHost = std::function<void(const std::string& address)>;

  static void UpLoad(const std::vector<uint8_t>& imgData, const std::string& key, const std::string& token,
                     Completion completion, CallBack callBack, FailedAction failedAction);
  // Under the key "<random 31-bit number>_<fileName>", with a token for
  // scope ":" key valid for an hour, made with the given keys.
  static void UpLoad(const std::string& accessKey, const std::string& secretKey, const std::string& fileName,
                     const std::string& scope, const std::vector<uint8_t>& fileBinaryData, CallBack callBack,
                     FailedAction failedAction);
  // The upload address of the bucket: "https://" + the zone's first
  // accelerated host (a host given with its own scheme is taken as it is).
  static void UpHost(const std::string& ak, const std::string& bucket, UploadHost uploadHost,
                     FailedAction failed = nullptr);
};

}  // namespace QiNiuTools
