// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Account texts from outside: the WeChat kit's authorisation and user tables,
// the order-list page and the media bridge's pick answer. Each reads or
// refuses its text (a logged error, or the exception GetUserInfo promises);
// nothing else may leave.

#include <exception>

#include "support/FuzzHost.h"
#include "account/JSONParseUserInfo.h"
#include "account/WXLoginData.h"
#include "platform/MediaLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string text = fuzz::Text(data, size);
  Client::WXLoginData::AuthorizeData auth;
  auth.Parse(text);
  Client::WXLoginData::UserInfoData user;
  user.Parse(text);
  try {
    Client::JSONParseUserInfo::GetUserInfo(text);
  } catch (const std::exception&) {
  }
  Client::JSONParseUserInfo::ReplaceNullLockIds(text);
  // A pick answer with no pick running: parsed, logged, nothing loaded.
  if (Client::NativePlugin::MediaLibrary* library = Client::NativePlugin::MediaLibrary::Instance()) {
    library->PickImageFinished(text);
    library->UpLoadImageFinished(text);
  }
  return 0;
}
