#include "platform/render/SceneRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Screen pixels per sprite pixel where the image is drawn: what its texture needs to look sharp.
float ScreenDetail(const DrawItem& item, const Image& image, const CanvasMapping& mapping) {
  const Sprite& sprite = *image.sprite;
  if (sprite.width <= 0 || sprite.height <= 0) return 1;
  const Affine& m = item.world;
  const float sx = mapping.scale * std::hypot(m.a, m.b);
  const float sy = mapping.scale * std::hypot(m.c, m.d);
  const Vec2 size = item.node->size();
  float detail = std::max(sx * std::fabs(size.x) / static_cast<float>(sprite.width),
                          sy * std::fabs(size.y) / static_cast<float>(sprite.height));
  // A sliced image is kept whole: its borders are cut at file pixels, and a smaller copy would
  // blend the pixels on either side of a cut into both slices.
  if (image.type == Image::Type::Sliced) return 1;
  return detail;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, fonts) {
  SDL_RendererInfo info{};
  softwareRenderer_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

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
  clip_ = r;
}

void SceneRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, size_t count) {
  commands_.push_back(
      {texture, clip_, static_cast<uint32_t>(frameVertices_.size()), static_cast<uint32_t>(count)});
  frameVertices_.insert(frameVertices_.end(), vertices, vertices + count);
}

void SceneRenderer::Record(const World& world, const CanvasMapping& mapping) {
  const InputField* edited = EditedField(world);
  const Node* editedText = edited ? edited->textComponent.Get() : nullptr;
  // A picture drawn small and then larger in the same frame is loaded again, larger, part way
  // through it: the frame is worked out once more, so every draw of the picture uses the larger
  // texture (as the next frame would) and none the one now retired.
  for (int pass = 0; pass < 2; ++pass) {
    commands_.clear();
    frameVertices_.clear();
    const size_t retired = sprites_.retiredCount();
    for (const DrawItem& item : world.drawList().Rebuild()) {
      if (item.color.a <= 0) continue;
      SetClip(item, mapping);
      if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
        DrawImage(item, *image, mapping);
      } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
        DrawText(item, *text, mapping, item.node == editedText ? edited : nullptr);
      }
    }
    if (sprites_.retiredCount() == retired) break;
  }
  texts_.EndFrame();
}

bool SceneRenderer::SameAsLast() const {
  // A texture freed and another made at its address would look the same: any texture made or
  // freed since the last frame counts as a change.
  if (!lastValid_ || lastTextureChanges_ != sprites_.changes() + texts_.changes()) return false;
  if (commands_.size() != lastCommands_.size() || frameVertices_.size() != lastVertices_.size())
    return false;
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command &a = commands_[i], &b = lastCommands_[i];
    if (a.texture != b.texture || a.first != b.first || a.count != b.count ||
        !SDL_RectEquals(&a.clip, &b.clip))
      return false;
  }
  return std::memcmp(frameVertices_.data(), lastVertices_.data(),
                     frameVertices_.size() * sizeof(SDL_Vertex)) == 0;
}

SDL_Rect SceneRenderer::Bounds(const Command& c, const std::vector<SDL_Vertex>& vertices) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (uint32_t i = c.first; i < c.first + c.count; ++i) {
    const SDL_FPoint& p = vertices[i].position;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  if (c.count == 0) return {};
  // A pixel whose centre an edge grazes is drawn: one pixel of margin on every side.
  SDL_Rect r{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
  r.w = static_cast<int>(std::ceil(x1)) + 1 - r.x;
  r.h = static_cast<int>(std::ceil(y1)) + 1 - r.y;
  SDL_Rect clipped{};
  return SDL_IntersectRect(&r, &c.clip, &clipped) ? clipped : SDL_Rect{};
}

namespace {

int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

// Joins rects until none is worth keeping apart: two that overlap, or whose joint rect is not
// much larger than the two, become one; past kMostRects the pair that wastes least is joined.
void JoinRects(std::vector<SDL_Rect>& rects) {
  constexpr size_t kMostRects = 8;
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i) {
      for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
        SDL_Rect both{};
        SDL_UnionRect(&rects[i], &rects[j], &both);
        if (SDL_HasIntersection(&rects[i], &rects[j]) ||
            Area(both) <= Area(rects[i]) + Area(rects[j]) + 64 * 64) {
          rects[i] = both;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
      }
    }
  }
  while (rects.size() > kMostRects) {
    size_t bi = 0, bj = 1;
    int64_t least = INT64_MAX;
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        SDL_Rect both{};
        SDL_UnionRect(&rects[i], &rects[j], &both);
        const int64_t waste = Area(both) - Area(rects[i]) - Area(rects[j]);
        if (waste < least) least = waste, bi = i, bj = j;
      }
    }
    SDL_UnionRect(&rects[bi], &rects[bj], &rects[bi]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace

bool SceneRenderer::ChangedRects(std::vector<SDL_Rect>& out) const {
  if (!lastValid_ || lastTextureChanges_ != sprites_.changes() + texts_.changes()) return false;
  if (commands_.size() != lastCommands_.size()) return false;
  // Beyond this many changed draws (a storm of flying banknotes) they are joined into one rect
  // at once: sorting them out would cost more than it saves.
  constexpr size_t kMostApart = 64;
  out.clear();
  SDL_Rect all{};
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command &a = commands_[i], &b = lastCommands_[i];
    const bool same = a.texture == b.texture && a.count == b.count &&
                      SDL_RectEquals(&a.clip, &b.clip) &&
                      std::memcmp(frameVertices_.data() + a.first, lastVertices_.data() + b.first,
                                  a.count * sizeof(SDL_Vertex)) == 0;
    if (same) continue;
    for (const SDL_Rect& r : {Bounds(a, frameVertices_), Bounds(b, lastVertices_)}) {
      if (SDL_RectEmpty(&r)) continue;
      if (SDL_RectEmpty(&all)) {
        all = r;
      } else {
        SDL_UnionRect(&all, &r, &all);
      }
      out.push_back(r);
    }
  }
  if (out.size() > kMostApart) {
    out.assign(1, all);
  } else {
    JoinRects(out);
  }
  return true;
}

void SceneRenderer::Submit(const std::vector<SDL_Rect>* dirty) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const std::vector<SDL_Rect> whole{{0, 0, w, h}};
  // Each changed part on its own: cleared, then every draw that reaches into it, cut to it.
  // Parts that overlap a little are drawn whole each time, so the later one leaves what a full
  // frame would.
  for (const SDL_Rect& part : dirty ? *dirty : whole) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (dirty) {
      SDL_RenderSetClipRect(renderer_, &part);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &part);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderClear(renderer_);
    }
    // Untextured geometry (plain rects) blends by the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Rect clip{};
    bool clipSet = false;
    for (const Command& c : commands_) {
      SDL_Rect want = c.clip;
      if (dirty) {
        const SDL_Rect bounds = Bounds(c, frameVertices_);
        if (!SDL_HasIntersection(&bounds, &part)) continue;
        SDL_IntersectRect(&c.clip, &part, &want);
      }
      if (!clipSet || !SDL_RectEquals(&clip, &want)) {
        SDL_RenderSetClipRect(renderer_, &want);
        clip = want;
        clipSet = true;
      }
      if (!copyQuads_ || !CopyQuads(c)) {
        SDL_RenderGeometry(renderer_, c.texture, frameVertices_.data() + c.first,
                           static_cast<int>(c.count), nullptr, 0);
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  lastRedrawn_ = dirty ? *dirty : whole;
  sprites_.ReleaseRetired();
  if (spriteBudgetScreens_ > 0) {
    // Worked out from the output as it is now: a larger window needs larger textures.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    sprites_.SetBudget(static_cast<uint64_t>(spriteBudgetScreens_ * static_cast<float>(w) *
                                             static_cast<float>(h) * 4),
                       spriteKeepFrames_);
  }
  sprites_.EndFrame();
  std::swap(commands_, lastCommands_);
  std::swap(frameVertices_, lastVertices_);
  lastTextureChanges_ = sprites_.changes() + texts_.changes();
  lastValid_ = true;
}

bool SceneRenderer::CopyQuads(const Command& c) {
  // Each six vertices two triangles over an upright rect, one colour, the texture's axes along
  // the screen's (a plain or 9-sliced picture, a text): copies of parts of the texture, which
  // SDL's software renderer blits many times faster than it fills triangles.
  if (!c.texture || c.count == 0 || c.count % 6 != 0) return false;
  copies_.clear();
  int tw = 0, th = 0;
  if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) return false;
  const SDL_Vertex* all = frameVertices_.data() + c.first;
  for (uint32_t q = 0; q < c.count; q += 6) {
    const SDL_Vertex* v = all + q;
    const SDL_Vertex& a = v[0];
    const SDL_Vertex* far = nullptr;  // the corner opposite a
    for (int i = 1; i < 6; ++i) {
      if (std::memcmp(&v[i].color, &all[0].color, sizeof(SDL_Color)) != 0) return false;
      if (v[i].position.x != a.position.x && v[i].position.y != a.position.y) far = &v[i];
    }
    if (!far) return false;
    for (int i = 0; i < 6; ++i) {
      // Every corner is on the rect and has the texture coordinates of its corner.
      const bool left = v[i].position.x == a.position.x, top = v[i].position.y == a.position.y;
      if (!left && v[i].position.x != far->position.x) return false;
      if (!top && v[i].position.y != far->position.y) return false;
      if (v[i].tex_coord.x != (left ? a.tex_coord.x : far->tex_coord.x)) return false;
      if (v[i].tex_coord.y != (top ? a.tex_coord.y : far->tex_coord.y)) return false;
    }
    const float u0 = std::min(a.tex_coord.x, far->tex_coord.x);
    const float u1 = std::max(a.tex_coord.x, far->tex_coord.x);
    const float v0 = std::min(a.tex_coord.y, far->tex_coord.y);
    const float v1 = std::max(a.tex_coord.y, far->tex_coord.y);
    // Only whole texels are copied: a rect that starts or ends inside a texel (a slice of a
    // smaller texture) is left to the triangles, which sample it where it is.
    Copy copy;
    auto texel = [](float t, int size, int& out) {
      const float at = t * static_cast<float>(size);
      out = static_cast<int>(std::lround(at));
      return std::fabs(at - static_cast<float>(out)) < 1e-3f;
    };
    int sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
    if (!texel(u0, tw, sx0) || !texel(u1, tw, sx1) || !texel(v0, th, sy0) || !texel(v1, th, sy1))
      return false;
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    copy.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    // The screen rect at whole pixels, each edge rounded on its own: rects that share an edge (the
    // slices of a 9-sliced picture) still meet, where a float rect cut by the renderer to its
    // integer x and width would leave a line of background between them.
    const int dx0 = static_cast<int>(std::lround(std::min(a.position.x, far->position.x)));
    const int dx1 = static_cast<int>(std::lround(std::max(a.position.x, far->position.x)));
    const int dy0 = static_cast<int>(std::lround(std::min(a.position.y, far->position.y)));
    const int dy1 = static_cast<int>(std::lround(std::max(a.position.y, far->position.y)));
    if (dx1 <= dx0 || dy1 <= dy0) continue;  // covers no pixel centre: nothing to draw
    copy.dst = {dx0, dy0, dx1 - dx0, dy1 - dy0};
    int flip = SDL_FLIP_NONE;
    if ((far->position.x > a.position.x) != (far->tex_coord.x > a.tex_coord.x))
      flip |= SDL_FLIP_HORIZONTAL;
    if ((far->position.y > a.position.y) != (far->tex_coord.y > a.tex_coord.y))
      flip |= SDL_FLIP_VERTICAL;
    copy.flip = static_cast<SDL_RendererFlip>(flip);
    copies_.push_back(copy);
  }
  const SDL_Color& color = all[0].color;
  SDL_SetTextureColorMod(c.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(c.texture, color.a);
  for (const Copy& copy : copies_) {
    if (copy.flip == SDL_FLIP_NONE) {
      SDL_RenderCopy(renderer_, c.texture, &copy.src, &copy.dst);
    } else {
      SDL_RenderCopyEx(renderer_, c.texture, &copy.src, &copy.dst, 0, nullptr, copy.flip);
    }
  }
  return true;
}

void SceneRenderer::SetSpriteBudget(float screens, uint64_t keepFrames) {
  spriteBudgetScreens_ = screens;
  spriteKeepFrames_ = keepFrames;
}

void SceneRenderer::Draw(const World& world, const CanvasMapping& mapping) {
  Record(world, mapping);
  Submit();
}

bool SceneRenderer::DrawIfChanged(const World& world, const CanvasMapping& mapping) {
  Record(world, mapping);
  if (SameAsLast()) return false;
  if (keepsPixels_ && ChangedRects(dirty_)) {
    if (dirty_.empty()) return false;
    Submit(&dirty_);
  } else {
    Submit();
  }
  return true;
}

void SceneRenderer::DrawImage(const DrawItem& item, const Image& image,
                              const CanvasMapping& mapping) {
  const SDL_Color color = ToSdl(item.color);
  vertices_.clear();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Image::Vertex& v : image.BuildMesh()) {
    vertices_.push_back(Vertex(mapping, item.world, v.pos, v.uv, color));
    const SDL_FPoint& p = vertices_.back().position;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  if (vertices_.empty()) return;
  // Wholly outside its clip (off screen, slid out, masked away): nothing to draw or load.
  if (x1 <= clip_.x || y1 <= clip_.y || x0 >= clip_.x + clip_.w || y0 >= clip_.y + clip_.h) return;
  SDL_Texture* texture = nullptr;
  if (image.sprite) {
    texture =
        sprites_.Get(image.sprite->file, screenDetail_ ? ScreenDetail(item, image, mapping) : 1);
    if (!texture) return;
  }
  Geometry(texture, vertices_.data(), vertices_.size());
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
  Geometry(nullptr, quad, 6);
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
    Geometry(block->texture, quad, 6);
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
