// Rendering a line of text into a PNG for the share pictures, headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ClientTypes.h"
#include "base/LogManager.h"
#include "config/TextConfig.h"
#include "core/SingletonComponentBase.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "ui/TextToTexture.h"
#include "ui/UIManager.h"
#include "ui/WindowRoot.h"

namespace Client {
namespace {

// Brings up the Start scene with its window root for each test. Singletons, windows and input
// blocks outlive a test, so they are reset at both ends.
class TextToTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonComponentBase::ResetAllSingletons();
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    host_ = std::make_unique<engine::TestHost>();
    RegisterClientTypes();
    TextConfig::Init();
    // ASSERT ends SetUp here on failure, and GoogleTest then skips the test body, which
    // dereferences WindowRoot::Current().
    ASSERT_TRUE(host_->LoadScene("Start"));
    host_->Step(2);
    ASSERT_NE(WindowRoot::Current(), nullptr);
  }
  void TearDown() override {
    UIManager::Singleton().Clear();
    WindowRoot::ResetInputBlocks();
    // The host goes before the last reset of the singletons; SetUp runs the other way round,
    // resetting first and then building the host.
    host_.reset();
    SingletonComponentBase::ResetAllSingletons();
  }
  std::unique_ptr<engine::TestHost> host_;
};

// A file that can't be opened gives an empty vector, since the iterator of a failed stream equals
// the end iterator at once.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(TextToTextureTest, RendersTheTextIntoAPngWithATransparentBackground) {
  std::vector<std::string> paths;
  // The callback holds paths by reference and runs during a later Step, so the vector has to
  // outlive the render.
  TextToTexture::Create(26, "<color=#FF0000>小明</color> 邀请你一起学编程", [&](const std::string& p) { paths.push_back(p); });
  TextToTexture* t = TextToTexture::current();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isWorking());
  EXPECT_EQ(t->transform().parent(), WindowRoot::Current()->windowTop.get());
  host_->Step(3);
  // Has to stop the test on failure, as paths[0] is read below.
  ASSERT_EQ(paths.size(), 1u) << host_->log().Dump();
  EXPECT_EQ(std::filesystem::path(paths[0]).filename(), "temp_text_to_texture.png");
  EXPECT_FALSE(t->isWorking());
  EXPECT_FALSE(t->sceneObject().activeSelf());

  engine::Texture2D picture;
  ASSERT_TRUE(picture.LoadImage(ReadFile(paths[0])));
  EXPECT_GT(picture.width(), 0);
  EXPECT_GT(picture.height(), 0);
  EXPECT_EQ(picture.GetPixel(1, 1).a, 0.0f);  // the plain background is keyed out
  // One visible pixel is enough: the break leaves the row and the flag in the outer condition ends
  // the scan.
  bool anyOpaque = false;
  for (int y = 0; y < picture.height() && !anyOpaque; ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.GetPixel(x, y).a > 0) {
        anyOpaque = true;
        break;
      }
  EXPECT_TRUE(anyOpaque) << "the glyphs stay";

  // The instance is kept for the next render.
  TextToTexture::Create(30, "再来一次", [&](const std::string& p) { paths.push_back(p); });
  // Same pointer as before, although the object was switched off after the first render.
  EXPECT_EQ(TextToTexture::current(), t);
  host_->Step(3);
  EXPECT_EQ(paths.size(), 2u);
}

TEST_F(TextToTextureTest, ASecondRenderWhileOneRunsLogsAndOnlyTheLaterCallbackRuns) {
  std::vector<std::string> calls;
  TextToTexture::Create(26, "第一", [&](const std::string&) { calls.push_back("first"); });
  TextToTexture::Create(26, "第二", [&](const std::string&) { calls.push_back("second"); });
  EXPECT_EQ(host_->log().Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(host_->log().Contains(engine::LogType::Error, "the class is working"));
  host_->Step(5);
  // Comparing the whole list shows both that the first callback was dropped and that the second
  // ran exactly once.
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(TextToTextureTest, ADestroyedInstanceIsMadeAnewByTheNextRender) {
  // A render without a callback is allowed; this one just brings the instance into being.
  TextToTexture::Create(26, "一", nullptr);
  host_->Step(3);
  TextToTexture* first = TextToTexture::current();
  ASSERT_NE(first, nullptr);
  engine::Engine::Get().Destroy(first->sceneObject());
  // Destroy is followed by a frame before current() is expected to be null.
  host_->Step(1);
  EXPECT_EQ(TextToTexture::current(), nullptr);
  bool done = false;
  TextToTexture::Create(26, "二", [&](const std::string&) { done = true; });
  EXPECT_NE(TextToTexture::current(), nullptr);
  host_->Step(3);
  EXPECT_TRUE(done);
}

TEST(TextToTexturePs, TheKeyColourBecomesTransparentAndOtherPixelsKeepTheirAlpha) {
  engine::Texture2D source(4, 4, engine::Color::white());
  // One black pixel on white: white is the colour that gets keyed out.
  source.SetPixel(2, 2, engine::Color::black());
  std::unique_ptr<engine::Texture2D> keyed = TextToTexture::PsTexture(source, 1.0f);
  ASSERT_EQ(keyed->width(), 4);
  EXPECT_EQ(keyed->GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(keyed->GetPixel(1, 1).a, 0.0f);
  EXPECT_EQ(keyed->GetPixel(2, 2).a, 1.0f);  // samples between pixels: the dark one shows in its neighbours
  // (3, 3) is white in the source, yet opaque here, because its sample takes in the black pixel at
  // (2, 2). (1, 1) touches that pixel too but stays clear, so the blend reaches towards higher
  // coordinates.
  EXPECT_EQ(keyed->GetPixel(3, 3).a, 1.0f);
  std::unique_ptr<engine::Texture2D> half = TextToTexture::PsTexture(source, 0.5f);
  // The second argument scales the size: 4 * 0.5 = 2 on each side.
  EXPECT_EQ(half->width(), 2);
  EXPECT_EQ(half->height(), 2);
}

}  // namespace
}  // namespace Client
