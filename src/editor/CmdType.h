#pragma once
// The command category of a block, as the command table and the command-type
// table number it.

namespace Client {

enum class CmdType { None = 0, Activity = 1, Control = 2, Variable = 3, Number = 4, Condition = 5, Function = 6, Operation = 7 };

}  // namespace Client
