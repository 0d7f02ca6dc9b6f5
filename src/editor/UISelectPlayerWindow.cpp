/*
 * Fills the player picker with one head item per player that passes the filter of the asking
 * block's command row, marks the block's present player, and lets a tap write the new choice back
 * into the block.
 */
#include "editor/UISelectPlayerWindow.h"

#include "config/CmdConfig.h"
#include "puzzle/code/Executor.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"

namespace Client {

void UISelectPlayerWindow::RegisterType() { RegisterPicker<UISelectPlayerWindow>(kTypeName); }

void UISelectPlayerWindow::ShowParam() {
  IParamPlayer* asker = curParam();
  if (!asker) return;
  std::vector<int> filter;
  if (const CmdData* row = CmdConfig::Singleton().GetData(asker->id())) filter = row->playerFilter;
  auto* current = dynamic_cast<Game::Role::Actor*>(asker->executePlayer());
  for (const auto& player : Game::Role::PlayerMgr::Singleton().GetFilterPlayers(&filter)) {
    if (!player || !player->actorInfo()) continue;
    engine::SceneObject* item = MakeItem(std::to_string(player->actorInfo()->id));
    if (!item) continue;
    PaintHeadItem(*item, player->actorInfo()->headImage, current && player->id() == current->id(), AskerType());
    engine::Ref<engine::Object> life = m_CurParamLife;
    std::weak_ptr<Game::Role::Player> chosen = player;
    // The tap comes later, when the block or the player may be gone, so the handler holds a life
    // reference and a weak pointer and writes only if both still resolve.
    OnItemClick(*item, [asker, life, chosen] {
      if (auto p = chosen.lock(); p && life) asker->set_executePlayer(p.get());
    });
  }
  PlaceFrame(asker->GetPlayerButtonRect());
}

}  // namespace Client
