#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl/draw_timing.h"
#include "platform/render/gl/gl_objects.h"

namespace altar {

class Fonts;
class GlyphAtlas;
class SpriteTextures;

// How much of a rectangle or sprite is shown, and how a sprite is turned and mirrored.
struct PaintOptions {
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool flipX = false;
    bool flipY = false;
    float angle = 0;  // degrees, clockwise on screen
    // The part of a sprite's picture to draw, in its pixels from the bottom-left corner (kept
    // inside the picture); a zero size draws all of it.
    ScreenRect frame{0, 0, 0, 0};
};

// Draws shapes, sprites and text in screen pixels (origin at the top left, y down) through
// one batch of textured, coloured triangles: consecutive drawing with the same texture is one
// draw call. Every vertex carries the current depth (`setDepth`), so world sprites, lines and
// particles are tested against the world's meshes; the UI draws at depth 0 without the test.
class Painter {
  public:
    struct Vertex {
        float x, y, z;
        std::uint8_t rgba[4];
        float u, v;
    };

    Painter(Fonts& fonts, SpriteTextures& sprites, GlyphAtlas& glyphs, std::string* why);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool ready() const { return static_cast<bool>(program_); }

    // Starts a pass over a screen of `screen` pixels drawn at `pixelScale` framebuffer pixels
    // per screen pixel.
    void begin(Vec2 screen, float pixelScale);
    // Draws what is batched. Another drawer that changes the GL state calls it first, and
    // `rebind` after.
    void flush();
    void rebind() { bound_ = false; }
    void setDepth(float ndcDepth) { depth_ = ndcDepth; }

    void fillRect(const ScreenRect& r, Color c, const PaintOptions& fill = {});
    void outlineRect(const ScreenRect& r, Color c, float width);
    void line(Vec2 a, Vec2 b, Color c, float width);
    void line(Vec2 a, Vec2 b, Color ca, Color cb, float widthA, float widthB);
    void fillCircle(Vec2 center, float radius, Color c);
    void sprite(const Sprite* sprite, const ScreenRect& r, Color tint, const PaintOptions& o = {});
    void text(const std::string& text, const ScreenRect& r, float fontSize, Color c,
              TextAlign align);

    void run(const DrawCommand& command);
    void run(const DrawList& list);

    // Draw calls issued since the counter was last reset.
    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }
    DrawTiming& timing() { return timing_; }

  private:
    void use(GLuint texture);
    void quad(const Vec2 corners[4], const Vec2 uvs[4], Color c);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {});
    void radialFan(const ScreenRect& r, Color c, float amount, FillOrigin origin);
    std::vector<std::string> wrap(const std::string& text, float fontSize, float width);
    // Width of one line as drawn, screen pixels.
    float lineWidth(const std::vector<std::uint32_t>& line, int pixelSize);
    void setClip(const ScreenRect* clip);

    Fonts& fonts_;
    SpriteTextures& sprites_;
    GlyphAtlas& glyphs_;
    GlProgram program_;
    GLint screenUniform_ = -1;
    GlVertexArray vao_;
    GlBuffer vbo_;
    GlTextureName white_;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    bool bound_ = false;
    float depth_ = 0;
    Vec2 screen_{1, 1};
    float pixelScale_ = 1;
    bool clipping_ = false;
    ScreenRect clip_{};
    int drawCalls_ = 0;
    DrawTiming timing_;
};

}  // namespace altar
