#include "platform/render/SceneRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/engine/FileText.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

// The caret and the composition's underline, in canvas units.
constexpr float kCaretUnits = 4;
constexpr float kUnderlineUnits = 3;

// A write-only SDL stream that appends to a string.
SDL_RWops* PngBuffer(std::string& bytes) {
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) return nullptr;
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->hidden.unknown.data1 = &bytes;
  ops->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  ops->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  ops->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return ops;
}

// The field whose text the player is editing now, if any: its caret is drawn.
const InputField* EditedField(const World& world) {
  const Input* input = Input::Of(&world);
  Node* selected = input ? input->selected() : nullptr;
  const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  return field && field->isFocused() ? field : nullptr;
}

SDL_Color ToSdl(const Color& c) {
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Vertex Vertex(const CanvasMapping& mapping, const Affine& world, Vec2 local, Vec2 uv,
                  SDL_Color color) {
  Vec2 screen = mapping.CanvasToScreen(world.Apply(local));
  return {{screen.x, screen.y}, color, {uv.x, uv.y}};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, fonts) {}

Rect SceneRenderer::FitViewport(int widthPx, int heightPx) {
  const float w = static_cast<float>(std::max(1, widthPx));
  const float h = static_cast<float>(std::max(1, heightPx));
  const float aspect = CanvasScaler::kReferenceWidth / CanvasScaler::kReferenceHeight;
  float vw = w, vh = h;
  if (w / h > aspect) {
    vw = std::round(h * aspect);
  } else {
    vh = std::round(w / aspect);
  }
  return {std::floor((w - vw) / 2), std::floor((h - vh) / 2), vw, vh};
}

CanvasMapping SceneRenderer::OutputMapping() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return CanvasScaler::MappingFor(FitViewport(w, h));
}

void SceneRenderer::SetClip(const DrawItem& item, const CanvasMapping& mapping) {
  // Nothing is drawn over the letterbox bars, clipped or not.
  float x0 = mapping.viewport.x, y0 = mapping.viewport.y;
  float x1 = x0 + mapping.viewport.w, y1 = y0 + mapping.viewport.h;
  if (item.clipped) {
    Vec2 topLeft = mapping.CanvasToScreen({item.clip.x, item.clip.y + item.clip.h});
    Vec2 bottomRight = mapping.CanvasToScreen({item.clip.x + item.clip.w, item.clip.y});
    x0 = std::max(x0, topLeft.x);
    y0 = std::max(y0, topLeft.y);
    x1 = std::min(x1, bottomRight.x);
    y1 = std::min(y1, bottomRight.y);
  }
  SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::ceil(x1)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(y1)) - r.y);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SceneRenderer::Draw(const World& world, const CanvasMapping& mapping) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Untextured geometry (plain rects) blends by the draw blend mode, which starts as none.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const InputField* edited = EditedField(world);
  const Node* editedText = edited ? edited->textComponent.Get() : nullptr;
  for (const DrawItem& item : CollectDrawList(world)) {
    if (item.color.a <= 0) continue;
    SetClip(item, mapping);
    if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
      DrawImage(item, *image, mapping);
    } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
      DrawText(item, *text, mapping, item.node == editedText ? edited : nullptr);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
}

void SceneRenderer::DrawImage(const DrawItem& item, const Image& image,
                              const CanvasMapping& mapping) {
  SDL_Texture* texture = nullptr;
  if (image.sprite) {
    texture = sprites_.Get(image.sprite->file);
    if (!texture) return;
  }
  const SDL_Color color = ToSdl(item.color);
  vertices_.clear();
  for (const Image::Vertex& v : image.BuildMesh())
    vertices_.push_back(Vertex(mapping, item.world, v.pos, v.uv, color));
  if (vertices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     nullptr, 0);
}

void SceneRenderer::FillRect(const DrawItem& item, const Affine& world, Rect local,
                             const CanvasMapping& mapping) {
  const SDL_Color color = ToSdl(item.color);
  SDL_Vertex quad[6] = {
      Vertex(mapping, world, {local.x, local.y + local.h}, {0, 0}, color),
      Vertex(mapping, world, {local.x + local.w, local.y + local.h}, {0, 0}, color),
      Vertex(mapping, world, {local.x + local.w, local.y}, {0, 0}, color),
      Vertex(mapping, world, {local.x, local.y + local.h}, {0, 0}, color),
      Vertex(mapping, world, {local.x + local.w, local.y}, {0, 0}, color),
      Vertex(mapping, world, {local.x, local.y}, {0, 0}, color),
  };
  SDL_RenderGeometry(renderer_, nullptr, quad, 6, nullptr, 0);
}

void SceneRenderer::DrawText(const DrawItem& item, const Text& text, const CanvasMapping& mapping,
                             const InputField* editing) {
  // Rasterise at the size the label has on screen, so scaled-up text stays sharp.
  const Affine& m = item.world;
  const float nodeScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  const float pixelsPerUnit = mapping.scale * nodeScale;
  if (pixelsPerUnit <= 0) return;
  const Rect r = item.node->LocalRect();
  const TextRenderer::Block* block = texts_.Get(text, {r.w, r.h}, pixelsPerUnit);
  // An empty field being edited still shows its caret.
  if (!block && !editing) return;

  const float lineHeight =
      static_cast<float>(texts_.LineHeight(text, pixelsPerUnit)) / pixelsPerUnit;
  const float w = block ? static_cast<float>(block->width) / pixelsPerUnit : 0;
  const float h = block ? static_cast<float>(block->height) / pixelsPerUnit : lineHeight;
  float x = r.x + (r.w - w) / 2;
  if (text.horizontalAlignment == Text::HAlign::Left) x = r.x;
  if (text.horizontalAlignment == Text::HAlign::Right) x = r.x + r.w - w;
  float y = r.y + (r.h - h) / 2;  // bottom edge, y up
  if (text.verticalAlignment == Text::VAlign::Top) y = r.y + r.h - h;
  if (text.verticalAlignment == Text::VAlign::Bottom) y = r.y;

  // Where the glyphs start: the block keeps room for the outline on every side.
  const float inset =
      block && text.outlineWidth > 0
          ? std::max(1.0f, std::round(text.outlineWidth * pixelsPerUnit)) / pixelsPerUnit
          : 0;
  const std::string_view shown = text.text;
  auto offsetOf = [&](size_t bytes) {
    const std::string_view prefix = shown.substr(0, std::min(bytes, shown.size()));
    return static_cast<float>(texts_.LineWidth(text, prefix, pixelsPerUnit)) / pixelsPerUnit;
  };
  float caretX = 0;
  if (editing) {
    caretX = offsetOf(editing->DisplayCaret());
    // A text longer than its field slides left so the caret stays inside, and is cut at the
    // field's edges.
    const float overflow = x + inset + caretX - (r.x + r.w);
    if (overflow > 0) x -= overflow;
    DrawItem inside = item;
    const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    Rect own{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (item.clipped) {
      const float x0 = std::max(own.x, item.clip.x), y0 = std::max(own.y, item.clip.y);
      const float x1 = std::min(own.x + own.w, item.clip.x + item.clip.w);
      const float y1 = std::min(own.y + own.h, item.clip.y + item.clip.h);
      own = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    inside.clipped = true;
    inside.clip = own;
    SetClip(inside, mapping);
  }

  Affine world = m;
  if (m.b == 0 && m.c == 0) {
    // Unrotated text lands on whole pixels, or its glyphs blur.
    Vec2 topLeft = mapping.CanvasToScreen(m.Apply({x, y + h}));
    Vec2 snapped{std::round(topLeft.x), std::round(topLeft.y)};
    Vec2 shift = (snapped - topLeft) * (1.0f / mapping.scale);
    world.tx += shift.x;
    world.ty -= shift.y;
  }
  if (block) {
    // The colours are in the texture; the tint and the alpha modulate it.
    const SDL_Color color = ToSdl({text.tint.r, text.tint.g, text.tint.b, item.color.a});
    SDL_Vertex quad[6] = {
        Vertex(mapping, world, {x, y + h}, {0, 0}, color),
        Vertex(mapping, world, {x + w, y + h}, {1, 0}, color),
        Vertex(mapping, world, {x + w, y}, {1, 1}, color),
        Vertex(mapping, world, {x, y + h}, {0, 0}, color),
        Vertex(mapping, world, {x + w, y}, {1, 1}, color),
        Vertex(mapping, world, {x, y}, {0, 1}, color),
    };
    SDL_RenderGeometry(renderer_, block->texture, quad, 6, nullptr, 0);
  }
  if (!editing) return;

  const float lineBottom = y + inset + (h - 2 * inset - lineHeight) / 2;
  if (!editing->composition().empty()) {
    // The input method's text, not yet committed, is underlined.
    const float from = offsetOf(editing->caretPosition());
    const float to = offsetOf(editing->caretPosition() + editing->composition().size());
    FillRect(item, world, {x + inset + from, lineBottom, to - from, kUnderlineUnits}, mapping);
  }
  if (editing->caretVisible())
    FillRect(item, world,
             {x + inset + caretX - kCaretUnits / 2, lineBottom + lineHeight * 0.1f, kCaretUnits,
              lineHeight * 0.8f},
             mapping);
}

bool SceneRenderer::SavePng(const std::filesystem::path& file, std::string& error) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("no output to read: ") + SDL_GetError();
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // No alpha channel: a screenshot is opaque whatever the renderer leaves in alpha.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels,
                                 surface->pitch) == 0;
  if (!ok) error = std::string("cannot read the pixels: ") + SDL_GetError();
  // Encoded in memory first: the file writer of SDL_image does not report a full disk.
  std::string png;
  if (ok) {
    SDL_RWops* out = PngBuffer(png);
    if (!out || IMG_SavePNG_RW(surface, out, 1) != 0) {
      error = std::string("cannot encode the PNG: ") + IMG_GetError();
      ok = false;
    }
  }
  SDL_FreeSurface(surface);
  return ok && WriteFileReplacing(file, png, error);
}

}  // namespace bs
