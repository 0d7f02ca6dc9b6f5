#pragma once
// Renders a line of rich text into a PNG file for the share pictures. The one
// instance lives hidden under the window root's top layer, made from the
// template "Kelmarks/UI/Main/Share/TextToTexture" (a label at the screen's
// lower-left corner on a plain background). A render shows the label at the
// asked size, waits for the frame to be drawn, reads the label's rectangle
// back from the screen, makes the background transparent, writes the picture
// to "<temp>/temp_text_to_texture.png" and hands that path to the callback.
// A second render while one runs replaces the pending callback.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace Client {

class TextToTexture : public engine::SceneBehaviour {
 public:
  static constexpr const char* TEMPLATE_NAME = "TextToTexture";
  static constexpr const char* SAVE_FILE_NAME = "temp_text_to_texture.png";
  static constexpr const char* kTypeName = "Client.TextToTexture";

  using FinishCallback = std::function<void(const std::string& path)>;

  static void RegisterType();

  static void Create(int fontSize, const std::string& target, FinishCallback finishCallback);
  // A copy of `source` scaled by `scale` whose pixels of the key colour (the
  // pixel at (1, 1)) are transparent. filterColor is not used.
  static std::unique_ptr<engine::Texture2D> PsTexture(const engine::Texture2D& source, float scale,
                                                      engine::Color filterColor = engine::Color::clear());

  static TextToTexture* current() { return mCurrent.get(); }
  bool isWorking() const { return mIsWorking; }

  void OnDestroyed() override;

 private:
  engine::Routine Render();
  void Finish(const std::string& path);

  inline static engine::Ref<TextToTexture> mCurrent;
  engine::Ref<engine::Text> mText;
  engine::Ref<engine::Image> mImage;
  bool mIsWorking = false;
  FinishCallback onCreateFinish;
};

}  // namespace Client
