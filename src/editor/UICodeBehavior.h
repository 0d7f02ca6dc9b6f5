#pragma once
// An action statement block: it has an acting player, shown on its player
// button, which opens the player picker.

#include "editor/BlockParams.h"
#include "editor/UICodeState.h"
#include "engine/ui/Image.h"

namespace Client {

class DragItemButton;

class UICodeBehavior : public UICodeState, public IParamPlayer, public virtual ISelectParam {
 public:
  static constexpr const char* kPlayerButtonPath = "Image/ParamPlayerBtn";
  static constexpr const char* kSelectPlayerWindow = "Kelmarks/UI/Game/UISelectPlayerWindow";

  int id() const override { return UIExpression::id(); }
  CmdType cmdType() const override { return UIExpression::cmdType(); }
  void set_cmdType(CmdType type) override { UIExpression::set_cmdType(type); }
  Game::Code::IExecutorActor* executePlayer() const override { return m_ExecutePlayer.get(); }
  // The model's acting player becomes `player`; the icon shows its head picture.
  void set_executePlayer(Game::Code::IExecutorActor* player) override;
  engine::RectTransform* GetPlayerButtonRect() override;

  // Finds the player button and makes it open the player picker.
  void OnAwake() override;
  // Without a player yet: the first player of the command row's filter.
  void OnStart() override;
  // "player", then "locked".
  void DeserializeParam(const JsonNode& json) override;

 protected:
  Game::Code::ExecutorRef<Game::Code::IExecutorActor> m_ExecutePlayer;
  engine::Ref<DragItemButton> m_ButtonPlayer;
  engine::Ref<engine::Image> m_PlayerIcon;

 private:
  void OnPlayerButtonClick();
};

}  // namespace Client
