#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/camera/projection.h"
#include "platform/math/color.h"
#include "platform/render/outline_shape.h"

namespace altar {

class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class WorldText;
class SpriteRenderer;
class SurfacePainter;
class World;

// The light meshes are shaded by.
struct SceneLight {
    Vec3 direction;  // the way the light travels
    Color color = Color::white();
    float intensity = 1;
};

// Draws the world as one camera sees it. Everything visible is collected with a sorting
// order (sprites' and lines' own, 0 for meshes unless set) and its distance in front of the
// camera, then drawn by order, and within an order from far to near, so nearer things cover
// farther ones. Meshes are flat-shaded triangles with their back faces dropped.
class WorldPass {
  public:
    static constexpr float kAmbient = 0.35f;

    // The first enabled directional light, or a default one from above and behind.
    static SceneLight sceneLight(const World& world);
    // Shade of a surface colour for a face with this outward normal.
    static Color shade(Color base, Vec3 normal, const SceneLight& light);

    void draw(const World& world, const Projection& view, SurfacePainter& painter);
    void drawDebug(const std::vector<OutlineShape>& shapes, const Projection& view,
                   SurfacePainter& painter);

    // What the last draw collected, for checks of the ordering.
    std::size_t lastItemCount() const { return lastItemCount_; }

  private:
    struct Item {
        int order;
        float depth;
        std::uint64_t sequence;
        std::function<void()> draw;
    };

    void addMesh(const MeshRenderer& r, const Projection& view, const SceneLight& light,
                 SurfacePainter& painter);
    void addSprite(const SpriteRenderer& r, const Projection& view, SurfacePainter& painter);
    void addLine(const LineRenderer& r, const Projection& view, SurfacePainter& painter);
    void addParticles(const ParticleEffect& e, const Projection& view, SurfacePainter& painter);
    void addText(const WorldText& t, const Projection& view, SurfacePainter& painter);
    static void worldLine(Vec3 a, Vec3 b, Color c, const Projection& view, SurfacePainter& p);

    std::vector<Item> items_;
    std::size_t lastItemCount_ = 0;
};

}  // namespace altar
