#pragma once
// Short notices over everything that vanish by themselves. One toast panel
// lives under the window root's top layer; each notice is one copy of the
// panel's item template, sized to its text and destroyed after the panel's
// longest show tween in real time, whatever the game's time scale.

#include <memory>
#include <string>
#include <vector>

#include "config/TextConfig.h"
#include "config/TextType.h"
#include "ui/WPanel.h"

namespace Client {

class ToastData {
 public:
  using Values = TextConfig::Params;

  ToastData() = default;
  explicit ToastData(std::string text) : m_sText(std::move(text)) {}
  virtual ~ToastData() = default;

  void Init(const std::string& text) { m_sText = text; }
  // The text-table text of the id (formatted with the values when there are
  // any); the error text of the id when the table has none.
  virtual void InitWith(int id, const Values& values);
  // The same by key.
  virtual void InitWith(const std::string& key, const Values& values);
  void InitWith(TEXT_TYPE textInfo, const Values& values) { InitWith(EnumName(textInfo), values); }
  // "key = <key>," then "values[<i>] = <value>," for each value.
  static std::string ErrorMsg(const std::string& key, const Values& values);

  int m_iInstanceID = -1;
  int m_iId = -1;
  std::string m_sKey;
  std::string m_sText;
};

class ToastScrollData : public ToastData {
 public:
  ToastScrollData() = default;
  explicit ToastScrollData(std::string text, int times = 1) : ToastData(std::move(text)), m_Times(times) {}
  int m_Times = 1;
};

class Toast : public WPanel {
 public:
  static constexpr const char* kFolder = "Kelmarks/UI/Common";
  static constexpr const char* kName = "Toast";

  static Toast* Singleton();
  // The panel from its template under the top layer; null when the template is missing.
  static Toast* Create();

  static void Show(const std::string& text);
  static void ShowWith(TEXT_TYPE sheet, const ToastData::Values& values = {});
  static void ShowWith(const std::string& key, const ToastData::Values& values = {});
  static void ShowWith(int id, const ToastData::Values& values = {});

  // The panel shows notices, never itself: this hides the panel's own shows on
  // purpose (bringing them in would make Show("text") ambiguous).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  void Show(std::shared_ptr<ToastData> message);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  void OnFlinished(engine::SceneObject* go);
  // The panel itself never activates, tweens or blocks input through its show.
  void TweenStartShow() override { OnShow(); }

  // The background width for a text of width t: t + padding, but at least min + padding.
  static float BackgroundWidth(float textWidth, int minWidth, int paddingWidth);

  int bgMinWidth = 0;
  int bgPaddingWidth = 40;
  std::vector<std::shared_ptr<ToastData>> toastDatas;  // newest first
  // The texts of the notices this panel has shown, oldest first (the last 64).
  std::vector<std::string> shownTexts;
  engine::Ref<engine::SceneObject> blueprint;

  inline static engine::Ref<Toast> mInstance;
};

}  // namespace Client
