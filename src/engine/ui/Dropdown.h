#pragma once
// A list of options of which one is chosen. A click shows the list: a copy of the
// template named "Dropdown List" under the dropdown, whose "Viewport/Content"
// holds the inactive item template as its first child and one item per option
// after it. Choosing an item sets the value and hides the list.

#include <string>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Image;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  struct OptionData {
    std::string text;
    Ref<Object> image;  // a sprite, or none
  };
  using DropdownEvent = UIEvent<int>;

  RectTransform* templateRect() const { return template_.get(); }
  void set_templateRect(RectTransform* t) { template_ = Ref<RectTransform>(t); }
  Text* captionText() const { return captionText_.get(); }
  void set_captionText(Text* t) { captionText_ = Ref<Text>(t); RefreshShownValue(); }
  Text* itemText() const { return itemText_.get(); }
  void set_itemText(Text* t) { itemText_ = Ref<Text>(t); }
  Image* captionImage() const { return captionImage_.get(); }
  void set_captionImage(Image* i) { captionImage_ = Ref<Image>(i); RefreshShownValue(); }
  Image* itemImage() const { return itemImage_.get(); }
  void set_itemImage(Image* i) { itemImage_ = Ref<Image>(i); }

  const std::vector<OptionData>& options() const { return options_; }
  void set_options(std::vector<OptionData> o);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  // The chosen index; setting a new one notifies. With no options nothing changes.
  int value() const { return m_Value; }
  void set_value(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();

  DropdownEvent& onValueChanged() { return m_OnValueChanged; }
  DropdownEvent m_OnValueChanged;

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The list while shown.
  SceneObject* list() const { return list_.get(); }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnDisabled() override;

 protected:
  // An item's toggle changed; the item index counts the items after the template.
  virtual void OnSelectItem(Toggle& toggle);

 private:
  void Set(int v, bool notify);

  Ref<RectTransform> template_;
  Ref<Text> captionText_;
  Ref<Text> itemText_;
  Ref<Image> captionImage_;
  Ref<Image> itemImage_;
  std::vector<OptionData> options_;
  int m_Value = 0;
  Ref<SceneObject> list_;
};

}  // namespace engine
