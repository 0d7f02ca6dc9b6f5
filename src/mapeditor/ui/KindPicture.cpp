/*
 * Whatever loading the head picture gives is returned as it is; the resource link is tried only
 * when no head picture is named.
 */
#include "mapeditor/ui/KindPicture.h"

#include "mapeditor/MEUtil.h"
#include "resource/RTexture.h"

namespace Client::MapEditor::UI {

const engine::Sprite* KindPicture(const ActorConfig::ActorInfo& kind) {
  if (!kind.headImage.empty()) return RTexture::LoadSprite(kind.headImage);
  if (!kind.resLink.empty()) return MEUtil::TryLoadSprite(kind.resLink);
  return nullptr;
}

}  // namespace Client::MapEditor::UI
