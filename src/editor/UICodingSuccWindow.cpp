/*
 * Reports a passed run and turns the server's answer into stored progress and a timed show. Show
 * resets the state and sends the report; OnAnswer stores the results, starts StarRoutine and fills
 * the texts through UpdateUI. m_rspData keeps the answer for the coin reward and for sharing,
 * while ISUpLevel carries UpdateUI's level-up decision to ShowAbilityUpLevel, the last step of the
 * routine. The buttons that leave close the window first and then post a bus message that
 * UICodingWindow handles.
 */
#include "editor/UICodingSuccWindow.h"

#include <algorithm>
#include <cstdint>

#include "config/AudioType.h"
#include "config/Global.h"
#include "config/TextConfig.h"
#include "config/TextType.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "editor/LevelReport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/base/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "puzzle/map/MapMgr.h"
#include "resource/AudioManager.h"
#include "ui/RewardItemParam.h"
#include "ui/UITools.h"

namespace Client {

namespace {
// UICodingWindow.cpp subscribes to the same texts, coding_levelscene with a bool and
// coding_restart with an int; a change of text or payload type has to be made in both places.
constexpr const char* coding_levelscene = "coding_levelscene";
constexpr const char* coding_restart = "coding_restart";
constexpr float kFadeSeconds = 0.3f;
constexpr const char* kStarEffects[] = {"Success/animation/a_xingxing1", "Success/animation/a_xingxing2",
                                        "Success/animation/a_xingxing3"};

// These small setters skip an unset or vanished reference, so callers need no null checks of their
// own.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->set_text(value);
}

// Without a sprite the image keeps the picture it has.
void SetSprite(const engine::Ref<engine::Image>& image, engine::Sprite* sprite) {
  if (engine::Image* i = image.get(); i && sprite) i->set_sprite(sprite);
}

// Brings the server's grades to one letter case before the sprite lookup, "a" becoming "A". The
// lambda takes unsigned char because toupper is undefined for negative char values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

void PlaySound(AUDIO_TYPE type) {
  if (AudioManager* audio = AudioManager::Singleton()) audio->Play(type, nullptr);
}

void StopAllSound() {
  if (AudioManager* audio = AudioManager::Singleton()) audio->StopAll(false);
}

// Section and Level ask the map manager on each call, so they follow the level it holds at that
// moment; OnAnswer therefore reads both once and uses the copies.
int Section() { return Game::Map::MapMgr::Singleton().section(); }
int Level() { return Game::Map::MapMgr::Singleton().level(); }
}  // namespace

void UICodingSuccWindow::RegisterType() {
  engine::TypeRegistry::Get()
      .Add<UICodingSuccWindow, WWindow>(kTypeName)
      .Field("viewSceneObject", &UICodingSuccWindow::viewSceneObject)
      .Field("nextBtn", &UICodingSuccWindow::nextBtn)
      .Field("nextFinishBtn", &UICodingSuccWindow::nextFinishBtn)
      .Field("reStartBtn", &UICodingSuccWindow::reStartBtn)
      .Field("shareBtn", &UICodingSuccWindow::shareBtn)
      .Field("star1", &UICodingSuccWindow::star1)
      .Field("star2", &UICodingSuccWindow::star2)
      .Field("star3", &UICodingSuccWindow::star3)
      .Field("bestPanel", &UICodingSuccWindow::bestPanel)
      .Field("poorPanel", &UICodingSuccWindow::poorPanel)
      .Field("attributeData", &UICodingSuccWindow::attributeData)
      .Field("gradeGo", &UICodingSuccWindow::gradeGo)
      .Field("codeGrade", &UICodingSuccWindow::codeGrade)
      .Field("timeGrade", &UICodingSuccWindow::timeGrade)
      .Field("sourceGrade", &UICodingSuccWindow::sourceGrade)
      .Field("coinText", &UICodingSuccWindow::coinText)
      .Field("rrowText", &UICodingSuccWindow::rrowText)
      .Field("timeText", &UICodingSuccWindow::timeText)
      .Field("sscoreText", &UICodingSuccWindow::sscoreText)
      .Field("rewardText", &UICodingSuccWindow::rewardText)
      .Field("AddText", &UICodingSuccWindow::AddText)
      .Field("tipsText", &UICodingSuccWindow::tipsText)
      .Field("animTransform", &UICodingSuccWindow::animTransform)
      .Field("windTransform", &UICodingSuccWindow::windTransform)
      .Field("abilityImages", &UICodingSuccWindow::abilityImages)
      .Field("abilitySlider", &UICodingSuccWindow::abilitySlider)
      .Field("abilityText", &UICodingSuccWindow::abilityText)
      .Field("abilityDesText", &UICodingSuccWindow::abilityDesText)
      .Field("abilityLevelTex", &UICodingSuccWindow::abilityLevelTex)
      .Method("NextMap", &UICodingSuccWindow::NextMap)
      .Method("Finish", &UICodingSuccWindow::Finish)
      .Method("ResetTry", &UICodingSuccWindow::ResetTry)
      .Method("ReturnIndex", &UICodingSuccWindow::ReturnIndex)
      .Method("OnTutorialClick", &UICodingSuccWindow::OnTutorialClick)
      .Method("OnShareClick", &UICodingSuccWindow::OnShareClick);
}

// The first test wins when both values are 0, and the second keeps the division away from 0. With
// a next threshold of 200, 100 gives 0.5, while 20 gives 0.1 and is raised to 0.165 so that a
// little progress can still be seen.
float UICodingSuccWindow::AbilityBar(int abilityValue, int nextAbilityValue) {
  if (abilityValue <= 0) return 0;
  if (nextAbilityValue <= 0) return 1;
  const float share = static_cast<float>(abilityValue) / static_cast<float>(nextAbilityValue);
  return share > kLeastBar ? share : kLeastBar;
}

// ---- life cycle

void UICodingSuccWindow::Init() {
  // Taken before any slide has moved the blocks. Hide puts these positions back, so the next
  // showing slides from the same place.
  if (engine::Transform* t = windTransform.get()) windPos = t->localPosition();
  if (engine::Transform* t = animTransform.get()) animPos = t->localPosition();
  WWindow::Init();
}

void UICodingSuccWindow::Show() {
  WWindow::Show();
  std::shared_ptr<MapListData> level = GameData::mapData().GetLevelData(Section(), Level());
  // A level without a record counts as map id 1; OnAnswer passes this id to the finish record and
  // the user level.
  m_mapId = level ? level->Mapid : 1;
  // Drops the previous run's answer, so until a new one arrives OnShareClick sends "0" and an
  // empty score, and ShowRewardCoin has nothing to give.
  m_rspData.reset();
  ISUpLevel = false;
  SetShown(viewSceneObject, false);
  for (const auto* star : {&star1, &star2, &star3}) SetShown(*star, false);
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = &sceneObject().AddComponent<engine::CanvasGroup>();
  group->set_alpha(0);
  engine::Tweens::Fade(*group, 1, kFadeSeconds);

  // The reply may arrive after the window has gone, so the callbacks keep a Ref, and the second
  // argument reports whether it is still valid.
  engine::Ref<UICodingSuccWindow> self(this);
  LevelReport::Send(
      LevelReport::Make(true), [self] { return static_cast<bool>(self); },
      [self](const AddThroughRsp& answer) { self->OnAnswer(answer); }, [self] { self->GiveUp(); });
}

void UICodingSuccWindow::Hide() {
  // UpdateUI shows one of these panels and never hides the other. Without this reset, a poor
  // result after a good one would show both.
  SetShown(bestPanel, false);
  SetShown(poorPanel, false);
  if (engine::Transform* t = windTransform.get()) t->set_localPosition(windPos);
  if (engine::Transform* t = animTransform.get()) t->set_localPosition(animPos);
  WWindow::Hide();
}

void UICodingSuccWindow::OnHide() {
  WWindow::OnHide();
  StopAllSound();
}

// ---- the answer

void UICodingSuccWindow::GiveUp() {
  ToBack();
  AddMessage<bool>(coding_levelscene, false);
}

void UICodingSuccWindow::OnAnswer(const AddThroughRsp& answer) {
  const int section = Section();
  const int level = Level();
  // Reveals the content first and hides the buttons; MoveWind shows them again near the end of
  // StarRoutine.
  ShowSucc();
  GameData::mapData().UpdateStar(section, level, answer.star);
  GameData::growthNumData().set_LifeCount(answer.lifeCount);
  GameData::lifeData().MylifeResData()->lifeCountDown = answer.lifeCountDown;
  GameData::lifeData().StartLifeCountDown();
  // The routine begins by waiting a frame, so m_rspData and ISUpLevel, which are set below, are
  // ready long before its later steps read them.
  StartRoutine(StarRoutine(answer.star), "Stars");
  // The answer is passed in by reference for this call, while the coin reward and sharing need it
  // later, so a kept object is stored.
  m_rspData = catalogue::Keep(answer);
  UpdateUI(m_rspData);
  // The answer's gain is the server's number: the sum stops at the ends of the range instead of wrapping.
  const int64_t coins = static_cast<int64_t>(GameData::growthNumData().GoldCoins()) + answer.addCoin;
  // With 2147483600 coins and a gain of 100, the 64-bit sum is 2147483700, and 2147483647 is
  // stored.
  GameData::growthNumData().set_GoldCoins(static_cast<int32_t>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX)));
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_STARS, std::to_string(section), std::to_string(level),
                          static_cast<int>(answer.star));
  DataRecord::FinishLevel(std::to_string(m_mapId));
  DataRecord::SetUserLevel(m_mapId);
}

void UICodingSuccWindow::ShowSucc() {
  SetShown(viewSceneObject, true);
  // Stopping comes before playing; the other way round, the success sound would be cut off at
  // once.
  StopAllSound();
  PlaySound(AUDIO_TYPE::GAME_SUCC_BG);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_WIN_LOAD, std::to_string(Section()), std::to_string(Level()), -1);
  for (const char* path : kStarEffects)
    if (engine::Transform* effect = cachedTransform()->Find(path)) effect->sceneObject().SetActive(false);
  SetShown(nextBtn, false);
  SetShown(reStartBtn, false);
  SetShown(shareBtn, false);
}

void UICodingSuccWindow::UpdateUI(const std::shared_ptr<AddThroughRsp>& answer) {
  std::shared_ptr<MyAlibityRankRsp> rank = GameData::playerInfoData().myAlibityRankRsp();
  // Without the player's rank record nothing is filled in and ISUpLevel stays false from Show; the
  // stars, the buttons and the coin reward still follow.
  if (!answer || !rank) return;
  const AddThroughRsp& a = *answer;
  // Only a loss picks the poor panel. A gain of 0 takes the best panel, though the "+" label is
  // hidden further down.
  if (a.addAbilityValue < 0) {
    SetShown(poorPanel, true);
    if (engine::Transform* t = attributeData.get()) t->set_localPosition({44, 46, 0});
    if (engine::SceneObject* grade = gradeGo.get()) grade->transform().set_localPosition({0, 0, 0});
  } else {
    SetShown(bestPanel, true);
  }
  SetText(coinText, "x" + std::to_string(a.addCoin));
  SetText(rrowText, std::to_string(a.codeRows));
  SetText(timeText, ToolsFunctions::SecondToHour(static_cast<float>(a.spendTime), true));
  SetText(sscoreText, std::to_string(a.currAbilityValue));
  SetText(rewardText, TextConfig::Format(TEXT_TYPE::TEXT_INFO_CODE_SUCC_RATE, a.beatRate));
  // A loss of 5 would read "+-5", but the label's parent is switched on only for a gain above 0,
  // so that text stays out of sight.
  SetText(AddText, "+" + std::to_string(a.addAbilityValue));
  if (engine::Text* add = AddText.get())
    if (engine::Transform* parent = add->transform().parent()) parent->sceneObject().SetActive(a.addAbilityValue > 0);
  SetText(tipsText, TextConfig::Format(TEXT_TYPE::TEXT_INFO_CODE_SUCC_FAIR, a.abilityValue));
  SetSprite(codeGrade, UITools::GetGraDeImageByType(Upper(a.starScore.value_or(""))));
  SetSprite(timeGrade, UITools::GetGraDeImageByType(Upper(a.timeScore.value_or(""))));
  SetSprite(sourceGrade, UITools::GetGraDeImageByType(Upper(a.abilityScore.value_or(""))));

  MyAlibityRankRsp& r = *rank;
  // Reaching the threshold exactly counts as a level-up: with 90 points and a threshold of 100, a
  // gain of 5 gives 95 and stays, while a gain of 10 gives 100 and sets ISUpLevel. The sum is
  // 64-bit so that it can't wrap before the comparison.
  const int64_t reached = static_cast<int64_t>(r.abilityValue) + a.addAbilityValue;
  if (reached < r.nextAbilityValue) {
    ISUpLevel = false;
    SetSprite(abilityImages, UITools::GetAbilityIconSpriteByLevel(r.abilityLevel));
    SetText(abilityLevelTex, r.abilityName);
  } else {
    ISUpLevel = true;
    SetText(abilityLevelTex, r.nextAbilityName);
    // The record still holds the old level at this point, so the icon is looked up one level
    // higher; at INT32_MAX the level is kept, as adding 1 would overflow.
    SetSprite(abilityImages, UITools::GetAbilityIconSpriteByLevel(r.abilityLevel < INT32_MAX ? r.abilityLevel + 1 : r.abilityLevel));
  }
  // Writes into the rank object that the player data handed out, not a local copy, so a second
  // UpdateUI for the same answer would add the gain again.
  r.abilityValue = static_cast<int32_t>(std::clamp<int64_t>(reached, INT32_MIN, INT32_MAX));
  SetText(abilityText, std::to_string(r.abilityValue) + "/");
  SetText(abilityDesText, std::to_string(r.nextAbilityValue));
  if (engine::Slider* bar = abilitySlider.get()) bar->set_normalizedValue(AbilityBar(r.abilityValue, r.nextAbilityValue));
}

// ---- stars, buttons, rewards

void UICodingSuccWindow::ShowStar(const engine::Ref<engine::SceneObject>& star, const char* animation) {
  engine::SceneObject* object = star.get();
  if (!object) return;
  object->SetActive(true);
  if (auto* skeleton = object->GetComponentInChildren<engine::SkeletonGraphic>(true))
    skeleton->animationState().SetAnimation(0, animation, false);
  PlaySound(AUDIO_TYPE::GAME_GEN_STAR);
}

engine::Routine UICodingSuccWindow::StarRoutine(int stars) {
  co_await engine::NextFrame();
  ShowStar(star1, "xingxing1");
  if (stars >= 2) {
    co_await engine::Seconds(kStarInterval);
    ShowStar(star2, "xingxing2");
  }
  if (stars >= 3) {
    co_await engine::Seconds(kStarInterval);
    ShowStar(star3, "xingxing3");
  }
  co_await engine::Seconds(kAfterStars);
  if (engine::Transform* block = animTransform.get()) engine::Tweens::LocalMoveX(*block, kStarBlockX, kStarSlide);
  // The tween runs beside the routine and is not awaited, so its own length is part of the wait.
  // The same holds for the button slide below.
  co_await engine::Seconds(kStarSlide + kAfterStarSlide);
  MoveWind();
  co_await engine::Seconds(kButtonSlide + kAfterButtons);
  ShowAbilityUpLevel();
}

void UICodingSuccWindow::MoveWind() {
  // The last level of a scene offers the finish button in place of the next button; the two lead
  // to Finish and NextMap.
  const bool last = GameData::mapData().IsSceneLastLevel(Section(), Level());
  SetShown(nextFinishBtn, last);
  SetShown(reStartBtn, true);
  SetShown(nextBtn, !last);
  // On an iOS review build the share button stays hidden.
  SetShown(shareBtn, !Global::IsDeliverIOS());
  if (engine::Transform* block = windTransform.get()) engine::Tweens::LocalMoveX(*block, 0, kButtonSlide);
}

void UICodingSuccWindow::ShowAbilityUpLevel() {
  if (!ISUpLevel) {
    ShowRewardCoin();
    return;
  }
  // The flag is used up here, so one level-up gives one reward window.
  ISUpLevel = false;
  GameData::playerInfoData().UpdateMyAlibityLevel();
  if (std::shared_ptr<MyAlibityRankRsp> rank = GameData::playerInfoData().myAlibityRankRsp()) {
    SetSprite(abilityImages, UITools::GetAbilityIconSpriteByLevel(rank->abilityLevel));
    SetText(abilityLevelTex, rank->nextAbilityName);
  }
  engine::Ref<UICodingSuccWindow> self(this);
  // The coin window is opened from this reward's callback, which keeps the two pop-ups one after
  // the other. The rank is requested again even if this window has gone; only the coin step needs
  // it alive.
  RewardItemParam param(REWARDTYPE::ABILITYUPLEVEL, [self] {
    CommonNetRequest::Singleton().REQMyAlibityRank(false);
    if (self) self->ShowRewardCoin();
  });
  UIManager::ShowWindow(RewardItemParam::kWindowPath, param);
}

void UICodingSuccWindow::ShowRewardCoin() {
  const int coins = m_rspData ? m_rspData->addCoin : 0;
  // Covers both a missing answer and a level that paid no coins; neither opens a pop-up nor
  // records a bonus.
  if (coins == 0) return;
  DataRecord::Bonus(REWARDITEMTYPE::COIN, coins, 0, 1);
  UIManager::ShowWindow(RewardItemParam::kWindowPath,
                        RewardItemParam(REWARDITEMTYPE::COIN, coins, nullptr, REWARDTYPE::DROP));
}

// ---- buttons

void UICodingSuccWindow::AutoNextLevel() {
  std::shared_ptr<PlayerData> player = DataManager::Singleton().playerData();
  if (!player) return;
  const int section = Section();
  const int level = Level();
  GameMapData& map = GameData::mapData();
  // Moves the stored selection on. From 2-4 it becomes level 5 with the section untouched. If 2-10
  // is the last level, it becomes 3-1 when section 3 exists and can be unlocked, and otherwise
  // stays at 2-10.
  if (map.IsSceneLastLevel(section, level)) {
    if (!map.IsLastScene(section) && map.CanUnlockNextSection(section)) {
      player->selectedSection = section + 1;
      player->selectedLevel = 1;
    } else {
      player->selectedSection = section;
      player->selectedLevel = level;
    }
  } else {
    player->selectedLevel = level + 1;
  }
  DataManager::Singleton().SaveData<PlayerSetting>(false);
}

void UICodingSuccWindow::NextMap() {
  ToBack();
  // Has to come before the message: UICodingWindow's handler requests the level list for the
  // player's selectedSection, which this call may change.
  AutoNextLevel();
  AddMessage<bool>(coding_levelscene, false);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_WIN_NEXT_CLICK);
}

void UICodingSuccWindow::Finish() {
  ToBack();
  AutoNextLevel();
  // The true payload sends the player to the main map, where NextMap and ReturnIndex go to the
  // level list.
  AddMessage<bool>(coding_levelscene, true);
}

void UICodingSuccWindow::ResetTry() {
  // The restart handler reads only the key, so the 1 carries no meaning there.
  ToBack();
  AddMessage<int>(coding_restart, 1);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_LOSE_RESTART_LOAD, std::to_string(Section()), std::to_string(Level()),
                          -1);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LEVEL_WIN_RESTART_CLICK);
}

void UICodingSuccWindow::ReturnIndex() {
  // Leaves without AutoNextLevel, so the stored selection stays where it was.
  ToBack();
  AddMessage<bool>(coding_levelscene, false);
}

void UICodingSuccWindow::OnTutorialClick() {
  CommonNetRequest::Singleton().REQWebTutorial(Section(), Level(), kPath, nullptr);
}

void UICodingSuccWindow::OnShareClick() {
  const std::string rate = m_rspData ? std::to_string(m_rspData->beatRate) : std::string("0");
  const std::string score = m_rspData ? m_rspData->abilityScore.value_or("") : std::string();
  UITools::ShareByType(SHARETYPE::LEVEL, rate, score, "");
}

}  // namespace Client
