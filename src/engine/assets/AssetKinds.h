#pragma once
// The small asset kinds: texts, sprites, clips, data assets, materials and
// shaders, skeleton data and animator controllers. Placeholder files stay text
// (see Resources.h for the file forms).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace engine {

class TextAsset : public Asset {
 public:
  TextAsset() = default;
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  std::vector<uint8_t> bytes() const { return {text_.begin(), text_.end()}; }

 private:
  std::string text_;
};

// A part of a texture drawn as a 2D picture.
class Sprite : public Asset {
 public:
  Ref<Texture2D> texture;
  Rect rect;                  // in texture pixels
  Vec2 pivot{0.5f, 0.5f};     // normalised within rect
  float pixelsPerUnit = 100;
  Vec4 border;                // left, bottom, right, top (sliced drawing)

  // A sprite over a whole texture (the texture must outlive it or be owned elsewhere).
  static std::unique_ptr<Sprite> Create(Texture2D& texture, Rect rect, Vec2 pivot, float pixelsPerUnit = 100);
  // A sprite that owns its texture (pictures decoded at run time).
  static std::unique_ptr<Sprite> CreateOwning(std::unique_ptr<Texture2D> texture, Vec2 pivot = {0.5f, 0.5f},
                                              float pixelsPerUnit = 100);

 private:
  std::unique_ptr<Texture2D> owned_;
};

// A sound: its format and length are known at once; a clip read from a file
// decodes its samples the first time they are read (a run that plays into no
// device never pays for them).
class AudioClip : public Asset {
 public:
  float length = 0;  // seconds
  int channels = 1;
  int frequency = 44100;

  // Interleaved; empty for placeholders.
  const std::vector<int16_t>& samples() const {
    if (decode_) DecodeNow();
    return samples_;
  }
  void set_samples(std::vector<int16_t> samples) {
    decode_ = {};
    samples_ = std::move(samples);
  }
  // Fills the samples when they are first read (called once).
  using Decoder = std::function<void(std::vector<int16_t>& samples)>;
  void set_decoder(Decoder decode) {
    samples_.clear();
    decode_ = std::move(decode);
  }
  // False while the samples wait for their decoder.
  bool isDecoded() const { return !decode_; }

 private:
  void DecodeNow() const;

  mutable std::vector<int16_t> samples_;
  mutable Decoder decode_;
};

// Reads a PCM WAV file's format, length and (16-bit) samples into clip.
// False on anything else; *error names why.
bool DecodeWav(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string* error = nullptr);
// A clip of the WAV file at a path: its chunks are walked now (a file that
// DecodeWav would refuse gives null, *error names why), its samples read from
// the file when first needed. A file gone or changed by then gives no samples
// (logged).
std::unique_ptr<AudioClip> OpenWavFile(const std::string& file, std::string* error = nullptr);

// Tuning values set in the editor: a JSON object, and the typed object the
// registry made from it when the file names its "type".
class DataAsset : public Asset {
 public:
  Json data = Json::object();
  std::unique_ptr<Object> value;
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(value.get());
  }
};

class Shader : public Asset {};

class Material : public Asset {
 public:
  Ref<Shader> shader;
  std::map<std::string, float> floats;
  std::map<std::string, Vec4> vectors;
  std::map<std::string, std::vector<Vec4>> vectorArrays;
  std::map<std::string, Color> colors;
  std::map<std::string, Ref<Texture2D>> textures;

  float GetFloat(const std::string& n) const;
  void SetFloat(const std::string& n, float v) { floats[n] = v; }
  Vec4 GetVector(const std::string& n) const;
  void SetVector(const std::string& n, Vec4 v) { vectors[n] = v; }
  void SetVectorArray(const std::string& n, std::vector<Vec4> v) { vectorArrays[n] = std::move(v); }
  Color GetColor(const std::string& n) const;
  void SetColor(const std::string& n, Color c) { colors[n] = c; }
  Texture2D* GetTexture(const std::string& n) const;
  void SetTexture(const std::string& n, Texture2D* t) { textures[n] = Ref<Texture2D>(t); }
  bool HasProperty(const std::string& n) const;
  // "_MainTex" and "_Color".
  Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Texture2D* t) { SetTexture("_MainTex", t); }
};

// Skeleton animation data: animation names and their durations in seconds.
class SkeletonData : public Asset {
 public:
  std::map<std::string, float> animations;
  std::vector<std::string> animationOrder;  // the names as authored; the first is the skeleton's first animation
  std::vector<std::string> skins{"default"};
  bool HasAnimation(const std::string& n) const { return animations.count(n) > 0; }
  float Duration(const std::string& n) const;
};

// An animator's states and parameters as authored ({"parameters": {...}, "states": [...], ...}).
class AnimatorController : public Asset {
 public:
  Json data = Json::object();
  std::map<std::string, int> intParameters;
  std::vector<std::string> triggers;
  std::vector<std::string> states;
  std::string defaultState;
};

}  // namespace engine
