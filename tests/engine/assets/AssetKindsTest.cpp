/*
 * Writes small asset files into a temporary data folder and checks what the loaders make of them:
 * pictures, sounds, animation data, materials, typed data and packages. The host is pointed at
 * that folder, so a test writes a file with its full extension and then loads it by a path without
 * one, the requested type choosing the file. Damaged input is expected to give null or a default
 * value, and the tests look in the host's log for an error that names the file. Downloaded bodies
 * go through the fake HTTP service instead, and packages are opened from manifests outside the
 * Resources folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/anim/SkeletonClips.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/ResourcePackage.h"
#include "engine/assets/Resources.h"
#include "engine/assets/WebAssets.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Folders.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Stands for a game's own data type. The fixture registers it as Test.Tuning, the name an asset
// file must give in its type field, and only the registered fields can be filled from the file.
struct Tuning : Object {
  float speed = 1;
  std::string label;
};

// Each test gets a fresh data folder that it fills.
class AssetKindsTest : public ::testing::Test {
 protected:
  // The host is built from the folder's path, so dir_ must be initialised first; that follows from
  // the order in which the two members are declared, not from the order written here.
  AssetKindsTest() : dir_(Folders::MakeTempDirectory("assets")), host_(Options(dir_)) {
    TypeRegistry::Get().Add<Tuning>("Test.Tuning").Field("speed", &Tuning::speed).Field("label", &Tuning::label);
  }
  // This body runs before the members are destroyed, so the folder is removed while the host still
  // exists.
  ~AssetKindsTest() override { std::filesystem::remove_all(dir_); }
  // Static because it is called while the fixture's members are still being initialised.
  static TestHostOptions Options(const std::filesystem::path& d) {
    TestHostOptions o;
    o.dataDir = d;
    return o;
  }
  // Takes a path under Resources with its full extension, creates the folders it needs and
  // replaces a file already there. Binary mode keeps the bytes unchanged, which the pictures and
  // sounds written through here depend on.
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir_ / "Resources" / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void WriteBytes(const std::string& rel, const std::vector<uint8_t>& b) {
    Write(rel, std::string(b.begin(), b.end()));
  }
  // Two opposite corners are coloured and the rest is white, so a picture flipped in either
  // direction shows white at (0, 0) and fails the pixel checks.
  static std::vector<uint8_t> TwoByTwoPng() {
    Texture2D t(2, 2, Color::white());
    t.SetPixel(0, 0, Color::red());   // bottom left
    t.SetPixel(1, 1, Color::blue());  // top right
    return t.EncodeToPNG();
  }
  std::filesystem::path dir_;
  TestHost host_;
};

TEST_F(AssetKindsTest, PicturesDecodeEncodeAndPlaceholders) {
  WriteBytes("Pics/a.png", TwoByTwoPng());
  Texture2D src(4, 3, Color(0.2f, 0.4f, 0.6f));
  WriteBytes("Pics/b.jpg", src.EncodeToJPG(95));
  Write("Pics/c.tex.json", R"({"size": [8, 4], "color": "#00FF00"})");

  Texture2D* a = Resources::Load<Texture2D>("Pics/a");
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(2, a->width());
  EXPECT_EQ(Color::red(), a->GetPixel(0, 0)) << "row 0 is the bottom row";
  EXPECT_EQ(Color::blue(), a->GetPixel(1, 1));
  EXPECT_EQ("a", a->name());
  Texture2D* b = Resources::Load<Texture2D>("Pics/b");
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(4, b->width());
  // JPEG is lossy, so the colour is compared with a tolerance, unlike the PNG's exact pixels.
  EXPECT_NEAR(0.4f, b->GetPixel(1, 1).g, 0.05f);
  Texture2D* c = Resources::Load<Texture2D>("Pics/c");
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(8, c->width());
  EXPECT_EQ(Color::green(), c->GetPixel(3, 3));

  Sprite* s = Resources::Load<Sprite>("Pics/a");
  ASSERT_NE(nullptr, s);
  // The sprite shares the very texture object loaded above, so the same path is not decoded into a
  // second texture. Without a sprite file the rectangle covers the whole picture.
  EXPECT_EQ(a, s->texture.get());
  EXPECT_EQ(Rect(0, 0, 2, 2), s->rect);
  Write("Pics/d.sprite.json", R"({"texture": "Pics/c", "rect": [0, 0, 4, 4], "pivot": [0, 0], "pixelsPerUnit": 50})");
  Sprite* d = Resources::Load<Sprite>("Pics/d");
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(Rect(0, 0, 4, 4), d->rect);
  EXPECT_EQ(Vec2(0, 0), d->pivot);

  // Only a picture at a template path: a one-object template named after it.
  const Blueprint* bp = Resources::Load<Blueprint>("Pics/a");
  ASSERT_NE(nullptr, bp);
  EXPECT_EQ("a", bp->root()->name());
}

TEST_F(AssetKindsTest, TextClipsSkeletonsControllersMaterialsAndData) {
  Write("Levels/map1.json", R"({"w": 3})");
  Write("Audio/beep.clip.json", R"({"length": 1.5})");
  // 0.25 s of mono 16-bit silence at 8000 Hz.
  std::string wav = "RIFF";
  // Writes the low byte first, as WAV needs: 8000 is 0x1F40 and becomes 40 1F 00 00.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // 2000 samples of two bytes each; at 8000 samples a second that is 0.25 s.
  uint32_t dataBytes = 2000 * 2;
  // The RIFF size leaves out its own eight-byte header: 4 for WAVE, 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples. The format fields are PCM, one channel,
  // 8000 Hz, 16000 bytes a second, 2 bytes a frame and 16 bits a sample.
  wav += u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
  wav += "data" + u32(dataBytes) + std::string(dataBytes, '\0');
  Write("Audio/tone.wav", wav);
  // The authored order is deliberately not alphabetical: a container sorted by name would put rest
  // before walk and fail the check on the first animation.
  Write("Anim/hero.skel.json", R"({"animations": {"walk": 0.5, "rest": 1.0}})");
  Write("Anim/hero.controller.json", R"({"parameters": {"state": 0}, "triggers": ["hit"], "states": ["idle", "run"]})");
  Write("Mat/guide.mat.json", R"({"shader": "UI/Circle", "floats": {"_Radius": 0.3}, "colors": {"_Color": "#FF0000"}})");
  Write("DataAsset/Tuning.asset.json", R"({"type": "Test.Tuning", "speed": 2.5, "label": "fast"})");

  auto* text = Resources::Load<TextAsset>("Levels/map1");
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(R"({"w": 3})", text->text());
  EXPECT_FLOAT_EQ(1.5f, Resources::Load<AudioClip>("Audio/beep")->length);
  AudioClip* tone = Resources::Load<AudioClip>("Audio/tone");
  ASSERT_NE(nullptr, tone);
  EXPECT_FLOAT_EQ(0.25f, tone->length);
  EXPECT_EQ(8000, tone->frequency);
  EXPECT_FLOAT_EQ(0.5f, Resources::Load<SkeletonData>("Anim/hero")->Duration("walk"));
  // The first animation is the first one authored, not the first by name.
  auto clips = SkeletonClips::FromAsset(*Resources::Load<SkeletonData>("Anim/hero"));
  ASSERT_EQ(2u, clips->animations().size());
  EXPECT_EQ("walk", clips->animations().front().first);
  // The path is the same as the skeleton's; the requested type selects the controller file. It
  // names no default state, so idle, the first one listed, is expected.
  auto* ctrl = Resources::Load<AnimatorController>("Anim/hero");
  ASSERT_NE(nullptr, ctrl);
  EXPECT_EQ("idle", ctrl->defaultState);
  EXPECT_EQ(std::vector<std::string>{"hit"}, ctrl->triggers);
  auto* mat = Resources::Load<Material>("Mat/guide");
  ASSERT_NE(nullptr, mat);
  EXPECT_FLOAT_EQ(0.3f, mat->GetFloat("_Radius"));
  EXPECT_EQ(Color::red(), mat->GetColor("_Color"));
  EXPECT_EQ("UI/Circle", mat->shader->name());
  auto* data = Resources::Load<DataAsset>("DataAsset/Tuning");
  ASSERT_NE(nullptr, data);
  ASSERT_NE(nullptr, data->As<Tuning>());
  EXPECT_FLOAT_EQ(2.5f, data->As<Tuning>()->speed);
  EXPECT_EQ("fast", data->As<Tuning>()->label);
  EXPECT_EQ(nullptr, Resources::Load<AudioClip>("Audio/none"));
}

TEST_F(AssetKindsTest, BadFilesAreLoggedWithTheirNameAndGiveNothing) {
  auto png = TwoByTwoPng();
  // Half a PNG still starts with the PNG signature, so it is recognised as a picture and fails
  // only as it is decoded.
  png.resize(png.size() / 2);
  WriteBytes("Pics/cut.png", png);
  Write("DataAsset/Broken.asset.json", "speed = 3");
  // The text ends right after the chunk name, with no size, no samples and no format chunk before
  // it.
  Write("Audio/bad.wav", "RIFF1234WAVEdata");
  // Values of the wrong kind are logged with the file, never thrown at the caller.
  Write("Pics/odd.sprite.json", R"({"texture": 5})");
  Write("Audio/odd.clip.json", R"({"length": 1, "channels": "two"})");
  Write("Anim/odd.controller.json", R"({"parameters": {"a": {"type": 3}, "b": {"default": 1e30}, "c": 2}})");
  EXPECT_EQ(nullptr, Resources::Load<Sprite>("Pics/odd"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "odd.sprite.json"));
  // A wrong value does not always cost the whole asset. The sprite above cannot exist without its
  // texture, but the clip still loads with the default of one channel, and the error is logged all
  // the same.
  AudioClip* odd = Resources::Load<AudioClip>("Audio/odd");
  ASSERT_NE(nullptr, odd);
  EXPECT_EQ(1, odd->channels);
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "odd.clip.json"));
  AnimatorController* ctrl = Resources::Load<AnimatorController>("Anim/odd");
  ASSERT_NE(nullptr, ctrl);
  // 1e30 does not fit an int, so b is read as 0, while its valid neighbour c keeps its value.
  EXPECT_EQ(0, ctrl->intParameters["b"]);
  EXPECT_EQ(2, ctrl->intParameters["c"]);
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "odd.controller.json"));
  EXPECT_EQ(nullptr, Resources::Load<Texture2D>("Pics/cut"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "cut.png"));
  EXPECT_EQ(nullptr, Resources::Load<DataAsset>("DataAsset/Broken"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "Broken.asset.json"));
  EXPECT_EQ(nullptr, Resources::Load<AudioClip>("Audio/bad"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "bad.wav"));
  Texture2D t;
  // Empty input is a plain failure, and the texture stays without a size.
  EXPECT_FALSE(t.LoadImage({}));
  EXPECT_EQ(0, t.width());
}

// Damaged files that crashed the readers: each gives nothing and a logged line naming it.
TEST_F(AssetKindsTest, DamagedFilesThatOnceCrashedGiveNothing) {
  // A PNG whose first data chunk claims about 4 GB: the decoder gives up without saying why.
  auto longChunk = TwoByTwoPng();
  std::string text(longChunk.begin(), longChunk.end());
  size_t idat = text.find("IDAT");
  ASSERT_NE(std::string::npos, idat);
  // A PNG chunk stores its length in the four bytes before its name, highest byte first. Setting
  // that first byte to 0xff turns a length of a few bytes into more than four billion.
  longChunk[idat - 4] = 0xff;
  WriteBytes("Pics/longchunk.png", longChunk);
  std::string deepList, deepTree;
  // A parser that calls itself once per level could run out of stack at 50000 levels, so the depth
  // has to be refused before that.
  for (int i = 0; i < 50000; ++i) deepList += "[";
  for (int i = 0; i < 50000; ++i) deepList += "]";
  for (int i = 0; i < 50000; ++i) deepTree += R"({"name": "n", "children": [)";
  for (int i = 0; i < 50000; ++i) deepTree += "]}";
  // x is not a field of Tuning, so the nesting has to be caught even in a value that nothing would
  // read.
  Write("Deep/list.asset.json", R"({"type": "Test.Tuning", "x": )" + deepList + R"(, "label": "deep"})");
  Write("Deep/tree.json", R"({"blueprint": 1, "root": )" + deepTree + "}");
  // Converting a floating-point number outside int's range to int is undefined in C++, so such
  // sizes must be rejected before the conversion.
  Write("Pics/huge.tex.json", R"({"size": [1e30, 4]})");
  Write("Pics/negative.tex.json", R"({"size": [4, -1e30]})");

  // The load is held as a function so that it runs inside the loop, after the log is cleared, and
  // not while the table is being built.
  struct Case {
    std::function<Asset*()> load;
    const char* file;
  };
  const Case cases[] = {
      {[] { return Resources::Load<Texture2D>("Pics/longchunk"); }, "longchunk.png"},
      {[] { return Resources::Load<DataAsset>("Deep/list"); }, "list.asset.json"},
      {[] { return Resources::Load<Blueprint>("Deep/tree"); }, "tree.json"},
      {[] { return Resources::Load<Texture2D>("Pics/huge"); }, "huge.tex.json"},
      {[] { return Resources::Load<Texture2D>("Pics/negative"); }, "negative.tex.json"},
  };
  for (const Case& c : cases) {
    // With the log emptied for each case, the error found below must come from this file's load.
    host_.log().Clear();
    EXPECT_EQ(nullptr, c.load()) << c.file;
    EXPECT_TRUE(host_.log().Contains(LogType::Error, c.file)) << c.file << "\n" << host_.log().Dump();
  }
  Texture2D t;
  std::string err;
  EXPECT_FALSE(t.LoadImage(longChunk, &err));
  // The decoder gives no reason for this input, so LoadImage has to supply a message of its own.
  EXPECT_NE(std::string::npos, err.find("not a PNG or JPEG picture")) << err;

  // An empty data chunk ahead of the real one is allowed by the format (the decoder read it from a null buffer).
  auto png = TwoByTwoPng();
  // A complete chunk of twelve bytes: a zero length, the name IDAT, no data and the four checksum
  // bytes. The cast is needed because 0xaf does not fit a signed char inside braces.
  std::string emptyIdat{0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, char(0xaf), 0x06, 0x1e};
  // The position was found in the other copy of the same picture. Stepping back four bytes puts
  // the empty chunk before the real one's length field, not between its length and its name.
  png.insert(png.begin() + static_cast<long>(idat) - 4, emptyIdat.begin(), emptyIdat.end());
  ASSERT_TRUE(t.LoadImage(png, &err)) << err;
  EXPECT_EQ(Color::red(), t.GetPixel(0, 0));
}

TEST_F(AssetKindsTest, DownloadedBodiesBecomePicturesOrNothing) {
  auto png = TwoByTwoPng();
  host_.http().Reply("https://cdn.example.com/a.png", 200, std::string(png.begin(), png.end()));
  // Twenty bytes hold the signature and the start of the header chunk, up to and including the
  // width, so the picture is cut before its height.
  host_.http().Reply("https://cdn.example.com/cut.png", 200, std::string(png.begin(), png.begin() + 20));
  auto ok = WebRequest::Get("https://cdn.example.com/a.png");
  auto cut = WebRequest::Get("https://cdn.example.com/cut.png");
  auto gone = WebRequest::Get("https://cdn.example.com/missing.png");
  ok.Send();
  cut.Send();
  gone.Send();
  host_.Step();
  auto tex = TextureFromRequest(ok);
  ASSERT_NE(nullptr, tex);
  EXPECT_EQ(Color::red(), tex->GetPixel(0, 0));
  std::string err;
  EXPECT_EQ(nullptr, TextureFromRequest(cut, &err));
  EXPECT_FALSE(err.empty());
  // No reply was registered for this address. The error argument is optional and is left out here.
  EXPECT_EQ(nullptr, TextureFromRequest(gone));
  // The request itself succeeded, but its body is a PNG and not a sound, so no clip comes of it.
  EXPECT_EQ(nullptr, ClipFromRequest(ok));
}

// Opens a package and loads its objects as a routine, leaving the results in its fields for the
// test to read. If the package does not open, done stays false, so a wait on it ends at the time
// limit.
struct PackageLoader : SceneBehaviour {
  std::shared_ptr<ResourcePackage> pkg;
  std::vector<Ref<Asset>> objects;
  int framesToOpen = 0;
  bool done = false;
  // The name is taken by value because the routine goes on after the call that started it has
  // returned; a reference to the caller's temporary string would dangle after the first wait.
  Routine Load(std::string name) {
    auto open = ResourcePackage::OpenAsync(name);
    co_await open;
    pkg = open.result();
    if (!pkg) co_return;
    auto all = pkg->LoadAllAsync();
    co_await all;
    objects = all.result();
    done = true;
  }
};

TEST_F(AssetKindsTest, PackageOpensOverFramesAndKeepsItsObjectsAfterClosing) {
  WriteBytes("Pics/a.png", TwoByTwoPng());
  Write("Text/t1.txt", "one");
  std::string objects;
  // Six entries with different names share one text file; each still counts as an object of its
  // own.
  for (int i = 0; i < 6; ++i)
    objects += R"({"name": "text)" + std::to_string(i) + R"(", "kind": "TextAsset", "path": "Text/t1"},)";
  std::filesystem::create_directories(dir_ / "Android");
  // The manifest has no extension and lies directly under the data folder, not under Resources,
  // although the paths inside it are Resources paths.
  std::ofstream(dir_ / "Android" / "loading_ui") << R"({"package": 1, "objects": [)" << objects
      << R"({"name": "a", "kind": "Texture2D", "path": "Pics/a"},
            {"name": "a", "kind": "Sprite", "path": "Pics/a"},
            {"name": "ghost", "kind": "Texture2D", "path": "Pics/none"},
            {"name": "odd", "kind": "TextAsset", "path": 3}]})";

  auto& loader = SceneObject::Create("Loader").AddComponent<PackageLoader>();
  loader.StartRoutine(loader.Load("loading_ui"));
  // Starting the routine must not finish the work in the same call; opening takes at least one
  // wait.
  EXPECT_FALSE(loader.done);
  ASSERT_TRUE(host_.RunUntil([&] { return loader.done; }, 2.0));
  ASSERT_NE(nullptr, loader.pkg);
  // Ten entries are listed: six texts, the picture as texture and as sprite, and two bad ones. The
  // bad ones are logged and left out, and they do not stop the other eight from loading.
  EXPECT_EQ(8u, loader.objects.size()) << "the missing object is skipped";
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "\"ghost\""));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "a text \"path\""));
  EXPECT_NE(nullptr, loader.pkg->Find<Texture2D>("a"));
  // Two objects are called a, so the kind is part of the lookup, and a kind the package does not
  // hold gives null.
  EXPECT_NE(nullptr, loader.pkg->Find("a", "Sprite"));
  EXPECT_EQ(nullptr, loader.pkg->Find("a", "AudioClip"));

  Ref<Asset> kept = loader.objects.front();
  // Closing with false leaves the loaded objects alive, so the text can still be read. Only the
  // DestroyAsset call below ends it, and the Ref then tests false.
  loader.pkg->Close(false);
  ASSERT_TRUE(kept);
  EXPECT_EQ("one", static_cast<TextAsset*>(kept.get())->text());
  DestroyAsset(kept.get());
  EXPECT_FALSE(kept);

  // In this form the part after !assets/ is taken relative to the data folder, so it names the
  // same manifest as before.
  auto again = ResourcePackage::Open(host_.dataDir().string() + "!assets/Android/loading_ui");
  ASSERT_NE(nullptr, again);
  auto objs = again->LoadAll();
  // Closing with true destroys the objects as well, and the Refs still held turn false instead of
  // dangling.
  again->Close(true);
  for (auto& o : objs) EXPECT_FALSE(o);
  EXPECT_EQ(nullptr, ResourcePackage::Open("no_such_bundle"));
}

// Package names come from asset maps and bundle layers: a name or in-package path
// that would climb out of the data folder is refused, even when a manifest waits there.
TEST_F(AssetKindsTest, PackageNamesThatLeaveTheDataFolderAreRefused) {
  // A sibling of the data folder whose name contains the data folder's own, so two runs with
  // different folders do not share it.
  const std::filesystem::path outside = dir_ / ".." / ("outside-" + dir_.filename().string());
  std::filesystem::create_directories(outside / "x");
  // This is a valid manifest, so an Open that did reach it would succeed; a null result below
  // therefore shows that the name was refused, not that the file was missing or bad.
  std::ofstream(outside / "x" / "shared_pkg") << R"({"package": 1, "objects": []})";
  const std::string up = "../" + outside.filename().string();
  // The cases climb at the start, after a folder, up to the root and down again, behind !assets/,
  // and with backslashes. The last holds a zero byte: its length of 18 is given because a plain
  // string constructor would stop after the 14 characters before that byte.
  const std::string names[] = {
      up + "/x/shared_pkg",
      "Android/../" + up + "/x/shared_pkg",
      "../../../../../../../../.." + outside.string() + "/x/shared_pkg",
      dir_.string() + "!assets/" + up + "/x/shared_pkg",
      "Android/..\\..\\x",
      std::string("Android/shared\0pkg", 18),
  };
  for (const std::string& name : names) {
    host_.log().Clear();
    EXPECT_EQ(ResourcePackage::ResolveFile(name), "") << name;
    EXPECT_EQ(nullptr, ResourcePackage::Open(name)) << name;
    EXPECT_TRUE(host_.log().Contains(LogType::Error, "leaves the data folder")) << name << host_.log().Dump();
  }
  // An absolute path of an existing file is the one way to name a manifest elsewhere.
  EXPECT_NE(nullptr, ResourcePackage::Open((outside / "x" / "shared_pkg").string()));
  // This folder lies beside dir_, so the fixture's destructor does not remove it.
  std::filesystem::remove_all(outside);
}

// A WAV file's format and length are read at once, its samples only when first
// read; each file is what DecodeWav makes of the same bytes.
TEST_F(AssetKindsTest, WavFilesDecodeTheirSamplesWhenFirstRead) {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const std::string fmt = "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
  // Two channels of 8 bits: two bytes a frame, and 11025 frames a second make 22050 bytes.
  const std::string fmt8 = "fmt " + u32(16) + u16(1) + u16(2) + u32(11025) + u32(22050) + u16(2) + u16(8);
  // The body passed in holds only chunks, so 4 is added to the size for the word WAVE.
  auto riff = [&](const std::string& body) { return "RIFF" + u32(static_cast<uint32_t>(body.size() + 4)) + "WAVE" + body; };
  // The first data chunk has five bytes: two samples and an odd one. Chunks start at even offsets,
  // so a zero follows that is not counted in the size, and the same goes for the three bytes of
  // LIST. A reader that forgets this padding loses its place before the second data chunk.
  const std::string twoChunks = riff(fmt + "data" + u32(5) + u16(0x1234) + u16(0xFFFE) + "\x7F" + std::string(1, '\0') +
                                     "LIST" + u32(3) + "abc" + std::string(1, '\0') + "data" + u32(2) + u16(0x8000));
  const std::vector<std::pair<std::string, std::string>> files = {
      {"two_chunks", twoChunks},
      {"eight_bit", riff(fmt8 + "data" + u32(4) + "abcd")},
      {"no_format", riff("data" + u32(2) + u16(7))},
      {"cut_chunk", riff(fmt + "data" + u32(400) + u16(7))},
      {"no_data", riff(fmt)},
      {"not_wave", "RIFF" + u32(4) + "AVI "},
      {"short", "RIFF"},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    Write("Audio/" + name + ".wav", bytes);
    AudioClip decoded;
    std::string why, fileWhy;
    // The decoder working from memory sets the expectation for the reader working from the file:
    // both must accept or both refuse, and a refusal must give the same reason.
    const bool good = DecodeWav(std::vector<uint8_t>(bytes.begin(), bytes.end()), decoded, &why);
    const auto clip = OpenWavFile((dir_ / "Resources" / "Audio" / (name + ".wav")).string(), &fileWhy);
    ASSERT_EQ(good, clip != nullptr);
    if (!good) {
      EXPECT_EQ(why, fileWhy);
      continue;
    }
    EXPECT_EQ(decoded.channels, clip->channels);
    EXPECT_EQ(decoded.frequency, clip->frequency);
    EXPECT_EQ(decoded.length, clip->length);
    // For the clip opened from a file, this call is what reads the samples; the checks above need
    // only its header.
    EXPECT_EQ(decoded.samples(), clip->samples());
  }
  // Through the loader: nothing decoded until the samples are read.
  AudioClip* two = Resources::Load<AudioClip>("Audio/two_chunks");
  ASSERT_NE(nullptr, two);
  EXPECT_FALSE(two->isDecoded());
  // The last chunk has 2 bytes, which at 16000 bytes a second is 1/8000 s, although the samples
  // from both chunks number three.
  EXPECT_FLOAT_EQ(1.0f / 8000, two->length);  // the last data chunk's
  EXPECT_EQ((std::vector<int16_t>{0x1234, -2, -32768}), two->samples());
  EXPECT_TRUE(two->isDecoded());
  EXPECT_EQ(nullptr, Resources::Load<AudioClip>("Audio/cut_chunk"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "cut_chunk.wav"));
  // A file gone before its clip first plays gives no samples, and says so.
  Write("Audio/gone.wav", twoChunks);
  AudioClip* gone = Resources::Load<AudioClip>("Audio/gone");
  ASSERT_NE(nullptr, gone);
  // The load has already succeeded from the header, so the missing file shows only when the
  // samples are asked for.
  std::filesystem::remove(dir_ / "Resources" / "Audio" / "gone.wav");
  EXPECT_TRUE(gone->samples().empty());
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "gone.wav"));
}

}  // namespace
}  // namespace engine

// The samples are read little-endian and signed; an odd byte at a data chunk's end is no
// sample, and a second data chunk adds its samples after the first one's.
TEST(DecodeWavTest, SamplesOfEveryDataChunkInOrder) {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string body = "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
  body += "data" + u32(5) + u16(0x1234) + u16(0xFFFE) + std::string(1, '\x7F') + std::string(1, '\0');  // padded
  body += "data" + u32(2) + u16(0x8000);
  // Here the body already begins with WAVE, so its size goes in as it is, with no 4 added.
  const std::string wav = "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
  engine::AudioClip clip;
  std::string error;
  ASSERT_TRUE(engine::DecodeWav(std::vector<uint8_t>(wav.begin(), wav.end()), clip, &error)) << error;
  // The five-byte chunk gives 0x1234 and 0xFFFE, which is -2 as a signed value, and its last byte
  // is dropped; 0x8000 from the second chunk is -32768.
  EXPECT_EQ((std::vector<int16_t>{0x1234, -2, -32768}), clip.samples());
  EXPECT_EQ(8000, clip.frequency);
}
