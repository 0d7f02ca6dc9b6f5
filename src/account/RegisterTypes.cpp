#include "account/RegisterTypes.h"

#include "account/AccountWindowsRoad.h"
#include "account/CodeStepWindows.h"
#include "account/UIBeginGamePanel.h"
#include "account/UIInfoEditorPanel.h"
#include "account/UILoginWindow.h"
#include "account/UIPlayerInfoPanel.h"
#include "account/UISettingPanel.h"
#include "account/UIUserLoginWindow.h"
#include "account/UIUserProtocolPanel.h"
#include "account/UIWXBindPanel.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "net/messages/CommonNetRequest.h"

namespace Client::Account {

namespace {

// Takes the builder by reference, so the caller can go on adding to the same one. The names must
// be members of T or of a base; for the step windows they come from SmsCodeWindow.
template <class T>
void AddCodeFields(engine::TypeBuilder<T>& b) {
  b.Field("sendBtn", &T::sendBtn).Field("coolDownObj", &T::coolDownObj).Field("coolDownTime", &T::coolDownTime);
}

// Takes the builder by value, so the result of Add can be passed straight in; inside, b is a named
// variable that AddCodeFields can bind to. CodeStepWindow is abstract and has no entry of its own,
// so its fields and both click methods are added to each concrete window here.
template <class T>
void AddStepFields(engine::TypeBuilder<T> b) {
  AddCodeFields(b);
  b.Field("objStep1", &T::objStep1)
      .Field("objStep2", &T::objStep2)
      .Field("mobileNumber", &T::mobileNumber)
      .Field("codeNumber", &T::codeNumber)
      .Field("passWord", &T::passWord)
      .Field("passWordComfire", &T::passWordComfire)
      .Method("OnNextClick", &T::OnNextClick)
      .Method("OnSendCodeClick", &T::OnSendCodeClick);
}

}  // namespace

void RegisterTypes() {
  InstallRoad();
  RegisterTypesOnly();
}

void InstallRoad() { CommonNetRequest::Singleton().Install(std::make_unique<AccountWindowsRoad>()); }

void RegisterTypesOnly() {
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypesOnly)) return;
  auto& r = engine::TypeRegistry::Get();
  r.Add<UIBeginGamePanel, WWindow>("Client.UIBeginGamePanel")
      .Field("loginGroup", &UIBeginGamePanel::loginGroup)
      .Field("startBtn", &UIBeginGamePanel::startBtn)
      .Field("logoutBtn", &UIBeginGamePanel::logoutBtn)
      .Field("loginBtn", &UIBeginGamePanel::loginBtn)
      .Field("wxLoginBtn", &UIBeginGamePanel::wxLoginBtn)
      .Field("visiterBtn", &UIBeginGamePanel::visiterBtn)
      .Field("accountBtn", &UIBeginGamePanel::accountBtn)
      .Field("fader", &UIBeginGamePanel::fader)
      .Field("pcWeChatObj", &UIBeginGamePanel::pcWeChatObj)
      .Field("weChatImage", &UIBeginGamePanel::weChatImage)
      .Method("OnLoginClick", &UIBeginGamePanel::OnLoginClick)
      .Method("OnWeiXinClick", &UIBeginGamePanel::OnWeiXinClick)
      .Method("OnAccountClick", &UIBeginGamePanel::OnAccountClick)
      .Method("OnStartClick", &UIBeginGamePanel::OnStartClick)
      .Method("OnLogoutClick", &UIBeginGamePanel::OnLogoutClick)
      .Method("OnLoginVisitorClick", &UIBeginGamePanel::OnLoginVisitorClick)
      .Method("OnSettingClick", &UIBeginGamePanel::OnSettingClick)
      .Method("OnUserPrivateClick", &UIBeginGamePanel::OnUserPrivateClick)
      .Method("OnUserServiceClick", &UIBeginGamePanel::OnUserServiceClick)
      .Method("OnDestroyClick", &UIBeginGamePanel::OnDestroyClick)
      .Method("CloseWeChatObj", &UIBeginGamePanel::CloseWeChatObj);

  auto login = r.Add<UIUserLoginWindow, WWindow>("Client.UIUserLoginWindow");
  AddCodeFields(login);
  login.Field("mobileNumber", &UIUserLoginWindow::mobileNumber)
      .Field("codeNumber", &UIUserLoginWindow::codeNumber)
      .Field("titleText", &UIUserLoginWindow::titleText)
      .Field("okBtn", &UIUserLoginWindow::okBtn)
      .Method("OnNextClick", &UIUserLoginWindow::OnNextClick)
      .Method("OnSendCodeClick", &UIUserLoginWindow::OnSendCodeClick)
      .Method("OnCloseClick", &UIUserLoginWindow::OnCloseClick);

  r.Add<UIUserAccountLoginWindow, WWindow>("Client.UIUserAccountLoginWindow")
      .Field("accountName", &UIUserAccountLoginWindow::accountName)
      .Field("password", &UIUserAccountLoginWindow::password)
      .Method("OnNextClick", &UIUserAccountLoginWindow::OnNextClick);

  r.Add<UILoginWindow, WWindow>("Client.UILoginWindow")
      .Field("userName", &UILoginWindow::userName)
      .Field("passWord", &UILoginWindow::passWord)
      .Method("OnNextClick", &UILoginWindow::OnNextClick)
      .Method("OnForgetPassWordClick", &UILoginWindow::OnForgetPassWordClick);

  AddStepFields(r.Add<UIRegsterWindow, WWindow>("Client.UIRegsterWindow"));
  AddStepFields(r.Add<UIForgetWindow, WWindow>("Client.UIForgetWindow"));

  r.Add<UIWXBindPanel, WWindow>("Client.UIWXBindPanel");

  r.Add<UISettingPanel, WWindow>("Client.UISettingPanel")
      .Field("musicOnBtn", &UISettingPanel::musicOnBtn)
      .Field("musicOffBtn", &UISettingPanel::musicOffBtn)
      .Field("audioOnBtn", &UISettingPanel::audioOnBtn)
      .Field("audioOffBtn", &UISettingPanel::audioOffBtn)
      .Field("currenName", &UISettingPanel::currenName)
      .Field("versionText", &UISettingPanel::versionText)
      .Method("OnMusicClick", &UISettingPanel::OnMusicClick)
      .Method("OnAudioClick", &UISettingPanel::OnAudioClick)
      .Method("OnCallIphoneClick", &UISettingPanel::OnCallIphoneClick)
      .Method("OnPrivateClick", &UISettingPanel::OnPrivateClick)
      .Method("OnServiceClick", &UISettingPanel::OnServiceClick)
      .Method("OnLogoutClick", &UISettingPanel::OnLogoutClick)
      .Method("OnDestroyClick", &UISettingPanel::OnDestroyClick);

  r.Add<UIDestroyPanel, WWindow>("Client.UIDestroyPanel")
      .Field("coolDownText", &UIDestroyPanel::coolDownText)
      .Field("coolDownBtn", &UIDestroyPanel::coolDownBtn)
      .Method("OnDestroyClick", &UIDestroyPanel::OnDestroyClick);

  r.Add<UIUserProtocolPanel, WWindow>("Client.UIUserProtocolPanel")
      .Field("mServiceSelectObj", &UIUserProtocolPanel::mServiceSelectObj)
      .Field("mServiceUnSelectObj", &UIUserProtocolPanel::mServiceUnSelectObj)
      .Field("mPrivateSelectObj", &UIUserProtocolPanel::mPrivateSelectObj)
      .Field("mPrivateUnSelectObj", &UIUserProtocolPanel::mPrivateUnSelectObj)
      .Field("mContent", &UIUserProtocolPanel::mContent)
      .Field("mScrollbar", &UIUserProtocolPanel::mScrollbar)
      .Field("mConfireBtnObj", &UIUserProtocolPanel::mConfireBtnObj)
      .Field("mScrollviewRT", &UIUserProtocolPanel::mScrollviewRT)
      .Method("SelectService", &UIUserProtocolPanel::SelectService)
      .Method("SelectPrivate", &UIUserProtocolPanel::SelectPrivate)
      .Method("Agree", &UIUserProtocolPanel::Agree);

  r.Add<AchievementDesItem, WObject>("Client.AchievementDesItem")
      .Field("abilityText", &AchievementDesItem::abilityText)
      .Field("abilityDesText", &AchievementDesItem::abilityDesText);

  r.Add<UIPlayerInfoPanel, WWindow>("Client.UIPlayerInfoPanel")
      .Field("rawImage", &UIPlayerInfoPanel::rawImage)
      .Field("nameText", &UIPlayerInfoPanel::nameText)
      .Field("abilityText", &UIPlayerInfoPanel::abilityText)
      .Field("abilityDesText", &UIPlayerInfoPanel::abilityDesText)
      .Field("abilityLevelTex", &UIPlayerInfoPanel::abilityLevelTex)
      .Field("sixImages", &UIPlayerInfoPanel::sixImages)
      .Field("dataGroup", &UIPlayerInfoPanel::dataGroup)
      .Field("abilityImages", &UIPlayerInfoPanel::abilityImages)
      .Field("abilitySlider", &UIPlayerInfoPanel::abilitySlider)
      .Field("editorBtn", &UIPlayerInfoPanel::editorBtn)
      .Field("abilityPanelGo", &UIPlayerInfoPanel::abilityPanelGo)
      .Field("dataPanelGo", &UIPlayerInfoPanel::dataPanelGo)
      .Field("toggle1", &UIPlayerInfoPanel::toggle1)
      .Field("toggle2", &UIPlayerInfoPanel::toggle2)
      .Field("worksText", &UIPlayerInfoPanel::worksText)
      .Field("worksLevelText", &UIPlayerInfoPanel::worksLevelText)
      .Field("worksSlider", &UIPlayerInfoPanel::worksSlider)
      .Field("toogle1_1", &UIPlayerInfoPanel::toogle1_1)
      .Field("toogle1_2", &UIPlayerInfoPanel::toogle1_2)
      .Field("toogle2_1", &UIPlayerInfoPanel::toogle2_1)
      .Field("toogle2_2", &UIPlayerInfoPanel::toogle2_2)
      .Field("levelBg", &UIPlayerInfoPanel::levelBg)
      .Method("OnEditorClick", &UIPlayerInfoPanel::OnEditorClick)
      .Method("OnAbilityClick", &UIPlayerInfoPanel::OnAbilityClick)
      .Method("OnTipsClick", &UIPlayerInfoPanel::OnTipsClick)
      .Method("OnBindBtnClick", &UIPlayerInfoPanel::OnBindBtnClick);

  r.Add<UIInfoEditorPanel, WWindow>("Client.UIInfoEditorPanel")
      .Field("toggleGroup", &UIInfoEditorPanel::toggleGroup)
      .Field("toggle1", &UIInfoEditorPanel::toggle1)
      .Field("toggle2", &UIInfoEditorPanel::toggle2)
      .Field("nameInput", &UIInfoEditorPanel::nameInput)
      .Field("mobileInput", &UIInfoEditorPanel::mobileInput)
      .Field("mobileText", &UIInfoEditorPanel::mobileText)
      .Field("desc", &UIInfoEditorPanel::desc)
      .Field("rawImage", &UIInfoEditorPanel::rawImage)
      .Field("placeholderText", &UIInfoEditorPanel::placeholderText)
      .Method("OnSureClick", &UIInfoEditorPanel::OnSureClick)
      .Method("OnSwithPhotoClick", &UIInfoEditorPanel::OnSwithPhotoClick);
}

}  // namespace Client::Account
