/*
 * Paints 2D rectangles, lines, circles, sprites and text by collecting triangles in one vertex
 * list and drawing them in batches. A batch shares one texture and one clip, so changing either
 * flushes what has been collected, which also preserves painting order. Plain shapes use a
 * one-pixel white texture and so go through the same shader as sprites and glyphs. A caller runs
 * begin, then paints directly or through run, and ends with flush, because the last batch
 * otherwise stays in memory. Coordinates are screen units with y pointing down; the pixel scale
 * converts them to framebuffer pixels for clipping and text.
 */
#include "platform/render/gl/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/content/sprite.h"
#include "platform/render/fonts.h"
#include "platform/render/gl/glyph_atlas.h"
#include "platform/render/sprite_textures.h"

namespace altar {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Maps screen units to clip space and turns y over. On an 800 by 600 screen the point (200, 150)
// becomes (-0.5, 0.5).
const char* const kBatchVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       aPosition.z, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

// The texture's colour times the vertex colour: a sprite's tint, a glyph's text colour.
const char* const kBatchFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

// Rounds to the nearest step, so 0.5 becomes 128; values outside 0 to 1 are clamped rather than
// wrapped.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

Painter::Painter(Fonts& fonts, SpriteTextures& sprites, GlyphAtlas& glyphs, std::string* why)
    : fonts_(fonts), sprites_(sprites), glyphs_(glyphs) {
    program_ = linkGlProgram(kBatchVertexShader, kBatchFragmentShader, why);
    // On failure the remaining GL objects are not created, and the caller finds the reason in
    // `why`.
    if (!program_) {
        return;
    }
    screenUniform_ = glGetUniformLocation(program_.id(), "uScreen");
    vao_ = makeGlVertexArray();
    vbo_ = makeGlBuffer();
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    // Normalized bytes: 255 reaches the shader as 1.0, so a colour takes four bytes per vertex
    // instead of sixteen.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glBindVertexArray(0);
    GLuint white = 0;
    glGenTextures(1, &white);
    white_.reset(white);
    glBindTexture(GL_TEXTURE_2D, white);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Just a starting capacity; the list grows when a batch needs more.
    vertices_.reserve(4096);
}

Painter::~Painter() = default;

void Painter::begin(Vec2 screen, float pixelScale) {
    // At least 1 in each direction, because the vertex shader divides by the screen size.
    screen_ = {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    depth_ = 0;
    // Other drawing may have replaced the program and vertex array since the last flush, so the
    // next one binds them again and sends the new screen size.
    bound_ = false;
    texture_ = white_.id();
    setClip(nullptr);
}

// Draws the pending triangles with the current texture. An empty list costs no draw call, so
// callers can flush freely.
void Painter::flush() {
    if (vertices_.empty()) {
        return;
    }
    timing_.run([this] {
        // The program, screen size and vertex array are set once after begin. Code that binds
        // others in between must be followed by a new begin.
        if (!bound_) {
            glUseProgram(program_.id());
            glUniform2f(screenUniform_, screen_.x, screen_.y);
            glBindVertexArray(vao_.id());
            glActiveTexture(GL_TEXTURE0);
            bound_ = true;
        }
        // Bound on every flush, because a glyph or sprite upload may have bound another texture
        // since the last one.
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    });
    ++drawCalls_;
    vertices_.clear();
}

// Must be called before adding vertices: whatever is already collected is drawn with the old
// texture first.
void Painter::use(GLuint texture) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
}

// Appends to the current batch with one colour for the three corners and the current depth; the
// texture must have been chosen already.
void Painter::triangle(Vec2 a, Vec2 b, Vec2 c, Color color, Vec2 ua, Vec2 ub, Vec2 uc) {
    const std::uint8_t rgba[4] = {channel(color.r), channel(color.g), channel(color.b),
                                  channel(color.a)};
    for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        vertices_.push_back({p.x, p.y, depth_, {rgba[0], rgba[1], rgba[2], rgba[3]}, uv.x, uv.y});
    }
}

// Corners go round the outline, and both triangles share the diagonal from p[0] to p[2].
void Painter::quad(const Vec2 p[4], const Vec2 uv[4], Color c) {
    triangle(p[0], p[1], p[2], c, uv[0], uv[1], uv[2]);
    triangle(p[0], p[2], p[3], c, uv[0], uv[2], uv[3]);
}

void Painter::setClip(const ScreenRect* clip) {
    const bool want = clip != nullptr;
    // An unchanged clip returns early, so consecutive commands with the same clip stay in one
    // batch.
    if (want == clipping_ && (!want || *clip == clip_)) {
        return;
    }
    // Collected triangles belong to the old clip, so they are drawn before the scissor state
    // changes.
    flush();
    clipping_ = want;
    if (!want) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    clip_ = *clip;
    // Framebuffer rows count from the bottom.
    const float s = pixelScale_;
    const auto x = static_cast<GLint>(std::floor(clip->x * s));
    const auto top = static_cast<GLint>(std::floor(clip->y * s));
    // glScissor rejects negative sizes, so these become 0, which hides everything.
    const auto w = static_cast<GLsizei>(std::max(0.0f, std::ceil(clip->width * s)));
    const auto h = static_cast<GLsizei>(std::max(0.0f, std::ceil(clip->height * s)));
    const auto frameHeight = static_cast<GLint>(std::lround(screen_.y * s));
    glEnable(GL_SCISSOR_TEST);
    // At scale 2 on a 600 high screen, a clip at y 10 with height 20 has top 20 and h 40, so its
    // lower edge is at 1200 - 20 - 40 = 1140.
    glScissor(x, frameHeight - top - h, w, h);
}

// Fills a rectangle like a clock hand sweeping round its centre. Triangles run from the centre to
// points on the rectangle's edge, and texture coordinates follow position, so a picture is
// uncovered rather than squeezed.
void Painter::radialFan(const ScreenRect& r, Color c, float amount, FillOrigin origin) {
    const float sweep = std::clamp(amount, 0.0f, 1.0f) * 360;
    if (sweep <= 0 || r.width <= 0 || r.height <= 0) {
        return;
    }
    const float hw = r.width / 2, hh = r.height / 2;
    const Vec2 centre = r.center();
    // Angle from straight up to the upper right corner. For 200 by 100 it is atan2(100, 50), about
    // 63.4 degrees, which puts the others at about 116.6, 243.4 and 296.6.
    const float corner = std::atan2(hw, hh) / kDegToRad;
    std::vector<float> angles{0, sweep};
    for (float a = 6; a < sweep; a += 6) {
        angles.push_back(a);
    }
    // Corners inside the sweep need their own points; otherwise a triangle spanning one would cut
    // it off.
    for (const float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
        if (a < sweep) {
            angles.push_back(a);
        }
    }
    std::sort(angles.begin(), angles.end());
    // Clockwise from the top for Start, counter-clockwise from the top for End.
    const float sign = origin == FillOrigin::Start ? 1.0f : -1.0f;
    auto edgePoint = [&](float deg) {
        const Vec2 d{sign * std::sin(deg * kDegToRad), -std::cos(deg * kDegToRad)};
        // Distance along the ray to the vertical and the horizontal edges; the nearer one is where
        // it leaves the rectangle. A ray almost parallel to an edge gets a huge distance instead
        // of a division by nearly zero.
        const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    auto uv = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = edgePoint(angles[i]), b = edgePoint(angles[i + 1]);
        triangle(centre, a, b, c, uv(centre), uv(a), uv(b));
    }
}

// Paints the filled share of a rectangle. An amount of 0 or less paints nothing, and a full radial
// fill drops through to the plain quad.
void Painter::fillRect(const ScreenRect& r, Color c, const PaintOptions& fill) {
    const float f = std::clamp(fill.fillAmount, 0.0f, 1.0f);
    if (f <= 0) {
        return;
    }
    use(white_.id());
    if (fill.fillMethod == FillMethod::Radial && f < 1) {
        radialFan(r, c, f, fill.fillOrigin);
        return;
    }
    ScreenRect d = r;
    if (fill.fillMethod == FillMethod::Horizontal) {
        d.width = r.width * f;
        if (fill.fillOrigin == FillOrigin::End) {
            // Keeps the right edge fixed: with x 10, width 200 and amount 0.25 the strip is 50
            // wide and starts at 160.
            d.x = r.x + r.width - d.width;
        }
    } else if (fill.fillMethod == FillMethod::Vertical) {
        d.height = r.height * f;
        if (fill.fillOrigin == FillOrigin::Start) {
            d.y = r.y + r.height - d.height;  // vertical fills grow up from the bottom
        }
    }
    const Vec2 p[4] = {
        {d.x, d.y}, {d.x + d.width, d.y}, {d.x + d.width, d.y + d.height}, {d.x, d.y + d.height}};
    // The white texture is one pixel, so every corner can use the same coordinate.
    const Vec2 uv[4] = {};
    quad(p, uv, c);
}

// The left and right bars stop short of the top and bottom ones, so a translucent colour is not
// blended twice at the corners. A 100 by 40 rectangle with width 4 gets two bars of 100 by 4 and
// two of 4 by 32.
void Painter::outlineRect(const ScreenRect& r, Color c, float width) {
    const float w = std::max(1.0f, std::min({width, r.width / 2, r.height / 2}));
    fillRect({r.x, r.y, r.width, w}, c);
    fillRect({r.x, r.y + r.height - w, r.width, w}, c);
    fillRect({r.x, r.y + w, w, r.height - 2 * w}, c);
    fillRect({r.x + r.width - w, r.y + w, w, r.height - 2 * w}, c);
}

void Painter::line(Vec2 a, Vec2 b, Color c, float width) {
    line(a, b, c, c, width, width);
}

void Painter::line(Vec2 a, Vec2 b, Color ca, Color cb, float widthA, float widthB) {
    const Vec2 d = (b - a).normalized();
    // A zero direction has no sideways to widen the line into, so nothing is drawn.
    if (d == Vec2{}) {
        return;
    }
    use(white_.id());
    // At least one pixel wide, so thin lines never vanish between pixel centres.
    const Vec2 n{-d.y, d.x};
    // Half the width goes to either side of the line: a width of 3 moves the corners 1.5 each way.
    const Vec2 na = n * (std::max(1.0f, widthA) / 2), nb = n * (std::max(1.0f, widthB) / 2);
    if (ca == cb) {
        const Vec2 p[4] = {a + na, b + nb, b - nb, a - na};
        const Vec2 uv[4] = {};
        quad(p, uv, ca);
        return;
    }
    // A colour ramp: each end keeps its own colour.
    const std::uint8_t A[4] = {channel(ca.r), channel(ca.g), channel(ca.b), channel(ca.a)};
    const std::uint8_t B[4] = {channel(cb.r), channel(cb.g), channel(cb.b), channel(cb.a)};
    // triangle gives its corners one colour, so the ramp writes its six vertices directly and the
    // GPU blends between the ends.
    auto v = [&](Vec2 p, const std::uint8_t* c) {
        vertices_.push_back({p.x, p.y, depth_, {c[0], c[1], c[2], c[3]}, 0, 0});
    };
    v(a + na, A);
    v(a - na, A);
    v(b + nb, B);
    v(a - na, A);
    v(b - nb, B);
    v(b + nb, B);
}

void Painter::fillCircle(Vec2 center, float radius, Color c) {
    if (radius <= 0) {
        return;
    }
    use(white_.id());
    // More segments for bigger circles, within limits: radius 5 uses 12, radius 30 uses 30 and
    // radius 100 uses 64.
    const int segments = std::clamp(static_cast<int>(radius), 12, 64);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * i / segments;
        const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / segments;
        triangle(center, center + Vec2{std::cos(a0), std::sin(a0)} * radius,
                 center + Vec2{std::cos(a1), std::sin(a1)} * radius, c);
    }
}

// Draws a picture, or the part chosen by frame and fill, into a rectangle. The fill first cuts the
// rectangle and the 0 to 1 coordinates alike, those are then mapped into the frame, and flips and
// the turn come last.
void Painter::sprite(const Sprite* s, const ScreenRect& r, Color tint, const PaintOptions& o) {
    if (s == nullptr) {
        fillRect(r, tint, o);  // an image without a sprite is a plain coloured rectangle
        return;
    }
    const GlTexture* texture = sprites_.get(*s);
    const float f = std::clamp(o.fillAmount, 0.0f, 1.0f);
    // A sprite whose texture is not available is left out, without a replacement rectangle.
    if (texture == nullptr || f <= 0) {
        return;
    }
    const Color c = multiply(tint, s->tint);
    use(texture->name.id());
    if (o.fillMethod == FillMethod::Radial && f < 1) {
        radialFan(r, c, f, o.fillOrigin);
        return;
    }
    // The picture's part in texture coordinates (rows top first): all of it, or the frame.
    float fu0 = 0, fv0 = 0, fu1 = 1, fv1 = 1;
    if (o.frame.width > 0 && o.frame.height > 0 && texture->width > 0 && texture->height > 0) {
        const float tw = static_cast<float>(texture->width);
        const float th = static_cast<float>(texture->height);
        // The frame is cut to the picture. One lying wholly outside ends up with no area and draws
        // nothing.
        const float x0 = std::clamp(o.frame.x, 0.0f, tw);
        const float y0 = std::clamp(o.frame.y, 0.0f, th);
        const float x1 = std::clamp(o.frame.x + o.frame.width, 0.0f, tw);
        const float y1 = std::clamp(o.frame.y + o.frame.height, 0.0f, th);
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        // Half a texel in from each edge, so filtering never mixes in the pixels next to the
        // frame (a sheet's neighbouring cell).
        const float ix = std::min(0.5f, (x1 - x0) / 2);
        const float iy = std::min(0.5f, (y1 - y0) / 2);
        // Frame y counts up from the bottom while texture rows run down from the top. A 32 by 32
        // frame at (32, 0) in a 128 by 64 picture gives u from 32.5 / 128 to 63.5 / 128 and v from
        // 1 - 31.5 / 64 to 1 - 0.5 / 64.
        fu0 = (x0 + ix) / tw;
        fu1 = (x1 - ix) / tw;
        fv0 = 1 - (y1 - iy) / th;  // the frame's top, counted from the picture's bottom
        fv1 = 1 - (y0 + iy) / th;
    }
    ScreenRect d = r;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (f < 1 && o.fillMethod == FillMethod::Horizontal) {
        d.width = r.width * f;
        if (o.fillOrigin == FillOrigin::End) {
            d.x = r.x + r.width - d.width;
            // The coordinates are cut by the same share as the rectangle, so the picture keeps its
            // scale and is revealed, not squashed.
            u0 = 1 - f;
        } else {
            u1 = f;
        }
    } else if (f < 1 && o.fillMethod == FillMethod::Vertical) {
        d.height = r.height * f;
        if (o.fillOrigin == FillOrigin::Start) {
            d.y = r.y + r.height - d.height;
            v0 = 1 - f;
        } else {
            v1 = f;
        }
    }
    // From the whole picture's coordinates into the frame's.
    u0 = fu0 + u0 * (fu1 - fu0);
    u1 = fu0 + u1 * (fu1 - fu0);
    v0 = fv0 + v0 * (fv1 - fv0);
    v1 = fv0 + v1 * (fv1 - fv0);
    // Swapping after the cut mirrors the visible part in place; it does not change which part of
    // the picture is shown.
    if (o.flipX) {
        std::swap(u0, u1);
    }
    if (o.flipY) {
        std::swap(v0, v1);
    }
    Vec2 p[4] = {
        {d.x, d.y}, {d.x + d.width, d.y}, {d.x + d.width, d.y + d.height}, {d.x, d.y + d.height}};
    if (o.angle != 0) {
        // Turned about the drawn rectangle's centre, clockwise on a y-down screen.
        const Vec2 centre = d.center();
        const float cs = std::cos(o.angle * kDegToRad), sn = std::sin(o.angle * kDegToRad);
        for (Vec2& q : p) {
            const Vec2 rel = q - centre;
            // At 90 degrees a corner offset of (1, 0) becomes (0, 1), from right to below. Texture
            // coordinates stay with their corners, so the picture turns along.
            q = centre + Vec2{rel.x * cs - rel.y * sn, rel.x * sn + rel.y * cs};
        }
    }
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    quad(p, uv, c);
}

// Adds up kerning and advances in framebuffer pixels, then converts to screen units. It must step
// as the drawing loop in text does, or centred and right-aligned lines would be off. Looking
// glyphs up also puts them in the atlas.
float Painter::lineWidth(const std::vector<std::uint32_t>& line, int pixelSize) {
    int width = 0;
    std::uint32_t previous = 0;
    for (const std::uint32_t cp : line) {
        if (previous != 0) {
            width += glyphs_.kerning(pixelSize, previous, cp);
        }
        if (const GlyphAtlas::Glyph* g = glyphs_.glyph(pixelSize, cp)) {
            width += g->advance;
        }
        previous = cp;
    }
    return static_cast<float>(width) / pixelScale_;
}

// Splits at line breaks first, then fills lines word by word. A width of 0 or less turns word
// wrapping off but keeps the line breaks.
std::vector<std::string> Painter::wrap(const std::string& text, float fontSize, float width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end, so "a\n" gives "a" and an empty line, and empty text gives
    // one empty line.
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
            // A word wider than the limit still gets a line to itself, as an empty line accepts
            // any word; words are not split.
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

// Wraps, places the block of lines by its alignment, then lays out glyphs one by one. Nothing is
// cut to the rectangle, so text higher than it runs over the edge unless a clip is set.
void Painter::text(const std::string& text, const ScreenRect& r, float fontSize, Color c,
                   TextAlign align) {
    if (text.empty() || c.a <= 0 || fonts_.text(fontSize) == nullptr) {
        return;
    }
    const auto lines = wrap(text, fontSize, r.width);
    const float lineSkip = fonts_.lineHeight(fontSize);
    const float blockHeight = lineSkip * static_cast<float>(lines.size());
    // Relies on the enum running row by row: value 5 gives column 2 and row 1, right and middle.
    const int a = static_cast<int>(align);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    float y = row == 0   ? r.y
              : row == 1 ? r.y + (r.height - blockHeight) / 2
                         : r.y + r.height - blockHeight;
    // Glyphs are drawn at the framebuffer's own pixel size, so text stays sharp on dense
    // screens.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * pixelScale_)), 1, 400);
    const float inv = 1 / pixelScale_;
    for (const auto& line : lines) {
        const auto cps = codePoints(line);
        const float w = lineWidth(cps, pixelSize);
        const float x = column == 0   ? r.x
                        : column == 1 ? r.x + (r.width - w) / 2
                                      : r.x + r.width - w;
        // Whole framebuffer pixels, so glyphs are not smeared between two.
        float pen = std::round(x * pixelScale_);
        const float top = std::round(y * pixelScale_);
        std::uint32_t previous = 0;
        // Selected after lineWidth and before the glyph loop, so the quads below join a batch that
        // uses the atlas.
        use(glyphs_.texture());
        for (const std::uint32_t cp : cps) {
            if (previous != 0) {
                pen += static_cast<float>(glyphs_.kerning(pixelSize, previous, cp));
            }
            previous = cp;
            // Used up within this round of the loop, since the next lookup may empty the atlas and
            // leave the pointer dangling.
            const GlyphAtlas::Glyph* g = glyphs_.glyph(pixelSize, cp);
            if (g == nullptr) {
                continue;
            }
            if (g->drawn) {
                const float x0 = pen * inv, y0 = top * inv;
                const float x1 = (pen + static_cast<float>(g->width)) * inv;
                const float y1 = (top + static_cast<float>(g->height)) * inv;
                const Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                const Vec2 uv[4] = {{g->u0, g->v0}, {g->u1, g->v0}, {g->u1, g->v1}, {g->u0, g->v1}};
                quad(p, uv, c);
            }
            // Blanks move the pen too, though they add no quad.
            pen += static_cast<float>(g->advance);
        }
        y += lineSkip;
    }
}

void Painter::run(const DrawCommand& cmd) {
    // Set for every command, so a clip from the one before does not carry over to an unclipped
    // one.
    setClip(cmd.clipped ? &cmd.clip : nullptr);
    // Only the fill settings come from the command; frame, flips and angle keep their PaintOptions
    // defaults.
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
            // The largest circle that fits: a 60 by 40 rectangle gives radius 20 about its centre.
            fillCircle(cmd.rect.center(), std::min(cmd.rect.width, cmd.rect.height) / 2, cmd.color);
            break;
    }
}

void Painter::run(const DrawList& list) {
    for (const auto& cmd : list.commands()) {
        run(cmd);
    }
    // Removes the last command's clip so later painting is not cut by it. When no clip was active
    // this does not flush, so the caller still has to.
    setClip(nullptr);
}

}  // namespace altar
