#pragma once
// The keys of grid messages: sent to a cell (or a group) and delivered at once
// to the actors standing there. A key an actor does not know is only logged.

#include "core/utils/TSingleton.h"

namespace Client::Game::Role {

class GameMsg : public TSingleton<GameMsg> {
 public:
  static constexpr const char* BE_TRIGGER = "be_trigger";                      // int: the wait's length
  static constexpr const char* ELC_BE_COUNTDOWM = "elc_be_countdowm";          // int64: elapsed whole seconds
  static constexpr const char* TRIGGER_SUCC = "trigger_succ";                  // none
  static constexpr const char* MOVE_BE_TRIGGER = "move_be_trigger";            // int: the player's actor-table id
  static constexpr const char* LEAVE_CURRENT_POINT = "leave_current_point";    // int: the player's actor-table id
  static constexpr const char* TURN_BE_TRIGGER = "turn_be_trigger";            // int: the player's actor-table id
  static constexpr const char* CHG_TO_TARGET = "chg_to_target";                // none
  static constexpr const char* PUSH_OBJECT = "push_object";                    // bool: the pushed object will drop
  static constexpr const char* PUSH_OBJECT_TO = "push_object_to";              // MapRectData: where it goes
  static constexpr const char* PUSH_OBJECT_SPEED = "push_object_speed";        // float: the push speed
  static constexpr const char* PRESS_OBJECT_START = "press_object_start";      // none
  static constexpr const char* PRESS_OBJECT = "press_object";                  // none
  static constexpr const char* PRESS_OBJECT_END = "press_object_end";          // none
  static constexpr const char* PRESS_OBJECT_SUCC = "press_object_succ";        // none
  static constexpr const char* DROP_OBJECT = "drop_object";                    // none
  static constexpr const char* SWITCH_OBJECT = "switch_object";                // none
  static constexpr const char* ATTACK_OBJECT = "attack_object";                // none
  static constexpr const char* CHECKED_OBJECT = "checked_object";              // none
  static constexpr const char* CHECKED_FRONT_OBJECT = "checked_front_object";  // none
  static constexpr const char* FLLOW_ME = "fllow_me";                          // the deck (Actor*), or none
  static constexpr const char* FLLOW_UPDATE_POS = "fllow_update_pos";          // MapRectData: the deck's place
  static constexpr const char* DECK_OUT_OF_RANGE = "deck_out_of_range";        // the deck (Actor*)
  static constexpr const char* HIDE_OBJECT = "hide_object";                    // the sender (Actor*)

 private:
  friend class TSingleton<GameMsg>;
  GameMsg() = default;
};

}  // namespace Client::Game::Role
