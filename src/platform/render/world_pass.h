#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/camera/projection.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl/mesh_drawer.h"
#include "platform/render/outline_shape.h"

namespace altar {

class LineRenderer;
class MeshRenderer;
class Painter;
class ParticleEffect;
class WorldText;
class SpriteRenderer;
class World;

// The light meshes are shaded by.
struct SceneLight {
    Vec3 direction;  // the way the light travels
    Color color = Color::white();
    float intensity = 1;
};

// Draws the world as one camera sees it, against a depth buffer. What lies wholly outside the
// camera's view is left out before anything is drawn. Everything visible is grouped by its
// sorting order (sprites' and lines' own, 0 for meshes unless set), lowest first; a higher
// order is drawn over a lower one whatever their depth (the depth buffer is cleared between
// orders). Within an order, opaque meshes are drawn first, grouped by shape so all copies of
// one shape are one instanced draw; then sprites, lines, particles, world text and
// see-through meshes from far to near, blended over what is behind them.
class WorldPass {
  public:
    static constexpr float kAmbient = 0.35f;

    // The first enabled directional light, or a default one from above and behind.
    static SceneLight sceneLight(const World& world);
    // Shade of a surface colour for a face with this outward normal.
    static Color shade(Color base, Vec3 normal, const SceneLight& light);
    // The column-major matrix from world space to GL's clip space for a projection.
    static std::array<float, 16> viewProjection(const Projection& view);

    void draw(const World& world, const Projection& view, Painter& painter, MeshDrawer& meshes);
    void drawDebug(const std::vector<OutlineShape>& shapes, const Projection& view,
                   Painter& painter);

    // What the last draw drew, for checks of the ordering and the culling.
    std::size_t lastItemCount() const { return lastItemCount_; }

  private:
    enum class Kind : std::uint8_t { Mesh, Sprite, Line, Particles, Text };
    // One thing drawn from far to near; `index` is into the list of its kind.
    struct Blended {
        int order;
        float depth;
        std::uint32_t sequence;
        Kind kind;
        std::uint32_t index;
    };
    struct OpaqueRun {
        int order;
        PrimitiveMesh mesh;
        bool mirrored;
        std::uint32_t instance;
    };
    struct SpriteItem {
        const Sprite* sprite;
        ScreenRect rect;
        Color tint;
        bool flipX, flipY;
        float angle;
        ScreenRect frame;  // the part of the picture, see PaintOptions::frame
    };
    struct Segment {
        Vec2 a, b;
        Color ca, cb;
        float wa, wb;
        float depth;
    };
    struct Dot {
        Vec2 at;
        float radius;
        Color color;
        float depth;
    };
    struct Range {
        std::uint32_t first, count;
    };
    struct TextItem {
        const WorldText* text;
        ScreenRect rect;
        float size;
    };
    struct MeshItem {
        PrimitiveMesh mesh;
        bool mirrored;
        std::uint32_t instance;
    };

    void addMesh(const MeshRenderer& r, const Projection& view);
    void addSprite(const SpriteRenderer& r, const Projection& view);
    void addLine(const LineRenderer& r, const Projection& view);
    void addParticles(const ParticleEffect& e, const Projection& view);
    void addText(const WorldText& t, const Projection& view);
    void blend(int order, float depth, Kind kind, std::size_t index);
    void drawBlended(const Blended& item, const Projection& view, Painter& painter);
    static void worldLine(Vec3 a, Vec3 b, Color c, const Projection& view, Painter& p);

    std::vector<MeshInstance> instances_;
    std::vector<OpaqueRun> opaque_;
    std::vector<Blended> blended_;
    std::vector<MeshItem> meshItems_;
    std::vector<SpriteItem> sprites_;
    std::vector<Segment> segments_;
    std::vector<Range> lines_;
    std::vector<Dot> dots_;
    std::vector<Range> particles_;
    std::vector<TextItem> texts_;
    std::vector<MeshInstance> sorted_;
    std::size_t lastItemCount_ = 0;
};

}  // namespace altar
