#pragma once
// The modal blocker that an editor panel puts behind itself: a full-size
// picture under the panel's parent that catches the clicks meant for what lies
// beneath; a left click on it runs its action. Blockers come from one pool of
// the template "ModalTemplate"; a closed blocker waits inactive for the next Open.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetKinds.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/ITemplatable.h"
#include "mapeditor/Templates.h"

namespace Client::MapEditor {

class ModalHelper : public engine::SceneBehaviour, public ITemplatable, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kTypeName = "Client.MapEditor.ModalHelper";
  // The template's name, and the name of a blocker made from it.
  static constexpr const char* key = "ModalTemplate";
  static constexpr const char* kCloneName = "ModalTemplate(Clone)";

  bool IsTemplate() const override { return isTemplate; }
  void set_IsTemplate(bool v) override { isTemplate = v; }
  const std::string& TemplateName() const override { return m_TemplateName; }
  void set_TemplateName(const std::string& v) override { m_TemplateName = v; }

  // What a left click on the blocker runs.
  std::function<void()> OnClick;

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDestroyed() override;

  // Opens a blocker behind the panel and answers its key.
  static int Open(engine::SceneObject& panel, const engine::Sprite* sprite = nullptr,
                  std::optional<engine::Color> color = std::nullopt, std::function<void()> onClick = {});
  // Closes the blocker of that key; nothing for a key that is not open.
  static void Close(int index);
  // Fits the blocker of that key to the rectangle; nothing for a key that is not open.
  static void UseRect(int index, const engine::RectTransform& rect);
  static bool ContainModal(int index);
  static void CreateTemplate();

  // The open blocker of a key, or null.
  static ModalHelper* Opened(int index);
  static Templates<ModalHelper>& templates();

 private:
  static std::unordered_map<int, engine::Ref<ModalHelper>>& used();

  bool isTemplate = true;
  std::string m_TemplateName;
};

}  // namespace Client::MapEditor
