/*
 * Runs a fade as a small state advanced by OnGui. Begin sets the first alpha and stores the
 * completion; each pass draws alpha and then moves it on for the next one, and a start of 1 or
 * more means idle. FadeOutIn chains both directions by making the fade in the completion of the
 * fade out.
 */
#include "ui/Fader.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

namespace Client {

namespace {
float SmoothStep(float from, float to, float t) {
  t = engine::Mathf::Clamp01(t);
  // Eases the progress at both ends: 0.25 becomes about 0.156, while 0.5 stays 0.5.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
}  // namespace

void Fader::SetImageAlpha(float a) {
  engine::Image* image = fadeImage.get();
  if (!image) return;
  engine::Color c = image->color();
  c.a = a;
  image->set_color(c);
}

void Fader::Begin(bool fadeIn, float fromAlpha, FadeComplete complete) {
  isFadeIn = fadeIn;
  start = 0;
  alpha = fromAlpha;
  if (engine::Image* image = fadeImage.get()) image->sceneObject().SetActive(true);
  SetImageAlpha(alpha);
  // Replaces the completion of a fade that is still running, which is then not called.
  completeHandle = std::move(complete);
}

void Fader::FadeOut(FadeComplete complete) { Begin(false, 0, std::move(complete)); }

void Fader::FadeIn(FadeComplete complete) { Begin(true, fadeOutAlpha, std::move(complete)); }

void Fader::FadeOutIn(FadeComplete complete) {
  FadeOut([this, complete = std::move(complete)]() mutable { FadeIn(std::move(complete)); });
}

void Fader::HideNow() {
  start = 1;
  // The next GUI pass draws `alpha`: clear it too, or the image would come back.
  alpha = 0;
  SetImageAlpha(0);
}

void Fader::OnGui() {
  SetImageAlpha(alpha);
  if (start >= 1) return;
  start += engine::Time::deltaTime() * 0.1f;
  // The goal lies 0.1 past the real end, so alpha can reach that end before start gets to 1: with
  // fadeOutAlpha 0.9 it heads for 1.0.
  const float goal = isFadeIn ? -0.1f : fadeOutAlpha + 0.1f;
  alpha = engine::Mathf::Lerp(alpha, goal, SmoothStep(0, 1, start));
  const bool ended = isFadeIn ? alpha <= 0 : alpha >= fadeOutAlpha;
  if (!ended) return;
  alpha = isFadeIn ? 0 : fadeOutAlpha;
  start = 1;
  if (engine::Image* image = fadeImage.get()) image->sceneObject().SetActive(false);
  // The completion may start the next fade, which sets a new handle.
  FadeComplete done = std::move(completeHandle);
  completeHandle = nullptr;
  if (done) done();
}

}  // namespace Client
