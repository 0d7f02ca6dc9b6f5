#pragma once
// What the community's work cards share: the controls found under the card
// ("AnameHor/header", "courseBg", "AnameHor/autherText", "Zan/goodText",
// "TNameHor/courseNameText", "selfImage"), the entry shown (the works store's
// object itself), and the preview page that a tap on the picture or on the
// card opens. The taps are bound once per card, so a card refilled through
// WObject::Create any number of times opens one page per tap.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class WorkCard : public WObject {
 public:
  void Init() override;
  void OnItemClickListener();

  const std::shared_ptr<WorkInfoData>& itemData() const { return m_worksInfoData; }

 protected:
  // Adjusts the preview page before it opens.
  virtual void BeforeOpen(WebUrlParam&) {}
  // Rebuilds the layout row under the card at once.
  void Rebuild(const char* row);

  engine::Ref<engine::Image> header;
  engine::Ref<engine::Image> courseBg;
  engine::Ref<engine::Text> autherText;
  engine::Ref<engine::Text> goodText;
  engine::Ref<engine::Text> courseNameText;
  std::shared_ptr<WorkInfoData> m_worksInfoData;

 private:
  bool m_tapsBound = false;
};

}  // namespace Client::Works
