/*
 * Runs the release form of a work as a chain of callbacks. Show takes the setting from the window
 * parameter and requests the work's record, whose answer fills the form. The release button copies
 * the form into member fields; it then sends the update at once, or first gets a token and uploads
 * the picked cover. The server and upload callbacks compare the opening number they captured with
 * m_opening, which both Show and ToBack raise. A successful update runs the release callback and
 * leaves through ToBack.
 */
#include "works/DIYWorkReleaseSettingPanel.h"

#include <cmath>
#include <random>

#include "base/LogManager.h"
#include "core/utils/StringUtils.h"
#include "engine/assets/AssetKinds.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "net/messages/CatalogueSupport.h"
#include "platform/MediaLibrary.h"
#include "resource/RTexture.h"
#include "ui/Toast.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

namespace {

void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().SetActive(shown);
}

// Gives null when the field is missing or its placeholder is not a Text, so callers must test the
// result.
engine::Text* PlaceholderOf(engine::InputField* field) {
  return field ? dynamic_cast<engine::Text*>(field->placeholder()) : nullptr;
}

std::string TypedText(const engine::InputField* field) { return field ? field->text() : std::string(); }

void EmptyText(engine::InputField* field) {
  if (field) field->set_text("");
}

}  // namespace

void DIYWorkReleaseSettingPanel::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  closeBtn = FindUnder<UIButtonExtension>(root, "Animation/closeBtn");
  itemRoot = engine::Ref<engine::Transform>(root->Find(kItemRoot));
  engine::Transform* item = itemRoot.get();
  cancelBtn = FindUnder<UIButtonExtension>(item, "CancelBtn");
  releaseBtn = FindUnder<UIButtonExtension>(item, "ReleaseBtn");
  nameInputField = FindUnder<engine::InputField>(item, "NameInputField");
  desInputField = FindUnder<engine::InputField>(item, "DesInputField (1)");
  namePlaceholder = FindUnder<engine::Text>(item, "NameInputField/Placeholder");
  desPlaceholder = FindUnder<engine::Text>(item, "DesInputField (1)/Placeholder");
  // Falls back to the input field's own placeholder when none is found at the fixed path.
  if (!namePlaceholder) namePlaceholder = PlaceholderOf(nameInputField.get());
  if (!desPlaceholder) desPlaceholder = PlaceholderOf(desInputField.get());
  addButtonEx = FindUnder<UIButtonExtension>(item, "Img/addButtonEx");
  addHint = FindUnder<engine::Text>(item, "Text (6)");
  pickedHint = FindUnder<engine::Text>(item, "Text (7)");
  pickedImage = FindUnder<engine::Image>(item, "Img/RawImage");
  defaultImage = FindUnder<engine::RawImage>(item, "DefaultImg/RawImage");
  toggleGroupType = engine::Ref<engine::Transform>(item ? item->Find("ToggleGroupType") : nullptr);
  toggleGroupKeyboard = engine::Ref<engine::Transform>(item ? item->Find("ToggleGroupKeyboard") : nullptr);

  engine::Ref<DIYWorkReleaseSettingPanel> self(this);
  // This lambda may hold self by reference because it is used only inside Init. The inner listener
  // outlives Init and therefore takes its own copy.
  auto bind = [&self](UIButtonExtension* button, void (DIYWorkReleaseSettingPanel::*handler)()) {
    UITools::AddListenerAndVoice(button, [self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  bind(closeBtn.get(), &DIYWorkReleaseSettingPanel::ToBack);
  bind(cancelBtn.get(), &DIYWorkReleaseSettingPanel::ToBack);
  bind(releaseBtn.get(), &DIYWorkReleaseSettingPanel::OnReleaseBtnClick);
  bind(addButtonEx.get(), &DIYWorkReleaseSettingPanel::OnAddBtnClick);
  // The hint is a text, not a button, so it gets a pointer listener of its own. OnPicked hides the
  // add button and shows this hint, which then is the way to pick another cover.
  if (pickedHint) {
    ListenerEvent(pickedHint->sceneObject(), engine::EventTriggerType::PointerClick, [self](engine::BaseEventData&) {
      if (self) self->OnAddBtnClick();
    });
  }
  if (toggleGroupKeyboard) {
    for (auto* toggle : toggleGroupKeyboard->sceneObject().GetComponentsInChildren<engine::Toggle>(true)) {
      engine::Ref<engine::Toggle> t(toggle);
      // The listener keeps the mask in step with later changes; the direct call below sets the
      // first picture.
      toggle->onValueChanged().AddListener([self, t](bool isOn) {
        if (self && t) self->SetToggleImage(t.get(), isOn);
      });
      SetToggleImage(toggle, false);
    }
  }
  // The state without a picked cover: the add button shows, the preview and its hint do not.
  // OnPicked turns this round.
  SetShown(pickedHint.get(), false);
  SetShown(pickedImage.get(), false);
  SetShown(addButtonEx.get(), true);
}

void DIYWorkReleaseSettingPanel::SetToggleImage(engine::Toggle* toggle, bool isOn) {
  if (!toggle) return;
  if (engine::SceneObject* mask = FindObjectUnder(&toggle->transform(), "mask")) mask->SetActive(isOn);
}

void DIYWorkReleaseSettingPanel::Show() {
  WWindow::Show();
  // Must come before REQWorkInfo, which captures the new number for its answer.
  BeginOpening();
  StopAllRoutines();  // a cover still loading belongs to the previous work
  mCurrenData = nullptr;
  mData = nullptr;
  // A shared setting is used as it is, so clearing its callbacks later also changes the caller's
  // object. A plain one is copied, and the caller's own stays untouched.
  if (const auto* shared = std::any_cast<std::shared_ptr<WorkReleaseSetting>>(&param()); shared && *shared) {
    mData = *shared;
  } else if (const auto* plain = std::any_cast<WorkReleaseSetting>(&param())) {
    mData = std::make_shared<WorkReleaseSetting>(*plain);
  }
  if (!mData) return;
  const std::optional<int32_t> id = catalogue::Decimal(mData->WorkId);
  if (!id) {
    // Without a numeric id no record is requested, mCurrenData stays null and the release button
    // does nothing. The logged id is cut to 32 characters.
    LogManager::LogWarning("release window: the work id is not a number: \"" + mData->WorkId.substr(0, 32) + "\"");
    return;
  }
  REQWorkInfo(*id);
}

void DIYWorkReleaseSettingPanel::REQWorkInfo(int32_t workid) {
  engine::Ref<DIYWorkReleaseSettingPanel> self(this);
  // If the request goes out in opening 5 and the window is left and shown again, m_opening is 7
  // and the late answer is dropped.
  const uint64_t opening = m_opening;
  catalogue::Send<GetHomeworkReq>(
      [self, opening](GetHomeworkRsp& rsp) {
        if (!self || !self->IsCurrent(opening) || !rsp.data) return;
        self->mCurrenData = rsp.data;
        self->InitUIData();
      },
      workid);
}

void DIYWorkReleaseSettingPanel::InitUIData() {
  if (!mCurrenData) return;
  const HomeworkData& work = *mCurrenData;
  // The record's texts go into the placeholders, not into the fields' own text, which is what a
  // release reads.
  if (!work.workName.empty() && namePlaceholder) namePlaceholder->set_text(work.workName);
  if (!work.worksBrief.empty() && desPlaceholder) desPlaceholder->set_text(work.worksBrief);
  if (defaultImage) {
    const engine::Vec2 size = defaultImage->rectTransform() ? defaultImage->rectTransform()->size() : engine::Vec2();
    RTexture::LoadFromUrl(work.worksImage, defaultImage.get(), size.x, size.y, this, [] {}, nullptr);
  }
  if (work.worksCategory != -1) SwitchOn("ToggleGroupType", work.worksCategory);
  if (work.keyboardType != -1) SwitchOn("ToggleGroupKeyboard", work.keyboardType);
}

// The toggles are named by their values: category 2 looks for "ToggleGroupType/2". A value without
// such a toggle changes nothing. ActiveValue reads the names back the other way.
void DIYWorkReleaseSettingPanel::SwitchOn(const std::string& groupPath, int32_t value) {
  if (auto* toggle = FindUnder<engine::Toggle>(itemRoot.get(), groupPath + "/" + std::to_string(value)))
    toggle->set_isOn(true);
}

void DIYWorkReleaseSettingPanel::OnAddBtnClick() {
  NativePlugin::MediaLibrary* media = NativePlugin::MediaLibrary::Instance();
  if (!media) return;
  engine::Ref<DIYWorkReleaseSettingPanel> self(this);
  media->PickImageFromALBUM([self](NativePlugin::ePickImageFinishReason reason, std::shared_ptr<engine::Texture2D> picture) {
    // A cancelled or failed pick leaves the earlier cover and its bytes in place.
    if (!self || reason != NativePlugin::ePickImageFinishReason::SELECTED || !picture) return;
    self->OnPicked(std::move(picture));
  });
}

void DIYWorkReleaseSettingPanel::OnPicked(std::shared_ptr<engine::Texture2D> picture) {
  SetShown(addButtonEx.get(), false);
  SetShown(addHint.get(), false);
  SetShown(pickedImage.get(), true);
  SetShown(pickedHint.get(), true);
  // The member keeps the texture alive for as long as the sprite made from it is shown.
  m_pickedTexture = std::move(picture);
  if (pickedImage) {
    // The sprite covers the whole picture, with its pivot in the middle.
    const engine::Rect whole(0, 0, static_cast<float>(m_pickedTexture->width()),
                             static_cast<float>(m_pickedTexture->height()));
    RTexture::GiveSprite(*pickedImage, engine::Sprite::Create(*m_pickedTexture, whole, {0.5f, 0.5f}));
  }
  // These bytes also serve as the switch in OnReleaseBtnClick: while they are present, a release
  // uploads before it updates.
  m_imageData = m_pickedTexture->EncodeToJPG(75);
}

// The scan does not stop at the first hit: with "1" and "3" both on, the result is 3. A toggle
// that is on but has no numeric name does not erase an earlier value.
std::optional<int32_t> DIYWorkReleaseSettingPanel::ActiveValue(engine::Transform* group) {
  std::optional<int32_t> value;
  if (!group) return value;
  for (auto* toggle : group->sceneObject().GetComponentsInChildren<engine::Toggle>(true)) {
    if (!toggle->isOn()) continue;
    if (auto parsed = catalogue::Decimal(toggle->sceneObject().name())) value = parsed;
  }
  return value;
}

// Gathers everything REQModify sends into member fields. Nothing happens until the record has
// arrived, since the work id comes from it.
void DIYWorkReleaseSettingPanel::OnReleaseBtnClick() {
  if (!mCurrenData) return;
  workId = mCurrenData->workId;
  showState = 1;
  worksCategory = ActiveValue(toggleGroupType.get()).value_or(worksCategory);
  keyboardType = ActiveValue(toggleGroupKeyboard.get()).value_or(keyboardType);
  operationBrief.clear();
  comment.clear();
  worksBrief = TypedText(desInputField.get());
  workName = TypedText(nameInputField.get());
  // Cleared so that an update without an upload does not carry the address of an earlier release.
  // The upload callback fills it again.
  worksImage.clear();
  if (m_imageData) {
    // The bytes are passed as a copy, so m_imageData is still there for another press.
    REQGetQiniuUpToken(*m_imageData);
  } else {
    REQModify();
  }
}

double DIYWorkReleaseSettingPanel::ConvertToAppleTimeStamp(int64_t utcMillis) {
  constexpr int64_t kAppleEpochMillis = 978307200000;  // 2001-01-01 00:00:00 UTC
  // Rounds down to the earlier second: 978307201500 gives 1.5 and so 1, while 978307199500 gives
  // -0.5 and so -1.
  return std::floor(static_cast<double>(utcMillis - kAppleEpochMillis) / 1000.0);
}

std::string DIYWorkReleaseSettingPanel::UploadKey(double appleSeconds, int32_t id, int32_t random) {
  // The cast keeps std::to_string from printing the double with six decimals. Seconds 700000000,
  // id 42 and random 7 give "work_700000000_42_7.jpg".
  return "work_" + std::to_string(static_cast<int64_t>(appleSeconds)) + "_" + std::to_string(id) + "_" +
         std::to_string(random) + ".jpg";
}

void DIYWorkReleaseSettingPanel::REQGetQiniuUpToken(std::vector<uint8_t> imageData) {
  engine::Ref<DIYWorkReleaseSettingPanel> self(this);
  const uint64_t opening = m_opening;
  // The upload gets a raw pointer to these bytes, long after this function has returned. Both
  // callbacks hold the shared pointer, the inner one only to keep the bytes alive.
  auto data = std::make_shared<std::vector<uint8_t>>(std::move(imageData));
  catalogue::SendRequest(
      std::make_shared<GetQiniuUpTokenReq>(),
      [self, opening, data](GetQiniuUpTokenRsp& rsp) {
        if (!self || !self->IsCurrent(opening) || !self->mCurrenData) return;
        // Seeded once and shared by all later uploads. The number keeps keys apart that are made
        // for the same work within the same second.
        static std::mt19937 random{std::random_device{}()};
        const int32_t r = std::uniform_int_distribution<int32_t>(0, 2147483646)(random);
        const double seconds = ConvertToAppleTimeStamp(engine::Engine::Get().clock().WallClockMillis());
        const std::string key = UploadKey(seconds, self->mCurrenData->workId, r);
        NativePlugin::MediaLibrary* media = NativePlugin::MediaLibrary::Instance();
        if (!media) {
          LogManager::LogWarning("release window: no media bridge to upload the cover");
          return;
        }
        // The answer is only lent to this callback by reference, so the domain is copied for the
        // later one.
        const std::string domain = rsp.domain;
        media->PickUploadImage(data.get(), key, rsp.upToken, [self, opening, data, domain, key](bool uploaded) {
          // A refusal ends the road; the picked cover stays, so the next press uploads it again under a new key.
          if (!self || !self->IsCurrent(opening) || !uploaded) return;
          self->url = StringUtils::LinkText({domain, "/", key});
          // Must be set before REQModify, which reads worksImage when it builds the request.
          self->worksImage = self->url;
          LogManager::LogError(self->url);
          self->REQModify();
        });
      });
}

// Sends the member fields as they stand, so OnReleaseBtnClick must have filled them, and after an
// upload worksImage too.
void DIYWorkReleaseSettingPanel::REQModify() {
  engine::Ref<DIYWorkReleaseSettingPanel> self(this);
  const uint64_t opening = m_opening;
  catalogue::SendRequest(
      std::make_shared<UpdateWorkReq>(workId, operationBrief, worksBrief, comment, workName, worksImage, showState,
                                      keyboardType, worksCategory),
      [self, opening](UpdateWorkRsp&) {
        if (!self || !self->IsCurrent(opening)) return;
        Toast::Show("发布成功");
        // Taking the setting out of mData means the ToBack below finds none, so a successful
        // release runs ReleaseCallBack but not CloseCallBack.
        std::shared_ptr<WorkReleaseSetting> setting = std::move(self->mData);
        self->mData = nullptr;
        if (setting && setting->ReleaseCallBack) {
          auto callback = std::move(setting->ReleaseCallBack);
          // Cleared before the call, so the callback cannot run a second time if it leads back
          // here.
          setting->ReleaseCallBack = nullptr;
          callback();
        }
        // The callback may have destroyed the window, hence the second test.
        if (self) self->ToBack();
      });
}

void DIYWorkReleaseSettingPanel::ToBack() {
  BeginOpening();  // a release still on its way no longer belongs to an opening
  if (mData && mData->CloseCallBack) {
    // Moved out and cleared first, so a callback that itself calls ToBack does not run again.
    auto callback = std::move(mData->CloseCallBack);
    mData->CloseCallBack = nullptr;
    engine::Ref<DIYWorkReleaseSettingPanel> self(this);
    callback();
    // The callback may destroy the window; no member may be touched after that.
    if (!self) return;
  }
  // Without these bytes, the next release goes straight to the update unless a new cover is
  // picked.
  m_imageData.reset();
  // The sprite goes before the texture it was made from is released.
  if (pickedImage) pickedImage->set_sprite(nullptr);
  m_pickedTexture = nullptr;
  WWindow::ToBack();
}

// Show does not empty the input fields, so the typed text is cleared here, and again in
// OnDestroyed, to keep it from being released with another work.
void DIYWorkReleaseSettingPanel::Hide() {
  EmptyText(nameInputField.get());
  EmptyText(desInputField.get());
  WWindow::Hide();
}

void DIYWorkReleaseSettingPanel::OnDestroyed() {
  EmptyText(nameInputField.get());
  EmptyText(desInputField.get());
  WWindow::OnDestroyed();
}

}  // namespace Client::Works
