/*
 * Keeps a chosen index into a list of options and mirrors it in the caption. A click or submit
 * builds the list by cloning the template, then cloning its item once per option. Each clone's
 * toggle reports back to OnSelectItem, which turns the clone's sibling position into an index,
 * sets the value and destroys the list. The handle to the list doubles as the expanded state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/Blueprint.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// The path of `t` below `root` ("a/b"), or empty when it is not below it.
bool RelativePath(const Transform& root, const Transform& t, std::string& out) {
  std::vector<std::string> parts;
  for (const Transform* x = &t; x; x = x->parent()) {
    if (x == &root) {
      std::reverse(parts.begin(), parts.end());
      out.clear();
      for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
      return true;
    }
    parts.push_back(x->sceneObject().name());
  }
  return false;
}

// Finds the counterpart of a template component inside a clone by replaying its name path from the
// root. It gives null when the original lies outside that root or the path leads nowhere.
template <class C>
C* FindLike(const Transform& originalRoot, C* original, const Transform& copyRoot) {
  if (!original) return nullptr;
  std::string path;
  if (!RelativePath(originalRoot, original->transform(), path)) return nullptr;
  const Transform* t = path.empty() ? &copyRoot : copyRoot.Find(path);
  return t ? t->sceneObject().template GetComponent<C>() : nullptr;
}
}  // namespace

void Dropdown::set_options(std::vector<OptionData> o) {
  options_ = std::move(o);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options_.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Reset directly, because Set returns early when there are no options; listeners are not
  // notified.
  m_Value = 0;
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  if (options_.empty()) return;
  // With three options, 7 becomes 2 and -1 becomes 0.
  v = std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
  if (v == m_Value) return;
  // Stored before notifying, so listeners that read value() see the new index.
  m_Value = v;
  RefreshShownValue();
  if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
  // An index outside the options shows an empty caption and no image.
  const OptionData* d = (m_Value >= 0 && m_Value < static_cast<int>(options_.size()))
                            ? &options_[static_cast<size_t>(m_Value)]
                            : nullptr;
  if (Text* c = captionText_.get()) c->set_text(d ? d->text : std::string());
  if (Image* i = captionImage_.get()) {
    i->set_sprite(d ? d->image.get() : nullptr);
    i->set_enabled(d && d->image);
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  Show();
}

void Dropdown::OnDisabled() {
  Hide();
  Selectable::OnDisabled();
}

void Dropdown::Show() {
  if (IsExpanded()) return;
  RectTransform* tmpl = template_.get();
  if (!tmpl) {
    Log::Error("Dropdown '" + name() + "': no list template");
    return;
  }
  Toggle* itemToggle = tmpl->sceneObject().GetComponentInChildren<Toggle>(true);
  // The toggle must sit below the template's root, since the item's parent becomes the container
  // for the clones.
  if (!itemToggle || &itemToggle->sceneObject() == &tmpl->sceneObject()) {
    Log::Error("Dropdown '" + name() + "': the list template has no item with a toggle");
    return;
  }
  SceneObject* list = Instantiate(&tmpl->sceneObject(), &transform(), false);
  if (!list) return;
  list->set_name("Dropdown List");
  list->SetActive(true);
  list_ = Ref<SceneObject>(list);

  Toggle* item = FindLike(tmpl->transform(), itemToggle, list->transform());
  if (!item) return;
  SceneObject& itemObj = item->sceneObject();
  Transform* content = itemObj.transform().parent();
  itemObj.SetActive(false);  // the item template stays as the content's first child
  itemObj.transform().SetAsFirstSibling();
  const Transform& origItem = itemToggle->transform();

  for (size_t i = 0; i < options_.size(); ++i) {
    SceneObject* copy = Instantiate(&itemObj, content, false);
    if (!copy) continue;
    copy->set_name("Item " + std::to_string(i) + ": " + options_[i].text);
    copy->SetActive(true);
    if (Text* label = FindLike(origItem, itemText_.get(), copy->transform())) label->set_text(options_[i].text);
    if (Image* img = FindLike(origItem, itemImage_.get(), copy->transform())) {
      img->set_sprite(options_[i].image.get());
      img->set_enabled(static_cast<bool>(options_[i].image));
    }
    if (Toggle* t = copy->GetComponent<Toggle>()) {
      // Set silently and before the listener is added, so building the list does not count as a
      // choice.
      t->SetIsOnWithoutNotify(static_cast<int>(i) == m_Value);
      Ref<Toggle> tr(t);
      t->onValueChanged().AddListener([this, tr](bool) {
        if (Toggle* tt = tr.get()) OnSelectItem(*tt);
      });
    }
  }
}

void Dropdown::Hide() {
  if (SceneObject* l = list_.get()) Destroy(*l);
  list_.reset();
}

void Dropdown::OnSelectItem(Toggle& toggle) {
  // Clicking the chosen item switches its toggle off; it is put back on, and the list still closes
  // although the value is unchanged.
  if (!toggle.isOn()) toggle.SetIsOnWithoutNotify(true);
  // The third option sits at sibling index 3, giving index 2.
  int index = toggle.transform().GetSiblingIndex() - 1;  // after the item template
  if (index < 0) return;
  const Ref<Dropdown> self(this);
  set_value(index);
  if (self) Hide();  // unless a listener destroyed the dropdown at once
}

}  // namespace engine
