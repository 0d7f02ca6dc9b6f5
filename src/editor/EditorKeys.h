#pragma once
// The bus keys the block editor posts, with the payload type each carries.

namespace Client::Editor::Keys {

// int, the command id of a block that was long-pressed (drag handlers).
inline constexpr const char* guide_presscmd = "guide_presscmd";
// GuideDragMessage (editor/GuideDragMessage.h): a block was added (1), deleted (2) or put
// somewhere other than the end of its list (3).
inline constexpr const char* guide_dragcmd = "guide_dragcmd";
// bool: true while a statement is carried (the palette shows its delete zone).
inline constexpr const char* coding_active_des_mask = "coding_active_des_mask";
// bool, after each drag step of a statement: true when no list is under it.
inline constexpr const char* coding_can_destroy_cmd = "coding_can_destroy_cmd";

}  // namespace Client::Editor::Keys
