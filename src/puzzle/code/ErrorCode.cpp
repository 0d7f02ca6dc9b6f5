/*
 * Maps result codes and statement states to fixed names through one switch each. The names are
 * string literals, so callers may keep the pointers and must not free them.
 */
#include "puzzle/code/ErrorCode.h"

namespace Client::Game::Code {

const char* ErrorCodeName(ErrorCode code) {
  // With no default case, compilers that check switches over enumerations can report a member
  // added without a name. A number cast to the type, such as 99, matches no case and falls through
  // to the "?" below.
  switch (code) {
    case ErrorCode::None: return "None";
    case ErrorCode::Executing: return "Executing";
    case ErrorCode::Finish: return "Finish";
    case ErrorCode::NotArriveTarget: return "NotArriveTarget";
    case ErrorCode::ArriveTarget: return "ArriveTarget";
    case ErrorCode::Break: return "Break";
    case ErrorCode::Error: return "Error";
    case ErrorCode::OutOfRange: return "OutOfRange";
    case ErrorCode::Obstacles: return "Obstacles";
    case ErrorCode::PushError: return "PushError";
    case ErrorCode::AttackError: return "AttackError";
    case ErrorCode::UndefineVar: return "UndefineVar";
    case ErrorCode::Unknow: return "Unknow";
  }
  return "?";
}

const char* ExeStateName(ExeState state) {
  switch (state) {
    case ExeState::Idle: return "Idle";
    case ExeState::Waiting: return "Waiting";
    case ExeState::Prepared: return "Prepared";
    case ExeState::Executing: return "Executing";
    case ExeState::Finished: return "Finished";
    case ExeState::Break: return "Break";
    case ExeState::Error: return "Error";
  }
  return "?";
}

}  // namespace Client::Game::Code
