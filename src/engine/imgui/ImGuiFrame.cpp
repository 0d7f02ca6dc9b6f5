#include "engine/imgui/ImGuiFrame.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/ImageId.h"
#include "engine/device/Screen.h"
#include "engine/imgui/ImGuiFrameState.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/ui/FontFace.h"

// The GUI library packs its font atlas with the system's stb_rect_pack,
// compiled here (the GUI is its one user). Glyphs are rendered by FreeType:
// the library's stb_truetype path would pack through engine_ui's stb_truetype,
// which is built with stb's own fallback packer and its other structures.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop
#include <imgui_freetype.h>

namespace engine {
namespace {

constexpr const char* kScreenWindow = "##screen";

void LogRecovery(void*, const char* fmt, ...) {
  char text[256];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  Log::Warning(std::string("GUI: ") + text);
}

// The keys the GUI reads (text editing), by their index in io.KeysDown.
struct KeyMapping {
  ImGuiKey_ gui;
  KeyCode key;
};
constexpr KeyMapping kKeys[] = {
    {ImGuiKey_Tab, KeyCode::Tab},           {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow}, {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow}, {ImGuiKey_PageUp, KeyCode::PageUp},
    {ImGuiKey_PageDown, KeyCode::PageDown}, {ImGuiKey_Home, KeyCode::Home},
    {ImGuiKey_End, KeyCode::End},           {ImGuiKey_Insert, KeyCode::Insert},
    {ImGuiKey_Delete, KeyCode::Delete},     {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Enter, KeyCode::Return},      {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
};

// The process's one GUI context with its font atlas (built once).
struct Context {
  ImGuiContext* context = nullptr;
  std::vector<uint8_t> atlas;  // RGBA, row 0 at the bottom
  DrawImage atlasImage;
  bool frameOpen = false;
  std::vector<DrawTriangles> batches;  // the last completed frame's

  Context() {
    IMGUI_CHECKVERSION();
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) io.KeyMap[kKeys[i].gui] = i;
    LoadFont(io);
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0, 0);
    style.ItemSpacing = ImVec2(0, 0);
    style.ItemInnerSpacing = ImVec2(0, 0);
    style.WindowBorderSize = 0;
    style.ChildBorderSize = 0;
    style.FrameRounding = 0;
    style.WindowRounding = 0;
    style.WindowMinSize = ImVec2(1, 1);
  }
  ~Context() { ImGui::DestroyContext(context); }

  void LoadFont(ImGuiIO& io) {
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    const char* path = FontFace::DefaultPath();
    std::error_code ec;
    ImFont* font = nullptr;
    if (std::filesystem::exists(path, ec)) {
      ImFontConfig config;
      config.FontNo = 0;
      config.PixelSnapH = true;
      font = io.Fonts->AddFontFromFileTTF(path, ImGuiFrame::kBaseFontSize, &config,
                                          io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    }
    if (!font) {
      Log::Warning(std::string("GUI: the font ") + path + " is missing; the built-in font is used");
      ImFontConfig config;
      config.SizePixels = ImGuiFrame::kBaseFontSize;
      io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    atlas.resize(static_cast<size_t>(width) * height * 4);
    // The GUI's rows run from the top; a DrawImage's from the bottom.
    for (int y = 0; y < height; ++y)
      std::copy(pixels + static_cast<size_t>(y) * width * 4, pixels + static_cast<size_t>(y + 1) * width * 4,
                atlas.data() + static_cast<size_t>(height - 1 - y) * width * 4);
    io.Fonts->ClearTexData();
    atlasImage = DrawImage{width, height, atlas.data(), NewImageId(), 1};
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(&atlasImage));
  }
};

std::shared_ptr<Context>& Shared() {
  static auto c = [] {
    auto made = std::make_shared<Context>();
    // The last frame's triangles, over everything else on the screen.
    Graphics::AddOverlaySource([weak = std::weak_ptr<Context>(made)](DrawList& list) {
      const auto context = weak.lock();
      if (!context || context->batches.empty()) return;
      DrawPass pass;
      pass.width = list.screenWidth;
      pass.height = list.screenHeight;
      pass.viewport = Rect(0, 0, static_cast<float>(pass.width), static_cast<float>(pass.height));
      pass.triangles = context->batches;
      list.passes.push_back(std::move(pass));
    });
    return made;
  }();
  return c;
}
Context& GuiContext() { return *Shared(); }

// The end-of-frame hook's presence on the current engine.
struct HookState {
  bool installed = false;
};
std::shared_ptr<HookState>& Hook() {
  static auto s = std::make_shared<HookState>();
  return s;
}
// Lives in the engine's hook list: when that engine goes, so do the hook and the overlay.
struct Token {
  std::weak_ptr<HookState> state;
  std::weak_ptr<Context> context;
  ~Token() {
    if (auto s = state.lock()) s->installed = false;
    if (auto c = context.lock()) {
      if (c->frameOpen) ImGui::EndFrame();
      c->frameOpen = false;
      c->batches.clear();
    }
  }
};

void FeedInput(ImGuiIO& io) {
  const float height = static_cast<float>(Screen::height());
  io.DisplaySize = ImVec2(static_cast<float>(std::max(1, Screen::width())), std::max(1.0f, height));
  io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
  bool held = false;
  Vec2 at;
  bool present = false;
  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    at = t.position;
    held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    present = true;
  } else {
    const Vec3 m = Input::mousePosition();
    at = Vec2(m.x, m.y);
    held = Input::GetMouseButton(0);
    present = Input::mousePresent() || held || Input::GetMouseButtonUp(0);
  }
  // Touches and the mouse count from the bottom; the GUI from the top.
  io.MousePos = present ? ImVec2(at.x, height - at.y) : ImVec2(-FLT_MAX, -FLT_MAX);
  io.MouseDown[0] = held;
  io.MouseDown[1] = Input::GetMouseButton(1);
  io.MouseWheel = Input::mouseScrollDelta().y;
  io.MouseWheelH = Input::mouseScrollDelta().x;
  for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) io.KeysDown[i] = Input::GetKey(kKeys[i].key);
  io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  if (!Input::inputString().empty()) io.AddInputCharactersUTF8(Input::inputString().c_str());
}

// One draw command's triangles, in screen pixels from the bottom.
DrawTriangles Convert(const ImDrawList& list, const ImDrawCmd& cmd, float height) {
  DrawTriangles out;
  const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
  const size_t count = cmd.ElemCount;
  uint32_t lo = UINT32_MAX, hi = 0;
  for (size_t i = 0; i < count; ++i) {
    lo = std::min<uint32_t>(lo, idx[i]);
    hi = std::max<uint32_t>(hi, idx[i]);
  }
  if (count == 0) return out;
  const ImDrawVert* verts = list.VtxBuffer.Data + cmd.VtxOffset;
  out.vertices.reserve(hi - lo + 1);
  for (uint32_t v = lo; v <= hi; ++v) {
    const ImDrawVert& src = verts[v];
    const ImU32 c = src.col;
    out.vertices.push_back(DrawVertex{Vec2(src.pos.x, height - src.pos.y), Vec2(src.uv.x, 1.0f - src.uv.y),
                                      Color(((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f,
                                            ((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
                                            ((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f,
                                            ((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f)});
  }
  out.indices.reserve(count);
  for (size_t i = 0; i < count; ++i) out.indices.push_back(idx[i] - lo);
  if (const auto* image = static_cast<const DrawImage*>(cmd.TextureId)) out.image = *image;
  out.clip = Rect::MinMax(cmd.ClipRect.x, height - cmd.ClipRect.w, cmd.ClipRect.z, height - cmd.ClipRect.y);
  return out;
}

void EndFrameNow() {
  Context& c = GuiContext();
  if (!c.frameOpen) {
    // No GUI this frame: nothing stays drawn.
    c.batches.clear();
    imgui_detail::StartFrame();
    imgui_detail::FinishFrame();
    return;
  }
  c.frameOpen = false;
  // The screen window is the last one open; anything left open by a pass that
  // stopped half-way (an exception) is closed first.
  if (ImGui::GetCurrentWindowRead() && ImGui::GetCurrentWindowRead()->Name == std::string(kScreenWindow)) {
    ImGui::End();
  } else {
    ImGui::ErrorCheckEndFrameRecover(LogRecovery);
  }
  ImGui::Render();
  imgui_detail::FinishFrame();
  const ImDrawData* data = ImGui::GetDrawData();
  std::vector<DrawTriangles> batches;
  const float height = data->DisplaySize.y;
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList& list = *data->CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      batches.push_back(Convert(list, cmd, height));
    }
  }
  c.batches = std::move(batches);
}

}  // namespace

void ImGuiFrame::BeginFrame() {
  Context& c = GuiContext();
  if (c.frameOpen) return;
  auto& hook = Hook();
  if (!hook->installed) {
    hook->installed = true;
    auto token = std::make_shared<Token>();
    token->state = hook;
    token->context = Shared();
    Engine::Get().AddStageHook(Stage::Gui, [token] { EndFrameNow(); });
  }
  FeedInput(ImGui::GetIO());
  ImGui::NewFrame();
  c.frameOpen = true;
  imgui_detail::StartFrame();
  // Every item outside a window of its own goes into one transparent window of
  // the screen's size, which never comes to the front.
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::Begin(kScreenWindow, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse);
}

bool ImGuiFrame::frameOpen() { return GuiContext().frameOpen; }
void ImGuiFrame::EndFrame() { EndFrameNow(); }

}  // namespace engine
