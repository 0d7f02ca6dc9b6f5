// A child watches a lesson video from the test peer, by taps, with the real
// decoder headless (pictures by the game clock): the position and the
// picture move, a 15 s jump, pause holds the picture, the end shows the
// window's end state; jumps before the start and past the end; a video the
// peer serves broken gives the toast once and the play look; a lesson whose
// videos cannot open shows one toast, not one per section answer.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "course/CourseFixture.h"
#include "course/UICodeEntrancePanel.h"
#include "course/UIVideoPanel.h"
#include "core/utils/AES.h"
#include "engine/fakes/FakeVideo.h"
#include "engine/render/Graphics.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/RectUtil.h"
#include "engine/video/FfmpegVideo.h"
#include "peer/FilesModule.h"
#include "resource/RTexture.h"

namespace Client::test {
namespace {

constexpr const char* kStartSprite = "Kelmarks/Textures/Video/Video_Start";
constexpr const char* kPauseSprite = "Kelmarks/Textures/Video/Video_Pause";

class VideoLessonTest : public CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    engine::video::FfmpegVideoOptions options;
    options.lockstep = true;
    engine::VideoDecoder::Install(std::make_shared<engine::video::FfmpegVideoDecoder>(options));
  }

  static std::string PathOf(engine::SceneObject* o) {
    std::string path;
    for (engine::Transform* t = &o->transform(); t; t = t->parent())
      path = t->sceneObject().name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  void TapOn(engine::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(host().Tap(PathOf(o))) << PathOf(o);
  }
  static engine::SceneObject* Child(UIVideoPanel* w, const std::string& path) {
    engine::Transform* t = w->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  // The play button's picture: the play look or the pause look.
  static std::string SpriteName(UIVideoPanel* w) {
    auto* image = w->PlayBtn ? w->PlayBtn->GetComponent<engine::Image>() : nullptr;
    engine::Object* sprite = image ? image->sprite() : nullptr;
    for (const char* path : {kStartSprite, kPauseSprite})
      if (sprite && sprite == RTexture::LoadSprite(path)) return path;
    return "";
  }
  static int64_t Now(UIVideoPanel* w) { return w->MediaPlayer->Control()->GetCurrentTimeMs(); }

  // The screen's pixels inside the video picture, as drawn: its upper part,
  // above the control bar (whose buttons fade after a tap).
  static std::vector<uint8_t> VideoPixels(UIVideoPanel* w) {
    engine::Graphics::RefreshScreen();
    engine::IRenderer& r = engine::Graphics::renderer();
    auto* rect = dynamic_cast<engine::RectTransform*>(&w->VideoObj->transform());
    const engine::Rect box = engine::RectUtil::ScreenRectOf(*rect);
    const int x0 = std::max(0, static_cast<int>(box.x)), x1 = std::min(r.screenWidth(), static_cast<int>(box.xMax()));
    const int top = std::max(0, r.screenHeight() - static_cast<int>(box.yMax()));
    const int bottom = std::min(r.screenHeight(), r.screenHeight() - static_cast<int>(box.y + box.height * 0.4f));
    std::vector<uint8_t> out;
    for (int y = top; y < bottom; ++y) {
      const auto* row = r.screenPixels().data() + (static_cast<size_t>(y) * r.screenWidth() + x0) * 4;
      out.insert(out.end(), row, row + static_cast<size_t>(x1 - x0) * 4);
    }
    return out;
  }
  // How many of the picture's pixels are of many colours (the test picture), not one flat colour.
  static size_t Colours(const std::vector<uint8_t>& pixels) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 97)
      seen.insert(uint32_t{pixels[i]} << 16 | uint32_t{pixels[i + 1]} << 8 | pixels[i + 2]);
    return seen.size();
  }

  // The hub's lesson 2 (nothing finished), tapped; the window once its first section shows a picture.
  UIVideoPanel* OpenLesson() {
    UIManager::ShowWindow(UICodeEntrancePanel::kPath);
    auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
    EXPECT_TRUE(PumpUntil([&] { return hub->_singleLessonList.size() == 2 && Active(hub->LessonObj); }));
    EXPECT_TRUE(Settle());
    if (hub->_singleLessonList.size() < 2) return nullptr;
    EXPECT_TRUE(host().Tap(PathOf(&hub->_singleLessonList[1]->sceneObject())));
    auto* w = Window<UIVideoPanel>(UIVideoPanel::kPath);
    if (!w) return nullptr;
    EXPECT_TRUE(PumpUntil([&] { return w->_sectionDataList.size() == 3 && w->MediaPlayer->texture(); }))
        << host().log().Dump();
    return w;
  }
};

TEST_F(VideoLessonTest, AChildWatchesALessonFromThePeer) {
  Login();
  UIVideoPanel* w = OpenLesson();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Active(w->VideoObj));
  EXPECT_TRUE(FileAsked("/files/video/lesson-b.mp4"));
  EXPECT_TRUE(w->MediaPlayer->Control()->IsPlaying());
  EXPECT_EQ(SpriteName(w), kPauseSprite);
  EXPECT_EQ(w->EndTime->text(), "00:20");

  // The picture is the video's, and it moves with the game clock.
  const int64_t start = Now(w);
  const std::vector<uint8_t> first = VideoPixels(w);
  EXPECT_GT(Colours(first), 8u) << "the test picture, not a flat box";
  host().Advance(1.0);
  EXPECT_NEAR(Now(w) - start, 1000, 50);
  const std::vector<uint8_t> second = VideoPixels(w);
  EXPECT_NE(first, second);

  // 15 s forward.
  const int64_t before = Now(w);
  TapOn(Child(w, "VideoRoot/VideoKuang/ControlObj/Forward15"));
  EXPECT_NEAR(Now(w) - before, 15000, 100);
  EXPECT_EQ(w->CurrentTime->text(), "00:" + std::to_string(Now(w) / 1000));

  // Pause holds the picture and the position.
  TapOn(w->PlayBtn.get());
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());
  EXPECT_EQ(SpriteName(w), kStartSprite);
  const int64_t held = Now(w);
  const std::vector<uint8_t> paused = VideoPixels(w);
  host().Advance(1.0);
  EXPECT_EQ(Now(w), held);
  EXPECT_EQ(VideoPixels(w), paused);

  // Played on to the end: the window's end state.
  TapOn(w->PlayBtn.get());
  EXPECT_TRUE(w->MediaPlayer->Control()->IsPlaying());
  ASSERT_TRUE(host().RunUntil([&] { return w->_endStop; }, 8.0));
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());
  EXPECT_EQ(SpriteName(w), kStartSprite);
  EXPECT_EQ(w->CurrentTime->text(), "00:20");
  EXPECT_FLOAT_EQ(w->VideoSeekSlider->value(), 1.0f);
  EXPECT_TRUE(ToastTexts().empty());
}

// The decoder asked for a time before the start or past the end of the video:
// the start plays on with its picture, the end gives the window's end state.
TEST_F(VideoLessonTest, JumpsBeforeTheStartAndPastTheEndOnTheRealPlayer) {
  Login();
  UIVideoPanel* w = OpenLesson();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Active(w->VideoObj));
  host().Advance(1.0);
  TapOn(Child(w, "VideoRoot/VideoKuang/ControlObj/Back15"));
  EXPECT_LT(Now(w), 300) << "back at the start";
  EXPECT_TRUE(w->MediaPlayer->Control()->IsPlaying());
  host().Advance(1.0);
  EXPECT_GT(Now(w), 500) << "and playing on";
  EXPECT_GT(Colours(VideoPixels(w)), 8u) << "with the video's picture";
  EXPECT_TRUE(ToastTexts().empty());

  TapOn(Child(w, "VideoRoot/VideoKuang/ControlObj/Forward15"));
  TapOn(Child(w, "VideoRoot/VideoKuang/ControlObj/Forward15"));
  ASSERT_TRUE(host().RunUntil([&] { return w->_endStop; }, 3.0)) << Now(w);
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());
  EXPECT_EQ(SpriteName(w), kStartSprite);
  EXPECT_EQ(w->CurrentTime->text(), "00:20");
  EXPECT_FLOAT_EQ(w->VideoSeekSlider->value(), 1.0f);
  EXPECT_TRUE(ToastTexts().empty()) << "no error from the decoder";
}

TEST_F(VideoLessonTest, BrokenVideosFromThePeerShowTheToastOnce) {
  std::ifstream in(std::string(MIRVEX_DATA_DIR) + "/Peer/files/video/lesson-b.mp4", std::ios::binary);
  const std::string lesson{std::istreambuf_iterator<char>(in), {}};
  std::ifstream big(std::string(MIRVEX_SOURCE_DIR) + "/tests/engine/video/data/oversized.mp4", std::ios::binary);
  peer::PutFile(peer().db(), "video/noise.mp4", std::string(30000, 'x'));
  peer::PutFile(peer().db(), "video/half.mp4", lesson.substr(0, lesson.size() / 2));
  peer::PutFile(peer().db(), "video/big.mp4", std::string{std::istreambuf_iterator<char>(big), {}});
  struct Case {
    const char* file;
    double seconds;  // time to the error
  } cases[] = {{"noise", 1}, {"half", 12}, {"big", 1}};
  for (const Case& c : cases) {
    auto section = std::make_shared<LessonSectionData>();
    section->sectionId = 9011;
    section->sectionName = c.file;
    section->videoTime = 20;
    section->videoUrl2 = AES::Encrypt(peer().root() + "/files/video/" + c.file + ".mp4");
    auto lesson = std::make_shared<SingleLessonCallBackData>();
    lesson->LESSONVIDEOTYPE = LESSONVIDEOTYPE::HOLIDAY;
    lesson->LessonName = "寒假特训";
    lesson->LessonSectionDatas = {section};
    Toast::Singleton()->shownTexts.clear();
    UIManager::ShowWindow(UIVideoPanel::kPath, lesson);
    auto* w = Window<UIVideoPanel>(UIVideoPanel::kPath);
    ASSERT_NE(w, nullptr);
    host().Advance(c.seconds);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{UIVideoPanel::kLoadErrorToast}) << c.file << host().log().Dump();
    EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying()) << c.file;
    EXPECT_EQ(SpriteName(w), kStartSprite) << c.file << ": nothing plays";
    host().Advance(1.0);
    EXPECT_EQ(ToastTexts().size(), 1u) << c.file;
    UIManager::HideWindow(UIVideoPanel::kPath);
    host().Step(2);
  }
}

// A bought lesson whose three videos the player cannot open: the section
// answers come one by one, and only the first start of the section to play
// fails, with one toast; the play button keeps the play look.
TEST_F(VideoLessonTest, ALessonWhoseVideosCannotOpenShowsOneToast) {
  engine::VideoDecoder::Install(std::make_shared<engine::FakeVideo>());  // knows no address: every open fails
  Login();
  UIManager::ShowWindow(UICodeEntrancePanel::kPath);
  auto* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
  ASSERT_TRUE(PumpUntil([&] { return hub->_singleLessonList.size() == 2 && Active(hub->LessonObj); }));
  ASSERT_TRUE(Settle());
  Toast::Singleton()->shownTexts.clear();
  TapOn(&hub->_singleLessonList[1]->sceneObject());
  auto* w = Window<UIVideoPanel>(UIVideoPanel::kPath);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return w->_sectionDataList.size() == 3 && w->_loadSectionList.empty(); }));
  host().Step(3);
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{UIVideoPanel::kLoadErrorToast});
  EXPECT_FALSE(w->MediaPlayer->Control()->IsPlaying());
  EXPECT_EQ(SpriteName(w), kStartSprite);
  // A tap on the play button while nothing can play keeps the play look.
  TapOn(w->PlayBtn.get());
  EXPECT_EQ(SpriteName(w), kStartSprite);
}

}  // namespace
}  // namespace Client::test
