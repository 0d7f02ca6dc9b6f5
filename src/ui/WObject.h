#pragma once
// The base of every UI component of the client: lazy initialisation (the first
// activation runs Init), cached transform and scene object, hiding by parking
// the object far off-screen, click-listener and message-bus helpers, and
// creation from a template.

#include <memory>
#include <string>
#include <typeinfo>

#include "core/messaging/Delegate.h"
#include "core/messaging/MessageBusManager.h"
#include "core/messaging/MessageBusSubscriber.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "ui/WebUrlParam.h"

namespace Client {

class WObject : public engine::SceneBehaviour {
 public:
  template <class T>
  using SubscriberItem = Messaging::Extensions::SubscriberItem<T>;
  template <class T>
  using MessageHandler = Delegate<const std::string&, const T&>;

  engine::Transform* cachedTransform();
  engine::SceneObject* cachedSceneObject();
  bool activeInHierarchy();
  bool IsStart() const { return m_bStart_; }

  // Subclasses find their children, hook buttons and subscribe keys here,
  // calling the base first.
  virtual void Init();
  virtual void Show();
  virtual void Hide();
  // Drops the caches; windows unsubscribe and release timers, calling the base last.
  void OnDestroyed() override;
  // Web pages (WebPageOpening.cpp). OpenH5Page decides how a page opens: a
  // server page (its address holds "http" in any letter case) goes to
  // ExecuteH5Page; on a tablet a local page first checks the local
  // programming environment (CheckLocalIDE); a phone shows the training window
  // "Kelmarks/UI/Main/UITrainPanel" without a parameter. ExecuteH5Page shows
  // a server page in "Kelmarks/UI/Main/WebUrlPanel", a local one on a tablet in
  // "Kelmarks/UI/Main/WebIDEPanel", each with the parameter; a phone gets the
  // training window. A missing parameter or address opens nothing.
  virtual void OpenH5Page(const std::shared_ptr<WebUrlParam>& webUrlParam);
  virtual void ExecuteH5Page(const std::shared_ptr<WebUrlParam>& webUrlParam);
  // Asks the server whether the environment copy in use (its version stored
  // under <application version> + "LocalIDE"; 0, stored when missing, is the
  // copy inside the application) must be replaced. A newer copy, or a stored
  // one whose unpacked page is gone, opens the download window
  // "Kelmarks/UI/Main/UIIDELoading" (on an iOS delivery a missing page is not
  // downloaded again); otherwise the copy's page becomes the address of the
  // parameter and of GameConfigData, and ExecuteH5Page shows it on this window
  // (still alive when the answer comes). A failed answer opens nothing.
  void CheckLocalIDE(const std::shared_ptr<WebUrlParam>& webUrlParam);
  // Whether the address is a server page: "http" anywhere in it, in any letter case.
  static bool IsServerPage(const std::string& address);

  void Display(bool visible) { SetActive(visible); }
  // Init first when not started (also for false); then the object's own flag
  // changes only when it differs.
  void SetActive(bool bActive);
  // Hides without deactivating: false parks the object at (32767, 32767, 32767),
  // true puts it back where Init found it.
  void SetActiveForPosition(bool bActive);

  // Click helpers: the clickable part is the child's UIEventTrigger, added on demand.
  void AddUIClickListener(const std::string& controlName, const Delegate<const std::string&>& listener);
  void AddUIClickListener(const std::string& controlName, const Delegate<>& listener);
  void AddUIClickListener(engine::Component* target, const Delegate<>& listener);
  void RemoveUIClickListener(const std::string& controlName, const Delegate<const std::string&>& listener);
  void RemoveUIClickListener(const std::string& controlName, const Delegate<>& listener);
  void RemoveUIClickListener(engine::Component* target, const Delegate<>& listener);
  // Empties the no-argument click event (named-click listeners stay).
  void RemoveUIClickListeners(const std::string& controlName);
  void RemoveUIClickListeners(engine::Component* target);

  // Message-bus helpers; subscriptions of windows are delivered at once (OnDemand).
  template <class T>
  static void AddMessage(const std::string& messageKey, const T& message) {
    Messaging::Bus::MessageBusManager::AddMessage<T>(messageKey, message);
  }
  template <class T>
  SubscriberItem<T>* Subcribe(const std::string& messageKey) {
    MessageBusSubscriber* subscriber =
        MessageBusSceneObjectExtensions::SubcribeToMessage<T>(*cachedSceneObject(), messageKey);
    SubscriberItem<T>* item = subscriber->GetSubscriberItem<T>(true);
    item->set_ProcessingType(Messaging::Extensions::Types::ProcessingType::OnDemand);
    return item;
  }
  template <class T>
  SubscriberItem<T>* Subcribe(const std::string& messageKey, const MessageHandler<T>& handler) {
    SubscriberItem<T>* item = Subcribe<T>(messageKey);
    item->OnMessagesReceived.Add(handler);
    return item;
  }
  template <class T>
  void Unsubscribe(const std::string& messageKey) {
    if (auto* subscriber = MessageBusSceneObjectExtensions::GetSubscriber(*cachedSceneObject()))
      subscriber->Unsubscribe<T>(messageKey);
  }

  // The template at the path instantiated under parent, named after the path's
  // file name (extension kept), with its T component (added when missing). Init
  // is not called. Null when the template is missing.
  template <class T>
  static T* Create(const std::string& path, engine::Transform* parent) {
    engine::SceneObject* obj = InstantiateTemplate(path, parent);
    if (!obj) return nullptr;
    if (T* t = obj->GetComponent<T>()) return t;
    return &obj->AddComponent<T>();
  }
  // obj's T component (added when missing) with Init run (every time).
  template <class T>
  static T* Create(engine::SceneObject* obj) {
    if (!obj) {
      LogCreateError(typeid(T));
      return nullptr;
    }
    T* t = obj->GetComponent<T>();
    if (!t) t = &obj->AddComponent<T>();
    t->Init();
    return t;
  }

  bool m_bStart_ = false;
  engine::Vec3 m_Position_{0, 0, 0};

 protected:
  static engine::SceneObject* InstantiateTemplate(const std::string& path, engine::Transform* parent);
  static void LogCreateError(const std::type_info& type);
  engine::Transform* FindControl(const std::string& controlName);

  engine::Transform* mTransform = nullptr;
  engine::SceneObject* mSceneObject = nullptr;
};

}  // namespace Client
