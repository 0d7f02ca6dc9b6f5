/*
 * Builds the full text of each window's template path at compile time, so callers get a ready
 * const char* and nothing is joined or allocated at run time. A folder and a file name travel as
 * PathPart template arguments into JoinedPath, which lays both into one static character array and
 * hands out its address. UIWindowType keeps the folders in two forms, as PathPart objects for the
 * joining and as plain pointers for callers. The pointers stay valid for the whole run of the
 * program. A literal with the same text has an address of its own, so paths must be compared by
 * content, not by pointer.
 */
#pragma once
// The template paths of all windows, each its folder + its file name. The file
// name is the template's name, which need not be the window's class name.
// Callers may pass the same paths as literals. The toast and the two dialog
// windows are made from "Kelmarks/UI/Common/" + their class names and are not
// listed here.

#include <array>
#include <cstddef>

namespace Client {

namespace detail {

// A text usable as a template argument.
template <size_t N>
struct PathPart {
  // N counts the closing zero: "Kelmarks/UI/" has 12 characters and gives N = 13. The array must
  // stay public, because C++20 accepts a class type as a template parameter only when its data
  // members are public.
  char text[N]{};
  // Taking the literal as an array reference lets N be deduced; a const char* parameter would lose
  // the length. The constructor is not explicit, so a bare literal such as "UILoadingWindow" can
  // stand directly as an argument of JoinedPath.
  constexpr PathPart(const char (&s)[N]) {
    // Copies the closing zero too. Equal texts give equal arrays, and therefore name the same
    // JoinedPath type and the same stored text.
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// Folder + file, joined at compile time into one static text.
template <PathPart Folder, PathPart File>
struct JoinedPath {
  // The lambda is evaluated during compilation and its result is kept once for each pair of Folder
  // and File. The static storage is what allows value to point into it; an array local to the
  // lambda would end with the call.
  static constexpr auto storage = [] {
    // Leaves out the folder's closing zero. If it were copied, the joined text would end right
    // after the folder.
    constexpr size_t folderLength = sizeof(Folder.text) - 1;
    // The file part's size still includes its zero, so the sum has room for exactly one
    // terminator. For "Kelmarks/UI/Common/" (19) and "UILoadingWindow" (15 plus the zero) the
    // array has 35 elements.
    std::array<char, folderLength + sizeof(File.text)> out{};
    // In the same example this fills indexes 0 to 18, ending with the slash.
    for (size_t i = 0; i < folderLength; ++i) out[i] = Folder.text[i];
    // Continues at index 19 and writes the closing zero at index 34, which makes the array a valid
    // C string.
    for (size_t i = 0; i < sizeof(File.text); ++i) out[folderLength + i] = File.text[i];
    return out;
  }();
  // Must stay below storage, since the initializer can use only members declared before it.
  static constexpr const char* value = storage.data();
};

}  // namespace detail

// Holds constants only, so no object of it is needed. A new window takes a folder from Folders and
// its template's file name, written without an extension like the others; a new folder needs an
// entry in Folders and, for callers, a pointer of the same name in the public part.
class UIWindowType {
 private:
  // The folders as template arguments.
  struct Folders {
    // Each folder ends with a slash because JoinedPath puts nothing between its two parts. These
    // objects carry their length in their type, which the public pointers of the same names do
    // not, so the joins below have to use these.
    static constexpr detail::PathPart BLUEPRINT_PATH{"Kelmarks/UI/"};
    static constexpr detail::PathPart COMMON_PATH{"Kelmarks/UI/Common/"};
    static constexpr detail::PathPart LOGIN_PATH{"Kelmarks/UI/Login/"};
    static constexpr detail::PathPart GAME_PATH{"Kelmarks/UI/Game/"};
    static constexpr detail::PathPart MAIN_PATH{"Kelmarks/UI/Main/"};
    // The folder is named PlayerInfo although the constant says PLAY; the panels for the player's
    // data below are joined to this one.
    static constexpr detail::PathPart PLAY_PATH{"Kelmarks/UI/Main/PlayerInfo/"};
    static constexpr detail::PathPart LOADING_PATH{"Kelmarks/UI/Loading/"};
    static constexpr detail::PathPart SIGNIN_PATH{"Kelmarks/UI/Main/SignIn/"};
    static constexpr detail::PathPart LIVE_PATH{"Kelmarks/UI/Live/"};
    static constexpr detail::PathPart COURSE_PATH{"Kelmarks/UI/Main/Course/"};
    static constexpr detail::PathPart SHARE_PATH{"Kelmarks/UI/Main/Share/"};
    static constexpr detail::PathPart DIYCLASS_PATH{"Kelmarks/UI/Main/DIYClass/"};
  };

 public:
  // Points at the text inside the Folders object of the same name, so the folder is written only
  // once. These pointers suit code that learns the file name at run time; they cannot serve as
  // arguments of JoinedPath.
  static constexpr const char* BLUEPRINT_PATH = Folders::BLUEPRINT_PATH.text;
  static constexpr const char* COMMON_PATH = Folders::COMMON_PATH.text;
  static constexpr const char* LOGIN_PATH = Folders::LOGIN_PATH.text;
  static constexpr const char* GAME_PATH = Folders::GAME_PATH.text;
  static constexpr const char* MAIN_PATH = Folders::MAIN_PATH.text;
  static constexpr const char* PLAY_PATH = Folders::PLAY_PATH.text;
  static constexpr const char* LOADING_PATH = Folders::LOADING_PATH.text;
  static constexpr const char* SIGNIN_PATH = Folders::SIGNIN_PATH.text;
  static constexpr const char* LIVE_PATH = Folders::LIVE_PATH.text;
  static constexpr const char* COURSE_PATH = Folders::COURSE_PATH.text;
  static constexpr const char* SHARE_PATH = Folders::SHARE_PATH.text;
  static constexpr const char* DIYCLASS_PATH = Folders::DIYCLASS_PATH.text;

  // COMMON_PATH
  static constexpr const char* UI_LOADER_PANEL = detail::JoinedPath<Folders::COMMON_PATH, "UILoadingWindow">::value;
  static constexpr const char* UI_NET_LOADER = detail::JoinedPath<Folders::COMMON_PATH, "UINetLoaderPanel">::value;
  static constexpr const char* UI_WEBLOADER_PANEL = detail::JoinedPath<Folders::COMMON_PATH, "UIWebLoadingWindow">::value;

  // LOGIN_PATH
  static constexpr const char* UI_LOGIN_WINDOW = detail::JoinedPath<Folders::LOGIN_PATH, "UILoginWindow">::value;
  static constexpr const char* UI_USER_LOGIN_WINDOW = detail::JoinedPath<Folders::LOGIN_PATH, "UIUserLoginWindow">::value;
  static constexpr const char* UI_USER_ACCOUNT_LOGIN_WINDOW = detail::JoinedPath<Folders::LOGIN_PATH, "UIUserAccountLoginWindow">::value;
  // The characters in quotes are the path that gets loaded, so a changed spelling here has to go
  // together with a renamed template.
  static constexpr const char* UI_REGISTER_WINDOW = detail::JoinedPath<Folders::LOGIN_PATH, "UIRegsterWindow">::value;
  // The constant says FORGOT, the template Forget.
  static constexpr const char* UI_FORGOT_WINDOW = detail::JoinedPath<Folders::LOGIN_PATH, "UIForgetWindow">::value;
  static constexpr const char* UI_BEGINGAME_PANEL = detail::JoinedPath<Folders::LOGIN_PATH, "UIBeginGameWindow">::value;
  static constexpr const char* UI_USERPROTOCOL_PANEL = detail::JoinedPath<Folders::LOGIN_PATH, "UIUserProtocolWindow">::value;

  // GAME_PATH
  static constexpr const char* UI_CODING_WINDOW = detail::JoinedPath<Folders::GAME_PATH, "UICodingWindow">::value;
  static constexpr const char* UI_SELECT_PLAYER = detail::JoinedPath<Folders::GAME_PATH, "UISelectPlayerWindow">::value;
  static constexpr const char* UI_SELECT_NPC = detail::JoinedPath<Folders::GAME_PATH, "UISelectNpcWindow">::value;
  static constexpr const char* UI_SELECT_COUNT = detail::JoinedPath<Folders::GAME_PATH, "UISelectCountWindow">::value;
  static constexpr const char* UI_SELECT_COUNTICON = detail::JoinedPath<Folders::GAME_PATH, "UISelectCountIconWindow">::value;
  static constexpr const char* UI_SELECT_OPERATOR = detail::JoinedPath<Folders::GAME_PATH, "UISelectOperatorWindow">::value;
  static constexpr const char* UI_SELECT_DIRECT = detail::JoinedPath<Folders::GAME_PATH, "UISelectDirectWindow">::value;
  static constexpr const char* UI_CODING_FAIL = detail::JoinedPath<Folders::GAME_PATH, "UICodingFailWindow">::value;
  static constexpr const char* UI_CODING_SUCC = detail::JoinedPath<Folders::GAME_PATH, "UICodingSuccWindow">::value;
  static constexpr const char* UI_GAME_EXIT_MENU = detail::JoinedPath<Folders::GAME_PATH, "UIGameExitMenuWindow">::value;
  // The constant says STORE, the template Story.
  static constexpr const char* UI_GAME_STORE_ANIM = detail::JoinedPath<Folders::GAME_PATH, "UIStoryAnimWindow">::value;
  static constexpr const char* UI_GAME_MAP_TIP = detail::JoinedPath<Folders::GAME_PATH, "UIMapTipWindow">::value;
  static constexpr const char* UI_GAME_GUIDE = detail::JoinedPath<Folders::GAME_PATH, "UIGuideWindow">::value;

  // LOADING_PATH
  static constexpr const char* UI_RESOURCELOAD_PANEL = detail::JoinedPath<Folders::LOADING_PATH, "UIResourceLoadWindow">::value;

  // MAIN_PATH
  static constexpr const char* UI_MAIN_MAP_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIMainMapWindow">::value;
  static constexpr const char* UI_LEVELLIST_WINDOW = detail::JoinedPath<Folders::MAIN_PATH, "UILevelListWindow">::value;
  static constexpr const char* UI_LIFE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "LifeInfoPanel">::value;
  // Not one of the windows that UITools::ShareByType opens; those are UI_SHARE_DES_PANEL and
  // UI_SHARE_WINDOW.
  static constexpr const char* UI_SHARE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "CaptureScreenshotView">::value;
  static constexpr const char* UI_VESION_UPDATE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "VersionUpdateView">::value;
  static constexpr const char* UI_STAR_TIPS_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "StarTipsPanel">::value;
  static constexpr const char* UI_RULE_TIPS_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "RuleTipsPanel">::value;
  static constexpr const char* UI_PAY_SURE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "PaySurePanel">::value;
  static constexpr const char* UI_INVITE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "InvitePanel">::value;
  static constexpr const char* UI_REWARD_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "RewardPanel">::value;
  static constexpr const char* UI_ADDRESS_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIAddAddressPanel">::value;
  static constexpr const char* UI_PAY_WEB_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "WebViewPanel">::value;
  // WObject's page opening refers to this path for server pages and to UI_WEB_IDE_PANEL for local
  // pages on a tablet, so moving either template affects that code too.
  static constexpr const char* UI_WEB_URL_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "WebUrlPanel">::value;
  static constexpr const char* UI_WEB_IDE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "WebIDEPanel">::value;
  static constexpr const char* UI_WEB_URL_NO_NAV_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "WebUrlNoNavPanel">::value;
  // The constant says IDE while the template's name says Url; UI_WEB_IDE_PANEL is a different
  // template.
  static constexpr const char* UI_WEB_PC_MAC_IDE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "WebPCMacUrlPanel">::value;
  static constexpr const char* UI_WEB_PC_MAC_NO_NAV_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "WebPCMacNoNavlPanel">::value;
  static constexpr const char* UI_APP_STORE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIAppStoreEvaluationWindow">::value;
  static constexpr const char* UI_SETTING_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UISettingPanel">::value;
  static constexpr const char* UI_DESTROY_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIDestroyPanel">::value;
  static constexpr const char* UI_BUY_CARD_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIBuyCardPanel">::value;
  static constexpr const char* UI_CARD_EXCHANGE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UICardExchangePanel">::value;
  static constexpr const char* UI_INVITE_FRIEND_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIInviteFriendPanel">::value;
  static constexpr const char* UI_USER_PRIZE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIUserPrizePanel">::value;
  static constexpr const char* UI_FRIEND_HELP_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIFriendHelpPanel">::value;
  // UIToolsShare.cpp holds the same path as its own literal kShareDesPanel, so a change of folder
  // or file name must be made in both places.
  static constexpr const char* UI_SHARE_DES_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIShareDesPanel">::value;
  // The same text as UITrainPanel::kPath, which is a separate literal; keep the two equal.
  static constexpr const char* UI_TRAIN_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UITrainPanel">::value;
  static constexpr const char* UI_CODE_ENTRANCE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UICodeEntrancePanel">::value;
  static constexpr const char* UI_VIDEO_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIVideoPanel">::value;
  static constexpr const char* UI_SHOW_GIFT_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIShowGiftPanel">::value;
  // The file name ends without Panel: the full path is "Kelmarks/UI/Main/UIIDELoading", as the
  // environment check in WObject.h names it.
  static constexpr const char* UI_IDE_LOADING_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIIDELoading">::value;
  static constexpr const char* UI_PLAY_VIDEO_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIPlayVideoPanel">::value;
  static constexpr const char* UI_MAIN_HUD_WINDOW = detail::JoinedPath<Folders::MAIN_PATH, "UIMainHudWindow">::value;
  static constexpr const char* UI_RANK_LEVEL_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIRankLevelPanel">::value;
  static constexpr const char* UI_LEVELS_START_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UILevelsStartPanel">::value;
  static constexpr const char* UI_WEB_TUTORIAL_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "WebTutorialPanel">::value;
  static constexpr const char* UI_TUTORIAL_EXCHANGE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UITutorialExchangePanel">::value;
  static constexpr const char* UI_STAR_LACK_OF_TIPS_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIStarLackOfTipsPanel">::value;
  static constexpr const char* UI_MESSAGENOTICE_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIMessageNoticePanel">::value;
  static constexpr const char* UI_COMMON_REMIND_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UICommonRemindPanel">::value;
  static constexpr const char* UI_COMMON_HOLIDAY_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UICommonHolidayPanel">::value;
  static constexpr const char* UI_WXBING_PANEL = detail::JoinedPath<Folders::MAIN_PATH, "UIWXBindPanel">::value;
  // The file part may hold subfolders, as the join copies slashes like other characters. The
  // result is "Kelmarks/UI/Main/Alert/PurchaseCourse/AlertPurchaseCourse", and the template's name
  // is the piece after the last slash.
  static constexpr const char* UI_SHOW_PURCHASE_COURSE = detail::JoinedPath<Folders::MAIN_PATH, "Alert/PurchaseCourse/AlertPurchaseCourse">::value;
  // Folder and template share one name here, so the repeated CourseNotStart is part of the path.
  static constexpr const char* UI_SHOW_COURSE_NOT_START = detail::JoinedPath<Folders::MAIN_PATH, "Alert/CourseNotStart/CourseNotStart">::value;

  // PLAY_PATH
  static constexpr const char* UI_ABILITY_PANEL = detail::JoinedPath<Folders::PLAY_PATH, "UIAbilityPanel">::value;
  static constexpr const char* UI_PLAYER_INFO_PANEL = detail::JoinedPath<Folders::PLAY_PATH, "UIPlayerInfoPanel">::value;
  static constexpr const char* UI_INFO_EDITOR_PANEL = detail::JoinedPath<Folders::PLAY_PATH, "UIInfoEditorPanel">::value;
  static constexpr const char* UI_TITLE_BAR_PANEL = detail::JoinedPath<Folders::PLAY_PATH, "UITitleBarPanel">::value;
  static constexpr const char* UI_TITLE_BAR_TIPS_PANEL = detail::JoinedPath<Folders::PLAY_PATH, "UITitleBarTipsPanel">::value;

  // SIGNIN_PATH
  static constexpr const char* UI_WEEK_SIGNIN_PANEL = detail::JoinedPath<Folders::SIGNIN_PATH, "UIWeekSignInPanel">::value;

  // COURSE_PATH
  static constexpr const char* UI_COURSE_PANEL = detail::JoinedPath<Folders::COURSE_PATH, "UICoursePanel">::value;
  static constexpr const char* UI_COURSE_PAY_PANEL = detail::JoinedPath<Folders::COURSE_PATH, "UICoursePayPanel">::value;
  static constexpr const char* UI_COURSE_PAYSUCC_PANEL = detail::JoinedPath<Folders::COURSE_PATH, "UICoursePaySuccPanel">::value;
  static constexpr const char* UI_COURSE_PROMPT_PANEL = detail::JoinedPath<Folders::COURSE_PATH, "UICoursePromptPanel">::value;
  // The template's name has no Prompt in it, unlike that of UI_COURSE_PROMPT_PANEL.
  static constexpr const char* UI_ZORECOURSE_PROMPT_PANEL = detail::JoinedPath<Folders::COURSE_PATH, "UIZoreCoursePanel">::value;

  // SHARE_PATH
  static constexpr const char* UI_SHARE_WINDOW = detail::JoinedPath<Folders::SHARE_PATH, "UIShareWindow">::value;

  // DIYCLASS_PATH
  static constexpr const char* UI_DIYCLAESS_WINDOW = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYClassWindow">::value;
  static constexpr const char* UI_DIYCLAESSIN_CREATEWORK_WINDOW = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYClassinCreateWorksWindow">::value;
  static constexpr const char* UI_DIYRANKPANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYRankPanel">::value;
  static constexpr const char* UI_DIYMYWORKSPANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYMyWorksPanel">::value;
  static constexpr const char* UI_DIYMYWORKSMANAGEPANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYMyWorksManagePanel">::value;
  // This name and the two after it end in a small letter l, and C++ tells it from a capital L, so
  // callers must write PANEl.
  static constexpr const char* UI_DIYWORKSINFOPANEl = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYWorksInfoPanel">::value;
  static constexpr const char* UI_DIY_INPUT_DES_PANEl = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYDesInputPanel">::value;
  static constexpr const char* UI_DIY_INPUT_NAME_PANEl = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYNameInputPanel">::value;
  static constexpr const char* UI_DIY_WORKS_COLLECT = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYWorksCollectionWindow">::value;
  // Its text begins with the whole text of UI_DIY_WORKS_COLLECT, so a comparison by prefix would
  // take the two windows for one.
  static constexpr const char* UI_DIY_WORKS_COLLECT_MORE = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYWorksCollectionWindowMore">::value;
  static constexpr const char* UI_DIYWORKS_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYWorksPanel">::value;
  static constexpr const char* UI_DIY_NOTICE_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYNoticePanel">::value;
  static constexpr const char* UI_DIY_PAY_INTRO_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYPayIntroPanel">::value;
  static constexpr const char* UI_DIY_SHARE_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYSharePanel">::value;
  static constexpr const char* UI_DIY_CREATE_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYCreateWorksPanel">::value;
  static constexpr const char* UI_DIY_CLASSIN_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYClassinWorksPanel">::value;
  static constexpr const char* UI_DIY_WORK_RELESASE_SETTING_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYWorkReleaseSettingPanel">::value;
  // The template is DIYDialogBox, in the DIYClass folder and not among the common windows.
  static constexpr const char* UI_DIY_BOX_PANEL = detail::JoinedPath<Folders::DIYCLASS_PATH, "DIYDialogBox">::value;

  // LIVE_PATH
  static constexpr const char* UI_LIVE_WINDOW = detail::JoinedPath<Folders::LIVE_PATH, "UILiveWindow">::value;
};

}  // namespace Client
