/*
 * Turns text, or a text-table key or id, into a ToastData and shows it on the one shared panel.
 * The static calls get that panel from Singleton, which creates it on demand, and pass the data to
 * the member Show. That copies the item template, links data and copy by instance id, and starts
 * the timer that ends in OnFlinished, where both are removed.
 */
#include "ui/Toast.h"

#include <algorithm>

#include "engine/assets/Blueprint.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "resource/RBlueprint.h"
#include "ui/WindowRoot.h"

namespace Client {

void ToastData::InitWith(int id, const Values& values) {
  m_iId = id;
  m_sText = values.empty() ? TextConfig::GetString(id) : TextConfig::GetString(id, values);
  // A missing entry stays visible as its key and values instead of an empty notice.
  if (m_sText.empty()) m_sText = ErrorMsg(std::to_string(id), values);
}

void ToastData::InitWith(const std::string& key, const Values& values) {
  m_sKey = key;
  m_sText = values.empty() ? TextConfig::GetString(std::string_view(key))
                           : TextConfig::GetString(std::string_view(key), values);
  if (m_sText.empty()) m_sText = ErrorMsg(key, values);
}

// Key "12" with the single value "a" gives "key = 12,values[0] = a,"; a value that is not set
// appears as empty text.
std::string ToastData::ErrorMsg(const std::string& key, const Values& values) {
  std::string text = "key = " + key + ",";
  for (size_t i = 0; i < values.size(); ++i)
    text += "values[" + std::to_string(i) + "] = " + values[i].value_or("") + ",";
  return text;
}

Toast* Toast::Singleton() {
  // An empty mInstance makes a new panel; the result is still null when Create finds no template,
  // so callers test it.
  if (!mInstance) Create();
  return mInstance.get();
}

Toast* Toast::Create() {
  WindowRoot* root = WindowRoot::Current();
  engine::Transform* top = root ? root->windowTop.get() : nullptr;
  engine::SceneObject* obj = RBlueprint::Instantiate(kFolder, kName, top);
  if (!obj) return nullptr;
  obj->set_name(kName);
  Toast* toast = obj->GetComponent<Toast>();
  // A template without the component gets one here, with the default widths and no item blueprint.
  if (!toast) toast = &obj->AddComponent<Toast>();
  mInstance = toast;
  toast->Display(true);
  return toast;
}

void Toast::Show(const std::string& text) {
  // Without a panel the notice is dropped silently.
  if (Toast* toast = Singleton()) toast->Show(std::make_shared<ToastData>(text));
}

void Toast::ShowWith(TEXT_TYPE sheet, const ToastData::Values& values) { ShowWith(EnumName(sheet), values); }

void Toast::ShowWith(const std::string& key, const ToastData::Values& values) {
  auto data = std::make_shared<ToastData>();
  data->InitWith(key, values);
  if (Toast* toast = Singleton()) toast->Show(std::move(data));
}

void Toast::ShowWith(int id, const ToastData::Values& values) {
  auto data = std::make_shared<ToastData>();
  data->InitWith(id, values);
  if (Toast* toast = Singleton()) toast->Show(std::move(data));
}

// With the defaults of 0 and 40, a text 100 wide gets 140.
float Toast::BackgroundWidth(float textWidth, int minWidth, int paddingWidth) {
  const float m = static_cast<float>(minWidth), p = static_cast<float>(paddingWidth);
  return textWidth + p < m ? m + p : textWidth + p;
}

void Toast::Show(std::shared_ptr<ToastData> message) {
  if (!message) return;
  // Qualified because the overloads of this class hide the base Show.
  WPanel::Show();
  toastDatas.insert(toastDatas.begin(), message);
  engine::SceneObject* item = blueprint ? engine::Instantiate(blueprint.get(), cachedTransform()) : nullptr;
  if (!item) {
    // The data went in at the front before the copy was tried, so the front entry is the one to
    // take back.
    toastDatas.erase(toastDatas.begin());
    return;
  }
  item->SetActive(true);
  engine::Ref<engine::SceneObject> itemRef(item);
  // The timer holds a reference to the copy, not a bare pointer; OnFlinished returns at once when
  // it yields null.
  CallAfterRealTime(m_MaxShowTimeTweenerTime_, [this, itemRef] { OnFlinished(itemRef.get()); });
  // This id is how OnFlinished finds the data again, as notices may sit anywhere in the list by
  // then.
  message->m_iInstanceID = item->GetInstanceID();
  shownTexts.push_back(message->m_sText);
  // The 65th text pushes out the oldest.
  if (shownTexts.size() > 64) shownTexts.erase(shownTexts.begin());
  engine::Text* label = item->GetComponentInChildren<engine::Text>(true);
  if (label) label->set_text(message->m_sText);
  if (auto* image = item->GetComponentInChildren<engine::Image>(true)) {
    if (engine::RectTransform* rt = image->rectTransform()) {
      // Measured after set_text, so the width fits the new text; without a label it counts as 0.
      // The height is kept.
      const float t = label ? label->preferredWidth() : 0.0f;
      rt->set_sizeDelta({BackgroundWidth(t, bgMinWidth, bgPaddingWidth), rt->sizeDelta().y});
    }
  }
}

void Toast::OnFlinished(engine::SceneObject* go) {
  if (!go) return;
  const int id = go->GetInstanceID();
  auto it = std::find_if(toastDatas.begin(), toastDatas.end(), [&](auto& d) { return d->m_iInstanceID == id; });
  if (it != toastDatas.end()) toastDatas.erase(it);
  engine::Destroy(*go);
}

}  // namespace Client
