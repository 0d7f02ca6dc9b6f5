#pragma once
// A dropdown that opens and closes on each click, tells OnShow when its list
// opens (true) and closes (false), shows no item checked when the list opens,
// and with AlwaysCallback raises its change event again when the chosen item
// is chosen once more.

#include <functional>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Client {

class SorvelDropdown : public engine::Dropdown {
 public:
  static constexpr const char* kContentPath = "Viewport/Content";

  void OnPointerClick(engine::PointerEventData& e) override;

  bool AlwaysCallback = false;
  std::function<void(bool)> OnShow;
  bool IsShow = false;
  engine::Ref<engine::Transform> toggleRoot;

 private:
  void PrepareList();
  void OnItemChanged(engine::Toggle& toggle);
  void Close();
};

}  // namespace Client
