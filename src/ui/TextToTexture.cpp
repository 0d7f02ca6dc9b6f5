/*
 * Turns a text into a PNG picture by showing it in a UI label and reading the screen back. Create
 * finds or makes the shared instance, fills its label and starts Render, which waits for the label
 * to be drawn, copies its pixels, has PsTexture clear the background, and writes the file. Finish
 * then hides the object and hands the result to the callback, so the caller gets it frames later;
 * an empty path means there was nothing to read.
 */
#include "ui/TextToTexture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/LogManager.h"
#include "core/utils/PathUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "resource/RBlueprint.h"
#include "ui/ResolutionUtils.h"
#include "ui/WindowRoot.h"

namespace Client {

namespace {

// The bilinear sample at (u, v) in 0..1, texel centres at half steps, edges clamped.
engine::Color SampleBilinear(const engine::Texture2D& t, float u, float v) {
  // With 4 texels and u = 0.5, fx is 1.5: texels 1 and 2 are mixed half and half. At u = 0 it is
  // -0.5, where floor gives -1 and keeps tx at 0.5; a bare cast would give 0 and a negative
  // weight.
  const float fx = u * static_cast<float>(t.width()) - 0.5f;
  const float fy = v * static_cast<float>(t.height()) - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto lerp = [](const engine::Color& a, const engine::Color& b, float k) {
    return engine::Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
  };
  return lerp(lerp(t.GetPixel(x0, y0), t.GetPixel(x0 + 1, y0), tx),
              lerp(t.GetPixel(x0, y0 + 1), t.GetPixel(x0 + 1, y0 + 1), tx), ty);
}

bool SameColour(const engine::Color& a, const engine::Color& b) {
  // The limit is on the squared distance, so colours may differ by about 0.00001. One step of an
  // 8-bit channel, about 0.004, already counts as different.
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da <= 1e-10f;
}

}  // namespace

void TextToTexture::RegisterType() {
  // Guarded without a lookup: one that misses while the window framework registers late
  // would register every other late library too.
  if (!engine::TypeGroups::FirstRegistration(&RegisterType)) return;
  engine::TypeRegistry::Get().Add<TextToTexture, engine::SceneBehaviour>(kTypeName);
}

void TextToTexture::Create(int fontSize, const std::string& target, FinishCallback finishCallback) {
  TextToTexture* instance = mCurrent.get();
  if (instance && instance->mIsWorking) {
    LogManager::LogError("TextToTexture: the class is working");
  } else if (instance) {
    // The picture is read from the screen, so the label has to be drawn over its siblings.
    instance->transform().SetAsLastSibling();
  } else {
    WindowRoot* root = WindowRoot::Current();
    engine::Transform* top = root ? root->windowTop.get() : nullptr;
    engine::SceneObject* obj =
        RBlueprint::Instantiate(std::string(RBlueprint::kBlueprintShareText) + TEMPLATE_NAME, top);
    if (!obj) {
      LogManager::LogError(std::string("TextToTexture: the template ") + RBlueprint::kBlueprintShareText +
                           TEMPLATE_NAME + " is missing");
      return;
    }
    obj->SetActive(false);
    instance = &obj->AddComponent<TextToTexture>();
    instance->mText = engine::Ref<engine::Text>(obj->GetComponentInChildren<engine::Text>(true));
    instance->mImage = engine::Ref<engine::Image>(obj->GetComponentInChildren<engine::Image>(true));
    mCurrent = engine::Ref<TextToTexture>(instance);
  }

  instance->onCreateFinish = std::move(finishCallback);
  instance->mIsWorking = true;
  instance->sceneObject().SetActive(true);
  if (engine::Text* label = instance->mText.get()) {
    // The canvas enlarges the label by the scale factor, so dividing first gives the wanted size
    // in screen pixels: 30 at a factor of 1.5 is set as 20. The cast drops fractions.
    label->set_fontSize(static_cast<int>(static_cast<float>(fontSize) / ResolutionUtils::scaleFactor()));
    label->set_text(target);
  }
  instance->StartRoutine(instance->Render(), "TextToTexture");
}

engine::Routine TextToTexture::Render() {
  co_await engine::NextFrame();   // the label lays itself out
  co_await engine::EndOfFrame();  // and is drawn

  engine::Text* label = mText.get();
  const float f = ResolutionUtils::scaleFactor();
  // Canvas units back to screen pixels: a preferred height of 40 at a factor of 1.5 reads 60 rows.
  // The width is that of the label's rectangle, not of the text.
  int height = label ? static_cast<int>(f * label->preferredHeight()) : 0;
  int width = label ? static_cast<int>(f * label->rectTransform()->rect().width) : 0;

  engine::Texture2D screen;
  if (!engine::ScreenCapture::ReadScreen(screen)) screen.Resize(0, 0);
  // Only what lies on the screen is read.
  width = std::clamp(width, 0, screen.width());
  height = std::clamp(height, 0, screen.height());
  // A missing label and a failed screen read both arrive here as zero sizes. Finish still runs, so
  // the instance becomes idle again and the callback is told.
  if (width == 0 || height == 0) {
    LogManager::LogError("TextToTexture: nothing to read back (" + std::to_string(width) + "x" +
                         std::to_string(height) + ")");
    Finish("");
    co_return;
  }
  engine::Texture2D source(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) source.SetPixel(x, y, screen.GetPixel(x, y));

  std::unique_ptr<engine::Texture2D> picture = PsTexture(source, 1.0f);
  const std::filesystem::path path = std::filesystem::path(PathUtils::TempPath()) / SAVE_FILE_NAME;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::vector<uint8_t> png = picture->EncodeToPNG();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so the check that follows also catches errors that show up
  // only then.
  out.close();
  if (!out) LogManager::LogError("TextToTexture: cannot write " + path.string());
  Finish(path.string());
}

void TextToTexture::Finish(const std::string& path) {
  sceneObject().SetActive(false);
  // The callback is taken out and the busy flag cleared before the call, so a callback that calls
  // Create again finds an idle instance, and its new callback is not wiped afterwards.
  FinishCallback callback = std::move(onCreateFinish);
  onCreateFinish = nullptr;
  mIsWorking = false;
  if (callback) callback(path);
}

std::unique_ptr<engine::Texture2D> TextToTexture::PsTexture(const engine::Texture2D& source, float scale,
                                                            engine::Color /*filterColor*/) {
  const int width = source.width(), height = source.height();
  auto result = std::make_unique<engine::Texture2D>(static_cast<int>(static_cast<float>(width) * scale),
                                                    static_cast<int>(static_cast<float>(height) * scale));
  // The pixel at (1, 1) stands for the background, so it must not be covered by text. Samples
  // matching it become transparent; blended glyph edges differ and keep their alpha.
  const engine::Color key = source.GetPixel(1, 1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      engine::Color c = SampleBilinear(source, static_cast<float>(x) / static_cast<float>(width),
                                       static_cast<float>(y) / static_cast<float>(height));
      if (SameColour(c, key)) c.a = 0;
      result->SetPixel(static_cast<int>(static_cast<float>(x) * scale), static_cast<int>(static_cast<float>(y) * scale),
                       c);
    }
  }
  result->MarkPixelsChanged();
  return result;
}

void TextToTexture::OnDestroyed() {
  // Only the current instance clears the shared reference; one destroyed after being replaced
  // leaves its successor in place.
  if (mCurrent.get() == this) mCurrent = engine::Ref<TextToTexture>();
}

}  // namespace Client
