// Settings, account deletion, the agreement window, the profile window and
// the profile editor with its picture upload.

#include "AccountFixture.h"

#include <fstream>

#include "account/UIInfoEditorPanel.h"
#include "account/UIPlayerInfoPanel.h"
#include "account/UISettingPanel.h"
#include "account/UIUserProtocolPanel.h"
#include "config/GameConfig.h"
#include "core/session/LoginSession.h"
#include "platform/MediaLibrary.h"
#include "resource/AudioManager.h"
#include "resource/StringHashCode.h"
#include "ui/DialogBox.h"
#include "adventure/AdventureWindowsRoad.h"

namespace Client::test {
namespace {

// The tests put a logged-in player straight into the record, open one window and work it through
// its handlers, then compare the window with the stored data and the peer. A fault is used up by
// the next matching request, so it is queued just before the request it is meant for. The editor
// tests also define the Android picture picker: its methods return nothing, and each test sends
// the pick or upload result itself, deciding when and how it ends.
class SettingsProfileTest : public AccountFixture {
 protected:
  template <class T>
  T* Open(const char* path, std::any param = {}) {
    // The parameter is handed on untyped, so it must have the exact type the window expects;
    // without one an empty value is passed. A window of another type gives null.
    auto* w = dynamic_cast<T*>(UIManager::ShowWindow(path, std::move(param)));
    host().Step(2);
    return w;
  }
  // A logged-in player of the peer (record stored as a mobile login).
  int64_t LogIn() {
    // No login request is sent: the peer issues the token directly, so later requests are accepted
    // as this account's. The id is returned for checks in the peer's database and in upload names.
    int64_t id = MakeAccount("202600055", "secret55", kMobile);
    WeixinLoginData data;
    data.token = peer().sessions().Issue(id);
    data.userId = static_cast<int32_t>(id);
    data.userName = "小明";
    data.mobile = kMobile;
    DataManager::Singleton().SetPlayerData(data, PLAYERLOGINTYPE::MP_LOGIN);
    return id;
  }
};

TEST_F(SettingsProfileTest, MusicOffIsStoredAndSilencesTheBackground) {
  auto* s = Open<UISettingPanel>(UISettingPanel::kPath);
  ASSERT_TRUE(s);
  EXPECT_TRUE(Active(s->musicOnBtn));
  // rfind with start 0 can match only at the very beginning, so this asks for a text that starts
  // with "v".
  EXPECT_EQ(s->versionText->text().rfind("v", 0), 0u);
  // The argument true turns the music off. Sound effects have their own switch and volume, which
  // must both stay at 1.
  s->OnMusicClick(true);
  EXPECT_EQ(DataManager::Singleton().gameSetting()->MusicOn, 0);
  EXPECT_EQ(DataManager::Singleton().gameSetting()->AudioOn, 1);
  EXPECT_TRUE(Active(s->musicOffBtn));
  EXPECT_FALSE(Active(s->musicOnBtn));
  EXPECT_EQ(AudioManager::Singleton()->MusicVolume, 0.0f);
  EXPECT_EQ(AudioManager::Singleton()->AudioVolume, 1.0f);
  // The call leaves through the app's Java side, so the fake's list of calls shows the number that
  // would be dialled.
  s->OnCallIphoneClick();
  auto calls = host().java().CallsOf("TelPhoneNumber");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(engine::JavaValueText(calls[0].args.at(0)), GameConfig::Singleton().ServicePhoneNumber());
}

TEST_F(SettingsProfileTest, LogoutOutsideBeginChangesNoScene) {
  LogIn();
  Agree();
  const std::string scene = ActiveScene();
  auto* s = Open<UISettingPanel>(UISettingPanel::kPath);
  s->OnLogoutClick();
  host().Step(5);
  EXPECT_EQ(ActiveScene(), scene);
  EXPECT_FALSE(Shown(AdventureWindowsRoad::kLoadingWindow));
  EXPECT_TRUE(LoginSession::Current().Token().empty());
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("protoceToggle", 1), 0);
}

TEST_F(SettingsProfileTest, DeletionCountsDownAndAFailureKeepsTheButton) {
  int64_t id = LogIn();
  Agree();
  auto* d = Open<UIDestroyPanel>(UIDestroyPanel::kPath);
  ASSERT_TRUE(d);
  host().Step(2);
  EXPECT_EQ(d->coolDownText->text(), "继续注销(14s)");
  EXPECT_FALSE(d->coolDownBtn->interactable());
  host().Advance(5.0);
  // Hidden during the countdown and shown again: from 15 with a fresh task.
  d->ToBack();
  host().Advance(0.5);
  d = Open<UIDestroyPanel>(UIDestroyPanel::kPath);
  host().Step(2);
  EXPECT_EQ(d->coolDownText->text(), "继续注销(14s)");
  host().Advance(12.5);
  EXPECT_FALSE(d->coolDownBtn->interactable());
  host().Advance(1.6);
  EXPECT_EQ(d->coolDownText->text(), "继续注销");
  EXPECT_TRUE(d->coolDownBtn->interactable());

  peer().faults().Add({"/api/v1/user/delAccount", "body", R"({"code":20009,"msg":"x"})", 1});
  d->OnDestroyClick();
  auto toasted = [&](const char* text) {
    auto t = ToastTexts();
    return std::find(t.begin(), t.end(), text) != t.end();
  };
  ASSERT_TRUE(PumpUntil([&] { return toasted("注销失败"); })) << host().log().Dump();
  EXPECT_TRUE(d->coolDownBtn->interactable());
  EXPECT_FALSE(LoginSession::Current().Token().empty());

  d->OnDestroyClick();
  ASSERT_TRUE(PumpUntil([&] { return toasted("注销成功"); })) << host().log().Dump();
  EXPECT_TRUE(LoginSession::Current().Token().empty());
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("protoceToggle", 0), 1) << "deletion keeps the agreement";
  EXPECT_EQ(peer::Database::Int(peer().db().Query("SELECT deleted FROM account WHERE id = ?", {id})[0]["deleted"]), 1);
}

TEST_F(SettingsProfileTest, AgreementFromSettingsHasNoAgreeButtonAndChangesNothing) {
  auto* p = Open<UIUserProtocolPanel>(UIUserProtocolPanel::kPath,
                                      UIUserProtocolPanel::ProtocolParam{UIUserProtocolPanel::ProtocolType::Service,
                                                                         UIUserProtocolPanel::FromType::Setting});
  ASSERT_TRUE(p);
  EXPECT_FALSE(Active(p->mConfireBtnObj));
  // Without the agree button the scroll view is 72 higher than its remembered height.
  EXPECT_EQ(p->mScrollviewRT->sizeDelta().y, p->mScrollviewV2.y + 72);
  ASSERT_TRUE(PumpUntil([&] { return !p->mContent->text().empty(); }));
  // Called directly although the button is hidden, to show that the preference stays as it was
  // without a begin window.
  p->Agree();
  EXPECT_EQ(PrefsSystem::Singleton().GetInt("protoceToggle", 0), 0) << "no begin window registered";
}

TEST_F(SettingsProfileTest, ProfileFiguresAndSliders) {
  // The fill is not the plain ratio at the low end: 1 of 100 would be 0.01 but is raised to 0.165,
  // so that a little progress can be seen. Zero stays empty, and 50 of 100 is the true 0.5.
  EXPECT_FLOAT_EQ(UIPlayerInfoPanel::AbilityFill(1, 100), 0.165f);
  EXPECT_FLOAT_EQ(UIPlayerInfoPanel::AbilityFill(0, 100), 0.0f);
  EXPECT_FLOAT_EQ(UIPlayerInfoPanel::AbilityFill(50, 100), 0.5f);
  LogIn();
  auto* info = Open<UIPlayerInfoPanel>(UIPlayerInfoPanel::kPath, PlayerInfoParam{"小明", "0", true, "", 0});
  ASSERT_TRUE(info);
  // The opening's own profile request ends first: the fault is for the next one.
  ASSERT_TRUE(Settle());
  // Each figure can be traced to one place: ability 1 of 100 gives the text "1/100" and the raised
  // fill 0.165, progress 0.25 gives "25%", level 3 the works level, sex 2 the second image, and
  // the count 4 the first entry of the list.
  peer().faults().Add({"/api/coding/userProfile2", "body",
                       R"({"code":99999,"msg":"","abilityLevel":2,"abilityName":"编程新手","abilityValue":1,)"
                       R"("nextAbilityValue":100,"sex":2,"createAbilityLevel":3,"createUpgradeProgress":0.25,"throughCount":4})",
                       1});
  info->REQUserProfile();
  // The "25%" comes from the prepared answer, so the other figures are read only after that answer
  // was shown.
  ASSERT_TRUE(PumpUntil([&] { return info->worksText->text() == "25%"; })) << host().log().Dump();
  EXPECT_FLOAT_EQ(info->abilitySlider->normalizedValue(), 0.165f);
  EXPECT_FLOAT_EQ(info->worksSlider->value(), 0.25f);
  EXPECT_EQ(info->worksLevelText->text(), "编程3级");
  EXPECT_EQ(info->abilityText->text(), "1/100");
  EXPECT_TRUE(Active(info->sixImages[1]));
  EXPECT_FALSE(Active(info->sixImages[0]));
  EXPECT_TRUE(Active(info->editorBtn));
  ASSERT_GE(info->dataDes.size(), 1u);
  EXPECT_EQ(info->dataDes[0]->abilityText->text(), "4");
  EXPECT_EQ(info->dataDes[0]->abilityDesText->text(), TextConfig::GetString(1201));
  // A name change posts the gender: the stored name in full and that gender mark.
  DataManager::Singleton().playerData()->UserName = "一个很长很长很长的名字";
  // The message carries only the gender; the name is taken from the record, so the record is
  // changed first. The window must react within the call, as no frame runs before the checks.
  WObject::AddMessage<int>("update_userName", 1);
  EXPECT_EQ(info->nameText->text(), "一个很长很长很长的名字");
  EXPECT_TRUE(Active(info->sixImages[0]));
}

TEST_F(SettingsProfileTest, PsTextureKeepsTheOddSamples) {
  engine::Texture2D source(100, 80);
  // Red grows with x and green with y, so the colour of a small pixel tells which source position
  // it was taken from. Pixel (7, 3) should have red 14.5 / 100 = 0.145 and green 6.5 / 80 = 0.081.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) source.SetPixel(x, y, engine::Color(x / 100.0f, y / 80.0f, 0.5f, 1));
  auto small = UIInfoEditorPanel::PsTexture(source, 0.5f, engine::Color(0, 0, 0, 0));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width(), 50);
  EXPECT_EQ(small->height(), 40);
  // Pixel (i, j) holds the bilinear sample at source (2i + 1, 2j + 1): halfway
  // between columns 2i and 2i + 1 and rows 2j and 2j + 1.
  for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 0}, {7, 3}, {49, 39}}) {
    engine::Color c = small->GetPixel(i, j);
    EXPECT_NEAR(c.r, (2 * i + 0.5f) / 100.0f, 0.01f);
    EXPECT_NEAR(c.g, (2 * j + 0.5f) / 80.0f, 0.01f);
  }
  engine::Texture2D decoded;
  // JPEG loses some colour, so only the size is compared after the round trip.
  ASSERT_TRUE(decoded.LoadImage(small->EncodeToJPG()));
  EXPECT_EQ(decoded.width(), 50);
  EXPECT_EQ(decoded.height(), 40);
  // Half of a width of 1 rounds down to 0, and a picture without columns gives null instead of an
  // empty texture.
  EXPECT_EQ(UIInfoEditorPanel::PsTexture(engine::Texture2D(1, 80), 0.5f, {0, 0, 0, 0}), nullptr);
  // The name starts with the time counted from 978307200, so 978307290 gives 90; the second and
  // third arguments follow, joined by underscores.
  EXPECT_EQ(UIInfoEditorPanel::UploadKey(978307200 + 90, "42", 7), "90_42_7.jpg");
}

class EditorTest : public SettingsProfileTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, because it prepares the host whose Java side gets the picker.
    SettingsProfileTest::SetUp();
    picker = host().java().DefineSingleton(NativePlugin::MediaLibrary::kPickerClass);
    // The method gives no result of its own. The real answer comes later as a message to the media
    // library's object, and the calls can still be listed by name.
    host().java().DefineMethod(NativePlugin::MediaLibrary::kPickerClass, "PickImage",
                               [](const engine::JavaObject&, const engine::JavaArgs&) { return engine::JavaValue{}; });
    host().java().DefineMethod(NativePlugin::MediaLibrary::kPickerClass, "UpLoadImage",
                               [](const engine::JavaObject&, const engine::JavaArgs&) { return engine::JavaValue{}; });
  }
  // A picked picture of that size, answered by the host.
  void Pick(UIInfoEditorPanel* editor, int w, int h) {
    engine::Texture2D picture(w, h, engine::Color(0.2f, 0.4f, 0.6f, 1));
    const std::string path = ::testing::TempDir() + "/picked.png";
    auto png = picture.EncodeToPNG();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the message below names it. Every pick overwrites the same file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    // The click comes before the answer, in the order of a real pick, so the editor has asked for
    // a picture when the message arrives.
    editor->OnSwithPhotoClick();
    host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "PickImageFinished",
                       R"({"image-path":")" + path + R"(","finish-reason":"pick-image-selected"})");
    host().Step(4);  // the picture file is loaded in a later frame
  }
  engine::JavaObject picker;
};

TEST_F(EditorTest, ChecksVisitorAndBoundNumber) {
  LogIn();
  auto* e = Open<UIInfoEditorPanel>(UIInfoEditorPanel::kPath);
  ASSERT_TRUE(e);
  // The visitor check comes before any other: it stops the form with its own toast whatever the
  // fields hold.
  Global::set_IsTourist(true);
  e->OnSureClick();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1041));
  Global::set_IsTourist(false);
  // The test keeps its own pointer to the stored profile, so the change to isBuyBind further down
  // is seen by the editor without storing it again.
  auto profile = std::make_shared<UserProfile2Rsp>();
  profile->isBuyBind = 1;
  GameData::playerInfoData().set_userProfileRsp(profile);
  Type(e->mobileInput, "12345");
  e->OnSureClick();
  EXPECT_EQ(LastToast(), TextConfig::GetString(1005));
  host().Step(3);
  // Covers both refusals, the visitor's and the short number's.
  EXPECT_EQ(Sent("/api/user/modifyInfo"), 0u);
  // The same short number now goes through: its form is checked only when a purchase is bound to
  // it.
  profile->isBuyBind = 0;
  e->OnSureClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/modifyInfo") == 1; })) << "unchecked without a bound purchase";
}

TEST_F(EditorTest, APickedPictureIsUploadedThenSentWithTheChanges) {
  int64_t id = LogIn();
  auto* e = Open<UIInfoEditorPanel>(UIInfoEditorPanel::kPath);
  // Halving a width of 1 leaves no columns, so no picture data may be kept; the next pick of 100
  // by 80 becomes 50 wide.
  Pick(e, 1, 80);
  EXPECT_TRUE(e->m_imageData.empty()) << "a one-pixel picture is refused";
  Pick(e, 100, 80);
  ASSERT_FALSE(e->m_imageData.empty());
  engine::Texture2D jpeg;
  ASSERT_TRUE(jpeg.LoadImage(e->m_imageData));
  EXPECT_EQ(jpeg.width(), 50);
  Type(e->nameInput, "小红");
  e->toggle2->set_isOn(true);

  // A failed upload sends nothing.
  e->OnSureClick();
  ASSERT_TRUE(PumpUntil([&] { return !host().java().CallsOf("UpLoadImage").empty(); })) << host().log().Dump();
  // The upload is answered before the form is sent, and the form depends on that answer. The
  // picture stays with the editor, so the second click uploads again without a new pick.
  host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "UpLoadImageFinished", "False");
  host().Step(3);
  EXPECT_EQ(Sent("/api/user/modifyInfo"), 0u);

  e->OnSureClick();
  ASSERT_TRUE(PumpUntil([&] { return host().java().CallsOf("UpLoadImage").size() == 2; }));
  auto upload = host().java().CallsOf("UpLoadImage")[1];
  // The second argument is the file's name on the server. It must hold the player's id and is
  // compared below with the address in the form.
  const std::string key = engine::JavaValueText(upload.args.at(1));
  EXPECT_NE(key.find("_" + std::to_string(id) + "_"), std::string::npos) << key;
  EXPECT_EQ(key.substr(key.size() - 4), ".jpg");
  // The answer is in capitals here, so the success text must be accepted in that spelling.
  host().SendMessage(NativePlugin::MediaLibrary::kObjectName, "UpLoadImageFinished", "TRUE");
  ASSERT_TRUE(PumpUntil([&] { return LastToast() == "修改成功"; })) << host().log().Dump();
  auto sent = peer().journal().For("/api/user/modifyInfo");
  ASSERT_EQ(sent.size(), 1u);
  // The form carries the picture's full address, made from the peer's root and the uploaded name,
  // so it can be known only after the name is chosen.
  EXPECT_EQ(sent[0].First("headPhoto").value_or(""), peer().root() + "/files/head/" + key);
  EXPECT_EQ(sent[0].First("userName").value_or(""), "小红");
  EXPECT_EQ(sent[0].First("sex").value_or(""), "2");
  auto player = DataManager::Singleton().playerData();
  // The player record takes the new name, picture and gender once the server has accepted them.
  EXPECT_EQ(player->UserName, "小红");
  EXPECT_EQ(player->HeadPhoto, peer().root() + "/files/head/" + key);
  EXPECT_EQ(player->Sex, 2);
  // Looked up by the hash of the new address, so the picture must be kept under that one and not
  // under the old.
  EXPECT_TRUE(GameData::playerInfoData().IsHaveSave(StringHashCode(player->HeadPhoto)));
}

TEST_F(EditorTest, ATransportFailureOffersToSendTheSameFormAgain) {
  LogIn();
  auto* e = Open<UIInfoEditorPanel>(UIInfoEditorPanel::kPath);
  Type(e->nameInput, "小刚");
  // Only one request is dropped, so the one sent from the dialog gets through.
  peer().faults().Add({"/api/user/modifyInfo", "drop", "", 1});
  e->OnSureClick();
  // The dialog may not exist before it is first needed, so the pointer is tested before its active
  // state.
  ASSERT_TRUE(PumpUntil([&] { return DialogBoxNew::Instance() && DialogBoxNew::Instance()->activeInHierarchy(); }))
      << host().log().Dump();
  // Confirming sends the form again without another click in the editor; the name in the journal
  // shows that it is the same form.
  DialogBoxNew::Instance()->OnConfirm();
  ASSERT_TRUE(PumpUntil([&] { return LastToast() == "修改成功"; })) << host().log().Dump();
  // The dropped request never reached the peer's journal; the resent one did.
  auto sent = peer().journal().For("/api/user/modifyInfo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].First("userName").value_or(""), "小刚");
  // A later confirm with empty inputs and no picture sends the last values again.
  e = Open<UIInfoEditorPanel>(UIInfoEditorPanel::kPath);
  e->OnSureClick();
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api/user/modifyInfo") == 2; }));
  EXPECT_EQ(peer().journal().For("/api/user/modifyInfo")[1].First("userName").value_or(""), "小刚");
}

}  // namespace
}  // namespace Client::test
