/*
 * Ties an action statement to the player that carries it out and mirrors that player on the
 * block's button. The player comes from the saved parameters or, when none is set by OnStart, from
 * the command row's filter. Both ways go through set_executePlayer, which updates the view, the
 * model and the icon together. A click hands this block to the picker window through the
 * IParamPlayer interface.
 */
#include "editor/UICodeBehavior.h"

#include "config/CmdConfig.h"
#include "editor/DragItemButton.h"
#include "puzzle/role/Player.h"
#include "puzzle/role/PlayerMgr.h"
#include "resource/RTexture.h"
#include "ui/UIManager.h"

namespace Client {

namespace Code = Game::Code;

void UICodeBehavior::set_executePlayer(Code::IExecutorActor* player) {
  m_ExecutePlayer = player;
  if (m_Expression) {
    auto* executor = dynamic_cast<Code::IBehaviorExecutor*>(m_Expression.get());
    if (!executor) throw std::runtime_error(m_Expression->GetSerializeName() + " has no acting player");
    executor->set_behaviorExecutor(player);
  }
  engine::Image* icon = m_PlayerIcon.get();
  auto* actor = dynamic_cast<Game::Role::Player*>(player);
  // The previous picture stays when the actor is no Player, has no actorInfo or its head image
  // does not load.
  if (icon && actor && actor->actorInfo()) {
    if (engine::Sprite* sprite = RTexture::LoadSprite(actor->actorInfo()->headImage)) icon->set_sprite(sprite);
  }
}

engine::RectTransform* UICodeBehavior::GetPlayerButtonRect() {
  DragItemButton* button = m_ButtonPlayer.get();
  return button ? dynamic_cast<engine::RectTransform*>(&button->transform()) : nullptr;
}

void UICodeBehavior::OnAwake() {
  UICodeState::OnAwake();
  engine::Transform* root = rectTransform() ? static_cast<engine::Transform*>(rectTransform()) : cachedTransform();
  if (engine::Transform* child = root->Find(kPlayerButtonPath))
    if (auto* button = child->sceneObject().GetComponent<DragItemButton>()) m_ButtonPlayer = engine::Ref<DragItemButton>(button);
  if (DragItemButton* button = m_ButtonPlayer.get()) {
    m_PlayerIcon = engine::Ref<engine::Image>(button->sceneObject().GetComponent<engine::Image>());
    button->onClick.Add(Delegate<>(this, &UICodeBehavior::OnPlayerButtonClick));
  }
}

void UICodeBehavior::OnPlayerButtonClick() {
  // std::any_cast matches the exact stored type, so the pointer goes in as IParamPlayer*, not as
  // UICodeBehavior*.
  UIManager::ShowWindow(kSelectPlayerWindow, std::any(static_cast<IParamPlayer*>(this)));
}

void UICodeBehavior::OnStart() {
  UICodeState::OnStart();
  // A player already loaded from the saved program wins over the filter.
  if (executePlayer()) return;
  const CmdData* row = CmdConfig::Singleton().GetData(id());
  if (!row) return;
  std::shared_ptr<Game::Role::Player> player = Game::Role::PlayerMgr::Singleton().GetFilterFirstPlayer(&row->playerFilter);
  if (player) set_executePlayer(player.get());
}

void UICodeBehavior::DeserializeParam(const JsonNode& json) {
  set_executePlayer(Code::Expression::DeserializePlayer(json));
  UICodeState::DeserializeParam(json);
}

}  // namespace Client
