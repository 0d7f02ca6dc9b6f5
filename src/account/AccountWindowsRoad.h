#pragma once
// Where the login's and the binding's answers lead: the login continuation
// (the Begin scene with the home hub, or the begin window), the prompts of
// the user prizes and the week sign-in, the WeChat login of a binding, its
// toast or the purchase introduction, and the bind prompt. Installed into the
// request catalogue when the account's types are registered.

#include "net/messages/CatalogueRoads.h"

namespace Client {

class AccountWindowsRoad final : public AccountRoad {
 public:
  static constexpr const char* kMainHudWindow = "Kelmarks/UI/Main/UIMainHudWindow";
  static constexpr const char* kBeginGameWindow = "Kelmarks/UI/Login/UIBeginGameWindow";
  static constexpr const char* kUserPrizePanel = "Kelmarks/UI/Main/UIUserPrizePanel";
  static constexpr const char* kWeekSignInPanel = "Kelmarks/UI/Main/SignIn/UIWeekSignInPanel";
  static constexpr const char* kPayIntroPanel = "Kelmarks/UI/Main/DIYClass/DIYPayIntroPanel";
  static constexpr const char* kWXBindPanel = "Kelmarks/UI/Main/UIWXBindPanel";
  static constexpr const char* kAccountRecordMissingToast = "账号数据有误，请联系客服人员";
  static constexpr const char* kBoundToast = "绑定微信成功";

  // The toast kAccountRecordMissingToast.
  void AccountRecordMissing() override;
  // Success: enters the Begin scene (once loaded: the life record, the
  // configuration data and the home hub), reports the push client id and
  // records the sign-in. Any failure (a refusal, no network, a transport
  // failure, an unreadable answer) drops the login from memory, the stored
  // record staying as it is until the next login writes it, and opens the
  // begin window.
  void LoginOpened(bool success) override;
  // Each waits in the prompt queue for its window.
  void UserPrizesWaiting(const std::shared_ptr<UserPrizeRsp>& answer) override;
  void WeekSignInWaiting() override;
  void WeChatLogin(Action authorized) override;
  WeChatAuthorization LastWeChatAuthorization() override;
  // The toast kBoundToast.
  void WeChatBound() override;
  // The purchase introduction, asked to show its binding state.
  void WeChatBindRefused() override;
  // The bind window waits in the prompt queue, which then goes on.
  void WeChatNotBound(Action action) override;
};

}  // namespace Client
