#pragma once
// Uploads of a block of bytes to the storage service: with an upload token
// the caller holds (as the server hands out), or with one made here from the
// keys of the settings. The token names the access key and the bucket, whose
// zone gives the upload address (its first accelerated host); the upload is a
// multi-part POST of "key", "token" and "file" with the token as its
// "Authorization" header.
//
// Every upload ends exactly once: on success callBack with the service's
// answer and completion(true); on any failure (a token that cannot be read,
// no keys, a failed zone query, no upload host, an address the settings do
// not allow, a failed upload request) failedAction and completion(false),
// each where given.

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
  // scope ":" key valid for an hour, made with the settings' keys.
  static void UpLoad(const std::string& fileName, const std::string& scope, const std::vector<uint8_t>& fileBinaryData,
                     CallBack callBack, FailedAction failedAction);
  // The upload address of the bucket: "https://" + the zone's first
  // accelerated host (a host given with its own scheme is taken as it is).
  static void UpHost(const std::string& ak, const std::string& bucket, UploadHost uploadHost,
                     FailedAction failed = nullptr);
};

}  // namespace QiNiuTools
