#pragma once
// The bus keys posted by the application core, configuration and puzzle
// engine, with the payload type each carries. A key belongs to one payload
// type: post and subscribe it with that type.

namespace Client::Messaging::Bus::Keys {

// float, the loading value from 0 to 1 (LoaderManager, each loading tick).
inline constexpr const char* loading_progress = "loading_progress";
// int, 0 (LoaderManager, when loading ends).
inline constexpr const char* loading_end = "loading_end";
// int, 0 (MapMgr.OnMapLoadEnd, the map editor's MEDataMgr).
inline constexpr const char* coding_init_game = "coding_init_game";
// list of TypeBaseData, the map's command palette (MapMgr.OnMapLoadEnd).
inline constexpr const char* coding_initcreatecmd = "coding_initcreatecmd";
// list of CmdSerializeData, the map's starting program (MapMgr.OnMapLoadEnd, DebugSetting.QuickCreateCmd).
inline constexpr const char* coding_initcmd = "coding_initcmd";
// 2-vector (map width, map height) (MapMgr.OnGameReady).
inline constexpr const char* coding_init_camera = "coding_init_camera";
// int, 0 (MapMgr.OnStartGame).
inline constexpr const char* coding_start_game = "coding_start_game";
// ErrorCode, the run's result (ExecutionMgr.GameOver).
inline constexpr const char* coding_game_over = "coding_game_over";
// int, the new value (GameGrowthNumData setters).
inline constexpr const char* update_Ability = "update_Ability";
inline constexpr const char* update_AbilityNext = "update_AbilityNext";
inline constexpr const char* update_goldCoin = "update_goldCoin";
inline constexpr const char* update_learningCard = "update_learningCard";
inline constexpr const char* update_lifeCount = "update_lifeCount";
// int, 1 (GameLifeData, each second of the life countdown).
inline constexpr const char* update_lifeCountDown = "update_lifeCountDown";

}  // namespace Client::Messaging::Bus::Keys
