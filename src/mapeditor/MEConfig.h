#pragma once
// The map editor's constants: the actor kinds it treats specially and the
// texts of its message box.

#include <array>

namespace Client::MapEditor {

struct MEConfig {
  static constexpr int ID_PRIMARY_PLAYER = 10001;
  static constexpr int ID_BIRD = 10002;
  static constexpr int ID_MASHROOM = 10003;
  static constexpr int ID_DECK_ROUTE = 20909;
  static constexpr int ID_DECK_BUILDER = 30013;
  static constexpr int ID_TERMINAL_POINT = 30003;
  // The class of every target kind: a map's terminal point may be any of them.
  static constexpr const char* TERMINAL_CLASS = "Client.Game.Role.NpcTarget";
  static constexpr int ID_SNOWMONSTER_RAND_BIG = 20712;
  static constexpr int ID_PENGUIN = 21401;
  static constexpr int ID_SNOW_BALL = 21402;
  // The decks a deck builder sends out, in this order.
  static constexpr std::array<int, 2> ID_DECK_LIST{20901, 20902};
  static constexpr int ID_GUIDE_ROUTE = 21501;

  static constexpr const char* MSG_NO_TERMINAL_POINT = "没有终点，请重新编辑！";
  static constexpr const char* MSG_TERMINAL_NO_TARGET = "终点没有Target，请重新编辑！";
  static constexpr const char* MSG_SAVE_SUCCESS = "保存成功！";
  static constexpr const char* MSG_IMPORT_SUCCESS = "导入成功！";
  // A save that could not write its file: this text, then the reason.
  static constexpr const char* MSG_SAVE_FAILED = "保存失败：";
  static constexpr const char* MSG_MAP_INFO_NOT_ENOUGH = "地图初始信息不全，请仔细填写!";
  static constexpr const char* MSG_ADD_VAR_INVALID = "添加变量异常，请检查输入环境！！！";
  static constexpr const char* MSG_DEL_VAR_INVALID = "删除变量异常，请检查输入环境！！！";

  // The group number of an attached element (a penguin's snow ball, a deck
  // builder's decks); such records are never written to a map file.
  static constexpr int FRIEND_DELETE_ATTACHED = -99;
};

}  // namespace Client::MapEditor
