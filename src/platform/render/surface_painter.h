#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sdl_handles.h"

namespace altar {

class Fonts;
class SpriteTextures;

// How much of a rectangle or sprite is shown, and how a sprite is turned and mirrored.
struct PaintOptions {
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool flipX = false;
    bool flipY = false;
    float angle = 0;  // degrees, clockwise on screen
    // The part of a sprite's picture to draw, in its pixels from the bottom-left corner; a
    // zero size draws all of it.
    ScreenRect frame{0, 0, 0, 0};
};

// Draws shapes, sprites and text onto the frame through SDL's software renderer, and runs
// the commands of a draw list. Coordinates are pixels from the top left.
class SurfacePainter {
  public:
    SurfacePainter(SDL_Renderer* renderer, Fonts& fonts, SpriteTextures& sprites);

    void clear(Color c);
    void fillRect(const ScreenRect& r, Color c, const PaintOptions& fill = {});
    void outlineRect(const ScreenRect& r, Color c, float width);
    void line(Vec2 a, Vec2 b, Color c, float width);
    void line(Vec2 a, Vec2 b, Color ca, Color cb, float widthA, float widthB);
    void fillCircle(Vec2 center, float radius, Color c);
    void outlineCircle(Vec2 center, float radius, Color c, float width);
    void triangles(const std::vector<SDL_Vertex>& vertices);
    void sprite(const Sprite* sprite, const ScreenRect& r, Color tint, const PaintOptions& o = {});
    void text(const std::string& text, const ScreenRect& r, float fontSize, Color c,
              TextAlign align);

    void run(const DrawCommand& command);
    void run(const DrawList& list);

    // Text pictures not drawn for a while are let go.
    void endFrame();

  private:
    struct TextPicture {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    TextPicture* textPicture(const std::string& line, float fontSize);
    std::vector<std::string> wrap(const std::string& text, float fontSize, float width);
    // The shown part of a filled rectangle as a fan of triangles with texture coordinates.
    static std::vector<SDL_Vertex> radialFan(const ScreenRect& r, Color c, float amount,
                                             FillOrigin origin);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    SpriteTextures& sprites_;
    std::map<std::pair<int, std::string>, TextPicture> texts_;
    std::int64_t frame_ = 0;
};

SDL_Color toSdl(Color c);

}  // namespace altar
