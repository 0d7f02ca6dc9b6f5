#include "ui/DialogBox.h"

#include <exception>

#include "base/LogManager.h"
#include "core/utils/StringUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {

// ---- DialogBoxData ----

std::string DialogBoxData::GetDefaultConfirmText() { return TextConfig::GetString(TEXT_TYPE::CONFIRM); }

std::string DialogBoxData::GetDefaultCancelText() { return TextConfig::GetString(TEXT_TYPE::CANCEL); }

void DialogBoxData::Init(int type, const std::vector<std::string>& text) {
  // Missing entries read as empty, so a short list is allowed: with only a title and a content
  // text, both button labels fall back to their defaults.
  auto at = [&](size_t i) { return i < text.size() ? text[i] : std::string(); };
  m_iType = type;
  m_sTitle = at(0);
  m_sText = at(1);
  m_sConfirm = at(2).empty() ? GetDefaultConfirmText() : at(2);
  m_sCancel = at(3).empty() ? GetDefaultCancelText() : at(3);
}

void DialogBoxData::InitWith(const std::string& key, const Values& values) {
  // The key is kept because Show consults the filters only for requests that carry one; a request
  // made by number does not set it and so passes unfiltered.
  m_sKey = key;
  m_iId = TextConfig::GetDialogId(std::string_view(key));
  // Id 0 counts as a valid row; only a negative id means the key is unknown. The flag set below
  // then makes Show refuse the box and log m_sText.
  if (m_iId >= 0) {
    InitWith(m_iId, values);
    return;
  }
  m_bNotInTable = true;
  m_sText = ErrorMsg(key, values);
}

void DialogBoxData::InitWith(int id, const Values& values) {
  m_iId = id;
  const TextConfig::Dialog* row = id >= 0 ? TextConfig::GetDialog(id) : nullptr;
  if (!row) {
    m_bNotInTable = true;
    m_sText = ErrorMsg(std::to_string(id), values);
    return;
  }
  m_iType = row->buttonType;
  m_sTitle = row->title;
  m_Values = values;
  // Without values the content skips FormatString and is taken as written. TransformString runs
  // last, so it also works on the inserted values.
  std::string content = values.empty() ? row->content : StringUtils::FormatString(row->content, values);
  m_sText = StringUtils::TransformString(content);
  m_ClickToBack = row->clicktoback;
  m_sConfirm = row->confirm.empty() ? GetDefaultConfirmText()
               : values.empty()     ? row->confirm
                                    : StringUtils::FormatString(row->confirm, values);
  m_sCancel = row->cancel.empty() ? GetDefaultCancelText()
              : values.empty()    ? row->cancel
                                  : StringUtils::FormatString(row->cancel, values);
}

// ---- DialogBox ----

DialogBox* DialogBox::MakeBox(const std::string& className) {
  WWindow* window = UIManager::Singleton().AddWindow(kFolder + className, false);
  auto* box = dynamic_cast<DialogBox*>(window);
  if (!box) return nullptr;
  WindowRoot* root = WindowRoot::Current();
  if (root && root->windowTop) box->cachedTransform()->SetParent(root->windowTop.get(), false);
  box->cachedSceneObject()->set_name(className);
  return box;
}

DialogBox* DialogBox::Singleton() {
  if (!mInstance) mInstance = MakeBox("DialogBox");
  return mInstance.get();
}

DialogBoxNew* DialogBoxNew::Instance() {
  if (!mInstance) mInstance = dynamic_cast<DialogBoxNew*>(MakeBox("DialogBoxNew"));
  return mInstance.get();
}

void DialogBox::Submit(DialogBox* box, std::shared_ptr<DialogBoxData> data) {
  // Without a box the request is dropped and its callback does not run.
  if (box) box->Show(std::move(data));
}

void DialogBox::ShowWith(DIALOG_TYPE dialogType, const ToastData::Values& values) {
  ShowWith(dialogType, nullptr, values);
}

void DialogBox::ShowWith(DIALOG_TYPE dialogType, DialogBoxCallback callback, const ToastData::Values& values) {
  auto data = std::make_shared<DialogBoxData>();
  data->InitWith(dialogType, values);
  data->Callback = std::move(callback);
  Submit(Singleton(), std::move(data));
}

void DialogBox::ShowWith(int id, const ToastData::Values& values) { ShowWith(id, nullptr, values); }

void DialogBox::ShowWith(int id, DialogBoxCallback callback, const ToastData::Values& values) {
  auto data = std::make_shared<DialogBoxData>();
  data->InitWith(id, values);
  data->Callback = std::move(callback);
  Submit(Singleton(), std::move(data));
}

void DialogBox::Show(DIALOG_BOTTON_TYPE type, const std::vector<std::string>& text) {
  Show(static_cast<int>(type), nullptr, text);
}

void DialogBox::Show(int type, const std::vector<std::string>& text) { Show(type, nullptr, text); }

void DialogBox::Show(DIALOG_BOTTON_TYPE type, DialogBoxCallback callback, const std::vector<std::string>& text) {
  Show(static_cast<int>(type), std::move(callback), text);
}

void DialogBox::Show(int type, DialogBoxCallback callback, const std::vector<std::string>& text) {
  auto data = std::make_shared<DialogBoxData>();
  data->Init(type, text);
  data->Callback = std::move(callback);
  Submit(Singleton(), std::move(data));
}

void DialogBoxNew::ShowWith(DIALOG_TYPE dialogType, DialogBoxCallback callback, const ToastData::Values& values) {
  auto data = std::make_shared<DialogBoxData>();
  data->InitWith(dialogType, values);
  data->Callback = std::move(callback);
  Submit(Instance(), std::move(data));
}

void DialogBox::Init() {
  WWindow::Init();
  HookButton(confirm.get(), &DialogBox::OnConfirm);
  HookButton(cancel.get(), &DialogBox::OnCancel);
  HookButton(close.get(), &DialogBox::OnClose);
}

void DialogBox::HookButton(engine::SceneObject* button, void (DialogBox::*handler)()) {
  if (!button) return;
  // The extended button is tried first and the plain one only in its absence, so an object with
  // both gets a single listener.
  if (auto* b = button->GetComponent<UIButtonExtension>()) b->onClick().AddListener([this, handler] { (this->*handler)(); }, this);
  else if (auto* plain = button->GetComponent<engine::Button>())
    plain->onClick().AddListener([this, handler] { (this->*handler)(); }, this);
}

void DialogBox::Show(std::shared_ptr<DialogBoxData> messageBox) {
  if (!messageBox) return;
  // A box for a key or id the table lacks would have no button and no
  // backdrop click, and could never be closed: it is not shown.
  if (messageBox->m_bNotInTable) {
    LogManager::LogError("DialogBox: no dialog in the table for " + messageBox->m_sText);
    return;
  }
  if (!messageBox->m_sKey.empty()) {
    const int id = TextConfig::GetDialogId(std::string_view(messageBox->m_sKey));
    // A matching filter is used up by the first request, even if that one is only queued. Later
    // ones end here without a callback until ResetFilter sets first again.
    for (auto& filter : mFilters) {
      if (filter.id() != id) continue;
      if (!filter.first) return;
      filter.first = false;
      break;
    }
  }
  // dialogData is still set while OnHide runs a callback, so a dialog requested from inside a
  // callback joins the end of the queue instead of replacing the data in use.
  if (dialogData) {
    dialogDatas.push_back(std::move(messageBox));
    return;
  }
  Open(std::move(messageBox));
}

void DialogBox::Open(std::shared_ptr<DialogBoxData> messageBox) {
  WWindow::Show();
  m_ClickToBack = messageBox->m_ClickToBack == 1;
  if (!mTextConfirm && confirm) mTextConfirm = engine::Ref<engine::Text>(confirm->GetComponentInChildren<engine::Text>(true));
  if (!mTextCancel && cancel) mTextCancel = engine::Ref<engine::Text>(cancel->GetComponentInChildren<engine::Text>(true));
  dialogData = messageBox;
  if (labelTitle && !messageBox->m_sTitle.empty()) labelTitle->set_text(messageBox->m_sTitle);
  if (labelText && !messageBox->m_sText.empty()) labelText->set_text(messageBox->m_sText);
  const int mask = messageBox->m_iType;
  if (close) close->SetActive(IsShowButton(mask, DIALOG_BOTTON_TYPE::CLOSE));
  if (confirm) confirm->SetActive(IsShowButton(mask, DIALOG_BOTTON_TYPE::CONFIRM));
  if (cancel) cancel->SetActive(IsShowButton(mask, DIALOG_BOTTON_TYPE::CANCEL));
  if (mTextConfirm) mTextConfirm->set_text(messageBox->m_sConfirm);
  if (mTextCancel) mTextCancel->set_text(messageBox->m_sCancel);
}

void DialogBox::OnConfirm() {
  mCurrentButtonType = DIALOG_BOTTON_TYPE::CONFIRM;
  WWindow::Hide();
}

void DialogBox::OnCancel() {
  mCurrentButtonType = DIALOG_BOTTON_TYPE::CANCEL;
  WWindow::Hide();
}

void DialogBox::OnClose() {
  mCurrentButtonType = DIALOG_BOTTON_TYPE::CLOSE;
  WWindow::Hide();
}

// Hiding by any way other than the buttons counts as CLOSE. The button handlers call WWindow::Hide
// directly, since this override would overwrite their CONFIRM or CANCEL.
void DialogBox::Hide() {
  mCurrentButtonType = DIALOG_BOTTON_TYPE::CLOSE;
  WWindow::Hide();
}

void DialogBox::OnHide() {
  std::shared_ptr<DialogBoxData> shown = dialogData;
  if (shown && shown->Callback) {
    // A standard exception is logged and goes no further, so the queue still advances. If it
    // escaped, dialogData would stay set and later requests would only pile up.
    try {
      shown->Callback(mCurrentButtonType, shown->m_Values);
    } catch (const std::exception& e) {
      LogManager::LogException(e);
    }
  }
  // While requests wait, the same window is filled again and WWindow::OnHide is put off until the
  // queue is empty.
  if (!dialogDatas.empty()) {
    auto next = std::move(dialogDatas.front());
    dialogDatas.pop_front();
    Open(std::move(next));
    return;
  }
  dialogData = nullptr;
  WWindow::OnHide();
}

bool DialogBox::AppendFilter(DIALOG_TYPE dialogType) {
  // One filter per type: a second call returns false and leaves the existing entry as it is, so it
  // does not re-arm a used filter.
  for (auto& f : mFilters)
    if (f.dialogType == dialogType) return false;
  mFilters.push_back(DialogBoxFilter{dialogType, true});
  return true;
}

bool DialogBox::RemoveFilter(DIALOG_TYPE dialogType) {
  for (auto it = mFilters.begin(); it != mFilters.end(); ++it) {
    if (it->dialogType == dialogType) {
      // The erase invalidates the iterator, so the loop must end here; one match is enough because
      // AppendFilter adds no duplicates.
      mFilters.erase(it);
      return true;
    }
  }
  return false;
}

bool DialogBox::ResetFilter(DIALOG_TYPE dialogType) {
  for (auto& f : mFilters) {
    if (f.dialogType == dialogType) {
      f.first = true;
      return true;
    }
  }
  return false;
}

bool DialogBox::IsShowButton(int mask, DIALOG_BOTTON_TYPE button) {
  const int bits = static_cast<int>(button);
  // For example, mask 3 is CONFIRM plus CANCEL: 3 & 2 is 2, so cancel shows, while 3 & 4 is 0, so
  // close stays hidden.
  return (mask & bits) == bits;
}

}  // namespace Client
