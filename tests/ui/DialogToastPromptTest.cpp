/*
 * Checks the dialog box, the toasts and the prompt queue. Dialog requests go through one shared
 * box: dialogData is the request on show, dialogDatas holds those waiting, and closing a request
 * calls its callback and opens the next. Toasts gather in a list that empties as their time runs
 * out, and PromptManager runs queued actions one at a time. The box and toast tests run in the
 * fixture's scene, while the queue tests need none and clear the shared manager with Init.
 */
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DialogBox.h"
#include "ui/Toast.h"

namespace Client::test {

namespace {
std::string TextAt(engine::TestHost& host, const std::string& path) { return host.TextOf(path); }
// Reads the object's own active flag, whatever the state of its parents. A path at which nothing
// is found also reads as inactive.
bool Active(engine::TestHost& host, const std::string& path) {
  auto* o = host.Find(path);
  return o && o->activeSelf();
}
// Ends in a slash, so a child's name can be appended directly.
const std::string kPanel = "UIWindowRoot/windowTop/DialogBox/panel/";
}  // namespace

TEST_F(UiFrameworkTest, TwoDialogsQueueAndTheSecondOpensInTheSameWindowAfterConfirm) {
  std::vector<std::string> calls;
  DialogBox::ShowWith(DIALOG_TYPE::BUYTIPS,
                      [&](DIALOG_BOTTON_TYPE b, const ToastData::Values& v) {
                        calls.push_back("buy:" + std::to_string(static_cast<int>(b)) + ":" + v.at(0).value_or(""));
                      },
                      {"100", "金币"});
  DialogBox::ShowWith(DIALOG_TYPE::GUIDE_RESTORE, [&](DIALOG_BOTTON_TYPE b, const ToastData::Values&) {
    calls.push_back("guide:" + std::to_string(static_cast<int>(b)));
  });
  DialogBox* box = DialogBox::Singleton();
  ASSERT_NE(box, nullptr);
  // The request on show is no longer in the queue, so of the two requests only the second is
  // counted.
  EXPECT_EQ(box->dialogDatas.size(), 1u);
  EXPECT_EQ(TextAt(host(), kPanel + "content"), "确定要花费100购买金币吗？");
  EXPECT_EQ(TextAt(host(), kPanel + "title"), "购买");
  EXPECT_TRUE(Active(host(), kPanel + "confirm"));
  EXPECT_TRUE(Active(host(), kPanel + "cancel"));
  EXPECT_FALSE(Active(host(), kPanel + "close"));
  EXPECT_EQ(TextAt(host(), kPanel + "confirm/Text"), "购买");
  EXPECT_FALSE(box->IsStart() && box->m_ClickToBack);
  host().Advance(0.3);

  ASSERT_TRUE(host().Tap(kPanel + "confirm"));
  host().Advance(0.3);
  ASSERT_EQ(calls.size(), 1u);
  // Confirm is reported as 1, and the callback gets back the values given with the request, the
  // first being "100".
  EXPECT_EQ(calls[0], "buy:1:100");
  EXPECT_EQ(DialogBox::Singleton(), box);
  EXPECT_TRUE(box->sceneObject().activeSelf());
  EXPECT_EQ(TextAt(host(), kPanel + "content"), "引导已重置，请按照提示重新操作");
  EXPECT_TRUE(Active(host(), kPanel + "confirm"));
  EXPECT_FALSE(Active(host(), kPanel + "cancel"));

  box->Hide();  // any other way of closing reports CLOSE
  host().Advance(0.3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], "guide:4");
  EXPECT_FALSE(box->sceneObject().activeSelf());
  EXPECT_EQ(box->dialogData, nullptr);
  // Once the last request has closed, nothing may go on blocking input or be listed as shown.
  EXPECT_EQ(WindowRoot::BlockCount(), 0u);
  EXPECT_TRUE(UIManager::Singleton().shownWindows().empty());
}

TEST_F(UiFrameworkTest, DialogFromTextsUsesDefaultLabelsAndKeepsAnEarlierTitle) {
  std::vector<int> got;
  DialogBox::Show(DIALOG_BOTTON_TYPE::CONFIRM, {"标题", "内容"});
  EXPECT_EQ(TextAt(host(), kPanel + "confirm/Text"), TextConfig::GetString(TEXT_TYPE::CONFIRM));
  EXPECT_FALSE(Active(host(), kPanel + "cancel"));
  DialogBox::Show(3, [&](DIALOG_BOTTON_TYPE b, const ToastData::Values& v) {
    got.push_back(static_cast<int>(b));
    EXPECT_TRUE(v.empty());
  }, {"", "第二个"});
  // Calls the handler directly instead of tapping. The first request has no callback, so
  // confirming it simply brings up the second.
  DialogBox::Singleton()->OnConfirm();
  host().Advance(0.3);
  EXPECT_EQ(TextAt(host(), kPanel + "title"), "标题");
  EXPECT_EQ(TextAt(host(), kPanel + "content"), "第二个");
  DialogBox::Singleton()->OnCancel();
  host().Advance(0.3);
  // Only the second request had a callback, and cancel is reported as 2.
  EXPECT_EQ(got, std::vector<int>{2});
}

TEST_F(UiFrameworkTest, FilterLetsOnlyTheFirstQuitRequestThrough) {
  DialogBox* box = DialogBox::Singleton();
  // The result tells whether the filter was added; a type that already has one gives false.
  EXPECT_TRUE(box->AppendFilter(DIALOG_TYPE::QUIT_GAME));
  EXPECT_FALSE(box->AppendFilter(DIALOG_TYPE::QUIT_GAME));
  int calls = 0;
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME, [&](DIALOG_BOTTON_TYPE, const ToastData::Values&) { ++calls; });
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME, [&](DIALOG_BOTTON_TYPE, const ToastData::Values&) { ++calls; });
  // The second request is dropped, not queued, which is why calls ends at 1 after the close.
  EXPECT_TRUE(box->dialogDatas.empty());
  box->OnClose();
  host().Advance(0.3);
  EXPECT_EQ(calls, 1);
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME);
  // Closing the box does not renew the filter: the type stays used up until ResetFilter lets one
  // more request through.
  EXPECT_EQ(box->dialogData, nullptr);
  EXPECT_TRUE(box->ResetFilter(DIALOG_TYPE::QUIT_GAME));
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME);
  EXPECT_NE(box->dialogData, nullptr);
  EXPECT_TRUE(box->RemoveFilter(DIALOG_TYPE::QUIT_GAME));
  EXPECT_FALSE(box->RemoveFilter(DIALOG_TYPE::QUIT_GAME));
}

TEST_F(UiFrameworkTest, BackdropClickClosesOnlyBoxesThatAllowIt) {
  int closes = 0;
  // Adds 1 for a close and 0 for any other button, so the cancel further down does not change the
  // count.
  auto count = [&](DIALOG_BOTTON_TYPE b, const ToastData::Values&) { closes += b == DIALOG_BOTTON_TYPE::CLOSE; };
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME, count);  // clicktoback 0
  host().Advance(0.3);
  // A point near the corner of the screen, away from the panel, so the tap lands on the backdrop.
  host().Tap(engine::Vec2(60, 60));
  host().Advance(0.3);
  EXPECT_EQ(closes, 0);
  DialogBox::Singleton()->OnCancel();
  host().Advance(0.3);
  DialogBox::ShowWith(DIALOG_TYPE::CHANGE_NAME_ERROR, count, {"太长"});  // clicktoback 1
  host().Advance(0.3);
  host().Tap(engine::Vec2(60, 60));
  host().Advance(0.3);
  EXPECT_EQ(closes, 1);
}

TEST_F(UiFrameworkTest, DialogKeyMissingFromTheTableIsLoggedAndShowsNoBox) {
  int calls = 0;
  DialogBox::ShowWith(static_cast<DIALOG_TYPE>(4242), [&](DIALOG_BOTTON_TYPE, const ToastData::Values&) { ++calls; });
  DialogBox::ShowWith(777, {"x"});
  DialogBox* box = DialogBox::Singleton();
  // A request without a table row must not stay behind as the current one, or later requests would
  // wait for a box that is never shown.
  EXPECT_EQ(box->dialogData, nullptr);
  EXPECT_FALSE(box->sceneObject().activeSelf());
  EXPECT_TRUE(host().log().Contains("key = 4242,"));
  // The log line names the key first and then each value with its index.
  EXPECT_TRUE(host().log().Contains("key = 777,values[0] = x,"));
  // A box that can be closed still opens afterwards.
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME);
  EXPECT_NE(box->dialogData, nullptr);
  EXPECT_EQ(calls, 0);
}

TEST_F(UiFrameworkTest, DialogCallbackExceptionIsLoggedAndTheNextRequestOpens) {
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME, [](DIALOG_BOTTON_TYPE, const ToastData::Values&) {
    throw std::runtime_error("callback failed");
  });
  DialogBox::ShowWith(DIALOG_TYPE::LIVE_LEAVE);
  // The callback throws while the box is closing its request. The exception has to be caught
  // there, or it would stop the queue before the waiting request opens.
  DialogBox::Singleton()->OnConfirm();
  host().Advance(0.3);
  EXPECT_TRUE(host().log().Contains("callback failed"));
  EXPECT_EQ(TextAt(host(), kPanel + "content"), "确定要离开课堂吗？");
}

TEST_F(UiFrameworkTest, DialogBoxNewKeepsItsOwnQueue) {
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME);
  DialogBoxNew::ShowWith(DIALOG_TYPE::LIVE_LEAVE, nullptr);
  ASSERT_NE(DialogBoxNew::Instance(), nullptr);
  // The cast brings both pointers to the same type, so the comparison is between the window
  // objects.
  EXPECT_NE(static_cast<DialogBox*>(DialogBoxNew::Instance()), DialogBox::Singleton());
  EXPECT_NE(DialogBoxNew::Instance()->dialogData, nullptr);
  // If the two classes shared a queue, the second request would be waiting here behind the box
  // already open.
  EXPECT_TRUE(DialogBox::Singleton()->dialogDatas.empty());
}

// ---- toasts ----

TEST(ToastWidth, BackgroundIsTextPlusPaddingButAtLeastMinimumPlusPadding) {
  // The minimum is compared with the text plus padding. 259 + 40 = 299 falls short of 300, so the
  // width becomes 300 + 40 = 340; 260 + 40 = 300 reaches it and stays 300.
  struct Case {
    float text;
    float want;
  } cases[] = {{200, 340}, {270, 310}, {259, 340}, {260, 300}, {0, 340}};
  for (auto& c : cases) EXPECT_FLOAT_EQ(Toast::BackgroundWidth(c.text, 300, 40), c.want) << c.text;
}

TEST_F(UiFrameworkTest, ToastsAreSizedToTheirTextAndEndInRealTimeAtTimeScaleZero) {
  Toast::Show("已保存");
  Toast* toast = Toast::Singleton();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->sceneObject().parentObject()->name(), "windowTop");
  EXPECT_FLOAT_EQ(toast->m_MaxShowTimeTweenerTime_, 2.0f);
  Toast::ShowWith(TEXT_TYPE::REQUEST_NOTREACHABLE);
  Toast::ShowWith("NO_SUCH_TEXT_KEY", {"7"});
  ASSERT_EQ(toast->toastDatas.size(), 3u);
  // The newest toast is at the front. A key without a text is shown as the key and its values, so
  // the toast still appears.
  EXPECT_EQ(toast->toastDatas[0]->m_sText, "key = NO_SUCH_TEXT_KEY,values[0] = 7,");
  EXPECT_EQ(toast->toastDatas[2]->m_sText, "已保存");
  EXPECT_EQ(toast->toastDatas[1]->m_sText, TextConfig::GetString(101));

  auto items = toast->sceneObject().GetComponentsInChildren<engine::Image>(false);
  ASSERT_EQ(items.size(), 3u);
  for (auto* image : items) {
    auto* label = image->sceneObject().GetComponentInChildren<engine::Text>(true);
    // Each background is measured against its own label, with the minimum of 300 and padding of 40
    // used in the width test above.
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, Toast::BackgroundWidth(label->preferredWidth(), 300, 40));
  }

  host().SetTimeScale(0);
  // Game time stands still, so only real time can end the toasts: 1.9 s is short of the 2 s they
  // last, and 0.2 s more makes 2.1 s.
  host().Advance(1.9);
  EXPECT_EQ(toast->toastDatas.size(), 3u);
  host().Advance(0.2);
  EXPECT_TRUE(toast->toastDatas.empty());
  EXPECT_TRUE(toast->sceneObject().GetComponentsInChildren<engine::Image>(false).empty());
  host().SetTimeScale(1);
}

// ---- prompt queue ----

TEST(PromptQueue, GameActionsRunOnePerDoNextInQueueOrder) {
  PromptManager& p = PromptManager::Singleton();
  // The manager is a singleton shared by the tests in this process, so leftovers are cleared
  // first.
  p.Init();
  p.DoNext();  // empty: nothing
  std::vector<int> ran;
  // The number is captured by value, so each action keeps its own; by reference they would all
  // refer to the loop variable.
  for (int i = 1; i <= 3; ++i) p.AddGameAction([&ran, i] { ran.push_back(i); });
  p.DoNext();
  EXPECT_EQ(ran, std::vector<int>{1});
  p.DoNext();
  p.DoNext();
  // A fourth call for three actions: the emptied queue must run nothing again.
  p.DoNext();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.GameCount(), 0u);
}

TEST(PromptQueue, PeekLeavesGetTakesAndOtherElementsReadAsNoAction) {
  PromptManager& p = PromptManager::Singleton();
  p.Init();
  EXPECT_EQ(p.PeekSystemAction(), nullptr);
  EXPECT_EQ(p.GetSystemAction(), nullptr);
  int runs = 0;
  p.AddSystemAction([&] { ++runs; });
  ASSERT_NE(p.PeekSystemAction(), nullptr);
  EXPECT_EQ(p.SystemCount(), 1u);
  auto a = p.GetSystemAction();
  ASSERT_NE(a, nullptr);
  a();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(p.SystemCount(), 0u);

  p.AddGameElement(42);
  p.DoNext();  // not an action: stays, nothing runs
  EXPECT_EQ(p.GameCount(), 1u);
  // Unlike DoNext, Get removes the front element even when it is not an action: it returns null
  // and the count drops to 0.
  EXPECT_EQ(p.GetGameAction(), nullptr);
  EXPECT_EQ(p.GameCount(), 0u);
  p.AddGameAction([] {});
  p.Init();
  EXPECT_EQ(p.GameCount(), 0u);
}

TEST_F(UiFrameworkTest, WindowShownAfterADialogStaysUnderItAndTheConfirmStillReachesTheDialog) {
  int confirms = 0;
  DialogBox::ShowWith(DIALOG_TYPE::QUIT_GAME, [&](DIALOG_BOTTON_TYPE b, const ToastData::Values&) {
    confirms += b == DIALOG_BOTTON_TYPE::CONFIRM;
  });
  host().Advance(0.3);
  // A window shown later becomes the root's last child; its backdrop lies under the confirm button.
  ASSERT_NE(UIManager::ShowWindow(Test("UITestBackdropWindow")), nullptr);
  host().Advance(0.3);
  // If the later window lay over the dialog, the tap would land on its backdrop and confirms would
  // stay 0.
  ASSERT_TRUE(host().Tap(kPanel + "confirm"));
  host().Advance(0.3);
  EXPECT_EQ(confirms, 1);
  // Confirming closes the dialog alone; the window beneath it stays shown.
  EXPECT_TRUE(UIManager::Singleton().GetWindowActive(Test("UITestBackdropWindow")));
}

}  // namespace Client::test
