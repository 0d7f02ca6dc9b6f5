/*
 * Finds a card's controls and turns a tap into a preview page. The subclass fills m_worksInfoData;
 * a tap reads its work id, builds the page, lets BeforeOpen adjust it and then opens it.
 */
#include "works/community/WorkCard.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "works/community/ControlLookup.h"
#include "works/community/WebPage.h"
#include "works/community/WorkCardTexts.h"

namespace Client::Works {

void WorkCard::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  header = FindUnder<engine::Image>(root, "AnameHor/header");
  courseBg = FindUnder<engine::Image>(root, "courseBg");
  autherText = FindUnder<engine::Text>(root, "AnameHor/autherText");
  goodText = FindUnder<engine::Text>(root, "Zan/goodText");
  courseNameText = FindUnder<engine::Text>(root, "TNameHor/courseNameText");
  // The controls above are looked up on each Init, while the listeners below must be added only
  // once.
  if (m_tapsBound) return;
  m_tapsBound = true;
  engine::Ref<WorkCard> self(this);
  for (const char* tapped : {"courseBg", "selfImage"})
    if (auto* button = FindUnder<UIButtonExtension>(root, tapped))
      button->onClick().AddListener(
          [self] {
            if (self) self->OnItemClickListener();
          },
          this);
}

void WorkCard::Rebuild(const char* row) {
  if (auto* rect = FindUnder<engine::RectTransform>(cachedTransform(), row))
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void WorkCard::OnItemClickListener() {
  // A card can be tapped before it has an entry.
  if (!m_worksInfoData) return;
  auto page = PreviewPage(m_worksInfoData->workId);
  // This has to come before the opening, so that a close callback set by a subclass is already in
  // the parameter.
  BeforeOpen(*page);
  OpenWebPage(*this, page);
}

}  // namespace Client::Works
