#include "account/UIInfoEditorPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "base/LogManager.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "core/utils/TextForm.h"
#include "engine/assets/AssetKinds.h"
#include "engine/scene/Transform.h"
#include "net/messages/CatalogueSupport.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/WorksMessages.h"
#include "platform/MediaLibrary.h"
#include "resource/RTexture.h"
#include "resource/StringHashCode.h"
#include "ui/DialogBox.h"
#include "ui/Toast.h"
#include "ui/UITools.h"

namespace Client {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Gives null when the toggle is unset or has no child of that name; SetShown then skips the
// resulting empty Ref.
engine::SceneObject* Child(const engine::Ref<engine::Toggle>& toggle, const char* name) {
  engine::Transform* t = toggle ? toggle->transform().Find(name) : nullptr;
  return t ? &t->sceneObject() : nullptr;
}

// Bilinear sample with texel centres at (i + 0.5) / size, clamped at the edges.
engine::Color Bilinear(const engine::Texture2D& tex, float u, float v) {
  // The half-pixel shift turns u into an index between texel centres. With width 4, u = 0.5 gives
  // fx = 1.5, so x0 = 1 and tx = 0.5, an even mix of texels 1 and 2.
  const float fx = u * static_cast<float>(tex.width()) - 0.5f;
  const float fy = v * static_cast<float>(tex.height()) - 0.5f;
  // At u = 0, fx is -0.5 and must round down to -1, leaving tx = 0.5; a plain cast would give 0
  // and a negative weight. The clamp in at() then reads texel 0 for both neighbours.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  auto at = [&](int x, int y) {
    return tex.GetPixel(std::clamp(x, 0, tex.width() - 1), std::clamp(y, 0, tex.height() - 1));
  };
  const engine::Color bottom = engine::Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  const engine::Color top = engine::Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return engine::Color::Lerp(bottom, top, ty);
}

// Keeps a changed text within the field's character limit.
void LimitOnChange(const engine::Ref<engine::InputField>& field) {
  if (!field) return;
  engine::Ref<engine::InputField> ref = field;
  field->onValueChanged().AddListener([ref](const std::string& text) {
    // A limit of zero or less means the text is not cut.
    if (!ref || ref->characterLimit() <= 0) return;
    const std::string cut = ToolsFunctions::CheckStringLength(text, ref->characterLimit());
    // Text that already fits is not written back to the field.
    if (cut != text) ref->set_text(cut);
  });
}

}  // namespace

// Walks the source rather than the target, so several source pixels land on one target pixel. At
// scale 0.5 and width 4, x = 0 and 1 both go to target 0, and x = 1 is written last. Its sample
// has fx = 0.5, the mean of texels 0 and 1, so the result is a 2x2 average although no sum is
// kept. Changing the loop direction would change the picture.
std::unique_ptr<engine::Texture2D> UIInfoEditorPanel::PsTexture(const engine::Texture2D& source, float scale,
                                                                 engine::Color filterColor) {
  const int w = source.width();
  const int h = source.height();
  const int tw = static_cast<int>(std::floor(static_cast<float>(w) * scale));
  const int th = static_cast<int>(std::floor(static_cast<float>(h) * scale));
  // At scale 0.5 a side of 1 pixel gives floor(0.5) = 0; a side of 5 gives 2.
  if (tw <= 0 || th <= 0) return nullptr;
  auto target = std::make_unique<engine::Texture2D>(tw, th);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      engine::Color c = Bilinear(source, static_cast<float>(x) / static_cast<float>(w),
                                 static_cast<float>(y) / static_cast<float>(h));
      c = {c.r + filterColor.r, c.g + filterColor.g, c.b + filterColor.b, c.a + filterColor.a};
      // The limit matters for odd sizes: with width 5 and scale 0.5, x = 4 maps to 2, one past the
      // last target column, and is moved to 1. There it replaces what x = 3 wrote.
      const int px = std::min(static_cast<int>(std::floor(static_cast<float>(x) * scale)), tw - 1);
      const int py = std::min(static_cast<int>(std::floor(static_cast<float>(y) * scale)), th - 1);
      target->SetPixel(px, py, c);
    }
  }
  return target;
}

// One day after the epoch gives 86400; earlier times give negative values.
double UIInfoEditorPanel::ConvertToAppleTimeStamp(std::time_t date) {
  constexpr std::time_t kAppleEpoch = 978307200;  // 2001-01-01 00:00:00 UTC
  return std::floor(static_cast<double>(date - kAppleEpoch));
}

// The number n keeps apart two uploads by the same user within one second.
std::string UIInfoEditorPanel::UploadKey(std::time_t now, const std::string& userId, int n) {
  return ToText(ConvertToAppleTimeStamp(now)) + "_" + userId + "_" + std::to_string(n) + ".jpg";
}

void UIInfoEditorPanel::Init() {
  WWindow::Init();
  LimitOnChange(nameInput);
  LimitOnChange(mobileInput);
  mManHideGo = engine::Ref<engine::SceneObject>(Child(toggle1, "hide"));
  mManShowGo = engine::Ref<engine::SceneObject>(Child(toggle1, "show"));
  mWomenHideGo = engine::Ref<engine::SceneObject>(Child(toggle2, "hide"));
  mWomenShowGo = engine::Ref<engine::SceneObject>(Child(toggle2, "show"));
  engine::Ref<UIInfoEditorPanel> self(this);
  // Both icon pairs follow toggle1 alone: on shows the first pair's "show" icon and the second
  // pair's "hide" icon, off does the reverse.
  if (toggle1) toggle1->onValueChanged().AddListener([self](bool on) {
      if (!self) return;
      self->OnChangeToggle1(on);
      self->OnChangeToggle2(on);
    });
}

void UIInfoEditorPanel::OnChangeToggle1(bool on) {
  SetShown(mManShowGo, on);
  SetShown(mManHideGo, !on);
}

// Takes the value of toggle1, not of toggle2, which is why the icons are switched the opposite way
// from OnChangeToggle1.
void UIInfoEditorPanel::OnChangeToggle2(bool on) {
  SetShown(mWomenShowGo, !on);
  SetShown(mWomenHideGo, on);
}

void UIInfoEditorPanel::ClearInputs() {
  if (nameInput) nameInput->set_text("");
  if (mobileInput) mobileInput->set_text("");
}

// Drops a picture picked in an earlier session, which OnSureClick would otherwise upload. The
// inputs are emptied before InitPlayerUI so that its placeholders can be seen.
void UIInfoEditorPanel::Show(std::any param) {
  m_imageData.clear();
  WPanel::Show(std::move(param));
  ClearInputs();
  InitPlayerUI();
}

void UIInfoEditorPanel::Hide() {
  ClearInputs();
  WWindow::Hide();
}

void UIInfoEditorPanel::OnDestroyed() {
  ClearInputs();
  WWindow::OnDestroyed();
}

void UIInfoEditorPanel::InitPlayerUI() {
  // The general hint goes in first and stays if there is no player record or the user name is
  // empty.
  if (placeholderText) placeholderText->set_text(TextConfig::GetString(3));
  auto player = DataManager::Singleton().playerData();
  if (!player) return;
  std::shared_ptr<UserProfile2Rsp> p = GameData::playerInfoData().userProfileRsp();
  if (p) {
    if (desc)
      desc->set_text(p->isPurchase != 0 ? TextConfig::GetString(1044, {player->MasterWeixin}) : TextConfig::GetString(1045));
    if (mobileText) {
      mobileText->set_enabled(true);
      mobileText->set_text(player->ParentMobile);
    }
  }
  if (!player->UserName.empty() && placeholderText) placeholderText->set_text(player->UserName);
  if (p && toggle1 && toggle2) {
    // 1 selects toggle1, 2 selects toggle2 and 0 neither; other values leave the toggles as they
    // are.
    switch (p->sex) {
      case 2: toggle1->set_isOn(false); toggle2->set_isOn(true); break;
      case 1: toggle1->set_isOn(true); toggle2->set_isOn(false); break;
      case 0: toggle1->set_isOn(false); toggle2->set_isOn(false); break;
      default: break;
    }
  }
  // m_url remembers the address last requested here, so reopening the window with an unchanged
  // address does not load the picture again.
  if (m_url != player->HeadPhoto) {
    if (rawImage) {
      rawImage->sceneObject().SetActive(false);
      UITools::SetHeadImgByURL(player->HeadPhoto, rawImage.get(), this, nullptr, "ui_head_icon");
    }
    m_url = player->HeadPhoto;
  }
}

void UIInfoEditorPanel::OnSwithPhotoClick() {
  engine::Ref<UIInfoEditorPanel> self(this);
  using NativePlugin::ePickImageFinishReason;
  NativePlugin::MediaLibrary* media = NativePlugin::MediaLibrary::Instance();
  if (!media) return;
  media->PickImageFromALBUM([self](ePickImageFinishReason reason, std::shared_ptr<engine::Texture2D> picture) {
    // A pick that was cancelled or failed keeps the picture and bytes chosen before.
    if (!self || reason != ePickImageFinishReason::SELECTED || !picture) return;
    self->OnPicked(std::move(picture));
  });
}

// Shrinking comes first, so a refused picture leaves both the preview and m_imageData untouched.
void UIInfoEditorPanel::OnPicked(std::shared_ptr<engine::Texture2D> picture) {
  // A picture of one pixel in width or height would shrink to nothing.
  std::unique_ptr<engine::Texture2D> small = PsTexture(*picture, kPhotoScale, engine::Color(0, 0, 0, 0));
  if (!small) {
    LogManager::LogWarning("head picture refused: " + std::to_string(picture->width()) + "x" +
                           std::to_string(picture->height()) + " pixels is too small to shrink");
    return;
  }
  if (rawImage) {
    // The preview shows the full-size picture, while the shrunk one is what gets uploaded. The
    // sprite takes sole ownership of its texture and the picked one is shared, so it is given a
    // copy made through PNG.
    auto whole = std::make_unique<engine::Texture2D>();
    whole->LoadImage(picture->EncodeToPNG());
    RTexture::GiveSprite(*rawImage, engine::Sprite::CreateOwning(std::move(whole), {0.5f, 0.5f}));
  }
  m_imageData = small->EncodeToJPG();
}

void UIInfoEditorPanel::OnSureClick() {
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_EDIT_MODIFY_CLICK);
  if (Global::IsTourist()) {
    Toast::ShowWith(1041);
    return;
  }
  const std::string name = nameInput ? nameInput->text() : "";
  const std::string mobile = mobileInput ? mobileInput->text() : "";
  std::shared_ptr<UserProfile2Rsp> p = GameData::playerInfoData().userProfileRsp();
  // The number is checked just for profiles with isBuyBind set, and an empty field passes because
  // it means no change.
  if (p && p->isBuyBind != 0 && !mobile.empty() && !ToolsFunctions::IsPhoneNumberValid(mobile)) {
    Toast::ShowWith(1005);
    return;
  }
  // With no toggle active, sex keeps its previous value, which is 0 in a new window.
  if (toggleGroup) {
    std::vector<engine::Toggle*> on = toggleGroup->ActiveToggles();
    if (!on.empty()) sex = on.front()->sceneObject().name() == "Toggle1" ? 1 : 2;
  }
  auto player = DataManager::Singleton().playerData();
  // Only a real change is taken over. If the record says "Li" and the field says "Li" or nothing,
  // userName stays as it was, empty in a new window, and that is what is sent.
  if (!name.empty() && (!player || name != player->UserName)) userName = name;
  if (!mobile.empty() && (!player || mobile != player->ParentMobile)) m_mobile = mobile;
  if (!m_imageData.empty()) REQGetQiniuUpToken(m_imageData);
  else REQModify(userName, sex, url, m_mobile);
}

void UIInfoEditorPanel::REQGetQiniuUpToken(const std::vector<uint8_t>& imgData) {
  engine::Ref<UIInfoEditorPanel> self(this);
  auto data = std::make_shared<std::vector<uint8_t>>(imgData);
  catalogue::Send<GetQiniuUpTokenReq>([self, data](GetQiniuUpTokenRsp& rsp) {
    if (!self) return;
    std::random_device seed;
    std::mt19937 random(seed());
    const int n = std::uniform_int_distribution<int>(0, INT_MAX)(random);
    const std::string key = UploadKey(std::time(nullptr), LoginSession::Current().UserId(), n);
    const std::string domain = rsp.domain;
    NativePlugin::MediaLibrary* media = NativePlugin::MediaLibrary::Instance();
    if (!media) return;
    media->PickUploadImage(data.get(), key, rsp.upToken, [self, domain, key](bool uploaded) {
      if (!self || !uploaded) return;
      self->url = domain + "/" + key;
      self->REQModify(self->userName, self->sex, self->url, self->m_mobile);
    });
  });
}

void UIInfoEditorPanel::REQModify(const std::string& useName, int sexP, const std::string& photoUrl,
                                  const std::string& parentMobile) {
  auto request = std::make_shared<ModifyInfoReq>(useName, photoUrl, std::to_string(sexP), "", parentMobile);
  engine::Ref<UIInfoEditorPanel> self(this);
  // The arguments are captured by value so that the dialog's retry repeats exactly this request,
  // whatever the members hold by then.
  request->SetCallBack([self, useName, sexP, photoUrl, parentMobile](Framework::NHSender& sent) {
    if (!self) return;
    if (!catalogue::Usable(sent)) {
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_EDIT_MODIFY_FAIL_CALLBACK);
      // An answer without a receiver counts as -1 and so leads to the dialog. Other failure codes
      // end here after the event is recorded.
      const int code = sent.receiver() ? sent.receiver()->code : -1;
      if (code != -1) return;
      DialogBoxNew::ShowWith(DIALOG_TYPE::CHANGE_NAME_ERROR,
                             [self, useName, sexP, photoUrl, parentMobile](DIALOG_BOTTON_TYPE button,
                                                                          const ToastData::Values&) {
                               if (!self) return;
                               // A retry runs through this method again, so another -1 failure
                               // opens the dialog anew; a button other than CONFIRM leaves the
                               // window.
                               if (button == DIALOG_BOTTON_TYPE::CONFIRM) self->REQModify(useName, sexP, photoUrl, parentMobile);
                               else self->ToBack();
                             },
                             {sent.receiver() ? sent.receiver()->msg : std::string()});
      return;
    }
    auto player = DataManager::Singleton().playerData();
    if (player) {
      player->Sex = sexP;
      // Name and number come from the fields as they stand when the answer arrives; an empty field
      // keeps the recorded value.
      if (self->nameInput && !self->nameInput->text().empty()) player->UserName = self->nameInput->text();
      if (self->mobileInput && !self->mobileInput->text().empty()) player->ParentMobile = self->mobileInput->text();
    }
    if (!photoUrl.empty()) {
      LogManager::Log("新头像地址 :" + photoUrl);
      // Must precede "update_userIcon": UIPlayerInfoPanel ignores the address in the message and
      // reads HeadPhoto from the record.
      if (player) player->HeadPhoto = photoUrl;
      GamePlayerInfoData& info = GameData::playerInfoData();
      const int32_t hash = StringHashCode(photoUrl);
      // The uploaded bytes are stored as the head image under the hash of the new address, unless
      // an entry exists already.
      if (!info.IsHaveSave(hash) && !self->m_imageData.empty()) {
        auto tex = std::make_unique<engine::Texture2D>();
        if (tex->LoadImage(self->m_imageData)) info.SetHeadImage(hash, engine::Sprite::CreateOwning(std::move(tex)));
      }
      WObject::AddMessage<std::string>("update_userIcon", photoUrl);
    }
    // Keeps the stored profile in step, since InitPlayerUI sets the toggles from it.
    if (auto p = GameData::playerInfoData().userProfileRsp()) p->sex = sexP;
    DataManager::Singleton().SaveData<PlayerSetting>(false);
    DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_INFO_EDIT_MODIFY_SUCCESS_CALLBACK);
    Toast::Show("修改成功");
    // The message carries the gender, not the name; UIPlayerInfoPanel takes the new name from the
    // player record.
    WObject::AddMessage<int>("update_userName", sexP);
    self->ToBack();
  });
  Framework::NLoader::Send(request);
}

}  // namespace Client
