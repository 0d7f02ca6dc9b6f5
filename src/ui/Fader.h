#pragma once
// A full-screen fade: darkens the fade image up to fadeOutAlpha (fade out) or
// brightens it back to clear (fade in) on the GUI passes, keeping the image's
// own colour and changing only its alpha. It sits on the fade image's object:
// the image is activated when a fade begins and deactivated when it ends, so
// each fade calls its completion once.

#include <functional>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {
class Image;
}

namespace Client {

class Fader : public engine::SceneBehaviour {
 public:
  using FadeComplete = std::function<void()>;

  void FadeIn(FadeComplete complete);
  void FadeOut(FadeComplete complete);
  // A fade out followed by a fade in; complete runs at the end of the fade in.
  void FadeOutIn(FadeComplete complete);
  // Stops the fade and clears the image at once (it stays active; no completion).
  void HideNow();

  void OnGui() override;

  engine::Ref<engine::Image> fadeImage;
  float alpha = 0;
  float fadeOutAlpha = 0.9f;
  bool isFadeIn = false;
  float start = 1;
  FadeComplete completeHandle;

 private:
  void Begin(bool fadeIn, float fromAlpha, FadeComplete complete);
  void SetImageAlpha(float a);
};

}  // namespace Client
