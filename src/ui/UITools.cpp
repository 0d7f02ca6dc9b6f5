/*
 * Static helpers that keep no state of their own: numbers and head pictures come from GameData,
 * and sprites are loaded by a name built under kTexturesPath. The picture getters all end in
 * TextureSprite and differ only in how they form the name. The two head-picture methods answer at
 * once from the table or start a download whose callbacks run later, and these work through Refs
 * and check the image before touching it. CheckEnough may also open a window or show a notice.
 */
#include "ui/UITools.h"

#include <cctype>

#include "config/data/GameData.h"
#include "core/utils/PathUtils.h"
#include "core/utils/Utf16.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "resource/RTexture.h"
#include "resource/StringHashCode.h"
#include "ui/Toast.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Accepts null and images already destroyed, because download callbacks may run after the window
// that owned the image has gone. ShowSprite follows the same rule.
void Activate(engine::Image* image, bool active) {
  if (image && image->alive()) image->sceneObject().SetActive(active);
}

void ShowSprite(engine::Image* image, engine::Sprite* sprite) {
  if (image && image->alive()) image->set_sprite(sprite);
}

// Maps 0..255 to 0..1 with full opacity: 0xFF gives 1 and 0x33 (51) gives 0.2.
engine::Color FromBytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

}  // namespace

engine::Sprite* UITools::TextureSprite(const std::string& name) {
  return RTexture::LoadSprite(PathUtils::CombinePath(kTexturesPath, name));
}

bool UITools::IsURLHttpsOrHttp(std::string_view url) {
  return !url.empty() && url.find("http") != std::string_view::npos;
}

void UITools::AddListenerAndVoice(UIButtonExtension* button, std::function<void()> listener) {
  if (!button) return;
  // Clearing first lets a window call this each time it is shown and still have one reaction per
  // click.
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener(std::move(listener));
}

// Having exactly count is enough: 5 coins for a price of 5 give OK. Nothing is deducted. A call
// that finds too few lives or coins acts on the screen as well, so it is not a silent query;
// ABILITY gives OK for any count.
UITools::RESULT UITools::CheckEnough(GROWTHTYPE type, int count) {
  const GameGrowthNumData& growth = GameData::growthNumData();
  switch (type) {
    case GROWTHTYPE::LEARNINGCARD:
      return growth.LearningCard() < count ? RESULT::LACK : RESULT::OK;
    case GROWTHTYPE::LIFECOUNT:
      if (growth.LifeCount() >= count) return RESULT::OK;
      UIManager::ShowWindow(kCardExchangePanel);
      return RESULT::LACK;
    case GROWTHTYPE::GOLDCOINS:
      if (growth.GoldCoins() >= count) return RESULT::OK;
      Toast::Show(kLackCoinsToast);
      return RESULT::LACK;
    case GROWTHTYPE::ABILITY:
      break;
  }
  return RESULT::OK;
}

engine::Sprite* UITools::GetGraDeImageByType(std::string_view grade) {
  std::string upper(grade);
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char. A grade "s" loads "ui_grade_S".
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return TextureSprite("ui_grade_" + upper);
}

// The enum's number is the end of the texture name: a type of value 3 loads
// "ui_item_rewad_light_3". Renumbering REWARDITEMTYPE therefore changes the pictures here and in
// the two getters below.
engine::Sprite* UITools::GetRewardLightImageByType(REWARDITEMTYPE type) {
  return TextureSprite(Numbered("ui_item_rewad_light_", static_cast<int>(type)));
}

engine::Sprite* UITools::GetRewardImageByType(REWARDITEMTYPE type) {
  return TextureSprite(Numbered("ui_item_rewad_sgin_", static_cast<int>(type)));
}

engine::Sprite* UITools::GetSystemRewardImageByType(REWARDITEMTYPE type) {
  return TextureSprite(Numbered("ui_item_rewad_sys_", static_cast<int>(type)));
}

namespace {
// Shared by the plain and the light icon so that both show the same medal for a level: -2 gives 1,
// 4 gives 4 and 9 gives 6.
int MedalOf(int level) { return level <= 0 ? 1 : level > 5 ? 6 : level; }
}  // namespace

engine::Sprite* UITools::GetAbilityIconSpriteByLevel(int level) {
  return TextureSprite(Numbered("UI_medal_", MedalOf(level)));
}

engine::Sprite* UITools::GetLightAbilityIconByLevel(int level) {
  return TextureSprite(Numbered("UI_medal_light_", MedalOf(level)));
}

void UITools::SetCircleHeadImgByURL(const std::string& url, engine::Image* circleImage, engine::SceneBehaviour* host,
                                    const std::string& defaultName) {
  // An empty URL leaves the current picture in place, whereas SetHeadImgByURL shows the default
  // one. This method does not change whether the image is active.
  if (!circleImage || url.empty()) return;
  const int32_t key = StringHashCode(url);
  GamePlayerInfoData& table = GameData::playerInfoData();
  if (table.IsHaveSave(key)) {
    circleImage->set_sprite(table.GetHeadImage(key));
    return;
  }
  engine::Ref<engine::Image> image(circleImage);
  RTexture::LoadFromUrlOrByBytes(
      url, nullptr, host, [image, defaultName] { ShowSprite(image.get(), TextureSprite(defaultName)); },
      [image, key] { ShowSprite(image.get(), GameData::playerInfoData().GetHeadImage(key)); });
}

// Besides the picture, this sets which of the two images is active. A cached or downloaded head
// shows image and hides defaultImage; a failed download puts the default texture in image and
// shows both. An empty URL shows the default texture in image and leaves defaultImage as it is.
// defaultImage may be null.
void UITools::SetHeadImgByURL(const std::string& url, engine::Image* image, engine::SceneBehaviour* host,
                              engine::Image* defaultImage, const std::string& defaultName) {
  if (!image) return;
  if (url.empty()) {
    image->set_sprite(TextureSprite(defaultName));
    Activate(image, true);
    return;
  }
  const int32_t key = StringHashCode(url);
  GamePlayerInfoData& table = GameData::playerInfoData();
  if (table.IsHaveSave(key)) {
    image->set_sprite(table.GetHeadImage(key));
    Activate(image, true);
    Activate(defaultImage, false);
    return;
  }
  engine::Ref<engine::Image> shown(image);
  engine::Ref<engine::Image> fallback(defaultImage);
  RTexture::LoadFromUrlOrByBytes(
      url, image, host,
      [shown, fallback, defaultName] {
        ShowSprite(shown.get(), TextureSprite(defaultName));
        Activate(shown.get(), true);
        Activate(fallback.get(), true);
      },
      [shown, fallback, key] {
        ShowSprite(shown.get(), GameData::playerInfoData().GetHeadImage(key));
        Activate(shown.get(), true);
        Activate(fallback.get(), false);
      });
}

std::string UITools::CutUotStr(std::string_view text, int length) {
  const std::u16string units = Utf16::FromUtf8(text);
  // Compared as signed 64-bit numbers; otherwise a negative length would turn into a huge unsigned
  // one. The doubling below is done in 64 bits so that it cannot overflow.
  if (static_cast<int64_t>(units.size()) <= length) return std::string(text);
  const int64_t limit = 2 * static_cast<int64_t>(length);
  int64_t sum = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    sum += (u >= 0x4E00 && u <= 0x9FBB) ? 2 : 1;
    // Prefix leaves a surrogate pair that the cut would split out whole.
    if (sum > limit) return Utf16::Prefix(text, i) + "...";
  }
  return std::string(text);
}

namespace {
engine::Color LevelColor(int level) {
  switch (level) {
    case 1: return FromBytes(0xFF, 0xBD, 0x39);
    case 2: return FromBytes(0xFF, 0x8C, 0x1B);
    case 3: return FromBytes(0xF5, 0x60, 0x25);
    case 4: return FromBytes(0xFF, 0x7A, 0x96);
    case 5: return FromBytes(0xDF, 0x4F, 0xDA);
    case 6: return FromBytes(0x93, 0x4D, 0xC4);
    case 7: return FromBytes(0x52, 0x87, 0xFF);
    case 8: return FromBytes(0x50, 0xDC, 0xFF);
    case 9: return FromBytes(0x37, 0xD3, 0x3E);
    default: return engine::Color::white();
  }
}
}  // namespace

void UITools::SetImgColor(engine::Image* image, int level) {
  // Replaces the whole colour, alpha included, so a level from 1 to 9 makes a half transparent
  // image opaque.
  if (image) image->set_color(LevelColor(level));
}

}  // namespace Client
