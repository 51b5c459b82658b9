/*
 * Draws a world's meshes, sprites, lines, particles and texts as one camera sees them. draw()
 * first collects the items in view into arrays, with a Blended record for everything but opaque
 * meshes that points into its array by index. It sorts both groups, packs the mesh instances in
 * drawing order, uploads them once and then goes through the sorting orders from low to high:
 * opaque meshes first, then blended items from far to near. Painter and mesh drawer take turns on
 * the same GL state, so the painter is flushed before mesh draws and rebound after them.
 * drawDebug() works apart from this and draws outlines as thin lines.
 */
#include "platform/render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/scene_object.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/painter.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/world/world.h"

namespace altar {

namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Both ends count as in range.
bool inRange(float depth, const Projection& view) {
    return depth >= view.nearClip && depth <= view.farClip;
}

Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}

// GL's depth in normalised device coordinates for a distance in front of the camera, the
// same the mesh shader's projection gives, so screen-space items are tested against meshes.
float ndcDepth(float depth, const Projection& view) {
    const float n = view.nearClip, f = view.farClip;
    // A view without depth range gets the middle value instead of a division by zero.
    if (f - n <= 0) {
        return 0;
    }
    if (view.orthographic) {
        // The near plane maps to -1 and the far plane to 1: with near 1 and far 11, depth 6 gives
        // 0.
        return 2 * (depth - n) / (f - n) - 1;
    }
    // Perspective depth is not linear: with near 1 and far 3 it is 2 - 3 / depth, so 1 gives -1,
    // 1.5 already gives 0, and 3 gives 1.
    return depth > 0 ? (f + n) / (f - n) - 2 * f * n / ((f - n) * depth) : -1;
}

// Whether a sphere lies at least partly inside the camera's view, in view space.
bool visible(Vec3 centre, float radius, const Projection& view) {
    if (centre.z + radius < view.nearClip || centre.z - radius > view.farClip) {
        return false;
    }
    const float aspect = view.aspect();
    if (view.orthographic) {
        const float halfH = view.orthographicSize, halfW = halfH * aspect;
        // The orthographic size is half the view's height. Near a corner this test may keep a
        // sphere that is just outside, which costs a draw but loses nothing.
        return std::abs(centre.x) <= halfW + radius && std::abs(centre.y) <= halfH + radius;
    }
    const float ty = std::tan(view.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    const float tx = ty * aspect;
    // Each side plane passes through the eye; its outward normal is (±1, 0, -t) unnormalised.
    const float nx = std::sqrt(1 + tx * tx), ny = std::sqrt(1 + ty * ty);
    // The radius is multiplied by the normal's length rather than dividing each distance by it.
    // With tx = 1, a sphere of radius 1 at x 5, z 3 gives 5 - 3 = 2, more than 1.41, and is left
    // out.
    return std::abs(centre.x) - tx * centre.z <= radius * nx &&
           std::abs(centre.y) - ty * centre.z <= radius * ny;
}

// For an unturned rectangle; one that only touches the screen's edge still counts.
bool onScreen(const ScreenRect& r, const Projection& view) {
    return r.x + r.width >= 0 && r.y + r.height >= 0 && r.x <= view.screen.x &&
           r.y <= view.screen.y;
}

}  // namespace

SceneLight WorldPass::sceneLight(const World& world) {
    // The first active directional light found lights the whole scene, and further ones have no
    // effect. Without any, a white light from a fixed slanted direction is used.
    for (const Light* l : world.findAll<Light>()) {
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
            return {l->transform().forward(), l->color, l->intensity};
        }
    }
    return {Quat::euler(50, -30, 0) * Vec3::forward(), Color::white(), 1};
}

Color WorldPass::shade(Color base, Vec3 normal, const SceneLight& light) {
    // The direction is the way the light travels, so it is negated to point back at the source.
    // The normal is expected to have unit length. A surface facing away gets the ambient share
    // alone, while one fully facing a white light of intensity 1 keeps its base colour.
    const float diffuse = std::max(0.0f, dot(normal, -light.direction)) * light.intensity;
    auto lit = [&](float channel, float lightChannel) {
        return std::clamp(channel * (kAmbient + (1 - kAmbient) * diffuse * lightChannel), 0.0f,
                          1.0f);
    };
    return {lit(base.r, light.color.r), lit(base.g, light.color.g), lit(base.b, light.color.b),
            base.a};
}

std::array<float, 16> WorldPass::viewProjection(const Projection& view) {
    const Vec3 r = view.rotation * Vec3::right();
    const Vec3 u = view.rotation * Vec3::up();
    const Vec3 f = view.rotation * Vec3::forward();
    // World to view space: each row projects a point on one camera axis and subtracts the camera's
    // own coordinate on it. This holds as long as the three axes are perpendicular unit vectors.
    const float viewRows[3][4] = {{r.x, r.y, r.z, -dot(r, view.position)},
                                  {u.x, u.y, u.z, -dot(u, view.position)},
                                  {f.x, f.y, f.z, -dot(f, view.position)}};
    const float n = view.nearClip, fa = view.farClip;
    // Stands in for an empty or reversed depth range, so that the divisions below stay finite.
    const float depthRange = fa - n > 0 ? fa - n : 1;
    const float aspect = view.aspect();
    // Rows of the projection: x, y, z, w of clip space from view space (x right, y up, z ahead).
    float p[4][4] = {};
    if (view.orthographic) {
        const float halfH = view.orthographicSize > 0 ? view.orthographicSize : 1;
        p[0][0] = 1 / (halfH * aspect);
        p[1][1] = 1 / halfH;
        p[2][2] = 2 / depthRange;
        p[2][3] = -(fa + n) / depthRange;
        p[3][3] = 1;
    } else {
        const float t = std::tan(view.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
        // A field of view of 90 degrees gives a focal factor of 1, and a narrower one gives more,
        // which magnifies. Dividing x by the aspect keeps circles round on a wide screen.
        const float focal = t > 1e-6f ? 1 / t : 1;
        p[0][0] = focal / aspect;
        p[1][1] = focal;
        // Together with w = z below, this gives the same depth as ndcDepth(). The two must change
        // together, or flat items would be tested wrongly against meshes.
        p[2][2] = (fa + n) / depthRange;
        p[2][3] = -2 * fa * n / depthRange;
        // Clip-space w becomes the distance ahead of the camera, and GL's division by it makes far
        // things smaller.
        p[3][2] = 1;
    }
    std::array<float, 16> out{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The view matrix's last row, 0 0 0 1, is not stored; it adds the projection's fourth
            // column to the last column only.
            float sum = col == 3 ? p[row][3] : 0;
            for (int k = 0; k < 3; ++k) {
                sum += p[row][k] * viewRows[k][col];
            }
            out[static_cast<std::size_t>(col * 4 + row)] = sum;  // column-major
        }
    }
    return out;
}

// To be called after the item has been pushed, as index refers to its place in the array of its
// kind. The sequence number is the place in collecting order and settles ties, which std::sort
// alone would not keep in order.
void WorldPass::blend(int order, float depth, Kind kind, std::size_t index) {
    blended_.push_back({order, depth, static_cast<std::uint32_t>(blended_.size()), kind,
                        static_cast<std::uint32_t>(index)});
}

void WorldPass::addMesh(const MeshRenderer& r, const Projection& view) {
    const Transform& t = r.transform();
    const Vec3 position = t.position();
    const Vec3 scale = t.lossyScale();
    const Vec3 centre = view.toView(position);
    // The largest scale factor, sign ignored, gives a sphere that encloses the mesh however it is
    // stretched and turned.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (!visible(centre, MeshDrawer::boundingRadius(r.mesh) * largest, view)) {
        return;
    }
    const Quat rotation = t.rotation();
    const Vec3 axes[3] = {rotation * Vec3::right(), rotation * Vec3::up(),
                          rotation * Vec3::forward()};
    const float s[3] = {scale.x, scale.y, scale.z};
    MeshInstance m{};
    for (int row = 0; row < 3; ++row) {
        auto component = [row](Vec3 v) { return row == 0 ? v.x : row == 1 ? v.y : v.z; };
        for (int col = 0; col < 3; ++col) {
            m.model[row * 4 + col] = component(axes[col]) * s[col];
            // Normals take the inverse scale so that they stay perpendicular to a stretched
            // surface: a scale of 2 doubles the model's column and halves the normal's. A scale of
            // 0 gives 0 instead of an infinite value.
            m.normal[row * 3 + col] = s[col] != 0 ? component(axes[col]) / s[col] : 0;
        }
        m.model[row * 4 + 3] = component(position);
    }
    const Color c = r.materialColor();
    m.color[0] = c.r;
    m.color[1] = c.g;
    m.color[2] = c.b;
    m.color[3] = c.a;
    // One or three negative factors mirror the shape and reverse the winding of its triangles; two
    // negative ones cancel out.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const auto instance = static_cast<std::uint32_t>(instances_.size());
    instances_.push_back(m);
    // See-through meshes must take their place by depth among sprites and texts, so they join the
    // blended items, placed by the depth of their position. Opaque ones can be grouped by shape,
    // since the depth test settles what covers what.
    if (c.a < 1) {
        meshItems_.push_back({r.mesh, mirrored, instance});
        blend(r.sortingOrder, centre.z, Kind::Mesh, meshItems_.size() - 1);
    } else {
        opaque_.push_back({r.sortingOrder, r.mesh, mirrored, instance});
    }
}

void WorldPass::addSprite(const SpriteRenderer& r, const Projection& view) {
    const Sprite* sprite = r.drawnSprite();  // its own, or its material's main texture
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
    // World units become pixels in steps: a picture 200 pixels wide is 2 units, which at scale 1.5
    // and 50 pixels per unit makes 150 on screen.
    const Vec2 size = r.worldSize();
    const float w = size.x * std::abs(scale.x) * ppu;
    const float h = size.y * std::abs(scale.y) * ppu;
    // Half the diagonal is at most 0.71 times the longer side, so a square reaching that side's
    // full length in each direction is enough.
    const float reach = std::max(w, h);  // covers the sprite however it is turned
    if (!onScreen({screen.x - reach, screen.y - reach, 2 * reach, 2 * reach}, view)) {
        return;
    }
    // A negative scale mirrors the sprite, and together with a set flip flag the two cancel out.
    // The size therefore uses the scale without its sign. The rectangle is the unturned one,
    // centred on the object.
    SpriteItem item{sprite,
                    {screen.x - w / 2, screen.y - h / 2, w, h},
                    multiply(r.color, r.materialColor()),
                    r.flipX != (scale.x < 0),
                    r.flipY != (scale.y < 0),
                    // counter-clockwise in the world is clockwise on a y-down screen
                    -t.eulerAngles().z,
                    r.hasFrame()
                        ? ScreenRect{r.frameOffset.x, r.frameOffset.y, r.frameSize.x, r.frameSize.y}
                        : ScreenRect{0, 0, 0, 0}};
    sprites_.push_back(item);
    blend(r.sortingOrder, screen.z, Kind::Sprite, sprites_.size() - 1);
}

void WorldPass::addText(const WorldText& t, const Projection& view) {
    if (t.text.empty()) {
        return;
    }
    const Vec3 screen = view.worldToScreen(t.transform().position());
    if (!inRange(screen.z, view)) {
        return;
    }
    const float size = t.characterSize * view.pixelsPerUnitAt(screen.z);
    // Characters smaller than a pixel could not be read, so the text is skipped.
    if (size < 1) {
        return;
    }
    // Wide enough for any short label; the text is centred on the point.
    const float w = size * static_cast<float>(t.text.size() + 2);
    // Two characters high around the point: "Gate" at size 10 gets 60 by 20 pixels. The length
    // counts bytes, so letters outside ASCII only make it wider.
    const ScreenRect rect{screen.x - w / 2, screen.y - size, w, size * 2};
    if (!onScreen(rect, view)) {
        return;
    }
    // The item points to the component itself, which has to live until draw() has finished.
    texts_.push_back({&t, rect, size});
    blend(t.sortingOrder, screen.z, Kind::Text, texts_.size() - 1);
}

void WorldPass::addLine(const LineRenderer& r, const Projection& view) {
    std::vector<Vec3> points = r.worldPositions();
    if (points.size() < 2) {
        return;
    }
    if (r.loop) {
        // Repeating the first point closes the loop with one more segment.
        points.push_back(points.front());
    }
    const auto first = static_cast<std::uint32_t>(segments_.size());
    const Color material = r.materialColor();
    // Colour and width advance by point number, not by length: with five points, segment 1 runs
    // from 0.25 to 0.5 whatever its size.
    const float last = static_cast<float>(points.size() - 1);
    float depthSum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = view.worldToScreen(points[i]);
        const Vec3 b = view.worldToScreen(points[i + 1]);
        depthSum += a.z + b.z;
        // A segment with an end nearer than the near plane is left out whole rather than cut, as
        // points close to or behind the eye have no usable screen position.
        if (a.z < view.nearClip || b.z < view.nearClip) {
            continue;
        }
        const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
        // Each end turns its world width into pixels at its own depth, so a line running away from
        // the camera tapers. The segment's depth is capped at the far plane, which keeps distant
        // ones from failing the depth test.
        segments_.push_back({xy(a), xy(b), multiply(lerp(r.startColor, r.endColor, ta), material),
                             multiply(lerp(r.startColor, r.endColor, tb), material),
                             lerp(r.startWidth, r.endWidth, ta) * view.pixelsPerUnitAt(a.z),
                             lerp(r.startWidth, r.endWidth, tb) * view.pixelsPerUnitAt(b.z),
                             ndcDepth(std::min((a.z + b.z) / 2, view.farClip), view)});
    }
    const auto count = static_cast<std::uint32_t>(segments_.size()) - first;
    if (count == 0) {
        return;
    }
    // One line's segments lie next to each other in the shared array, so a start and a count
    // describe them.
    lines_.push_back({first, count});
    // Each segment added two depths, skipped ones included, hence the division by twice their
    // number. The line is sorted as a whole by this average.
    const float depth = depthSum / static_cast<float>(2 * (points.size() - 1));
    blend(r.sortingOrder, depth, Kind::Line, lines_.size() - 1);
}

void WorldPass::addParticles(const ParticleEffect& e, const Projection& view) {
    auto particles = e.particles();
    if (particles.empty()) {
        return;
    }
    const auto first = static_cast<std::uint32_t>(dots_.size());
    for (const auto& p : particles) {
        const Vec3 s = view.worldToScreen(p.position);
        if (inRange(s.z, view)) {
            // Half the size in pixels is the radius, kept to at least one pixel so that distant
            // particles do not vanish.
            dots_.push_back({xy(s), std::max(1.0f, p.size * 0.5f * view.pixelsPerUnitAt(s.z)),
                             p.color, ndcDepth(s.z, view)});
        }
    }
    const auto count = static_cast<std::uint32_t>(dots_.size()) - first;
    if (count == 0) {
        return;
    }
    particles_.push_back({first, count});
    // The whole effect is one item placed by its object's position, so its dots are not sorted
    // among other items or each other. Each dot still has its own depth for the test against
    // meshes.
    blend(e.sortingOrder, view.toView(e.transform().position()).z, Kind::Particles,
          particles_.size() - 1);
}

void WorldPass::drawBlended(const Blended& item, const Projection& view, Painter& painter) {
    switch (item.kind) {
        case Kind::Mesh:
            break;  // see-through meshes are drawn by draw(), with the mesh drawer
        case Kind::Sprite: {
            const SpriteItem& s = sprites_[item.index];
            PaintOptions o;
            o.flipX = s.flipX;
            o.flipY = s.flipY;
            o.angle = s.angle;
            o.frame = s.frame;
            // The picture faces the camera, so one depth holds for all of it.
            painter.setDepth(ndcDepth(item.depth, view));
            painter.sprite(s.sprite, s.rect, s.tint, o);
            break;
        }
        case Kind::Line: {
            const Range range = lines_[item.index];
            for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
                const Segment& g = segments_[i];
                // Set for each segment, so one line can pass partly behind a mesh.
                painter.setDepth(g.depth);
                painter.line(g.a, g.b, g.ca, g.cb, g.wa, g.wb);
            }
            break;
        }
        case Kind::Particles: {
            const Range range = particles_[item.index];
            for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
                const Dot& d = dots_[i];
                painter.setDepth(d.depth);
                painter.fillCircle(d.at, d.radius, d.color);
            }
            break;
        }
        case Kind::Text: {
            const TextItem& t = texts_[item.index];
            painter.setDepth(ndcDepth(item.depth, view));
            // Centring in the rectangle puts the middle of the text on the object's point.
            painter.text(t.text->text, t.rect, t.size, t.text->color, TextAlign::MiddleCenter);
            break;
        }
    }
}

void WorldPass::draw(const World& world, const Projection& view, Painter& painter,
                     MeshDrawer& meshes) {
    // The items refer to each other by index, so all arrays have to be emptied together.
    instances_.clear();
    opaque_.clear();
    blended_.clear();
    meshItems_.clear();
    sprites_.clear();
    segments_.clear();
    lines_.clear();
    dots_.clear();
    particles_.clear();
    texts_.clear();
    for (const MeshRenderer* r : world.findAll<MeshRenderer>()) {
        if (r->isActiveAndEnabled()) {
            addMesh(*r, view);
        }
    }
    for (const SpriteRenderer* r : world.findAll<SpriteRenderer>()) {
        if (r->isActiveAndEnabled()) {
            addSprite(*r, view);
        }
    }
    for (const LineRenderer* r : world.findAll<LineRenderer>()) {
        if (r->isActiveAndEnabled()) {
            addLine(*r, view);
        }
    }
    for (const ParticleEffect* e : world.findAll<ParticleEffect>()) {
        if (e->isActiveAndEnabled()) {
            addParticles(*e, view);
        }
    }
    for (const WorldText* t : world.findAll<WorldText>()) {
        if (t->isActiveAndEnabled()) {
            addText(*t, view);
        }
    }
    // Counts what is left after culling; a line or a particle effect counts as one.
    lastItemCount_ = opaque_.size() + blended_.size();

    // Opaque copies of one shape in one order sit side by side, so each run is one draw.
    std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueRun& a, const OpaqueRun& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.mesh != b.mesh) {
            return a.mesh < b.mesh;
        }
        if (a.mirrored != b.mirrored) {
            return a.mirrored < b.mirrored;
        }
        return a.instance < b.instance;
    });
    std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        // Far items come first because each is blended over what is already there.
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.sequence < b.sequence;
    });
    // The instances in drawing order: the opaque runs, then the see-through ones.
    sorted_.clear();
    sorted_.reserve(instances_.size());
    for (OpaqueRun& run : opaque_) {
        sorted_.push_back(instances_[run.instance]);
        // The index now points into sorted_ instead of instances_: runs holding 4, 1, 7 become 0,
        // 1, 2. That is why both sorts have to come before this step.
        run.instance = static_cast<std::uint32_t>(sorted_.size() - 1);
    }
    // See-through ones from far to near, so neighbours in the drawing order are neighbours
    // in the buffer too and a run of one shape is one instanced draw.
    for (const Blended& item : blended_) {
        if (item.kind == Kind::Mesh) {
            // Taken by reference, as the new index must be stored for the drawing loop.
            MeshItem& m = meshItems_[item.index];
            sorted_.push_back(instances_[m.instance]);
            m.instance = static_cast<std::uint32_t>(sorted_.size() - 1);
        }
    }

    const SceneLight light = sceneLight(world);
    const std::array<float, 16> matrix = viewProjection(view);
    // Intensity is folded into the colour, which can therefore exceed 1.
    const Vec3 lightColor{light.color.r * light.intensity, light.color.g * light.intensity,
                          light.color.b * light.intensity};
    if (!sorted_.empty()) {
        meshes.upload(sorted_);
    }
    // State changes too are the driver's work (one may run the vertex stage of a draw before).
    DrawTiming& timing = meshes.timing();
    timing.run([] {
        // Less-or-equal lets an item at exactly the depth already stored still be drawn.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    });
    // Positions in the two sorted arrays, merged by order: opaque orders 0, 0, 2 and blended
    // orders 0, 1 give three rounds, for 0, 1 and 2.
    std::size_t o = 0, b = 0;
    bool firstOrder = true;
    while (o < opaque_.size() || b < blended_.size()) {
        const int order =
            o < opaque_.size() && (b >= blended_.size() || opaque_[o].order <= blended_[b].order)
                ? opaque_[o].order
                : blended_[b].order;
        if (!firstOrder) {
            // Waiting painter items belong to the order before and must be drawn against its depth
            // values, before these are cleared.
            painter.flush();
            timing.run([] {
                // Clearing depth obeys the depth mask, which the blended part of the last round
                // switched off; without this line the clear would do nothing.
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);  // a higher order covers a lower one
            });
        }
        firstOrder = false;
        if (o < opaque_.size() && opaque_[o].order == order) {
            painter.flush();
            timing.run([] {
                // Opaque meshes replace what is behind them and write depth, so that blended items
                // of this order are hidden where they lie behind.
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            });
            meshes.begin(matrix, light.direction, lightColor, kAmbient);
            while (o < opaque_.size() && opaque_[o].order == order) {
                std::size_t end = o + 1;
                // Sorting has put equal shapes side by side, so the run ends at the first
                // difference and is drawn as end - o instances in one call.
                while (end < opaque_.size() && opaque_[end].order == order &&
                       opaque_[end].mesh == opaque_[o].mesh &&
                       opaque_[end].mirrored == opaque_[o].mirrored) {
                    ++end;
                }
                meshes.draw(opaque_[o].mesh, opaque_[o].instance, end - o, opaque_[o].mirrored);
                o = end;
            }
            painter.rebind();
        }
        timing.run([] {
            // Blended items are tested against depth but do not write it, so they never hide one
            // another; their sorted order alone decides.
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        });
        while (b < blended_.size() && blended_[b].order == order) {
            const Blended& item = blended_[b];
            if (item.kind != Kind::Mesh) {
                drawBlended(item, view, painter);
                ++b;
                continue;
            }
            // The run of see-through copies of one shape that follow each other.
            const MeshItem& m = meshItems_[item.index];
            // A sprite or text in between ends the run, which keeps the order by depth: mesh,
            // mesh, sprite, mesh takes two mesh draws, of 2 and 1.
            std::size_t end = b + 1;
            while (end < blended_.size() && blended_[end].order == order &&
                   blended_[end].kind == Kind::Mesh &&
                   meshItems_[blended_[end].index].mesh == m.mesh &&
                   meshItems_[blended_[end].index].mirrored == m.mirrored) {
                ++end;
            }
            // The painter's waiting items come earlier in the order, so they have to reach the
            // screen before this mesh.
            painter.flush();
            meshes.begin(matrix, light.direction, lightColor, kAmbient);
            meshes.draw(m.mesh, m.instance, end - b, m.mirrored);
            painter.rebind();
            b = end;
        }
    }
    // The last waiting items still need the depth test, so they go out before it is switched off.
    painter.flush();
    timing.run([] {
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    });
    // Later painting starts from a neutral depth instead of the last item's.
    painter.setDepth(0);
}

void WorldPass::worldLine(Vec3 a, Vec3 b, Color c, const Projection& view, Painter& p) {
    const Vec3 sa = view.worldToScreen(a), sb = view.worldToScreen(b);
    // An edge with an end before the near plane is dropped whole. The far plane is not checked.
    if (sa.z >= view.nearClip && sb.z >= view.nearClip) {
        p.line(xy(sa), xy(sb), c, 1);
    }
}

void WorldPass::drawDebug(const std::vector<OutlineShape>& shapes, const Projection& view,
                          Painter& painter) {
    for (const OutlineShape& s : shapes) {
        if (s.kind == OutlineShape::Kind::Box) {
            Vec3 corners[8];
            for (int i = 0; i < 8; ++i) {
                // The three low bits of i choose the sides: 5 is binary 101, so +x, -y, +z. Halves
                // are used because size holds full edge lengths.
                const Vec3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
                corners[i] = s.center + s.rotation * sign.scaled(s.size);
            }
            for (int i = 0; i < 8; ++i) {
                for (const int bit : {1, 2, 4}) {
                    // Two corners that differ in one bit share an edge. Taking only the clear bits
                    // visits each of the 12 edges once.
                    if ((i & bit) == 0) {
                        worldLine(corners[i], corners[i | bit], s.color, view, painter);
                    }
                }
            }
        } else {
            // Other shapes are drawn as three circles, one in each plane of the shape's own axes,
            // with 24 edges of 15 degrees each.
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
