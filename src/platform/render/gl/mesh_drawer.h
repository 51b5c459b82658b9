#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/render/gl/draw_timing.h"
#include "platform/render/gl/gl_objects.h"
#include "platform/render/primitive_mesh.h"

namespace altar {

// One drawn copy of a built-in shape: where it is (the rows of its model matrix), how its
// normals turn (the rows of the inverse transpose) and its colour.
struct MeshInstance {
    float model[12];
    float normal[9];
    float color[4];
};

// Draws the built-in shapes, lit per pixel by one directional light, many copies of one shape
// in one instanced draw call. The frame's instances are uploaded once; each draw names a run
// of them.
class MeshDrawer {
  public:
    static constexpr int kShapes = 5;

    explicit MeshDrawer(std::string* why);
    bool ready() const { return static_cast<bool>(program_); }

    // Starts drawing with a column-major view-projection matrix and the light: the way it
    // travels, its colour times intensity, and the ambient share.
    void begin(const std::array<float, 16>& viewProjection, Vec3 lightDirection, Vec3 lightColor,
               float ambient);
    void upload(const std::vector<MeshInstance>& instances);
    // Draws instances [first, first + count) of the uploaded ones. Closed shapes hide their
    // back faces; a mirrored copy (negative scale) winds the other way.
    void draw(PrimitiveMesh mesh, std::size_t first, std::size_t count, bool mirrored);

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }
    DrawTiming& timing() { return timing_; }

    // Distance from the shape's origin to its farthest corner, for culling.
    static float boundingRadius(PrimitiveMesh mesh);

  private:
    struct Shape {
        GlVertexArray vao;
        GlBuffer vertices;
        GLsizei count = 0;
    };

    GlProgram program_;
    GLint viewProjection_ = -1, lightDirection_ = -1, lightColor_ = -1, ambient_ = -1;
    std::array<Shape, kShapes> shapes_;
    GlBuffer instances_;
    int drawCalls_ = 0;
    DrawTiming timing_;
};

}  // namespace altar
