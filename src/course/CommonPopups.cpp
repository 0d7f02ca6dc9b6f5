/*
 * Runs two popup windows on a shared base: one offers a holiday lesson and opens its sections as
 * video, the other shows a class reminder and can jump to a mini program or an H5 page. Init looks
 * up the widgets and connects the buttons and the toggle. Show then takes its data from the window
 * parameter and fills the widgets, and the toggle handlers store a mark in PrefsSystem under the
 * lesson's or reminder's id. Leaving through ToBack also asks PromptManager for the next prompt.
 */
#include "course/CommonPopups.h"

#include "base/LogManager.h"
#include "config/data/PrefsSystem.h"
#include "core/session/LoginSession.h"
#include "core/utils/FormatError.h"
#include "core/utils/LocalDateTime.h"
#include "core/utils/StringUtils.h"
#include "core/utils/SystemTime.h"
#include "course/CourseCells.h"
#include "course/UIVideoPanel.h"
#include "net/messages/CommonNetRequest.h"
#include "platform/ShareManeger.h"
#include "resource/AudioManager.h"
#include "resource/RTexture.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

// Null when the root, the named child or its component is not there, so users of the result test
// it first.
template <class T>
T* ChildComponent(engine::Transform* root, const char* name) {
  engine::Transform* t = root ? root->Find(name) : nullptr;
  return t ? t->sceneObject().GetComponent<T>() : nullptr;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, which matters when it contains what was replaced.
  // For "a.png" with ".png" to "@app.png", the match is at 1 and the search goes on at 1 + 8 = 9,
  // the end; resuming at 1 would find ".png" again without end. An empty what is not allowed.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// "yyyy/MM/dd" of a date text; none when it is no date (logged).
std::string DateOf(const std::string& text) {
  try {
    return LocalTime::Format(LocalTime::Parse(text), "yyyy/MM/dd");
  } catch (const FormatError&) {
    LogManager::LogWarning("holiday date \"" + text + "\" is no date");
    return {};
  }
}

}  // namespace

// ---- both popups ----

void CommonPopupBase::Init() {
  WWindow::Init();
  engine::Transform* parents = cachedTransform()->Find("parents");
  mPrarent = parents ? &parents->sceneObject() : nullptr;
  mRawImage = ChildComponent<engine::RawImage>(parents, "RawImage");
  mBgImage = ChildComponent<engine::Image>(parents, "bgtime");
  mTimeText = ChildComponent<engine::Text>(parents, "time");
  mMaskImgage = ChildComponent<engine::Image>(parents, "mask");
  mGOBtn = ChildComponent<UIButtonExtension>(parents, "GoButtonEx");
  mExitBtn = ChildComponent<UIButtonExtension>(parents, "ExitButtonEx");
  mFlagToggle = ChildComponent<engine::Toggle>(parents, "flagToggle");
  // The listeners capture this Ref and test it before calling into the popup, instead of relying
  // on a bare pointer.
  engine::Ref<CommonPopupBase> self(this);
  if (mGOBtn) mGOBtn->onClick().AddListener([self] { if (self) self->OpenWindow(); }, this);
  if (mExitBtn) mExitBtn->onClick().AddListener([self] { if (self) self->ToBack(); }, this);
  if (mFlagToggle) mFlagToggle->onValueChanged().AddListener([self](bool on) { if (self) self->OnChagedClick(on); }, this);
}

void CommonPopupBase::ToBack() {
  WWindow::ToBack();
  // Comes after the window has gone back, because the next prompt may be shown in this same
  // window.
  PromptManager::Singleton().DoNext();
}

// Without an image widget nothing is loaded and failed is not called. The widget's size goes along
// with the request, or 0 by 0 when it has no rectTransform.
void CommonPopupBase::LoadPicture(const std::string& url, std::function<void()> failed) {
  if (!mRawImage) return;
  const engine::Vec2 size = mRawImage->rectTransform() ? mRawImage->rectTransform()->size() : engine::Vec2{0, 0};
  RTexture::LoadFromUrl(url, mRawImage.get(), size.x, size.y, this, std::move(failed), nullptr);
}

void CommonPopupBase::SetToggle(bool on) {
  if (mFlagToggle) mFlagToggle->set_isOn(on);
}

// ---- holiday lesson ----

void UICommonHolidayPanel::Show() {
  WWindow::Show();
  // The pointer form of any_cast gives null instead of throwing when the parameter holds another
  // type. The type must match exactly, so callers have to pass a shared_ptr<GetConfData>;
  // otherwise data from an earlier showing is dropped and the method ends.
  const auto* data = std::any_cast<std::shared_ptr<GetConfData>>(&m_Param_);
  mConfData = data ? *data : nullptr;
  if (!mConfData) return;
  SetToggle(false);
  const std::string background = mConfData->backgroundImage;
  if (background.empty()) return;
  const std::string appPicture = ReplaceAll(background, ".png", "@app.png");
  engine::Ref<UICommonHolidayPanel> self(this);
  LoadPicture(appPicture, [self, appPicture, background] {
    LogManager::Log("下载失败 " + appPicture);
    if (self) self->LoadPicture(background, nullptr);
  });
  if (mConfData->startTime.empty() || mConfData->endTime.empty()) return;
  const std::string from = DateOf(mConfData->startTime);
  const std::string to = DateOf(mConfData->endTime);
  // DateOf gives an empty text for a date it can't parse, so the period is written only when both
  // ends are readable.
  if (mTimeText && !from.empty() && !to.empty()) mTimeText->set_text(from + "-" + to);
}

void UICommonHolidayPanel::OnChagedClick(bool isSelect) {
  // Only ticking writes the mark; a change to off, such as Show's reset might report, leaves a
  // stored one alone.
  if (isSelect && mConfData)
    PrefsSystem::Singleton().SetInt(CommonNetRequest::HolidayMarkKey(mConfData->lessonId), 1, true);
}

void UICommonHolidayPanel::OpenWindow() {
  ToBack();
  if (!mConfData) return;
  // The callback captures nothing of the panel, so the reply can be handled whatever has become of
  // the window. A null reply ends it without opening the video.
  CommonNetRequest::Singleton().ReqGetSectionList(mConfData->lessonId, [](const std::shared_ptr<GetSectionListData>& d) {
    if (!d) return;
    auto lesson = std::make_shared<SingleLessonCallBackData>();
    lesson->LessonSectionDatas = Items(d->sections);
    lesson->LESSONVIDEOTYPE = LESSONVIDEOTYPE::HOLIDAY;
    lesson->LessonName = d->lessonName;
    lesson->IsNeedPlayAudio = true;
    if (AudioManager* audio = AudioManager::Singleton()) audio->StopAllBgm(false);
    UIManager::ShowWindow(UIVideoPanel::kPath, lesson);
  });
}

// ---- class reminder ----

std::string UICommonRemindPanel::StampDate(int64_t stamp) {
  try {
    // The stamp is passed as decimal text. Any standard exception becomes an empty result, which
    // Show treats as having no period.
    return SystemTime::Singleton().GetStrByFormat(std::to_string(stamp), "yyyy/MM/dd");
  } catch (const std::exception&) {
    LogManager::LogWarning("class time " + std::to_string(stamp) + " is no time stamp");
    return {};
  }
}

void UICommonRemindPanel::Show() {
  WWindow::Show();
  const auto* data = std::any_cast<std::shared_ptr<RemindListData>>(&m_Param_);
  mRemindData = data ? *data : nullptr;
  if (!mRemindData) return;
  // Type 2 is marked as soon as it is shown, without waiting for a tap. mRemindData is already set
  // here, so a change reported by SetToggle would act on this reminder and not the one before.
  if (mRemindData->remindType == 2) {
    PrefsSystem::Singleton().SetInt(CommonNetRequest::RemindMarkKey(mRemindData->id), 1, true);
    SetToggle(true);
  } else {
    SetToggle(false);
  }
  if (mRemindData->image.empty()) return;
  LoadPicture(mRemindData->image, nullptr);
  // A 0 at either end means there is no period: StampDate is then not called, which also avoids
  // its warning.
  const bool period = mRemindData->classStarTime != 0 && mRemindData->classEndTime != 0;
  const std::string from = period ? StampDate(mRemindData->classStarTime) : std::string();
  const std::string to = period ? StampDate(mRemindData->classEndTime) : std::string();
  const bool shown = period && !from.empty() && !to.empty();
  // Both outcomes are written, since the window may still show the dates of an earlier reminder.
  if (mBgImage) mBgImage->sceneObject().SetActive(shown);
  if (mTimeText) mTimeText->set_text(shown ? from + "-" + to : "");
}

void UICommonRemindPanel::OnChagedClick(bool isSelect) {
  // Unlike the holiday popup, turning the toggle off stores 0, which also takes back the 1 that
  // Show wrote for type 2.
  if (mRemindData)
    PrefsSystem::Singleton().SetInt(CommonNetRequest::RemindMarkKey(mRemindData->id), isSelect ? 1 : 0, true);
}

void UICommonRemindPanel::OpenWindow() {
  // Going back releases the next queued reminder into this same window: the
  // jump is the one of the reminder the child tapped.
  const std::shared_ptr<RemindListData> remind = mRemindData;
  ToBack();
  if (!remind) return;
  // The number comes from the data and may match no listed platform; default then leaves the popup
  // closed with no jump.
  switch (static_cast<JUMPPLATTYPE>(remind->jumpPlat)) {
    case JUMPPLATTYPE::WXMIN:
      // A mini program needs both a path and a user name; if one is missing, it is logged and
      // nothing opens.
      if (remind->jumpUrl.empty()) {
        LogManager::LogError("缺少 微信小程序 path");
        return;
      }
      if (remind->littleAppUserName.empty()) {
        LogManager::LogError("缺少 微信小程序 UserName");
        return;
      }
      ShareManeger::OpenMiniProgram(remind->littleAppUserName, remind->jumpUrl, 0);
      return;
    case JUMPPLATTYPE::H5: {
      auto param = std::make_shared<WebUrlParam>();
      // The list starts with the page's URL, followed by a name and its value. The token is read
      // at the tap, not kept from Show.
      param->m_params = {remind->jumpUrl, "token", LoginSession::Current().Token()};
      param->isProtrait = false;
      param->isExitNeedPlayAudio = true;
      OpenH5Page(param);
      return;
    }
    default:
      return;
  }
}

void UICommonRemindPanel::OnItemClickCallBack() {
  // Skipped when there is no audio manager.
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(UIVideoPanel::kHomeMusic, nullptr);
}

}  // namespace Client
