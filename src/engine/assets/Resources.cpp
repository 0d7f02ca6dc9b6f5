/*
 * Turns resource paths into assets and keeps them. A typed Load asks the cache first, then runs
 * the loader of that kind, which finds a file under the data folder, reads it and builds the
 * asset; loaders call Load again for the textures and shaders they need. An untyped Load tries the
 * kinds in their listed order and passes the first match to the typed one. The kinds, the cache
 * and the guard against blueprints that contain themselves sit in one State, made on first use.
 * Load returns plain pointers to assets the cache owns.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include <sys/stat.h>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/BlueprintText.h"
#include "engine/assets/FolderListings.h"
#include "engine/assets/PictureLimits.h"
#include "engine/base/FileRead.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Folders.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {

// An empty extension list keeps a kind out of untyped loads; it is then reached by its type alone.
struct KindEntry {
  std::type_index kind;
  std::vector<std::string> extensions;  // for probing an untyped load
  Resources::Loader loader;
};

// The cache key holds the kind beside the path, so one path can be a texture, a sprite and a
// blueprint at the same time. The order of `kinds` decides which kind an untyped load picks.
struct State {
  std::vector<KindEntry> kinds;
  std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Asset>> cache;
  std::set<std::string> loadingBlueprints;
  Resources::PictureMaker pictureMaker;
};

// Declared early because the loaders use the state, while its definition below lists the loaders.
State& state();

FolderListings& listings() {
  static FolderListings l;
  return l;
}

// "UI/Main/Icon" gives "Icon"; a path that ends in a slash gives an empty string.
std::string LastSegment(const std::string& path) {
  auto s = path.find_last_of('/');
  return s == std::string::npos ? path : path.substr(s + 1);
}

// Failures are logged here, so callers just return on an empty result.
std::optional<Json> ReadJsonResource(const std::string& file) {
  std::string err;
  auto j = ReadJsonFile(file, &err);
  if (!j) Log::Error("Resources: " + err);
  return j;
}

// A name the asset already has is kept; the resource path is set in either case. Null passes
// through, so loaders can wrap a call that may fail.
template <class T>
std::unique_ptr<T> Named(std::unique_ptr<T> a, const std::string& path) {
  if (a) {
    if (a->name().empty()) a->set_name(LastSegment(path));
    a->set_resourcePath(path);
  }
  return a;
}

// ---- kind loaders ----

std::unique_ptr<Asset> LoadText(const std::string& path) {
  // Order is precedence. The empty extension lets a path carry its own: for "notes.txt",
  // "notes.txt.txt" and the like are tried before the name as it stands.
  auto file = Resources::FindFile(path, {".txt", ".json", ".xml", ""});
  if (!file) return nullptr;
  auto bytes = Resources::ReadFile(*file);
  if (!bytes) return Log::Error("Resources: cannot read " + *file), nullptr;
  return Named(std::make_unique<TextAsset>(std::string(bytes->begin(), bytes->end())), path);
}

// A real picture file comes first, then the picture maker, and last a ".tex.json" description that
// gives a size and one fill colour. A maker that returns null lets the search go on.
std::unique_ptr<Asset> LoadTexture(const std::string& path) {
  if (auto file = Resources::FindFile(path, {".png", ".jpg", ".jpeg", ""})) {
    // Through the empty extension a path may name a description in full; its JSON is no picture,
    // so it is not decoded. The length test keeps the start position of compare from wrapping
    // below zero.
    if (file->size() >= 9 && file->compare(file->size() - 9, 9, ".tex.json") == 0) return nullptr;
    auto bytes = Resources::ReadFile(*file);
    auto tex = std::make_unique<Texture2D>();
    std::string err;
    if (!bytes || !tex->LoadImage(*bytes, &err)) {
      Log::Error("Resources: " + *file + ": " + (bytes ? err : "cannot read the file"));
      return nullptr;
    }
    return Named(std::move(tex), path);
  }
  if (auto& maker = state().pictureMaker)
    if (auto made = maker(path)) return Named(std::move(made), path);
  auto file = Resources::FindFile(path, {".tex.json"});
  if (!file) return nullptr;
  auto j = ReadJsonResource(*file);
  if (!j) return nullptr;
  Vec2 size{1, 1};
  Color color = Color::white();
  FieldContext ctx;
  if (j->contains("size")) FieldCodec<Vec2>::Read((*j)["size"], size, ctx);
  if (j->contains("color")) FieldCodec<Color>::Read((*j)["color"], color, ctx);
  // A field that cannot be read is logged and the load carries on.
  for (auto& e : ctx.errors) Log::Error("Resources: " + *file + ": " + e);
  // Checked before the cast: a size past the range of int cannot be converted.
  if (!(size.x >= 1 && size.y >= 1 && size.x < 8193 && size.y < 8193)) {
    // NaN also ends here: every comparison with it is false, and the whole condition is negated.
    Log::Error("Resources: " + *file + ": bad size");
    return nullptr;
  }
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // A described texture is held to the limit of decoded pictures: 8192 a side
  // would still be 256 MB of pixels to fill from a few bytes of JSON.
  if (const std::string refusal = PictureLimits::Refusal(w, h); !refusal.empty()) {
    // 8192 x 2048 is exactly 16,777,216 pixels and passes; 8192 x 2049 is refused although both
    // sides are within range.
    Log::Error("Resources: " + *file + ": " + refusal);
    return nullptr;
  }
  return Named(std::make_unique<Texture2D>(w, h, color), path);
}

// Uses a ".sprite.json" description if there is one, otherwise makes a sprite of the whole texture
// at the same path.
std::unique_ptr<Asset> LoadSprite(const std::string& path) {
  if (auto file = Resources::FindFile(path, {".sprite.json"})) {
    auto j = ReadJsonResource(*file);
    if (!j || !j->is_object()) return nullptr;
    // Without a "texture" entry the description goes with the texture of its own path:
    // "ui/coin.sprite.json" uses "ui/coin".
    std::string texPath = path;
    if (auto t = j->find("texture"); t != j->end()) {
      if (!t->is_string()) {
        Log::Error("Resources: " + *file + ": \"texture\" is not a resource path");
        return nullptr;
      }
      texPath = t->get<std::string>();
    }
    // Loading through the cache lets sprites that name the same path share one texture, which the
    // cache owns.
    Texture2D* tex = Resources::Load<Texture2D>(texPath);
    if (!tex) {
      Log::Error("Resources: " + *file + ": no texture \"" + texPath + "\"");
      return nullptr;
    }
    // The defaults cover the whole texture, with the pivot in the middle and 100 pixels per unit;
    // each entry present in the file is read over them.
    Rect rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    Vec2 pivot{0.5f, 0.5f};
    float ppu = 100;
    Vec4 border;
    FieldContext ctx;
    if (j->contains("rect")) FieldCodec<Rect>::Read((*j)["rect"], rect, ctx);
    if (j->contains("pivot")) FieldCodec<Vec2>::Read((*j)["pivot"], pivot, ctx);
    if (j->contains("pixelsPerUnit")) FieldCodec<float>::Read((*j)["pixelsPerUnit"], ppu, ctx);
    if (j->contains("border")) FieldCodec<Vec4>::Read((*j)["border"], border, ctx);
    for (auto& e : ctx.errors) Log::Error("Resources: " + *file + ": " + e);
    auto s = Sprite::Create(*tex, rect, pivot, ppu);
    s->border = border;
    // Named fills in only an empty name, so clearing it makes the sprite take the last segment of
    // its path.
    s->set_name("");
    return Named(std::move(s), path);
  }
  Texture2D* tex = Resources::Load<Texture2D>(path);
  if (!tex) return nullptr;
  auto s = Sprite::Create(*tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                          {0.5f, 0.5f});
  s->set_name("");
  return Named(std::move(s), path);
}

std::unique_ptr<Asset> LoadBlueprint(const std::string& path) {
  auto& s = state();
  if (auto file = Resources::FindFile(path, {".json"})) {
    // The cache gets its entry after the loader returns, so it cannot stop a blueprint that is
    // reached again while being read. If A loads B and B loads A, the second request for A ends
    // here with null instead of recursing without end.
    if (s.loadingBlueprints.count(path)) {
      Log::Error("Resources: " + *file + ": the blueprint uses itself");
      return nullptr;
    }
    const auto text = ReadFileText(*file);
    if (!text) {
      Log::Error("Resources: cannot open " + *file);
      return nullptr;
    }
    // Read from the scanned text; a text the scan leaves (escapes, odd numbers, bad JSON)
    // is parsed, which reads it or reports what is wrong with it.
    ScannedJson scanned;
    // Stays empty when the scan succeeded; from here on it tells which of the two forms holds the
    // document.
    std::optional<Json> parsed;
    if (!scanned.Read(*text)) {
      std::string err;
      parsed = ParseJson(*text, &err);
      if (!parsed) {
        Log::Error("Resources: " + *file + ": " + err);
        return nullptr;
      }
    }
    if (parsed ? !parsed->is_object() || !parsed->contains("blueprint")
               : !scanned.Find(scanned.root(), "blueprint")) {
      Log::Error("Resources: " + *file + ": not a blueprint file");
      return nullptr;
    }
    // The destructor also runs when reading throws, which RunLoader turns into a logged failure. A
    // path left in the set would be refused as using itself at every later load.
    struct Loading {  // the path is being read until this goes, however it goes
      std::set<std::string>& set;
      const std::string& path;
      ~Loading() { set.erase(path); }
    } loading{s.loadingBlueprints, path};
    s.loadingBlueprints.insert(path);
    return Named(parsed ? ReadBlueprint(*parsed, *file) : ReadBlueprint(scanned, *file), path);
  }
  // Only a picture: a one-object sprite template.
  if (!Resources::FindFile(path, {".png", ".jpg", ".jpeg", ".tex.json", ".sprite.json"}) &&
      !(s.pictureMaker && Resources::Load<Texture2D>(path)))
    return nullptr;
  // The template is written as JSON and read like a file, so it follows the same route. For
  // "ui/coin" the root is named "coin". Where no SpriteRenderer type is registered, the root has
  // no components.
  Json comps = Json::array();
  if (TypeRegistry::Get().Find("SpriteRenderer"))
    comps.push_back({{"type", "SpriteRenderer"}, {"sprite", {{"asset", path}}}});
  Json doc = {{"blueprint", 1}, {"root", {{"name", LastSegment(path)}, {"components", comps}}}};
  return Named(ReadBlueprint(doc, path + " (sprite template)"), path);
}

std::unique_ptr<Asset> LoadWav(const std::string& file, const std::string& path) {
  // The format and length now, the samples when something first plays them aloud.
  std::string err;
  auto clip = OpenWavFile(file, &err);
  if (!clip) {
    Log::Error("Resources: " + file + ": " + err);
    return nullptr;
  }
  return Named(std::move(clip), path);
}

// A ".wav" wins over a ".clip.json" of the same path; the latter describes a clip by its length
// without any samples.
std::unique_ptr<Asset> LoadClip(const std::string& path) {
  if (auto wav = Resources::FindFile(path, {".wav"})) return LoadWav(*wav, path);
  auto file = Resources::FindFile(path, {".clip.json"});
  if (!file) return nullptr;
  auto j = ReadJsonResource(*file);
  // The object test must come first, because indexing another JSON type by key can throw. On an
  // object, a missing "length" is added as null and so fails the number test. An unreadable file
  // has been logged already, hence the check of j before the message.
  if (!j || !j->is_object() || !(*j)["length"].is_number()) {
    if (j) Log::Error("Resources: " + *file + ": a clip needs a \"length\"");
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>();
  clip->length = (*j)["length"].get<float>();
  FieldContext ctx;
  if (j->contains("channels")) FieldCodec<int>::Read((*j)["channels"], clip->channels, ctx);
  if (j->contains("frequency")) FieldCodec<int>::Read((*j)["frequency"], clip->frequency, ctx);
  for (auto& e : ctx.errors) Log::Error("Resources: " + *file + ": " + e);
  return Named(std::move(clip), path);
}

std::unique_ptr<Asset> LoadDataAsset(const std::string& path) {
  // The specific extension is tried first, so "x.asset.json" wins over "x.json" in the same
  // folder.
  auto file = Resources::FindFile(path, {".asset.json", ".json"});
  if (!file) return nullptr;
  auto bytes = Resources::ReadFile(*file);
  std::string err;
  auto j = bytes ? ParseJson(std::string(bytes->begin(), bytes->end()), &err) : std::nullopt;
  if (!j || !j->is_object()) {
    // When the file could not be read, err is empty and the message leaves out the part in
    // brackets.
    Log::Error("Resources: " + *file + ": a data asset must be a JSON object" + (err.empty() ? "" : " (" + err + ")"));
    return nullptr;
  }
  auto asset = std::make_unique<DataAsset>();
  if (auto t = j->find("type"); t != j->end() && t->is_string()) {
    asset->value = TypeRegistry::Get().Create<Object>(t->get<std::string>());
    if (!asset->value) {
      // An unknown type is logged but does not fail the load: the asset is still returned with its
      // raw data and a null value.
      Log::Error("Resources: " + *file + ": unknown data asset type \"" + t->get<std::string>() + "\"");
    } else {
      FieldContext ctx;
      TypeRegistry::Get().ReadFields(*asset->value, *j, ctx, {"type"});
      for (auto& e : ctx.errors) Log::Error("Resources: " + *file + ": " + e);
    }
  }
  // Moved last, because the iterator t and the field reading above still use the document.
  asset->data = std::move(*j);
  return Named(std::move(asset), path);
}

// The file only has to exist; its contents are not read.
std::unique_ptr<Asset> LoadShader(const std::string& path) {
  auto file = Resources::FindFile(path, {".shader.json"});
  if (!file) return nullptr;
  return Named(std::make_unique<Shader>(), path);
}

std::unique_ptr<Asset> LoadMaterial(const std::string& path) {
  auto file = Resources::FindFile(path, {".mat.json"});
  if (!file) return nullptr;
  auto j = ReadJsonResource(*file);
  if (!j || !j->is_object()) return nullptr;
  auto m = std::make_unique<Material>();
  FieldContext ctx;
  if (auto s = j->find("shader"); s != j->end() && s->is_string()) {
    Shader* sh = Resources::Load<Shader>(s->get<std::string>());
    if (!sh) {
      // A shader is a name here; one without a file is made on the spot.
      auto made = std::make_unique<Shader>();
      made->set_name(s->get<std::string>());
      m->shader = Ref<Shader>(made.get());
      // The cache owns the made shader, so the material's reference stays good after this
      // function, and the next material with the same name finds it in Load. Its name is the whole
      // string given, not just the last segment.
      state().cache[{s->get<std::string>(), std::type_index(typeid(Shader))}] = std::move(made);
    } else {
      m->shader = Ref<Shader>(sh);
    }
  }
  if (j->contains("floats")) FieldCodec<std::map<std::string, float>>::Read((*j)["floats"], m->floats, ctx);
  if (j->contains("vectors")) FieldCodec<std::map<std::string, Vec4>>::Read((*j)["vectors"], m->vectors, ctx);
  if (j->contains("colors")) FieldCodec<std::map<std::string, Color>>::Read((*j)["colors"], m->colors, ctx);
  if (auto t = j->find("textures"); t != j->end() && t->is_object())
    for (auto it = t->begin(); it != t->end(); ++it) {
      // An entry that is not a string is reported like a texture that cannot be found; the other
      // textures are still taken.
      Texture2D* tex = it->is_string() ? Resources::Load<Texture2D>(it->get<std::string>()) : nullptr;
      if (tex) m->textures[it.key()] = Ref<Texture2D>(tex);
      else ctx.Error("texture \"" + it.key() + "\" not found");
    }
  for (auto& e : ctx.errors) Log::Error("Resources: " + *file + ": " + e);
  return Named(std::move(m), path);
}

std::unique_ptr<Asset> LoadSkeleton(const std::string& path) {
  auto file = Resources::FindFile(path, {".skel.json"});
  if (!file) return nullptr;
  auto j = ReadJsonResource(*file);
  if (!j || !j->is_object()) return nullptr;
  auto s = std::make_unique<SkeletonData>();
  FieldContext ctx;
  if (j->contains("animations")) {
    FieldCodec<std::map<std::string, float>>::Read((*j)["animations"], s->animations, ctx);
    // The map sorts by name, so the order in which the JSON object gives its entries is kept
    // separately. Names the map did not take are left out, so each listed animation has a length.
    if ((*j)["animations"].is_object())
      for (auto& [name, value] : (*j)["animations"].items())
        if (s->animations.count(name)) s->animationOrder.push_back(name);
  }
  if (j->contains("skins")) FieldCodec<std::vector<std::string>>::Read((*j)["skins"], s->skins, ctx);
  for (auto& e : ctx.errors) Log::Error("Resources: " + *file + ": " + e);
  return Named(std::move(s), path);
}

std::unique_ptr<Asset> LoadController(const std::string& path) {
  auto file = Resources::FindFile(path, {".controller.json"});
  if (!file) return nullptr;
  auto j = ReadJsonResource(*file);
  if (!j || !j->is_object()) return nullptr;
  // Entries in an unknown form only set `bad`; they are reported in one line at the end and the
  // controller is still returned with the rest.
  auto c = std::make_unique<AnimatorController>();
  // Parameters: {"name": 3} (an int with its start value), {"name": "int" | "trigger"},
  // or {"name": {"type": ..., "default": ...}}. States: ["A", ...], [{"name": "A"}, ...] or {"A": {...}}.
  bool bad = false;
  if (auto it = j->find("parameters"); it != j->end()) {
    if (!it->is_object()) bad = true;
    else
      for (auto& [name, v] : it->items()) {
        std::string type = "int";
        if (v.is_string()) type = v.get<std::string>();
        else if (v.is_object() && v.contains("type")) {
          if (v["type"].is_string()) type = v["type"].get<std::string>();
          else bad = true;
        }
        // A start value is a number in the range of int (a fraction is cut off).
        auto startOf = [&bad](const Json& n) {
          double d = n.is_number() ? n.get<double>() : 0.0;
          // The open bounds are one past the range of int on both sides, because the cast cuts the
          // fraction: 2147483647.5 becomes 2147483647, while 2147483648 is refused and gives 0.
          // NaN fails the negated test too. Converting a value outside the range would be
          // undefined.
          if (!(d > -2147483649.0 && d < 2147483648.0)) {
            bad = true;
            return 0;
          }
          return static_cast<int>(d);
        };
        // The trigger case goes first, so a trigger gets no int parameter even if it has a
        // default. {"speed": 3} starts at 3, {"speed": {"default": 2.5}} at 2, and {"speed":
        // "int"} at 0.
        if (type == "trigger") c->triggers.push_back(name);
        else if (v.is_number_integer()) c->intParameters[name] = startOf(v);
        else if (v.is_object() && v.contains("default") && v["default"].is_number())
          c->intParameters[name] = startOf(v["default"]);
        else c->intParameters[name] = 0;
      }
  }
  if (auto it = j->find("triggers"); it != j->end()) {
    FieldContext ctx;
    std::vector<std::string> extra;
    // Adds to the triggers found among the parameters; a name given in both places appears twice.
    if (FieldCodec<std::vector<std::string>>::Read(*it, extra, ctx)) c->triggers.insert(c->triggers.end(), extra.begin(), extra.end());
    else bad = true;
  }
  if (auto it = j->find("states"); it != j->end()) {
    if (it->is_object()) {
      for (auto& [name, v] : it->items()) c->states.push_back(name);
    } else if (it->is_array()) {
      for (auto& v : *it) {
        if (v.is_string()) c->states.push_back(v.get<std::string>());
        else if (v.is_object() && v.contains("name") && v["name"].is_string()) c->states.push_back(v["name"].get<std::string>());
        else bad = true;
      }
    } else {
      bad = true;
    }
  }
  std::string def;
  for (const char* key : {"defaultState", "default"})
    if (def.empty() && j->contains(key) && (*j)[key].is_string()) def = (*j)[key].get<std::string>();
  // "defaultState" goes before "default"; with neither, the first state is used, and with no
  // states the name stays empty.
  c->defaultState = !def.empty() ? def : (c->states.empty() ? std::string() : c->states.front());
  if (bad) Log::Error("Resources: " + *file + ": parameters, triggers or states are not in a known form");
  // The whole document is kept for other readers, moved only after the last lookup in it.
  c->data = std::move(*j);
  return Named(std::move(c), path);
}

// Runs a kind's loader; a loader that throws on an odd file gives nothing, logged.
std::unique_ptr<Asset> RunLoader(const Resources::Loader& loader, const std::string& path) {
  // Nested loads pass through here as well, so a throw while loading a texture fails that texture
  // and leaves its user to deal with null.
  try {
    return loader(path);
  } catch (const std::exception& e) {
    Log::Error("Resources: \"" + path + "\" cannot be loaded: " + e.what());
  }
  return nullptr;
}

// The order of the add calls matters to untyped loads: with both "x.json" holding a blueprint and
// "x.png", the blueprint wins. TextAsset must stay last, since its empty extension matches any
// existing file and RegisterKind inserts just before it.
State& state() {
  static State s = [] {
    State st;
    auto add = [&](std::type_index k, std::vector<std::string> ext, Resources::Loader l) {
      st.kinds.push_back({k, std::move(ext), std::move(l)});
    };
    add(typeid(Blueprint), {".json"}, LoadBlueprint);
    add(typeid(Texture2D), {".png", ".jpg", ".jpeg", ".tex.json"}, LoadTexture);
    add(typeid(Sprite), {".sprite.json"}, LoadSprite);
    add(typeid(AudioClip), {".wav", ".clip.json"}, LoadClip);
    add(typeid(SkeletonData), {".skel.json"}, LoadSkeleton);
    add(typeid(AnimatorController), {".controller.json"}, LoadController);
    add(typeid(Material), {".mat.json"}, LoadMaterial);
    add(typeid(Shader), {".shader.json"}, LoadShader);
    add(typeid(DataAsset), {".asset.json"}, LoadDataAsset);
    add(typeid(TextAsset), {".txt", ".json", ".xml", ""}, LoadText);
    return st;
  }();
  return s;
}

}  // namespace

// Judges the text alone, without looking at the disk. "a/../b" and ".." are refused, while
// "a..b/c" passes because no whole segment is "..".
bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  // No segment between slashes is "..".
  for (std::string_view rest = path;;) {
    // Without another slash, substr takes all that is left, so the last segment is tested before
    // the loop returns.
    const size_t slash = rest.find('/');
    if (rest.substr(0, slash) == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}

// The place outranks the extension: "Resources/x.jpg" is found before "x.png" directly in the data
// folder, even if ".png" is listed first. Within one place the order of `extensions` decides.
std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
  if (!IsSafePath(path)) return std::nullopt;
  // An extension with a slash would lead into a different folder than the path itself, which a
  // single folder listing cannot answer; such calls test each name on disk.
  const bool oneFolder = std::none_of(extensions.begin(), extensions.end(),
                                      [](const std::string& e) { return e.find('/') != std::string::npos; });
  const std::string data = Folders::dataPath();
  size_t longest = 0;
  for (auto& ext : extensions) longest = std::max(longest, ext.size());
  std::string file;
  // 11 is the length of "/Resources/", the longer of the two places, so the string need not grow
  // in the loop.
  file.reserve(data.size() + 11 + path.size() + longest);
  for (const std::string_view place : {std::string_view("/Resources/"), std::string_view("/")}) {
    file.assign(data).append(place).append(path);
    const size_t stem = file.size();
    if (oneFolder) {
      // All the names are in one folder, looked at once.
      const size_t slash = file.rfind('/');
      const std::string_view folder = slash == 0 ? std::string_view("/") : std::string_view(file).substr(0, slash);
      const int found = listings().FindFirst(folder, std::string_view(file).substr(slash + 1), extensions);
      // FindFirst answers with an index into `extensions`, negative when none of the names is
      // there.
      if (found >= 0) return file.append(extensions[static_cast<size_t>(found)]);
      continue;
    }
    for (auto& ext : extensions) {
      // Cuts off the extension of the previous try.
      file.resize(stem);
      file.append(ext);
      struct stat st {};
      // With an empty extension the name may be a folder, which does not count as a file.
      if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return file;
    }
  }
  return std::nullopt;
}

void Resources::SetPictureMaker(PictureMaker maker) { state().pictureMaker = std::move(maker); }

std::optional<std::vector<uint8_t>> Resources::ReadFile(const std::string& file) { return ReadFileBytes(file); }

// A known kind gets a new loader but keeps its extensions and its place. A new one has no
// extensions, so untyped loads skip it. Must not be called from inside a loader: Load is then
// still walking this vector, and inserting can move its entries.
void Resources::RegisterKind(std::type_index kind, Loader loader) {
  auto& kinds = state().kinds;
  for (auto& k : kinds)
    if (k.kind == kind) {
      k.loader = std::move(loader);
      return;
    }
  kinds.insert(kinds.end() - 1, {kind, {}, std::move(loader)});  // before the text fallback
}

Asset* Resources::Load(const std::string& path, std::type_index kind) {
  // The base types name no kind of their own, so the files decide.
  if (kind == std::type_index(typeid(Asset)) || kind == std::type_index(typeid(Object))) return Load(path);
  auto& s = state();
  auto key = std::make_pair(path, kind);
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    if (it->second && it->second->alive()) return it->second.get();
    // A destroyed asset is dropped and loaded afresh, so a repeated Load can return a different
    // pointer for the same path.
    s.cache.erase(it);
  }
  if (!IsSafePath(path)) {
    Log::Error("Resources: refused the path \"" + path + "\"");
    return nullptr;
  }
  for (auto& k : s.kinds) {
    if (k.kind != kind) continue;
    auto asset = RunLoader(k.loader, path);
    // Failures are not remembered; the next call searches and logs again.
    if (!asset) return nullptr;
    Asset* raw = asset.get();
    // Stored by key after the loader is done, as the loader may itself have added other assets to
    // the cache.
    s.cache[key] = std::move(asset);
    return raw;
  }
  return nullptr;
}

// Gives a new asset at each call, owned by the caller and unknown to the cache. Assets its loader
// fetches through Load are still the shared ones.
std::unique_ptr<Asset> Resources::LoadUncached(const std::string& path, std::type_index kind) {
  if (!IsSafePath(path)) {
    Log::Error("Resources: refused the path \"" + path + "\"");
    return nullptr;
  }
  for (auto& k : state().kinds)
    if (k.kind == kind) return RunLoader(k.loader, path);
  return nullptr;
}

// The first kind with a matching file settles it: if that loader then fails, the result is null
// and later kinds are not tried. A refused path matches nothing and gives null without a log line.
Asset* Resources::Load(const std::string& path) {
  auto& s = state();
  for (auto& k : s.kinds) {
    if (k.extensions.empty() || !FindFile(path, k.extensions)) continue;
    if (k.kind == std::type_index(typeid(Blueprint))) {
      // A plain JSON file is a text, not a template.
      auto file = FindFile(path, {".json"});
      auto j = file ? ReadJsonFile(*file) : std::nullopt;
      // Moving on lets a later kind take the file; a plain "x.json" ends up as a TextAsset.
      if (!j || !j->is_object() || !j->contains("blueprint")) continue;
    }
    return Load(path, k.kind);
  }
  return nullptr;
}

// Destroys every cached asset, so pointers obtained from Load must not be used afterwards.
// Dropping the folder listings makes later searches read the folders anew. Registered kinds and
// the picture maker stay.
void Resources::Clear() {
  auto& s = state();
  s.cache.clear();
  s.loadingBlueprints.clear();
  listings().Clear();
}

}  // namespace engine
