#pragma once
// Result codes of a statement and of a whole run, and the states a statement
// goes through. Both are compared numerically (the result code is the payload
// of the game-over message).

#include <cstdint>

namespace Client::Game::Code {

enum class ErrorCode : int32_t {
  None = 0,             // no result yet
  Executing = 1,        // still running
  Finish = 2,           // the statement completed normally
  NotArriveTarget = 3,  // the program ended without reaching the target
  ArriveTarget = 4,     // the player reached the last target
  Break = 5,            // reserved
  Error = 6,            // a statement is incomplete
  OutOfRange = 7,       // the player would leave the map
  Obstacles = 8,        // the way is blocked
  PushError = 9,        // nothing pushable in front
  AttackError = 10,     // no monster in front
  UndefineVar = 11,     // a count or direction uses a variable without a value
  Unknow = 12,          // the cell in front lies outside the map
};

// A statement has ended when its state is Finished or higher.
enum class ExeState : int32_t {
  Idle = 0,
  Waiting = 1,
  Prepared = 2,
  Executing = 3,
  Finished = 4,
  Break = 5,
  Error = 6,
};

// The member name ("Obstacles"); "?" for a value outside the enumeration.
const char* ErrorCodeName(ErrorCode code);
const char* ExeStateName(ExeState state);

constexpr int32_t ToInt(ErrorCode code) { return static_cast<int32_t>(code); }

}  // namespace Client::Game::Code
