/*
 * Paints rectangles, lines, circles, sprites and text through an SDL renderer. run() turns a draw
 * command into a call of the matching method; outlines are put together from fills or lines, while
 * wide lines, circles and partial radial fills become triangle lists. Text is wrapped, and its
 * lines are kept as white pictures in texts_ and coloured when they are copied, so one picture
 * serves any colour. endFrame() belongs once at the end of a frame, because the counter it
 * advances decides which pictures are dropped.
 */
#include "platform/render/surface_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/sprite.h"
#include "platform/render/fonts.h"
#include "platform/render/sprite_textures.h"

namespace altar {

namespace {

// Clamping comes first, so a value outside 0 to 1 saturates instead of wrapping round in eight
// bits. 0.5 becomes 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// White leaves the other colour as it is. Alphas multiply as well, so two halves give a quarter.
Color modulate(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv = {}) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}};
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SurfacePainter::SurfacePainter(SDL_Renderer* renderer, Fonts& fonts, SpriteTextures& sprites)
    : renderer_(renderer), fonts_(fonts), sprites_(sprites) {
    // Plain fills and thin lines need this mode for see-through colours. clear() turns it off and
    // must put it back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SurfacePainter::clear(Color c) {
    // The alpha of c is ignored: the frame is opaque after a clear.
    const SDL_Color s = toSdl(c.withAlpha(1));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Gives a plain triangle list, three vertices a step with the centre repeated, ready for
// SDL_RenderGeometry without indices. The result is empty for a zero amount or a rectangle without
// area, which also keeps uv() from dividing by zero.
std::vector<SDL_Vertex> SurfacePainter::radialFan(const ScreenRect& r, Color c, float amount,
                                                  FillOrigin origin) {
    std::vector<SDL_Vertex> out;
    const float sweep = std::clamp(amount, 0.0f, 1.0f) * 360;
    if (sweep <= 0 || r.width <= 0 || r.height <= 0) {
        return out;
    }
    const float hw = r.width / 2, hh = r.height / 2;
    const Vec2 centre = r.center();
    // Degrees between straight up and the top right corner: 45 for a square, about 63.4 for a
    // 200x100 rectangle. The other three corners follow by symmetry.
    const float corner = std::atan2(hw, hh) / kDegToRad;
    std::vector<float> angles{0, sweep};
    for (float a = 6; a < sweep; a += 6) {
        angles.push_back(a);
    }
    // The corners inside the sweep become steps of their own; otherwise the straight edge between
    // two neighbouring steps would cut them off. A quarter of a square has 17 angles (0, 6 to 84,
    // 45 and 90), hence 16 triangles.
    for (const float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
        if (a < sweep) {
            angles.push_back(a);
        }
    }
    std::sort(angles.begin(), angles.end());
    // Clockwise from the top for Start, counter-clockwise from the top for End.
    const float sign = origin == FillOrigin::Start ? 1.0f : -1.0f;
    auto edgePoint = [&](float deg) {
        // Screen y grows downward, so the minus before the cosine makes 0 degrees point up. The
        // ray is then stretched to the nearer of the vertical and horizontal sides; a side it runs
        // parallel to gets a huge distance and is never the nearer one.
        const Vec2 d{sign * std::sin(deg * kDegToRad), -std::cos(deg * kDegToRad)};
        const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    // Texture coordinates run from 0 to 1 over the whole rectangle, so the picture stays in place
    // while the sweep uncovers it.
    auto uv = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    const SDL_Color col = toSdl(c);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = edgePoint(angles[i]), b = edgePoint(angles[i + 1]);
        out.push_back(vertex(centre, col, uv(centre)));
        out.push_back(vertex(a, col, uv(a)));
        out.push_back(vertex(b, col, uv(b)));
    }
    return out;
}

void SurfacePainter::fillRect(const ScreenRect& r, Color c, const PaintOptions& fill) {
    const float f = std::clamp(fill.fillAmount, 0.0f, 1.0f);
    if (f <= 0) {
        return;
    }
    // A full radial fill goes on to the plain rectangle below, which neither of the other fill
    // methods then shortens.
    if (fill.fillMethod == FillMethod::Radial && f < 1) {
        triangles(radialFan(r, c, f, fill.fillOrigin));
        return;
    }
    SDL_FRect d{r.x, r.y, r.width, r.height};
    if (fill.fillMethod == FillMethod::Horizontal) {
        d.w = r.width * f;
        // A fill from the end keeps the right edge fixed: x 10, width 200 and amount 0.25 give a
        // bar 50 wide at x 160.
        if (fill.fillOrigin == FillOrigin::End) {
            d.x = r.x + r.width - d.w;
        }
    } else if (fill.fillMethod == FillMethod::Vertical) {
        d.h = r.height * f;
        if (fill.fillOrigin == FillOrigin::Start) {
            d.y = r.y + r.height - d.h;  // vertical fills grow up from the bottom
        }
    }
    const SDL_Color s = toSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(renderer_, &d);
}

void SurfacePainter::outlineRect(const ScreenRect& r, Color c, float width) {
    // The width stops at half the shorter side and is never under one pixel: 30 on a 100x40
    // rectangle becomes 20. The side strips run between the top and bottom ones, so a see-through
    // colour is not laid twice at the corners.
    const float w = std::max(1.0f, std::min({width, r.width / 2, r.height / 2}));
    fillRect({r.x, r.y, r.width, w}, c);
    fillRect({r.x, r.y + r.height - w, r.width, w}, c);
    fillRect({r.x, r.y + w, w, r.height - 2 * w}, c);
    fillRect({r.x + r.width - w, r.y + w, w, r.height - 2 * w}, c);
}

void SurfacePainter::line(Vec2 a, Vec2 b, Color c, float width) {
    line(a, b, c, c, width, width);
}

void SurfacePainter::line(Vec2 a, Vec2 b, Color ca, Color cb, float widthA, float widthB) {
    const Vec2 d = (b - a).normalized();
    // Points that coincide have no direction to widen along, and thin lines need no area. SDL's
    // line takes a single colour, so the midpoint of both is used.
    if (d == Vec2{} || (widthA <= 1 && widthB <= 1)) {
        const SDL_Color s = toSdl(lerp(ca, cb, 0.5f));
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
        return;
    }
    const Vec2 n{-d.y, d.x};
    const Vec2 na = n * (std::max(1.0f, widthA) / 2), nb = n * (std::max(1.0f, widthB) / 2);
    const SDL_Color sa = toSdl(ca), sb = toSdl(cb);
    triangles({vertex(a + na, sa), vertex(a - na, sa), vertex(b + nb, sb), vertex(a - na, sa),
               vertex(b - nb, sb), vertex(b + nb, sb)});
}

void SurfacePainter::fillCircle(Vec2 center, float radius, Color c) {
    if (radius <= 0) {
        return;
    }
    // The number of edges follows the radius within limits: radius 5 gives 12, 40 gives 40 and 500
    // gives 64.
    const int segments = std::clamp(static_cast<int>(radius), 12, 64);
    const SDL_Color s = toSdl(c);
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<std::size_t>(segments) * 3);
    for (int i = 0; i < segments; ++i) {
        // An edge ends at the angle where the next one starts, worked out by the same formula, so
        // no gap opens between the wedges.
        const float a0 = 2 * std::numbers::pi_v<float> * i / segments;
        const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / segments;
        v.push_back(vertex(center, s));
        v.push_back(vertex(center + Vec2{std::cos(a0), std::sin(a0)} * radius, s));
        v.push_back(vertex(center + Vec2{std::cos(a1), std::sin(a1)} * radius, s));
    }
    triangles(v);
}

void SurfacePainter::outlineCircle(Vec2 center, float radius, Color c, float width) {
    const int segments = std::clamp(static_cast<int>(radius), 12, 64);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * i / segments;
        const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / segments;
        // The stroke is centred on the radius, half of its width inside and half outside.
        line(center + Vec2{std::cos(a0), std::sin(a0)} * radius,
             center + Vec2{std::cos(a1), std::sin(a1)} * radius, c, width);
    }
}

// Vertices count in threes and carry their own colours; no texture is bound. Fewer than three draw
// nothing.
void SurfacePainter::triangles(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() >= 3) {
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
    }
}

void SurfacePainter::sprite(const Sprite* s, const ScreenRect& r, Color tint,
                            const PaintOptions& o) {
    if (s == nullptr) {
        fillRect(r, tint, o);  // an image without a sprite is a plain coloured rectangle
        return;
    }
    SDL_Texture* texture = sprites_.get(*s);
    if (texture == nullptr) {
        return;
    }
    const Color c = modulate(tint, s->tint);
    const SDL_Color sc = toSdl(c);
    SDL_SetTextureColorMod(texture, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(texture, sc.a);
    const float f = std::clamp(o.fillAmount, 0.0f, 1.0f);
    if (f <= 0) {
        return;
    }
    if (o.fillMethod == FillMethod::Radial && f < 1) {
        auto fan = radialFan(r, Color::white(), f, o.fillOrigin);
        SDL_RenderGeometry(renderer_, texture, fan.data(), static_cast<int>(fan.size()), nullptr,
                           0);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    if (o.frame.width > 0 && o.frame.height > 0) {
        // From the picture's bottom-left corner to SDL's top-left one, kept inside it.
        const int fx = std::clamp(static_cast<int>(std::lround(o.frame.x)), 0, tw);
        const int fy = std::clamp(static_cast<int>(std::lround(o.frame.y)), 0, th);
        // The size is limited to what remains of the picture after the offset, so a frame starting
        // at or past the right or top edge ends up empty and draws nothing.
        const int fw = std::clamp(static_cast<int>(std::lround(o.frame.width)), 0, tw - fx);
        const int fh = std::clamp(static_cast<int>(std::lround(o.frame.height)), 0, th - fy);
        if (fw <= 0 || fh <= 0) {
            return;
        }
        // In a picture 128x64, a 32x32 frame at (32, 0) from the bottom left becomes x 32, y 64 -
        // 0 - 32 = 32 from the top.
        src = SDL_Rect{fx, th - fy - fh, fw, fh};
        tw = fw;
        th = fh;
    }
    SDL_FRect dst{r.x, r.y, r.width, r.height};
    // The source shrinks by the same share as the target, so a partial fill cuts the picture
    // instead of squeezing it. At least one source pixel remains.
    if (f < 1 && o.fillMethod == FillMethod::Horizontal) {
        dst.w = r.width * f;
        src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
        if (o.fillOrigin == FillOrigin::End) {
            dst.x = r.x + r.width - dst.w;
            src.x = tw - src.w;
        }
    } else if (f < 1 && o.fillMethod == FillMethod::Vertical) {
        dst.h = r.height * f;
        src.h = std::max(1, static_cast<int>(std::lround(th * f)));
        if (o.fillOrigin == FillOrigin::Start) {
            dst.y = r.y + r.height - dst.h;
            src.y = th - src.h;
        }
    }
    const int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
    // Without a given centre SDL turns the picture about the middle of dst, clockwise in degrees.
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, o.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// The key holds the size rounded to whole pixels, so 15.6 and 16.2 share the picture made first.
// Null means an empty line, no font or a failed step; nothing is stored then, and the next call
// tries again. The returned pointer holds until endFrame() drops the entry.
SurfacePainter::TextPicture* SurfacePainter::textPicture(const std::string& line, float fontSize) {
    const int size = std::max(1, static_cast<int>(std::lround(fontSize)));
    auto key = std::make_pair(size, line);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = fonts_.text(fontSize);
        if (font == nullptr || line.empty()) {
            return nullptr;
        }
        SurfacePtr s(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!s) {
            return nullptr;
        }
        TextPicture p;
        p.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (!p.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
        p.width = s->w;
        p.height = s->h;
        it = texts_.emplace(std::move(key), std::move(p)).first;
    }
    // Marks new and found pictures alike, which keeps them through the cleaning in endFrame().
    it->second.lastUsed = frame_;
    return &it->second;
}

// Line breaks in the text are kept, and a paragraph is split at spaces only when it is too wide. A
// single word wider than the limit gets its own line and sticks out. A width of zero or less turns
// wrapping off.
std::vector<std::string> SurfacePainter::wrap(const std::string& text, float fontSize,
                                              float width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end, so a text ending in a line break yields a last empty line:
    // "a\n" gives "a" and "".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        if (width <= 0 || fonts_.measure(paragraph, fontSize).x <= width) {
            lines.push_back(paragraph);
            continue;
        }
        std::string current;
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            const std::string candidate = current.empty() ? word : current + " " + word;
            if (!current.empty() && fonts_.measure(candidate, fontSize).x > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
        }
        lines.push_back(current);
    }
    return lines;
}

void SurfacePainter::text(const std::string& text, const ScreenRect& r, float fontSize, Color c,
                          TextAlign align) {
    if (text.empty() || c.a <= 0) {
        return;
    }
    const auto lines = wrap(text, fontSize, r.width);
    const float lineSkip = fonts_.lineHeight(fontSize);
    const float blockHeight = lineSkip * static_cast<float>(lines.size());
    // The alignment's value is read as row times 3 plus column: 5 is row 1, column 2, so middle
    // right. Reordering the enumeration would break this.
    const int a = static_cast<int>(align);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    float y = row == 0   ? r.y
              : row == 1 ? r.y + (r.height - blockHeight) / 2
                         : r.y + r.height - blockHeight;
    const SDL_Color sc = toSdl(c);
    for (const auto& line : lines) {
        // An empty line has no picture but still moves y on, so blank lines keep their height.
        if (TextPicture* p = textPicture(line, fontSize)) {
            const float w = static_cast<float>(p->width);
            const float x = column == 0   ? r.x
                            : column == 1 ? r.x + (r.width - w) / 2
                                          : r.x + r.width - w;
            SDL_SetTextureColorMod(p->texture.get(), sc.r, sc.g, sc.b);
            SDL_SetTextureAlphaMod(p->texture.get(), sc.a);
            // Whole pixel positions and the picture's own size keep the letters from being
            // resampled and blurred.
            const SDL_FRect dst{std::round(x), std::round(y), w, static_cast<float>(p->height)};
            SDL_RenderCopyF(renderer_, p->texture.get(), nullptr, &dst);
        }
        y += lineSkip;
    }
}

void SurfacePainter::run(const DrawCommand& cmd) {
    // Only the fill settings come from the command; flips, angle and frame keep their defaults.
    PaintOptions fill;
    fill.fillAmount = cmd.fillAmount;
    fill.fillMethod = cmd.fillMethod;
    fill.fillOrigin = cmd.fillOrigin;
    switch (cmd.kind) {
        case DrawCommand::Kind::Rect:
            fillRect(cmd.rect, cmd.color, fill);
            break;
        case DrawCommand::Kind::RectOutline:
            outlineRect(cmd.rect, cmd.color, cmd.width);
            break;
        case DrawCommand::Kind::Sprite:
            sprite(cmd.sprite, cmd.rect, cmd.color, fill);
            break;
        case DrawCommand::Kind::Text:
            text(cmd.text, cmd.rect, cmd.fontSize, cmd.color, cmd.align);
            break;
        case DrawCommand::Kind::Line:
            line(cmd.from, cmd.to, cmd.color, cmd.width);
            break;
        case DrawCommand::Kind::Circle:
            // The largest circle that fits the rectangle, around its centre.
            fillCircle(cmd.rect.center(), std::min(cmd.rect.width, cmd.rect.height) / 2, cmd.color);
            break;
    }
}

void SurfacePainter::run(const DrawList& list) {
    for (const auto& cmd : list.commands()) {
        run(cmd);
    }
}

void SurfacePainter::endFrame() {
    ++frame_;
    // A picture last used in frame 10 survives through frame 130 and goes when the counter reaches
    // 131.
    std::erase_if(texts_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsed > 120; });
}

}  // namespace altar
