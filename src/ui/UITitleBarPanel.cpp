/*
 * Init subscribes the panel to four count messages, and OnCountChanged writes each arriving number
 * on its button. Show first hides all six buttons, attaches the click and press listeners, then
 * reads the parameter and lets InitUI switch on the buttons named by the bits of titleType. Hide
 * detaches what Show attached, so the two are meant to be called in pairs. The message
 * subscription is independent of that pair and lasts from Init to OnDestroyed. One tips object is
 * shared by the coin, star and card buttons and is moved to whichever is pressed.
 */
#include "ui/UITitleBarPanel.h"

#include <memory>

#include "base/LogManager.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/UIManager.h"
#include "ui/WWindow.h"

namespace Client {

namespace {

// Init subscribes and OnDestroyed unsubscribes by looping over this same list, so a key added here
// is covered by both; it also needs a branch in OnCountChanged to have an effect.
constexpr const char* kCountKeys[] = {"update_learningCard", "update_lifeCountDown", "update_goldCoin",
                                      "update_lifeCount"};
// Added to the pressed button's position: a button at (2, 3, 0) puts the tips at (0.47, 1.9, 0).
const engine::Vec3 kTipsOffset{-1.53f, -1.1f, 0};

// The pointer form of any_cast gives null on another type instead of throwing, so an empty or
// foreign parameter ends as nullopt, as does a null shared pointer. The content is copied, so
// later changes to the caller's object do not reach the bar.
std::optional<TitleBarParam> ReadParam(const std::any& param) {
  if (const auto* value = std::any_cast<TitleBarParam>(&param)) return *value;
  if (const auto* shared = std::any_cast<std::shared_ptr<TitleBarParam>>(&param); shared && *shared) return **shared;
  return std::nullopt;
}

void SetLabel(UIButtonExtension* button, int count) {
  if (button) ToolsFunctions::SetBtnText(&button->sceneObject(), std::to_string(count));
}

}  // namespace

void UITitleBarPanel::Init() {
  WPanel::Init();
  if (UIButtonExtension* card = cardBtn.get()) {
    // The card button's "add" child is optional; when present it is remembered and switched off
    // here, and nothing in this class switches it on again.
    if (engine::Transform* add = card->transform().Find("add")) {
      cardBtnAdd = engine::Ref<engine::SceneObject>(&add->sceneObject());
      add->sceneObject().SetActive(false);
    }
  }
  // One subscription item for the int payload: the handler is attached once for all four keys.
  for (const char* key : kCountKeys) Subcribe<int>(key);
  Subcribe<int>(kCountKeys[0])->OnMessagesReceived.Add(MessageHandler<int>(this, &UITitleBarPanel::OnCountChanged));
}

void UITitleBarPanel::OnCountChanged(const std::string& key, const int& count) {
  if (key == "update_learningCard") {
    SetLabel(cardBtn.get(), count);
  } else if (key == "update_lifeCount") {
    SetLabel(lifeBtn.get(), count);
  } else if (key == "update_goldCoin") {
    SetLabel(coinBtn.get(), count);
  } else if (key == "update_lifeCountDown") {
    engine::Text* label = lifeCountDown.get();
    if (!label) return;
    // The message serves only as a signal here: the seconds come from the life data and the count
    // it carries is not used.
    const int countDown = GameData::lifeData().MylifeResData()->lifeCountDown;
    // A negative countdown hides the time, and so does an active life panel; 0 still shows it.
    SetCountDownShown(countDown >= 0 && !UIManager::Singleton().GetWindowActive(kLifePanel));
    label->set_text(ToolsFunctions::SecondToHour(static_cast<float>(countDown), true));
  }
}

// Switches the label's parent, not the label, so whatever else sits under that parent appears and
// disappears with the time. A label without a parent is left as it is.
void UITitleBarPanel::SetCountDownShown(bool shown) {
  engine::Text* label = lifeCountDown.get();
  if (!label) return;
  if (engine::Transform* parent = label->transform().parent()) parent->sceneObject().SetActive(shown);
}

void UITitleBarPanel::Show(std::any param) {
  // InitUI only switches buttons on, so those left from an earlier show with other bits must go
  // off first.
  for (UIButtonExtension* b : {starBtn.get(), coinBtn.get(), lifeBtn.get(), cardBtn.get(), ruleBtn.get(),
                               backBtn.get()})
    if (b) b->sceneObject().SetActive(false);
  cachedTransform()->SetAsLastSibling();
  // Must come before the std::move below, after which param can no longer be relied on to hold its
  // value.
  std::optional<TitleBarParam> read = ReadParam(param);
  WPanel::Show(std::move(param));

  // Hide builds equal delegates from the same object and method to remove these, so a listener
  // added here needs its counterpart there. Buttons the template lacks are null and are skipped.
  AddUIClickListener(coinBtn.get(), Delegate<>(this, &UITitleBarPanel::OnCoinClick));
  AddUIClickListener(lifeBtn.get(), Delegate<>(this, &UITitleBarPanel::OnLifeClick));
  AddUIClickListener(cardBtn.get(), Delegate<>(this, &UITitleBarPanel::OnCardClick));
  AddUIClickListener(starBtn.get(), Delegate<>(this, &UITitleBarPanel::OnStarClick));
  AddUIClickListener(ruleBtn.get(), Delegate<>(this, &UITitleBarPanel::OnRuleClick));
  AddUIClickListener(backBtn.get(), Delegate<>(this, &UITitleBarPanel::OnBackClick));

  titleBarParam = read;
  AddPressTips(coinBtn.get(), kCoinTips);
  AddPressTips(starBtn.get(), kStarTips);
  AddPressTips(cardBtn.get(), kCardTips);

  // Without a usable parameter the bar stays without buttons and titleType keeps its previous
  // value; the listeners above are attached all the same, which Hide relies on nowhere and simply
  // undoes.
  if (!titleBarParam) return;
  SetCountDownShown(GameData::lifeData().MylifeResData()->lifeCountDown > 0);
  titleType = titleBarParam->NeedType;
  InitUI();
}

// The listeners outlive this call, so the button is held through a Ref that is tested when the
// press comes. The text is captured as a bare pointer and must live as long as the listener, which
// the class's constant strings do. The captured this is the reason Hide has to remove them.
void UITitleBarPanel::AddPressTips(UIButtonExtension* button, const char* text) {
  if (!button) return;
  engine::Ref<UIButtonExtension> ref(button);
  button->onDown().AddListener([this, ref, text](engine::PointerEventData&) {
    if (ref) ShowTips(&ref->transform(), text);
  });
  button->onUp().AddListener([this](engine::PointerEventData&) { HidewTips(); });
}

void UITitleBarPanel::Hide() {
  RemoveUIClickListener(coinBtn.get(), Delegate<>(this, &UITitleBarPanel::OnCoinClick));
  RemoveUIClickListener(lifeBtn.get(), Delegate<>(this, &UITitleBarPanel::OnLifeClick));
  RemoveUIClickListener(cardBtn.get(), Delegate<>(this, &UITitleBarPanel::OnCardClick));
  RemoveUIClickListener(starBtn.get(), Delegate<>(this, &UITitleBarPanel::OnStarClick));
  RemoveUIClickListener(ruleBtn.get(), Delegate<>(this, &UITitleBarPanel::OnRuleClick));
  RemoveUIClickListener(backBtn.get(), Delegate<>(this, &UITitleBarPanel::OnBackClick));
  // The press listeners are lambdas with no handle kept, so they can only be removed by clearing
  // the whole event, including listeners added by other code. The list matches the three
  // AddPressTips calls in Show.
  for (UIButtonExtension* b : {coinBtn.get(), starBtn.get(), cardBtn.get()}) {
    if (!b) continue;
    b->onDown().RemoveAllListeners();
    b->onUp().RemoveAllListeners();
  }
  WPanel::Hide();
}

// A null count means a button without a number, whose text is left alone.
void UITitleBarPanel::ShowButton(UIButtonExtension* button, const std::string* count) {
  if (!button) return;
  button->sceneObject().SetActive(true);
  if (count) ToolsFunctions::SetBtnText(&button->sceneObject(), *count);
}

void UITitleBarPanel::InitUI() {
  const GameGrowthNumData& growth = GameData::growthNumData();
  // Walks the single bits 32, 16, 8, 4, 2, 1 and handles those set in titleType. For 37 (32 + 4 +
  // 1) it shows back, then coins, then the learning card. Bits from 64 up are not visited, so a
  // new flag above BACK needs a new starting value as well as a case.
  for (int bit = static_cast<int>(UITITLEBARTYPE::BACK); bit >= 1; bit >>= 1) {
    if ((titleType & bit) == 0) continue;
    std::string count;
    switch (static_cast<UITITLEBARTYPE>(bit)) {
      case UITITLEBARTYPE::LEARNINGCARD:
        count = std::to_string(growth.LearningCard());
        ShowButton(cardBtn.get(), &count);
        break;
      case UITITLEBARTYPE::LIFECOUNT:
        count = std::to_string(growth.LifeCount());
        ShowButton(lifeBtn.get(), &count);
        break;
      case UITITLEBARTYPE::COIN:
        count = std::to_string(growth.GoldCoins());
        ShowButton(coinBtn.get(), &count);
        break;
      case UITITLEBARTYPE::STAR:
        count = std::to_string(GameData::mapData().GetAllStarScenceCount());
        ShowButton(starBtn.get(), &count);
        break;
      case UITITLEBARTYPE::RULE:
        ShowButton(ruleBtn.get(), nullptr);
        break;
      case UITITLEBARTYPE::BACK:
        ShowButton(backBtn.get(), nullptr);
        break;
      default:
        break;
    }
  }
}

// A click on the coins only records an event, and only for the map and the main hub; the level
// list records nothing.
void UITitleBarPanel::OnCoinClick() {
  if (!titleBarParam) return;
  if (titleBarParam->FromUI == UIBACKTYPE::MAINMAP) DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_GOLD_CLICK);
  else if (titleBarParam->FromUI == UIBACKTYPE::MAINHUD) DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_GOLD_CLICK);
}

void UITitleBarPanel::OnLifeClick() {
  if (titleBarParam) {
    if (titleBarParam->FromUI == UIBACKTYPE::MAINMAP) DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_ADVENTURE_LIFE_CLICK);
    else if (titleBarParam->FromUI == UIBACKTYPE::MAINHUD) DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_LIFE_CLICK);
  }
  // Sent on each click, whatever the screen and even without a parameter; only the event recording
  // above depends on them.
  CommonNetRequest::Singleton().REQLifeTaskInfo(false);
}

void UITitleBarPanel::OnRuleClick() { UIManager::ShowWindow(kRulePanel); }

void UITitleBarPanel::OnBackClick() {
  // The search starts at the parent, so it finds the window that holds the bar; that window
  // decides how to go back. With no parent or no window above, the click does nothing.
  engine::Transform* parent = cachedTransform()->parent();
  WWindow* window = parent ? parent->sceneObject().GetComponentInParent<WWindow>() : nullptr;
  if (window) window->ToBack();
}

void UITitleBarPanel::ShowTips(engine::Transform* RootTrans, const std::string& des) {
  if (!RootTrans) return;
  // The tips object is created on the first press and reused afterwards. If the template cannot be
  // instantiated, the error is logged and the next press tries again.
  if (!tipsObject) {
    engine::SceneObject* made = InstantiateTemplate(kTipsPanel, RootTrans);
    if (!made) {
      LogManager::LogError("UITitleBarPanel: no template " + std::string(kTipsPanel));
      return;
    }
    tipsObject = engine::Ref<engine::SceneObject>(made);
  }
  engine::SceneObject& tips = *tipsObject;
  // The parent is changed first and the position set after it, so the final place comes from the
  // button now pressed and not from the one before.
  tips.transform().SetParent(RootTrans, false);
  tips.transform().set_position(RootTrans->position() + kTipsOffset);
  tips.SetActive(true);
  if (auto* label = tips.GetComponentInChildren<engine::Text>(true)) label->set_text(des);
}

void UITitleBarPanel::HidewTips() {
  if (engine::SceneObject* tips = tipsObject.get()) tips->SetActive(false);
}

void UITitleBarPanel::OnDisabled() {
  // Clears the old time so that it is not seen when the bar is enabled again; Show does not write
  // this label, so it stays empty until the next countdown message.
  if (engine::Text* label = lifeCountDown.get()) label->set_text("");
  WPanel::OnDisabled();
}

void UITitleBarPanel::OnDestroyed() {
  // Undoes the four subscriptions made in Init, before the base class does its own teardown.
  if (cachedSceneObject())
    for (const char* key : kCountKeys) Unsubscribe<int>(key);
  WPanel::OnDestroyed();
}

}  // namespace Client
