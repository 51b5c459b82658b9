#include "platform/render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/scene_object.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/surface_painter.h"
#include "platform/render/world_text.h"
#include "platform/world/world.h"

namespace altar {

namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool inRange(float depth, const Projection& view) {
    return depth >= view.nearClip && depth <= view.farClip;
}

Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

SceneLight WorldPass::sceneLight(const World& world) {
    for (const Light* l : world.findAll<Light>()) {
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
            return {l->transform().forward(), l->color, l->intensity};
        }
    }
    return {Quat::euler(50, -30, 0) * Vec3::forward(), Color::white(), 1};
}

Color WorldPass::shade(Color base, Vec3 normal, const SceneLight& light) {
    const float diffuse = std::max(0.0f, dot(normal, -light.direction)) * light.intensity;
    auto lit = [&](float channel, float lightChannel) {
        return std::clamp(channel * (kAmbient + (1 - kAmbient) * diffuse * lightChannel), 0.0f,
                          1.0f);
    };
    return {lit(base.r, light.color.r), lit(base.g, light.color.g), lit(base.b, light.color.b),
            base.a};
}

void WorldPass::addMesh(const MeshRenderer& r, const Projection& view, const SceneLight& light,
                        SurfacePainter& painter) {
    const Transform& t = r.transform();
    const Vec3 position = t.position();
    const float depth = view.toView(position).z;
    if (depth > view.farClip) {
        return;
    }
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    const Vec3 inverseScale{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0,
                            scale.z != 0 ? 1 / scale.z : 0};
    const Color base = r.materialColor();
    const bool cull = isClosedPrimitive(r.mesh);
    const Vec3 forward = view.rotation * Vec3::forward();

    struct Face {
        float depth;
        Vec3 a, b, c;
        Color color;
    };
    std::vector<Face> faces;
    for (const MeshTriangle& tri : primitiveTriangles(r.mesh)) {
        const Vec3 a = position + rotation * tri.a.scaled(scale);
        const Vec3 b = position + rotation * tri.b.scaled(scale);
        const Vec3 c = position + rotation * tri.c.scaled(scale);
        Vec3 n = (rotation * tri.normal.scaled(inverseScale)).normalized();
        const Vec3 centroid = (a + b + c) / 3;
        const Vec3 sight = view.orthographic ? forward : centroid - view.position;
        if (dot(n, sight) > 0) {
            if (cull) {
                continue;
            }
            n = -n;  // the far side of an open shape, lit as seen
        }
        const Vec3 sa = view.worldToScreen(a), sb = view.worldToScreen(b),
                   sc = view.worldToScreen(c);
        if (sa.z < view.nearClip || sb.z < view.nearClip || sc.z < view.nearClip) {
            continue;
        }
        faces.push_back({view.toView(centroid).z, sa, sb, sc, shade(base, n, light)});
    }
    if (faces.empty()) {
        return;
    }
    std::sort(faces.begin(), faces.end(),
              [](const Face& x, const Face& y) { return x.depth > y.depth; });
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(faces.size() * 3);
    for (const Face& f : faces) {
        const SDL_Color c = toSdl(f.color);
        for (const Vec3& p : {f.a, f.b, f.c}) {
            vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
        }
    }
    items_.push_back(
        {r.sortingOrder, depth, 0, [&painter, v = std::move(vertices)] { painter.triangles(v); }});
}

void WorldPass::addSprite(const SpriteRenderer& r, const Projection& view,
                          SurfacePainter& painter) {
    const Sprite* sprite = r.drawnSprite();
    if (sprite == nullptr) {
        return;
    }
    const Transform& t = r.transform();
    const Vec3 screen = view.worldToScreen(t.position());
    if (!inRange(screen.z, view)) {
        return;
    }
    const Vec3 scale = t.lossyScale();
    const float ppu = view.pixelsPerUnitAt(screen.z);
    const Vec2 size = r.worldSize();
    const float w = size.x * std::abs(scale.x) * ppu;
    const float h = size.y * std::abs(scale.y) * ppu;
    PaintOptions o;
    o.flipX = r.flipX != (scale.x < 0);
    o.flipY = r.flipY != (scale.y < 0);
    o.angle = -t.eulerAngles().z;  // counter-clockwise in the world is clockwise on a y-down screen
    const ScreenRect rect{screen.x - w / 2, screen.y - h / 2, w, h};
    if (r.hasFrame()) {
        o.frame = ScreenRect{r.frameOffset.x, r.frameOffset.y, r.frameSize.x, r.frameSize.y};
    }
    const Color tint = multiply(r.color, r.materialColor());
    items_.push_back({r.sortingOrder, screen.z, 0, [&painter, sprite, rect, tint, o] {
                          painter.sprite(sprite, rect, tint, o);
                      }});
}

void WorldPass::addText(const WorldText& t, const Projection& view, SurfacePainter& painter) {
    if (t.text.empty()) {
        return;
    }
    const Vec3 screen = view.worldToScreen(t.transform().position());
    if (!inRange(screen.z, view)) {
        return;
    }
    const float size = t.characterSize * view.pixelsPerUnitAt(screen.z);
    if (size < 1) {
        return;
    }
    // Wide enough for any short label; the text is centred on the point.
    const float w = size * static_cast<float>(t.text.size() + 2);
    const ScreenRect rect{screen.x - w / 2, screen.y - size, w, size * 2};
    items_.push_back(
        {t.sortingOrder, screen.z, 0, [&painter, text = t.text, rect, size, color = t.color] {
             painter.text(text, rect, size, color, TextAlign::MiddleCenter);
         }});
}

void WorldPass::addLine(const LineRenderer& r, const Projection& view, SurfacePainter& painter) {
    std::vector<Vec3> points = r.worldPositions();
    if (points.size() < 2) {
        return;
    }
    if (r.loop) {
        points.push_back(points.front());
    }
    struct Segment {
        Vec2 a, b;
        Color ca, cb;
        float wa, wb;
    };
    std::vector<Segment> segments;
    const Color material = r.materialColor();
    const float last = static_cast<float>(points.size() - 1);
    float depthSum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = view.worldToScreen(points[i]);
        const Vec3 b = view.worldToScreen(points[i + 1]);
        depthSum += a.z + b.z;
        if (a.z < view.nearClip || b.z < view.nearClip) {
            continue;
        }
        const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
        segments.push_back({xy(a), xy(b), multiply(lerp(r.startColor, r.endColor, ta), material),
                            multiply(lerp(r.startColor, r.endColor, tb), material),
                            lerp(r.startWidth, r.endWidth, ta) * view.pixelsPerUnitAt(a.z),
                            lerp(r.startWidth, r.endWidth, tb) * view.pixelsPerUnitAt(b.z)});
    }
    if (segments.empty()) {
        return;
    }
    const float depth = depthSum / static_cast<float>(2 * (points.size() - 1));
    items_.push_back({r.sortingOrder, depth, 0, [&painter, s = std::move(segments)] {
                          for (const Segment& g : s) {
                              painter.line(g.a, g.b, g.ca, g.cb, g.wa, g.wb);
                          }
                      }});
}

void WorldPass::addParticles(const ParticleEffect& e, const Projection& view,
                             SurfacePainter& painter) {
    auto particles = e.particles();
    if (particles.empty()) {
        return;
    }
    struct Dot {
        Vec2 at;
        float radius;
        Color color;
    };
    std::vector<Dot> dots;
    for (const auto& p : particles) {
        const Vec3 s = view.worldToScreen(p.position);
        if (inRange(s.z, view)) {
            dots.push_back(
                {xy(s), std::max(1.0f, p.size * 0.5f * view.pixelsPerUnitAt(s.z)), p.color});
        }
    }
    const float depth = view.toView(e.transform().position()).z;
    items_.push_back({e.sortingOrder, depth, 0, [&painter, d = std::move(dots)] {
                          for (const Dot& dot : d) {
                              painter.fillCircle(dot.at, dot.radius, dot.color);
                          }
                      }});
}

void WorldPass::draw(const World& world, const Projection& view, SurfacePainter& painter) {
    items_.clear();
    const SceneLight light = sceneLight(world);
    for (const MeshRenderer* r : world.findAll<MeshRenderer>()) {
        if (r->isActiveAndEnabled()) {
            addMesh(*r, view, light, painter);
        }
    }
    for (const SpriteRenderer* r : world.findAll<SpriteRenderer>()) {
        if (r->isActiveAndEnabled()) {
            addSprite(*r, view, painter);
        }
    }
    for (const LineRenderer* r : world.findAll<LineRenderer>()) {
        if (r->isActiveAndEnabled()) {
            addLine(*r, view, painter);
        }
    }
    for (const ParticleEffect* e : world.findAll<ParticleEffect>()) {
        if (e->isActiveAndEnabled()) {
            addParticles(*e, view, painter);
        }
    }
    for (const WorldText* t : world.findAll<WorldText>()) {
        if (t->isActiveAndEnabled()) {
            addText(*t, view, painter);
        }
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i].sequence = i;
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.sequence < b.sequence;
    });
    for (const Item& item : items_) {
        item.draw();
    }
    lastItemCount_ = items_.size();
    items_.clear();
}

void WorldPass::worldLine(Vec3 a, Vec3 b, Color c, const Projection& view, SurfacePainter& p) {
    const Vec3 sa = view.worldToScreen(a), sb = view.worldToScreen(b);
    if (sa.z >= view.nearClip && sb.z >= view.nearClip) {
        p.line(xy(sa), xy(sb), c, 1);
    }
}

void WorldPass::drawDebug(const std::vector<OutlineShape>& shapes, const Projection& view,
                          SurfacePainter& painter) {
    for (const OutlineShape& s : shapes) {
        if (s.kind == OutlineShape::Kind::Box) {
            Vec3 corners[8];
            for (int i = 0; i < 8; ++i) {
                const Vec3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
                corners[i] = s.center + s.rotation * sign.scaled(s.size);
            }
            for (int i = 0; i < 8; ++i) {
                for (const int bit : {1, 2, 4}) {
                    if ((i & bit) == 0) {
                        worldLine(corners[i], corners[i | bit], s.color, view, painter);
                    }
                }
            }
        } else {
            constexpr int kSteps = 24;
            const Vec3 axes[3][2] = {{Vec3::right(), Vec3::up()},
                                     {Vec3::up(), Vec3::forward()},
                                     {Vec3::forward(), Vec3::right()}};
            for (const auto& plane : axes) {
                for (int i = 0; i < kSteps; ++i) {
                    const float a0 = 2 * std::numbers::pi_v<float> * i / kSteps;
                    const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / kSteps;
                    const Vec3 p0 =
                        s.center +
                        s.rotation * (plane[0] * std::cos(a0) + plane[1] * std::sin(a0)) * s.radius;
                    const Vec3 p1 =
                        s.center +
                        s.rotation * (plane[0] * std::cos(a1) + plane[1] * std::sin(a1)) * s.radius;
                    worldLine(p0, p1, s.color, view, painter);
                }
            }
        }
    }
}

}  // namespace altar
