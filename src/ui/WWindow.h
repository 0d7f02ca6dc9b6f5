#pragma once
// A panel that the window manager makes from a template path, stacks for going
// back and hands the back key to. Its back option, its survival of scene
// changes and its destruction after hiding are template settings.

#include <string>

#include "core/messaging/Event.h"
#include "engine/ui/EventData.h"
#include "ui/UIManager.h"
#include "ui/WPanel.h"

namespace Client {

class WWindow : public WPanel {
 public:
  enum class DestroyCondition { Dont = 0, Immediate = 1 };
  using WindowEvent = Event<WWindow*>;

  void Init() override;
  using WPanel::Show;
  void Show() override;
  void Hide() override;
  void OnHide() override;
  void ToBack() override;

  // A click on the window's own backdrop (not on a child) goes back, when enabled.
  virtual void OnPointerClick(engine::PointerEventData& eventData);
  // The window's answer to the back key: false keeps the key for the window.
  virtual bool OnEscPress() { return true; }

  bool immediateDestroy() const { return m_ImmediateDestroy_; }
  // Raised each time the window finishes hiding / starts going back.
  WindowEvent& onHideAction() { return m_OnHideAction; }
  WindowEvent& onToBackAction() { return m_OnToBackAction; }

  UIManager::BackOption m_BackOption = UIManager::BackOption::Normal;
  bool m_DontClean = false;
  DestroyCondition m_DestroyCondition = DestroyCondition::Dont;
  std::string m_strAudio;
  bool m_ClickToBack = false;
  bool m_ImmediateDestroy_ = false;
  std::string path;

 private:
  WindowEvent m_OnHideAction;
  WindowEvent m_OnToBackAction;
};

// A panel that is one cell of a list, bound to one data item.
class UIButtonExtension;

template <class T>
class Content : public WPanel {
 public:
  UIButtonExtension* button() const { return m_Button.get(); }
  const T& data() const { return m_Data; }

  void Init() override;
  void SetContent(T data) {
    if (!m_bStart_) Init();
    m_Data = data;
    OnSetContent(m_Data);
  }
  virtual void OnSetContent(const T& data) = 0;

 protected:
  engine::Ref<UIButtonExtension> m_Button;
  T m_Data{};
};

}  // namespace Client

#include "ui/UIButtonExtension.h"

template <class T>
void Client::Content<T>::Init() {
  WPanel::Init();
  m_Button = engine::Ref<UIButtonExtension>(GetComponent<UIButtonExtension>());
}
