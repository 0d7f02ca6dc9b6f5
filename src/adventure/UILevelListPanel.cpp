/*
 * Takes the player from a section number to a running level. Show passes the number to Refresh,
 * which loads that section's page; the page's LevelPanel calls back to place the player's picture,
 * and a routine scrolls to the wanted button. Messages drive the rest: two keys update the life
 * texts, the third saves the selection and enters the coding scene. m_CurSection changes only once
 * a page has loaded with its LevelPanel, and m_LevelPanel is null while no usable page is up.
 */
#include "adventure/UILevelListPanel.h"

#include <algorithm>
#include <string>

#include "adventure/AdventureRequests.h"
#include "adventure/LevelBtn.h"
#include "adventure/LevelPanel.h"
#include "base/LogManager.h"
#include "config/AudioType.h"
#include "config/Global.h"
#include "config/TextType.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "core/Scene.h"
#include "puzzle/vision/VisionPlayer.h"
#include "resource/AudioManager.h"
#include "resource/BundleType.h"
#include "resource/RBlueprint.h"
#include "resource/ResourceLoader.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

namespace {
const char* kKeys[] = {"update_lifeCount", "map_level_btn_click", "update_lifeCountDown"};
}  // namespace

void UILevelListPanel::Init() {
  WWindow::Init();
  // One subscription item per payload type: the handler is added once for all three keys.
  SubscriberItem<int>* item = nullptr;
  for (const char* key : kKeys) item = Subcribe<int>(key);
  if (item) item->OnMessagesReceived.Add(MessageHandler<int>(this, &UILevelListPanel::OnMessage));
  BuildModelView();
}

// The camera draws the model into a texture that bookerImage displays, so both must be given the
// same one. Half-float colour is used where it is supported, ARGB32 elsewhere. Without the model's
// blueprint the method ends early, with the texture already attached.
void UILevelListPanel::BuildModelView() {
  const auto format = engine::RenderTexture::SupportsFormat(engine::RenderTextureFormat::ARGBHalf)
                          ? engine::RenderTextureFormat::ARGBHalf
                          : engine::RenderTextureFormat::ARGB32;
  m_RenderTexture = std::make_unique<engine::RenderTexture>(512, 512, 2, format);
  m_RenderTexture->set_filterMode(engine::FilterMode::Point);
  if (mbookerCamera) mbookerCamera->set_targetTexture(m_RenderTexture.get());
  if (bookerImage) bookerImage->set_texture(m_RenderTexture.get());
  engine::SceneObject* model =
      RBlueprint::Instantiate(RBlueprint::Load(kBookerPlayer), engine::Vec3{0, 0, 0}, engine::Quat::identity(),
                              cachedTransform());
  if (!model) return;
  m_BookObject = engine::Ref<engine::SceneObject>(model);
  model->transform().set_localScale({1, 1, 1});
  if (auto* view = model->GetComponentInChildren<Game::Vision::VisionPlayer>(true)) view->Init(3, -1, 10001);
  ToolsFunctions::SetLayer(model, kModelLayer, true);
}

// Camera and image hold the texture by plain pointer while m_RenderTexture owns it, so both are
// detached before the reset; the other order would leave them pointing at freed memory.
void UILevelListPanel::OnDestroyed() {
  for (const char* key : kKeys) Unsubscribe<int>(key);
  if (mbookerCamera) mbookerCamera->set_targetTexture(nullptr);
  if (bookerImage) bookerImage->set_texture(nullptr);
  m_RenderTexture.reset();
  if (m_BookObject) engine::Destroy(m_BookObject.get());
  WWindow::OnDestroyed();
}

void UILevelListPanel::SetCountDownBox(bool shown) {
  if (!lifeCountDown) return;
  if (engine::Transform* box = lifeCountDown->transform().parent()) box->sceneObject().SetActive(shown);
}

// What value means depends on the key: the new life count, or the number of the clicked level. The
// countdown key ignores it and reads the seconds from the life data.
void UILevelListPanel::OnMessage(const std::string& key, const int& value) {
  if (key == "update_lifeCount") {
    if (lifeCount) lifeCount->set_text(std::to_string(value));
  } else if (key == "update_lifeCountDown") {
    if (!lifeCountDown) return;
    const auto life = GameData::lifeData().MylifeResData();
    // Missing life data counts as -1, which hides the box; it also stays hidden while the life
    // info panel is open.
    const int seconds = life ? life->lifeCountDown : -1;
    SetCountDownBox(seconds >= 0 && !UIManager::Singleton().GetWindowActive(kLifeInfoPanel));
    lifeCountDown->set_text(ToolsFunctions::SecondToHour(static_cast<float>(seconds), true));
  } else if (key == "map_level_btn_click") {
    OnLevelButtonClick(value);
  }
}

void UILevelListPanel::Show() {
  if (UITitleBar) UITitleBar->Show(TitleBarParam(46, UIBACKTYPE::MAINMAP));
  WWindow::Show();
  const auto life = GameData::lifeData().MylifeResData();
  SetCountDownBox(life && life->lifeCountDown > 0);
  const int* section = std::any_cast<int>(&param());
  if (!section) {
    LogManager::LogError("UILevelListPanel: shown without a section number");
    return;
  }
  // Has to run before the sound lines, which read the m_CurSection it sets. Section 3 loads bundle
  // levelaudio + 3 and plays sound NONE + 3. The callback carries its own copy of the number and
  // does not touch the window.
  Refresh(*section);
  const int sounds = static_cast<int>(BundleType::levelaudio) + std::max(m_CurSection, 1);
  const int sectionShown = m_CurSection;
  if (ResourceLoader* loader = ResourceLoader::Singleton()) {
    loader->LoadDynamicBundles(BundleTypeSet{static_cast<BundleType>(sounds)}, [sectionShown] {
      if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StopAllBgm(false);
        audio->Play(static_cast<int>(AUDIO_TYPE::NONE) + sectionShown, nullptr);
      }
    });
  }
}

void UILevelListPanel::Refresh(int section) {
  if (!DataManager::Singleton().playerData()) return;
  std::shared_ptr<LevelPanel::LevelList> list = GameData::mapData().GetMapLevel(section);
  // A page already up for this section is kept and only given the new list. One without a
  // LevelPanel fails this test and is built again.
  if (childObj && m_LevelPanel && section == m_CurSection) {
    m_LevelPanel->Show(list);
    ScrollTOItemPostion();
    return;
  }
  if (childObj) engine::Destroy(childObj.get());
  childObj = nullptr;
  m_LevelPanel = nullptr;
  const std::string path = "Kelmarks/UI/SectionMap/" + std::to_string(section) + "/Scenes" + std::to_string(section);
  engine::SceneObject* page = panelParent ? RBlueprint::Instantiate(path, &panelParent->transform()) : nullptr;
  auto* rect = page ? dynamic_cast<engine::RectTransform*>(&page->transform()) : nullptr;
  if (!page || !rect) {
    if (page) engine::Destroy(page);
    LogManager::LogError("UILevelListPanel: no page " + path + (page ? " (it has no rectangle)" : ""));
    return;
  }
  childObj = engine::Ref<engine::SceneObject>(page);
  panelParent->set_sizeDelta(rect->sizeDelta());
  rect->set_anchoredPosition({0, 0});
  auto* panel = page->GetComponent<LevelPanel>();
  if (!panel) {
    LogManager::LogError("UILevelListPanel: the page " + path + " has no LevelPanel");
    return;
  }
  m_LevelPanel = engine::Ref<LevelPanel>(panel);
  m_CurSection = section;
  engine::Ref<UILevelListPanel> self(this);
  // Set before Show, so that a call made from within Show already finds the handler.
  panel->OnShowAnim = [self](int level) {
    if (self) self->ShwoBooker(level);
  };
  panel->Show(list);
  ScrollTOItemPostion();
}

void UILevelListPanel::ShwoBooker(int) {
  if (!bookerImage) return;
  engine::SceneObject& picture = bookerImage->sceneObject();
  const auto record = DataManager::Singleton().playerData();
  if (!record || m_CurSection != record->selectedSection || !m_LevelPanel) {
    picture.SetActive(false);
    return;
  }
  picture.SetActive(true);
  // While CurrentLevel is -1 the picture goes to the map data's unlock index; setting it to 1
  // makes later calls use the stored level. Level numbers start at 1 and buttons at 0, so n = 5
  // takes button 4, and n = 0 or 1 takes button 0.
  int n;
  if (Global::CurrentLevel == -1) {
    Global::CurrentLevel = 1;
    n = GameData::mapData().GetCacheUnlockIndex(record->selectedSection);
  } else {
    n = record->selectedLevel;
  }
  picture.transform().set_position(m_LevelPanel->GetButtonPos(n < 2 ? 0 : n - 1));
  picture.transform().SetAsLastSibling();
}

void UILevelListPanel::ScrollTOItemPostion() { StartRoutine(SyncScrollTOItemPostion(), "SyncScrollTOItemPostion"); }

// Content 3000 wide in a view 1000 wide leaves a range of 2000, so x = 900 gives (900 - 500) /
// 2000 = 0.2. For x = 300 the result is negative and becomes 0; for x = 2800 it is 1.15 and
// becomes 1.
float UILevelListPanel::CenteredScrollPosition(float x, float viewportWidth, float contentWidth) {
  const float range = contentWidth - viewportWidth;
  if (range <= 0) return 0;
  return std::clamp((x - viewportWidth / 2) / range, 0.0f, 1.0f);
}

engine::Routine UILevelListPanel::SyncScrollTOItemPostion() {
  co_await engine::NextFrame();
  const auto record = DataManager::Singleton().playerData();
  if (!record || !m_LevelPanel) co_return;
  int target;
  // While the flag is false the target comes from the level locks: button 0 if all are unlocked,
  // else one less than GetMaxLockLevel. After that the stored level decides, 4 giving button 3.
  if (Global::IsLevelScrollFristLoad()) {
    target = record->selectedLevel - 1 > 0 ? record->selectedLevel - 1 : 0;
    LogManager::Log("DataManager.Singleton.playerData.selectedLevel - 1 = " + std::to_string(target));
  } else {
    Global::set_IsLevelScrollFristLoad(true);
    GameMapData& map = GameData::mapData();
    target = map.AllLevelUnLock(record->selectedSection) ? 0 : map.GetMaxLockLevel(record->selectedSection) - 1;
    LogManager::Log(
        "(GameData.mapData.GetMaxLockLevel(DataManager.Singleton.playerData.selectedSection) - 1) = " +
        std::to_string(target));
  }
  if (!scroll || !scroll->content()) co_return;
  engine::RectTransform* content = scroll->content();
  engine::RectTransform* viewport = scroll->viewport() ? scroll->viewport() : dynamic_cast<engine::RectTransform*>(&scroll->transform());
  const float x = content->InverseTransformPoint(m_LevelPanel->GetButtonPos(target)).x;
  const float viewportWidth = viewport ? viewport->rect().width : 0;
  scroll->set_horizontalNormalizedPosition(CenteredScrollPosition(x, viewportWidth, content->rect().width));
}

void UILevelListPanel::OnLifeClick() { AdventureRequests::Current().REQLifeTaskInfo(false); }

void UILevelListPanel::OnLevelButtonClick(int level) {
  const auto record = DataManager::Singleton().playerData();
  if (!record) {
    Toast::ShowWith(TEXT_TYPE::TEXT_INFO_UNKNOW_ERROR);
    return;
  }
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_LEVEL_ENTER_CLICK,
                          std::to_string(record->selectedSection) + "_" + std::to_string(level));
  // Without lives the click has been recorded but the selection stays as it was, and the life
  // tasks are requested instead of the scene.
  if (GameData::growthNumData().LifeCount() <= 0) {
    Toast::ShowWith(TEXT_TYPE::TEXT_INFO_NO_LIFE_TIPS);
    AdventureRequests::Current().REQLifeTaskInfo(false);
    return;
  }
  // The selection is stored and saved before the scene changes. Missing level data only skips
  // StartLevel; the scene is entered all the same.
  record->selectedSection = m_CurSection;
  record->selectedLevel = level;
  DataManager::Singleton().SaveData<PlayerSetting>(false);
  if (auto data = GameData::mapData().GetLevelData(m_CurSection, level)) DataRecord::StartLevel(std::to_string(data->Mapid));
  Scene::Singleton().EnterScene(SceneType::Coding, nullptr, {m_CurSection, level});
}

}  // namespace Client
