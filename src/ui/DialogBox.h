#pragma once
// Modal message boxes: a title, a content text and up to three buttons
// (confirm, cancel, close), filled from a dialog-table row or from texts, with
// a callback that learns which button closed the box. DialogBox and
// DialogBoxNew are each made once from their own template and each keep their
// own queue: requests that arrive while a box is open open one after another
// in the same window. Per dialog type a filter can let only the first through.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/TextType.h"
#include "ui/Toast.h"
#include "ui/WWindow.h"

namespace engine {
class Text;
}

namespace Client {

enum class DIALOG_BOTTON_TYPE : int { CONFIRM = 1, CANCEL = 2, CLOSE = 4 };

using DialogBoxCallback = std::function<void(DIALOG_BOTTON_TYPE buttonType, const ToastData::Values& param)>;

class DialogBoxData : public ToastData {
 public:
  // Title text[0], content text[1], confirm label text[2] (else the default),
  // cancel label text[3] (else the default).
  void Init(int type, const std::vector<std::string>& text);
  void InitWith(DIALOG_TYPE sheet, const Values& values) { InitWith(EnumName(sheet), values); }
  void InitWith(const std::string& key, const Values& values) override;
  void InitWith(int id, const Values& values) override;
  static std::string GetDefaultConfirmText();
  static std::string GetDefaultCancelText();

  std::string m_sTitle;
  std::string m_sConfirm;
  std::string m_sCancel;
  int m_iType = 0;
  int m_ClickToBack = 0;
  Values m_Values;
  DialogBoxCallback Callback;
  // The dialog table has no row for the key or id the request was made with.
  bool m_bNotInTable = false;
};

struct DialogBoxFilter {
  DIALOG_TYPE dialogType{};
  bool first = true;
  int id() const { return static_cast<int>(dialogType); }
};

class DialogBox : public WWindow {
 public:
  static constexpr const char* kFolder = "Kelmarks/UI/Common/";

  // The one box, made on first use (and again after it was destroyed).
  static DialogBox* Singleton();

  static void ShowWith(DIALOG_TYPE dialogType, const ToastData::Values& values = {});
  static void ShowWith(DIALOG_TYPE dialogType, DialogBoxCallback callback, const ToastData::Values& values = {});
  static void ShowWith(int id, const ToastData::Values& values = {});
  static void ShowWith(int id, DialogBoxCallback callback, const ToastData::Values& values = {});
  static void Show(DIALOG_BOTTON_TYPE type, const std::vector<std::string>& text);
  static void Show(int type, const std::vector<std::string>& text);
  static void Show(DIALOG_BOTTON_TYPE type, DialogBoxCallback callback, const std::vector<std::string>& text);
  static void Show(int type, DialogBoxCallback callback, const std::vector<std::string>& text);

  void Show(std::shared_ptr<DialogBoxData> messageBox);

  void OnConfirm();
  void OnCancel();
  void OnClose();
  void Init() override;
  using WWindow::Show;
  void Hide() override;
  void OnHide() override;

  bool AppendFilter(DIALOG_TYPE dialogType);
  bool RemoveFilter(DIALOG_TYPE dialogType);
  bool ResetFilter(DIALOG_TYPE dialogType);
  void RemoveFilters() { mFilters.clear(); }
  static bool IsShowButton(int mask, DIALOG_BOTTON_TYPE button);

  std::deque<std::shared_ptr<DialogBoxData>> dialogDatas;
  std::shared_ptr<DialogBoxData> dialogData;
  engine::Ref<engine::Text> labelTitle;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::SceneObject> confirm;
  engine::Ref<engine::SceneObject> cancel;
  engine::Ref<engine::SceneObject> close;
  engine::Ref<engine::Text> mTextConfirm;
  engine::Ref<engine::Text> mTextCancel;
  DIALOG_BOTTON_TYPE mCurrentButtonType = DIALOG_BOTTON_TYPE::CLOSE;
  std::vector<DialogBoxFilter> mFilters;

 protected:
  // Makes the box of a class from "Kelmarks/UI/Common/<className>" under the top layer.
  static DialogBox* MakeBox(const std::string& className);
  static void Submit(DialogBox* box, std::shared_ptr<DialogBoxData> data);

 private:
  void Open(std::shared_ptr<DialogBoxData> messageBox);
  void HookButton(engine::SceneObject* button, void (DialogBox::*handler)());
  inline static engine::Ref<DialogBox> mInstance;
};

class DialogBoxNew : public DialogBox {
 public:
  static DialogBoxNew* Instance();
  static void ShowWith(DIALOG_TYPE dialogType, DialogBoxCallback callback, const ToastData::Values& values = {});

 private:
  inline static engine::Ref<DialogBoxNew> mInstance;
};

}  // namespace Client
