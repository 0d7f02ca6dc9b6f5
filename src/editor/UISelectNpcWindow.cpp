/*
 * Turns the character kinds listed by the map into head buttons and hands the asker the character
 * behind the one clicked.
 */
#include "editor/UISelectNpcWindow.h"

#include "puzzle/map/MapMgr.h"
#include "puzzle/role/Npc.h"
#include "puzzle/role/NpcMgr.h"

namespace Client {

void UISelectNpcWindow::RegisterType() { RegisterPicker<UISelectNpcWindow>(kTypeName); }

void UISelectNpcWindow::ShowParam() {
  IParamNpc* asker = curParam();
  if (!asker) return;
  const auto& map = Game::Map::MapMgr::Singleton().mapData();
  if (!map || map->paramNpcInit.empty()) return;
  std::shared_ptr<Game::Role::Npc> current = asker->targetNpc();
  // -1 stands for an asker without a target, or a target without actor data.
  const int currentKind = current && current->actorInfo() ? current->actorInfo()->id : -1;
  for (size_t i = 0; i < map->paramNpcInit.size(); ++i) {
    const int kind = map->paramNpcInit[i];
    std::shared_ptr<Game::Role::Npc> npc = Game::Role::NpcMgr::Singleton().GetActorByActorId(kind);
    if (!npc || !npc->actorInfo()) continue;
    // The suffix is the place in the map's list, so a skipped second kind leaves the names ending
    // in _1 and _3.
    engine::SceneObject* item = MakeItem(std::to_string(i + 1));
    if (!item) continue;
    PaintHeadItem(*item, npc->actorInfo()->headImage, kind == currentKind, AskerType());
    engine::Ref<engine::Object> life = m_CurParamLife;
    // Held weakly, so an open picker does not keep a character alive; if it is gone, the click
    // closes the picker without a change.
    std::weak_ptr<Game::Role::Npc> chosen = npc;
    OnItemClick(*item, [asker, life, chosen] {
      if (auto n = chosen.lock(); n && life) asker->set_targetNpc(n);
    });
  }
  PlaceFrame(asker->GetNpcButtonRect());
}

}  // namespace Client
