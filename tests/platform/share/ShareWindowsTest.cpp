// The share windows against the local test peer: which window a share kind
// opens, the platform chooser's texts and buttons, the composed life and
// invitation pictures, the kit's results and the screenshot card.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/ClientTypes.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/data/DataManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "config/data/PlayerData.h"
#include "app/ClientTypes.h"
#include "core/session/LoginSession.h"
#include "core/utils/PathUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "engine/fakes/FakeShareKit.h"
#include "engine/kits/ShareKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"
#include "peer/FilesModule.h"
#include "platform/share/CaptureScreenshotView.h"
#include "platform/share/UIShareDesPanel.h"
#include "platform/share/UIShareWindow.h"
#include "support/PeerFixture.h"
#include "ui/SharePicture.h"
#include "ui/UITools.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;
using engine::SharePlatformType;

// Takes the share windows through their whole flow against a local peer server and a fake share
// kit. A share request opens the chooser directly, or first the composer when the picture of a
// life or invitation share does not exist yet; the composer saves the picture and then opens the
// chooser. A choice there hands the content to the kit, whose result decides whether the server is
// told and the window closes. Picture files, player data and the screen outlast a single step, so
// the fixture and the loops reset them. The screenshot card has its own path, from capturing the
// screen to sharing the saved file.
constexpr const char* kChooser = UIShareDesPanel::kPath;
constexpr const char* kComposer = UIShareWindow::kPath;
constexpr const char* kCard = "Kelmarks/UI/Main/Share/CaptureScreenshotView";

// A file that cannot be opened gives an empty vector, not an error, so callers check the size or
// let the decoding fail.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture that cannot be decoded marks the test as failed but still returns an object, so the
// result is never null.
std::unique_ptr<engine::Texture2D> Picture(const std::string& path) {
  auto t = std::make_unique<engine::Texture2D>();
  EXPECT_TRUE(t->LoadImage(ReadBytes(path))) << path;
  return t;
}

// The largest channel difference between two pictures over a rectangle.
float Difference(const engine::Texture2D& a, const engine::Texture2D& b, int x0, int y0, int w, int h) {
  // A single differing pixel sets the result, and alpha is ignored. A lower bound therefore shows
  // that something was drawn in the rectangle, while an upper bound holds for every pixel in it.
  // Colours (1, 0.5, 0) and (0.8, 0.5, 0) give 0.2.
  float most = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return most;
}

class ShareWindowsTest : public PeerFixture {
 protected:
  // Brings up the peer and the host first, because everything below works through them: the kit
  // object, the logged-in account and the list of share pictures.
  void SetUp() override {
    PeerFixture::SetUp();
    RegisterClientTypes();
    DataManager::Singleton().Init();
    kitObject = &engine::SceneObject::Create(engine::ShareKit::kObjectName);
    kitObject->AddComponent<engine::ShareKit>();
    Global::set_IsDeliverIOS(false);
    std::error_code ec;
    // A picture left by an earlier test or run would make the share skip the composer. The error
    // code overload keeps a missing folder from throwing.
    fs::remove_all(PathUtils::TempPath(), ec);
    fs::remove(CaptureScreenshotView::ScreenshotPath(), ec);

    // The lowest id gives the same account on each run. If there is none, the fatal check ends the
    // setup and the test body is not run.
    auto rows = peer().db().Query("SELECT id FROM account ORDER BY id LIMIT 1");
    ASSERT_FALSE(rows.empty());
    accountId = peer::Database::Int(rows[0]["id"]);
    PlayerData& player = *DataManager::Singleton().playerData();
    // The peer issues this token for the account, which ties the share report to the row whose
    // share_state is read later.
    LoginSession::Current().SetToken(peer().sessions().Issue(accountId));
    player.UserName = "小明";
    player.HeadPhoto.clear();
    player.InviteCode = "K7Q2";
    // Section 2 and level 3 are what the expected level message shows as 2-3.
    player.selectedSection = 2;
    player.selectedLevel = 3;
    const std::string root = peer().root();
    // The picture list normally tells the composer where its backgrounds are. The peer's address
    // is only known at run time, so it is joined in between the raw strings; the quote before each
    // closing delimiter belongs to the JSON.
    GameData::playerInfoData().PauseJsonShareImageDataList(R"([{"type":"life","url":")" + root +
                                                           R"(/files/share/life.png"},{"type":"invite","url":")" +
                                                           root + R"(/files/share/invite.png"}])");
    host().Step(1);
  }
  // Undoes the shared state before the base class shuts down, since the player data and the
  // delivery flag are static and would reach the next test.
  void TearDown() override {
    Global::set_IsDeliverIOS(false);
    PlayerData& player = *DataManager::Singleton().playerData();
    LoginSession::Current().SetToken("");
    player.HeadPhoto.clear();
    GameData::playerInfoData().PauseJsonShareImageDataList("[]");
    PeerFixture::TearDown();
  }

  PlayerData& player() { return *DataManager::Singleton().playerData(); }
  engine::FakeShareKit& kit() { return host().share(); }
  bool Shown(const char* path) { return UIManager::Singleton().GetWindowActive(path); }
  template <class W>
  W* Window(const char* path) {
    // Gives null when the window is not of the type asked for.
    return dynamic_cast<W*>(UIManager::GetWWindow(path));
  }
  // Taps the centre of the button on the screen, so the input path and the layout are tested too,
  // unlike a direct OnShareClick. A failed check here leaves only this helper, not the calling
  // test.
  void TapButton(UIButtonExtension* button) {
    ASSERT_NE(button, nullptr);
    host().Tap(engine::RectUtil::CenterOnScreen(*button->sceneObject().GetComponent<engine::RectTransform>()));
  }
  size_t Count(const std::vector<std::string>& events, DATA_RECORD_TYPE code) {
    return static_cast<size_t>(std::count(events.begin(), events.end(), DataRecord::EventId(code)));
  }
  // Composes the kind's picture and waits for the chooser that follows.
  std::string Compose(SHARETYPE kind) {
    // Expects that no picture exists yet for the current player data, as otherwise the chooser
    // would open at once and the composer check would fail. The composer must be visible straight
    // after the request, while the picture may take several frames.
    UITools::ShareByType(kind, "", "", "");
    EXPECT_TRUE(Shown(kComposer));
    EXPECT_TRUE(PumpUntil([&] { return Shown(kChooser); })) << host().log().Dump();
    // The path is derived from the player's current data, so it matches the saved file only while
    // that data is unchanged.
    return SharePicture::Path(player(), kind);
  }

  engine::SceneObject* kitObject = nullptr;
  int64_t accountId = 0;
};

TEST(SharePictureNameTest, HashesPhotoNameCodeAndKind) {
  PlayerData p;
  p.UserName = "abc";
  // The fixed number pins the hash itself. Saved pictures are found again by this name, so a
  // different hash would leave the existing ones unused.
  EXPECT_EQ(SharePicture::Name(p, SHARETYPE::LIFE), "1553050988");  // no photo, no code
  const std::string life = SharePicture::Name(p, SHARETYPE::LIFE);
  EXPECT_NE(SharePicture::Name(p, SHARETYPE::INVITE), life);
  // Each copy changes one field, so a field left out of the hash shows up on its own.
  PlayerData renamed = p, photo = p, code = p;
  renamed.UserName = "abd";
  photo.HeadPhoto = "http://h/1.png";
  code.InviteCode = "X1";
  for (const PlayerData* changed : {&renamed, &photo, &code})
    EXPECT_NE(SharePicture::Name(*changed, SHARETYPE::LIFE), life);
  // Shows the order of the parts: name abc, code X1, then the kind. The photo is empty here and
  // adds nothing.
  EXPECT_EQ(SharePicture::HashedText(code, SHARETYPE::INVITE), "abcX1INVITE");
}

// Two things decide the window: the kind, and for life and invitation whether the picture file
// exists. Level and course shares go straight to the chooser, and an unknown kind opens nothing.
TEST_F(ShareWindowsTest, ShareByTypeOpensTheWindowOfTheKind) {
  struct Case {
    SHARETYPE kind;
    bool pictureExists;
    const char* opened;  // null: nothing
  };
  const std::vector<Case> cases = {
      {SHARETYPE::LEVEL, false, kChooser},  {SHARETYPE::LIFE, false, kComposer}, {SHARETYPE::LIFE, true, kChooser},
      {SHARETYPE::INVITE, false, kComposer}, {SHARETYPE::INVITE, true, kChooser}, {SHARETYPE::COURESE, false, kChooser},
      {static_cast<SHARETYPE>(7), false, nullptr},
  };
  // No share pictures on the server: the composer stays open and draws nothing.
  GameData::playerInfoData().PauseJsonShareImageDataList("[]");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const std::string picture = SharePicture::Path(player(), c.kind);
    // Opening a file for writing does not create its folder, and the setup has just removed the
    // temporary one.
    fs::create_directories(fs::path(picture).parent_path());
    // The content is no real picture; the choice of window depends only on the file being there.
    if (c.pictureExists) std::ofstream(picture) << "jpeg";
    else fs::remove(picture);
    UITools::ShareByType(c.kind, "35", "A", "http://works/1");
    host().Step(2);
    // Compares pointers, not texts, so the table has to use the constants themselves. For a null
    // entry both windows must be closed.
    EXPECT_EQ(Shown(kChooser), c.opened == kChooser);
    EXPECT_EQ(Shown(kComposer), c.opened == kComposer);
    if (c.opened == kChooser) {
      const ShareDesParam& p = Window<UIShareDesPanel>(kChooser)->shareParam;
      EXPECT_EQ(p.shareType, c.kind);
      EXPECT_EQ(p.Rate, "35");
      EXPECT_EQ(p.Level, "A");
      // The work's link is passed on for a course share only; the other kinds drop it.
      EXPECT_EQ(p.Reserve, c.kind == SHARETYPE::COURESE ? "http://works/1" : "");
    }
    // Both windows are closed, so that one left open cannot pass for the result of the next case.
    UIManager::HideWindow(kChooser);
    UIManager::HideWindow(kComposer);
    host().Step(2);
  }
  EXPECT_TRUE(host().log().Contains("no share picture of the kind LIFE"));
}

// The message shown depends on the rate, and the title on the platform as well. A rate of 0 is
// replaced by 61 in the message, yet platform 23 puts the sentence into the title with the 0
// unchanged: title with 0%, message with 61%. A rate of 35 appears as 35 in both.
TEST_F(ShareWindowsTest, LevelSharesCarryTheRateTitleAndMessagePerPlatform) {
  const std::string link = GameConfig::Singleton().Share().link;
  EXPECT_NE(link.find("/mirvex/"), std::string::npos);
  auto text = [](const std::string& rate) {
    return "我在第2-3关击败了" + rate + "%的小朋友，获得了A评分，快来挑战我吧！";
  };
  struct Case {
    const char* rate;
    int platform;
    std::string title, message;
  };
  const std::vector<Case> cases = {
      {"0", 24, "编程闯关，等你来挑战", text("61")}, {"0", 23, text("0"), text("61")},
      {"0", 22, "编程闯关，等你来挑战", text("61")}, {"35", 23, text("35"), text("35")},
      {"35", 6, "编程闯关，等你来挑战", text("35")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " to " + std::to_string(c.platform));
    // The fake kit collects all shares, so it is emptied to find exactly one per case.
    kit().Clear();
    UITools::ShareByType(SHARETYPE::LEVEL, c.rate, "A", "");
    host().Step(2);
    Window<UIShareDesPanel>(kChooser)->OnShareClick(c.platform);
    ASSERT_EQ(kit().shares().size(), 1u);
    const auto& share = kit().shares()[0];
    EXPECT_EQ(static_cast<int>(share.platform), c.platform);
    EXPECT_EQ(share.content.title, c.title);
    EXPECT_EQ(share.content.text, c.message);
    EXPECT_EQ(share.content.url, link);
  }

  // A course share sends its own texts with the work's link; the buttons reach it by a tap.
  kit().Clear();
  // Cleared before the chooser opens, because opening it records an event of its own that is
  // counted below.
  host().analytics().Clear();
  UITools::ShareByType(SHARETYPE::COURESE, "", "", "http://works/9");
  host().Step(2);
  UIShareDesPanel* chooser = Window<UIShareDesPanel>(kChooser);
  TapButton(chooser->qqbtn.get());
  // The second tap only works because sharing does not close the chooser; it waits for the kit's
  // result.
  TapButton(chooser->other_wxfbtn.get());
  ASSERT_EQ(kit().shares().size(), 2u);
  EXPECT_EQ(kit().shares()[0].platform, SharePlatformType::QQ);
  EXPECT_EQ(kit().shares()[1].platform, SharePlatformType::WeChatMoments);
  EXPECT_EQ(kit().shares()[0].content.title, "我在Mirvex创作的作品");
  EXPECT_EQ(kit().shares()[0].content.text, "欢迎给我点赞");
  EXPECT_EQ(kit().shares()[0].content.url, "http://works/9");
  const auto events = host().analytics().events();
  EXPECT_EQ(Count(events, DATA_RECORD_TYPE::CODE_SHARE_LOAD), 1u);
  EXPECT_EQ(Count(events, DATA_RECORD_TYPE::CODE_SHARE_QQ_CLICK), 1u);
  EXPECT_EQ(Count(events, DATA_RECORD_TYPE::CODE_SHARE_MOMENTS_CLICK), 1u);
  // The background dims the screen with an alpha of 167 out of 255, about 0.65.
  EXPECT_NEAR(chooser->m_maskbg->color().a, 167.0f / 255.0f, 1e-6);

  // A click on the background closes the chooser.
  host().Tap(engine::Vec2(20, 20));
  host().Step(5);
  EXPECT_FALSE(Shown(kChooser));
}

TEST_F(ShareWindowsTest, TheReviewDeliveryFlagHidesTheButtonsOfMissingApps) {
  struct Case {
    bool flag, wx, qq;
    std::vector<bool> shown;  // wx, wxf, qq, zone, other wx, other wxf, other qq, other zone
  };
  // With the flag set, a missing app hides its buttons. Without the flag the installed state is
  // ignored: the last row has neither app and shows the same buttons as the row with both. The
  // last two buttons stay hidden in all four rows.
  const std::vector<Case> cases = {
      {true, true, false, {true, true, false, false, true, true, false, false}},
      {true, false, true, {false, false, true, true, false, false, false, false}},
      {true, true, true, {true, true, true, true, true, true, false, false}},
      {false, false, false, {true, true, true, true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flag) + std::to_string(c.wx) + std::to_string(c.qq));
    // The flag and the installed apps are set before the chooser opens, so that it opens with the
    // values of this case.
    Global::set_IsDeliverIOS(c.flag);
    kit().SetInstalled(SharePlatformType::WeChat, c.wx);
    kit().SetInstalled(SharePlatformType::QQ, c.qq);
    UITools::ShareByType(SHARETYPE::LEVEL, "1", "B", "");
    host().Step(2);
    UIShareDesPanel* w = Window<UIShareDesPanel>(kChooser);
    ASSERT_NE(w, nullptr);
    const std::vector<UIButtonExtension*> buttons = {w->wxbtn.get(),       w->wxfbtn.get(),       w->qqbtn.get(),
                                                     w->zonebtn.get(),     w->other_wxbtn.get(),  w->other_wxfbtn.get(),
                                                     w->other_qqbtn.get(), w->other_zonebtn.get()};
    for (size_t i = 0; i < buttons.size(); ++i)
      EXPECT_EQ(buttons[i]->sceneObject().activeSelf(), c.shown[i]) << "button " << i;
    UIManager::HideWindow(kChooser);
    host().Step(5);
  }
}

// Compares each composed picture with its plain background, rectangle by rectangle. The parts that
// should be drawn must differ clearly, and the rest must stay nearly equal.
TEST_F(ShareWindowsTest, TheComposerDrawsHeadAndTextsSavesTheJpegAndOpensTheChooser) {
  const std::string root = peer().root();
  // The same background that the peer serves to the composer, read directly from the data folder
  // as the reference.
  const auto lifeBackground = Picture(std::string(MIRVEX_DATA_DIR) + "/Peer/files/share/life.png");
  const auto inviteBackground = Picture(std::string(MIRVEX_DATA_DIR) + "/Peer/files/share/invite.png");
  struct Case {
    SHARETYPE kind;
    bool photo;
  };
  // The photo address is part of the picture's name, so the cases with a photo get new files and
  // are really composed, although the same kinds were saved just before.
  for (const Case& c : {Case{SHARETYPE::LIFE, false}, Case{SHARETYPE::INVITE, false}, Case{SHARETYPE::LIFE, true},
                        Case{SHARETYPE::INVITE, true}}) {
    SCOPED_TRACE(std::string(SharePicture::KindName(c.kind)) + (c.photo ? " with a photo" : " without a photo"));
    player().HeadPhoto = c.photo ? root + "/files/head/child.png" : "";
    const std::string path = Compose(c.kind);
    // The composer has to close itself once it has handed over to the chooser.
    EXPECT_FALSE(Shown(kComposer));
    ASSERT_TRUE(fs::exists(path)) << path;
    const std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);  // JPEG
    EXPECT_EQ(bytes[1], 0xD8);
    const auto composedPicture = Picture(path);
    const engine::Texture2D& composed = *composedPicture;
    const engine::Texture2D& background = c.kind == SHARETYPE::LIFE ? *lifeBackground : *inviteBackground;
    // The sizes must match before pixels are compared, as the rectangles below are given in
    // background pixels.
    ASSERT_EQ(composed.width(), background.width());
    ASSERT_EQ(composed.height(), background.height());
    // The head area must change in the cases without a photo as well, so something is drawn there
    // even then.
    EXPECT_GT(Difference(composed, background, 21, 28, 128, 128), 0.3f) << "the head";
    EXPECT_GT(Difference(composed, background, 276, 57, 60, 20), 0.2f) << "the invite code";
    // JPEG is lossy, so even an untouched area is not exactly equal. The limit of 0.1 leaves room
    // for that and stays well below the 0.2 and 0.3 asked of drawn parts.
    EXPECT_LT(Difference(composed, background, 480, 150, 100, 60), 0.1f) << "untouched";
    // Only the invitation has a greeting; on the life picture nearly the same area must show the
    // plain background.
    if (c.kind == SHARETYPE::INVITE) EXPECT_GT(Difference(composed, background, 104, 246, 200, 30), 0.2f) << "the greeting";
    else EXPECT_LT(Difference(composed, background, 104, 250, 150, 30), 0.1f) << "no greeting";

    // The chooser shares the picture; a second share of the kind opens the chooser at once.
    kit().Clear();
    Window<UIShareDesPanel>(kChooser)->OnShareClick(22);
    ASSERT_EQ(kit().shares().size(), 1u);
    EXPECT_EQ(kit().shares()[0].content.imagePath, path);
    EXPECT_EQ(kit().shares()[0].content.url, GameConfig::Singleton().Share().link);
    UIManager::HideWindow(kChooser);
    host().Step(5);
    // The file now exists, so this request must go past the composer.
    UITools::ShareByType(c.kind, "", "", "");
    host().Step(2);
    EXPECT_TRUE(Shown(kChooser));
    EXPECT_FALSE(Shown(kComposer));
    UIManager::HideWindow(kChooser);
    host().Step(5);
  }

  // A changed name composes again under a new name; the old picture stays.
  const std::string before = SharePicture::Path(player(), SHARETYPE::LIFE);
  player().UserName = "小红";
  const std::string after = Compose(SHARETYPE::LIFE);
  EXPECT_NE(after, before);
  EXPECT_TRUE(fs::exists(after));
  EXPECT_TRUE(fs::exists(before));
}

// A photo that cannot be loaded must stop the composing: no file may be saved, because an
// incomplete one would be taken as finished by the next share.
TEST_F(ShareWindowsTest, AFailedPhotoLoadLeavesTheComposerOpenWithoutAPicture) {
  player().HeadPhoto = peer().root() + "/files/head/missing.png";
  UITools::ShareByType(SHARETYPE::INVITE, "", "", "");
  // Waits until the peer has seen the request for the missing photo. Without this the checks below
  // would also pass before the load had even started.
  ASSERT_TRUE(PumpUntil([&] {
    for (const peer::FileRequest& r : peer::FileRequests(peer().db()))
      if (r.path == "/files/head/missing.png") return true;
    return false;
  })) << host().log().Dump();
  // The request has arrived, but its answer still has to reach the client and be handled.
  host().Step(20);
  EXPECT_TRUE(Shown(kComposer));
  EXPECT_FALSE(Shown(kChooser));
  EXPECT_FALSE(fs::exists(SharePicture::Path(player(), SHARETYPE::INVITE)));
}

// All three results answer the same request in turn. Failure and cancel leave the window open for
// another try; only success is reported to the server, and then the window closes.
TEST_F(ShareWindowsTest, KitResultsReportASuccessAndKeepTheWindowOnFailureOrCancel) {
  UITools::ShareByType(SHARETYPE::LEVEL, "35", "A", "");
  host().Step(2);
  Window<UIShareDesPanel>(kChooser)->OnShareClick(24);
  ASSERT_EQ(kit().shares().size(), 1u);
  const int req = kit().shares()[0].reqID;
  // Drops the events of opening and clicking, so only those of the results are counted.
  host().analytics().Clear();

  kit().RaiseResult(req, engine::ShareResponseState::Fail, SharePlatformType::QQ,
                    {{"stack", "at share()"}, {"msg", "no network"}});
  host().Step(2);
  EXPECT_TRUE(Shown(kChooser));
  EXPECT_TRUE(host().log().Contains("hpinfo share fail！"));
  EXPECT_TRUE(host().log().Contains("fail! throwable stack = at share(); error msg = no network"));
  kit().RaiseResult(req, engine::ShareResponseState::Cancel, SharePlatformType::QQ);
  host().Step(2);
  EXPECT_TRUE(Shown(kChooser));
  EXPECT_TRUE(host().log().Contains("cancel !"));
  EXPECT_TRUE(host().log().Contains("hpinfo share cancel"));
  // Neither the failure nor the cancel may have sent a report.
  EXPECT_TRUE(peer().journal().For("/api/user/share").empty());

  kit().RaiseResult(req, engine::ShareResponseState::Success, SharePlatformType::QQ, {{"platform", "24"}});
  host().Step(2);
  EXPECT_TRUE(host().log().Contains("hpinfo share succ！"));
  EXPECT_TRUE(host().log().Contains(R"({"platform":"24"})"));
  // The report travels over the network, so the test waits for it at the peer. The further steps
  // bring the answer back to the client, after which the window must be gone.
  ASSERT_TRUE(PumpUntil([&] { return peer().journal().For("/api/user/share").size() == 1; })) << host().log().Dump();
  host().Step(10);
  EXPECT_FALSE(Shown(kChooser));
  auto rows = peer().db().Query("SELECT share_state FROM account WHERE id = ?", {accountId});
  EXPECT_EQ(peer::Database::Int(rows.at(0)["share_state"]), 1);
  const auto events = host().analytics().events();
  // Both a failure and a cancel were raised, but only one failure event is expected: a cancel is
  // not counted as a failure.
  EXPECT_EQ(Count(events, DATA_RECORD_TYPE::CODE_SHARE_FAIL_CALLBACK), 1u);
  EXPECT_EQ(Count(events, DATA_RECORD_TYPE::CODE_SHARE_SUCCESS_CALLBACK), 1u);
}

TEST_F(ShareWindowsTest, TheScreenshotCardReadsItsPictureRectangleClippedToTheScreen) {
  // The scale is 1500 / 750 = 2, so a card of 360 by 240 units covers 720 by 480 pixels. Centred
  // on (667, 400) it starts at 667 - 360 = 307 and 400 - 240 = 160.
  EXPECT_EQ(CaptureScreenshotView::CaptureRect({360, 240}, 750, 1500, {667, 400}),
            engine::Rect(307, 160, 720, 480));
  struct Case {
    int width, height;
    engine::Vec2 cardShift;  // in canvas units
    int shotWidth, shotHeight;
  };
  // Doubling the screen doubles the shot. In the last row the left edge of the centred card is at
  // 667 - 180 = 487; moved by -560 it lies at -73, which leaves 360 - 73 = 287 pixels of width.
  const std::vector<Case> cases = {
      {1334, 750, {0, 0}, 360, 240},
      {2668, 1500, {0, 0}, 720, 480},
      {1334, 750, {-560, 0}, 287, 240},  // 73 pixels of the card lie left of the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    host().SetScreen(c.width, c.height);
    // Lets the layout follow the new screen size before the card opens.
    host().Step(2);
    auto* card = dynamic_cast<CaptureScreenshotView*>(UIManager::ShowWindow(kCard));
    ASSERT_NE(card, nullptr);
    // Showing the card starts a capture by itself. It finishes some frames later, so the count is
    // awaited before the file is read.
    ASSERT_TRUE(PumpUntil([&] { return card->captureCount() == 1; })) << host().log().Dump();
    ASSERT_NE(card->bgImage, nullptr);
    auto* cardRect = card->bgImage->sceneObject().GetComponent<engine::RectTransform>();
    if (c.cardShift.x != 0) {
      // The first capture was made with the card in its usual place, so after the move a second
      // one is started by hand and awaited.
      cardRect->set_anchoredPosition(cardRect->anchoredPosition() + c.cardShift);
      card->Capture();
      ASSERT_TRUE(PumpUntil([&] { return card->captureCount() == 2; }));
    }
    const auto shot = Picture(CaptureScreenshotView::ScreenshotPath());
    // The width may be off by two pixels, while the height must match exactly.
    EXPECT_NEAR(shot->width(), c.shotWidth, 2);
    EXPECT_EQ(shot->height(), c.shotHeight);
    EXPECT_EQ(card->m_name->text(), "小明");
    EXPECT_EQ(card->m_text->text(), "K7Q2");
    // The dimming must not appear in the shot, so this checks that its alpha has its normal value
    // again after the capture.
    EXPECT_NEAR(card->maskImage->color().a, 167.0f / 255.0f, 1e-6) << "the dimming is back";

    kit().Clear();
    card->OnShareClick(23);
    ASSERT_EQ(kit().shares().size(), 1u);
    // The card shares the file just captured, not a composed life or invitation picture.
    EXPECT_EQ(kit().shares()[0].content.imagePath, CaptureScreenshotView::ScreenshotPath());
    UIManager::HideWindow(kCard);
    host().Step(5);
  }
}

}  // namespace
}  // namespace Client::test
