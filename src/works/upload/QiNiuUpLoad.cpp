/*
 * Takes both upload forms down one chain. UploadWithToken reads the access key and bucket out of
 * the token, UpHost turns them into an address through the zone lookup, and Post sends the form
 * there. The keys form first makes its own object key, policy and token and then joins the same
 * chain. One Ending, shared by the callbacks of each step, holds the caller's functions and stays
 * alive until the last pending callback is gone, however late an answer comes.
 */
#include "works/upload/QiNiuUpLoad.h"

#include <memory>

#include "base/LogUtils.h"
#include "core/utils/SharedRandom.h"
#include "net/NetWorkManager.h"
#include "works/upload/Auth.h"
#include "works/upload/CloudSettings.h"
#include "works/upload/PutPolicy.h"
#include "works/upload/UpToken.h"
#include "works/upload/ZoneHelper.h"

namespace QiNiuTools {

namespace {

// The endings of one upload; whichever comes first is the only one.
struct Ending {
  QiNiuUpLoad::Completion completion;
  QiNiuUpLoad::CallBack callBack;
  QiNiuUpLoad::FailedAction failedAction;
  bool ended = false;

  // Claims the ending: true for the first caller, false for later ones. The flag is set before any
  // callback runs, so a callback that leads back here finds the upload already ended.
  bool End() {
    if (ended) return false;
    ended = true;
    return true;
  }
  void Succeed(const std::string& answer) {
    if (End() && callBack) callBack(answer);
  }
  void Fail(const std::string& why) {
    if (!End()) return;
    LogUtils::LogError("cloud upload failed: " + why);
    if (failedAction) failedAction();
  }
  // An upload token that cannot be read: the token form tells its completion, the keys form its failure action.
  void UnreadableToken() {
    if (!End()) return;
    LogUtils::LogError("cloud upload failed: the upload token cannot be read");
    // The keys form leaves completion empty and so falls through to failedAction, as does a
    // token-form caller who gave no completion.
    if (completion) completion(false);
    else if (failedAction) failedAction();
  }
};

void Post(const std::string& address, const std::vector<uint8_t>& bytes, const std::string& key,
          const std::string& token, const std::shared_ptr<Ending>& ending) {
  // Tested before the request is built, so neither the token nor the bytes go to a refused
  // address.
  if (!CloudSettings::IsAllowedAddress(address)) {
    ending->Fail("the upload address is neither https nor http to a loopback host");
    return;
  }
  auto request = NetWorkManager::CreateMessage(
      Client::Framework::HttpKitMethod::Post, address, [ending](const std::string& answer) { ending->Succeed(answer); },
      [ending] { ending->Fail("the upload request failed"); });
  request->SetHeader("Authorization", token);
  auto form = std::make_shared<Client::Framework::HttpKitMultipartForm>();
  form->AddField("key", key);
  form->AddField("token", token);
  form->AddBinaryData("file", bytes, key);
  request->set_Form(std::move(form));
  request->Send();
}

void UploadWithToken(const std::vector<uint8_t>& bytes, const std::string& key, const std::string& token,
                     const std::shared_ptr<Ending>& ending) {
  const auto ak = UpToken::GetAccessKeyFromUpToken(token);
  const auto bucket = UpToken::GetBucketFromUpToken(token);
  // The bucket can be missing while the access key is there, when the token has three parts but
  // its policy cannot be read; both are tested before either is dereferenced.
  if (!ak || !bucket) {
    ending->UnreadableToken();
    return;
  }
  // Bytes, key and token are captured by value because the zone answer may come after this
  // function has returned and the caller's references have ended.
  QiNiuUpLoad::UpHost(
      *ak, *bucket, [bytes, key, token, ending](const std::string& address) { Post(address, bytes, key, token, ending); },
      [ending] { ending->Fail("no upload address"); });
}

Client::SharedRandom& KeyRandom() {
  static Client::SharedRandom random;
  return random;
}

}  // namespace

void QiNiuUpLoad::UpLoad(const std::vector<uint8_t>& imgData, const std::string& key, const std::string& token,
                         Completion completion, CallBack callBack, FailedAction failedAction) {
  auto ending = std::make_shared<Ending>(Ending{std::move(completion), std::move(callBack), std::move(failedAction)});
  UploadWithToken(imgData, key, token, ending);
}

void QiNiuUpLoad::UpLoad(const std::string& accessKey, const std::string& secretKey, const std::string& fileName,
                         const std::string& scope, const std::vector<uint8_t>& fileBinaryData, CallBack callBack,
                         FailedAction failedAction) {
  auto ending = std::make_shared<Ending>(Ending{nullptr, std::move(callBack), std::move(failedAction)});
  const std::string key = std::to_string(KeyRandom().Next()) + "_" + fileName;
  PutPolicy policy;
  // With scope "pics", number 12345 and file "a.png" the policy's scope is "pics:12345_a.png".
  // UpToken later cuts it at the first ":" and gets the bucket "pics" back.
  policy.scope = scope + ":" + key;
  policy.SetExpires(3600);
  std::string token;
  // An exception from writing the policy or signing it becomes the failure ending, so the caller
  // hears of it through failedAction.
  try {
    token = Auth::CreateUploadToken(Mac(accessKey, secretKey), policy.ToJsonString());
  } catch (const std::exception& e) {
    ending->Fail(std::string("the token could not be made: ") + e.what());
    return;
  }
  UploadWithToken(fileBinaryData, key, token, ending);
}

void QiNiuUpLoad::UpHost(const std::string& ak, const std::string& bucket, UploadHost uploadHost, FailedAction failed) {
  ZoneHelper::QueryZone(
      ak, bucket,
      [uploadHost, failed](const Zone& zone) {
        if (zone.CdnUpHosts.empty() || zone.CdnUpHosts.front().empty()) {
          LogUtils::LogError("cloud upload: the zone has no accelerated upload host");
          if (failed) failed();
          return;
        }
        const std::string& host = zone.CdnUpHosts.front();
        const bool hasScheme = host.rfind("https://", 0) == 0 || host.rfind("http://", 0) == 0;
        if (uploadHost) uploadHost(hasScheme ? host : "https://" + host);
      },
      failed);
}

}  // namespace QiNiuTools
