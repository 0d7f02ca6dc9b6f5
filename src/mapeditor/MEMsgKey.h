#pragma once
// The editor's message-bus keys, with the payload type each carries.

namespace Client::MapEditor::MEMsgKey {

// string: the file name of the current map (after a save under a path or an import).
inline constexpr const char* ME_SHOW_FILENAME_MAIN = "me_show_filename_main";
// string: the file name chosen in the map-file picker.
inline constexpr const char* ME_SHOW_FILENAME_PANEL = "me_show_filename_panel";
// int: the new-map panel's OK (-1).
inline constexpr const char* ME_INIT_MAP = "me_init_map";
// bool: whether the coding window must be masked (no primary player on the map).
inline constexpr const char* ME_SHOW_CODEMASK = "me_show_codemask";
// float: the new-map panel's import button (1.0).
inline constexpr const char* ME_IMPORT = "me_import";
// string: the variable picker's refresh.
inline constexpr const char* ME_UPDATE_VAR = "ME_UPDATE_VAR";

}  // namespace Client::MapEditor::MEMsgKey
