#pragma once
// Window utilities many windows share: growth-number checks with their notice,
// button listeners, reward, grade and medal pictures, head pictures from URLs,
// text shortening by display width and level colours. Main thread.

#include <functional>
#include <string>
#include <string_view>

#include "config/data/DataRecordType.h"
#include "core/SingletonComponent.h"
#include "engine/base/Math.h"
#include "ui/ShareDesParam.h"

namespace engine {
class Image;
class SceneBehaviour;
class Sprite;
}  // namespace engine

namespace Client {

class UIButtonExtension;

// The player's growth numbers that a purchase or a level can need.
enum class GROWTHTYPE : int { ABILITY = 0, GOLDCOINS = 1, LIFECOUNT = 2, LEARNINGCARD = 3 };

class UITools : public SingletonComponent<UITools> {
 public:
  enum class RESULT : int { OK = 0, LACK = 1 };

  static constexpr const char* kTexturesPath = "Kelmarks/Textures/";
  static constexpr const char* kCardExchangePanel = "Kelmarks/UI/Main/UICardExchangePanel";
  static constexpr const char* kLackCoinsToast = "Brinnel币不足，赶紧闯关赚取吧！";

  // Text outlines of other windows: (224, 65, 108) and (51, 159, 40) of 255.
  static constexpr engine::Color redEffectColor{0.8784314f, 0.25490198f, 0.42352942f, 1};
  static constexpr engine::Color greenEffectColor{0.2f, 0.62352943f, 0.15686275f, 1};

  // False for an empty text; else whether it contains "http" anywhere (which
  // covers "https"); web-page opening relies on this loose test.
  static bool IsURLHttpsOrHttp(std::string_view url);
  // Replaces the button's code listeners by the one given (the click sound stays the button's own).
  static void AddListenerAndVoice(UIButtonExtension* button, std::function<void()> listener);
  // Lives lacking open the card exchange, coins lacking show a notice, learning cards say nothing.
  static RESULT CheckEnough(GROWTHTYPE type, int count);

  static engine::Sprite* GetGraDeImageByType(std::string_view grade);
  static engine::Sprite* GetRewardLightImageByType(REWARDITEMTYPE type);
  static engine::Sprite* GetRewardImageByType(REWARDITEMTYPE type);
  static engine::Sprite* GetSystemRewardImageByType(REWARDITEMTYPE type);
  // Medals 1 to 6: a level of 0 or less shows 1, above 5 shows 6.
  static engine::Sprite* GetAbilityIconSpriteByLevel(int level);
  static engine::Sprite* GetLightAbilityIconByLevel(int level);

  // Head pictures by URL through the head-image table: a cached one is shown at
  // once, otherwise it is fetched on the host; a failure shows the picture
  // "Kelmarks/Textures/<defaultName>".
  static void SetCircleHeadImgByURL(const std::string& url, engine::Image* circleImage, engine::SceneBehaviour* host,
                                    const std::string& defaultName);
  static void SetHeadImgByURL(const std::string& url, engine::Image* image, engine::SceneBehaviour* host,
                              engine::Image* defaultImage, const std::string& defaultName);

  // Opens the sharing window of the kind with a ShareDesParam: the platform
  // chooser for LEVEL (rate and level), COURESE (and the link in reserve) and
  // for LIFE and INVITE when the player's share picture exists; else the
  // picture composer for LIFE and INVITE. Any other value opens nothing.
  static void ShareByType(SHARETYPE type, const std::string& rate, const std::string& level,
                          const std::string& reserve);

  // The text cut where its display width (ideographs U+4E00..U+9FBB count 2,
  // other UTF-16 units 1) passes 2 x length, followed by "..."; never inside a
  // character. Unchanged when it has at most `length` units or never passes.
  static std::string CutUotStr(std::string_view text, int length);
  // The colour of a level 1..9; white for any other level.
  static void SetImgColor(engine::Image* image, int level);

 private:
  static engine::Sprite* TextureSprite(const std::string& name);
};

}  // namespace Client
