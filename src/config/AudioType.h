/*
 * Keeps the audio names and their ids in one macro list, from which both the enumeration and the
 * switch in AudioTypeName are generated.
 */
#pragma once
// AUDIO_TYPE: the ids of "audio.xml" that the client plays by name.

#include <string_view>

namespace Client {

// An X-macro: the caller passes a macro taking (name, value), and it is expanded once per entry. A
// new sound needs just one line here; a repeated id would give AudioTypeName two equal case labels
// and stop the build.
#define MIRVEX_AUDIO_TYPES(X) \
    X(NONE, 10000) \
    X(MAP_BACKGROUND1, 10001) \
    X(MAP_BACKGROUND2, 10002) \
    X(MAP_BACKGROUND3, 10003) \
    X(MAP_BACKGROUND4, 10004) \
    X(MAP_BACKGROUND5, 10005) \
    X(MAP_BACKGROUND6, 10006) \
    X(GAME_SUCC_BG, 11001) \
    X(GAME_FAIL_BG, 11002) \
    X(GAME_START_PLOT_BG, 11003) \
    X(GAME_START_MAIN_BG, 11004) \
    X(GAME_SCENES_INDEX_BG, 11005) \
    X(COMMOM_CLICK, 20001) \
    X(BOOKER_ATTACK, 20002) \
    X(PLAYER_ROTATE, 20003) \
    X(PLAYER_PUSH_BOX, 20004) \
    X(BOOKER_WALK, 20005) \
    X(MOGU_MOVE, 20006) \
    X(BIRD_MOVE, 20007) \
    X(UNLOCK, 20008) \
    X(COMMONUI, 20009) \
    X(HOMNEBACK, 20010) \
    X(SAYHELLO, 20011) \
    X(BIRD_SWITTCH, 20012) \
    X(TRAP_CLOSE, 20013) \
    X(DROP_WATER, 20014) \
    X(DROP_HOLE, 20015) \
    X(GAME_SUCC, 21001) \
    X(GAME_LOSE, 21002) \
    X(CMD_FINISHE, 21003) \
    X(CMD_DESTORY, 21004) \
    X(GAME_GEN_STAR, 21005) \
    X(CANT_USE_BTN, 21006) \
    X(CAN_USE_BTN, 21007) \
    X(WELCOM_TRAIN, 21008) \
    X(TRAIN_BGM, 21009)

// The fixed int base lets an id outside the list be cast to this type; AudioTypeName then answers
// with an empty name.
enum class AUDIO_TYPE : int {
#define MIRVEX_AUDIO_ENUM(name, value) name = value,
  MIRVEX_AUDIO_TYPES(MIRVEX_AUDIO_ENUM)
#undef MIRVEX_AUDIO_ENUM
};

// The value's name ("BOOKER_WALK"), or "" for a number outside the enumeration.
std::string_view AudioTypeName(AUDIO_TYPE type);

}  // namespace Client
