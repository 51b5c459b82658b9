/*
 * Draws lit, instanced copies of the built-in shapes. The constructor links the program and gives
 * each shape a static vertex buffer and a vertex array; per-instance data lives in one shared
 * buffer that every upload replaces. A pass calls begin for the program and its uniforms, upload
 * for the instances, then draw for runs within them. If other code binds another program in
 * between, begin must run again, since draw does not bind one.
 */
#include "platform/render/gl/mesh_drawer.h"

#include <algorithm>
#include <cstddef>

namespace altar {

namespace {

// The locations here must match the attribute numbers used in the constructor and in draw. The
// model matrix arrives as three rows, so each world coordinate is one dot product with the
// position, whose w of 1 brings in the translation.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec3 iNormal0;
layout(location = 6) in vec3 iNormal1;
layout(location = 7) in vec3 iNormal2;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iModel0, p), dot(iModel1, p), dot(iModel2, p));
    gl_Position = uViewProjection * vec4(world, 1.0);
    vNormal = vec3(dot(iNormal0, aNormal), dot(iNormal1, aNormal), dot(iNormal2, aNormal));
    vColor = iColor;
}
)";

// The light model: an ambient share plus the diffuse rest, per pixel. The far side of an
// open shape (the quad) is lit as seen.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    float diffuse = max(0.0, dot(n, -uLightDirection));
    vec3 lit = vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse * uLightColor);
    outColor = vec4(clamp(lit, 0.0, 1.0), vColor.a);
}
)";

// Layout of the static vertex buffers; the constructor takes its attribute offsets from it.
struct ShapeVertex {
    float position[3];
    float normal[3];
};

}  // namespace

float MeshDrawer::boundingRadius(PrimitiveMesh mesh) {
    // Worked out once, on the first call, and kept for the program's lifetime. It measures the
    // unscaled shape, so a caller has to apply an instance's scale itself.
    static const auto radii = [] {
        std::array<float, kShapes> r{};
        for (int i = 0; i < kShapes; ++i) {
            float most = 0;
            for (const MeshTriangle& t : primitiveTriangles(static_cast<PrimitiveMesh>(i))) {
                most = std::max({most, t.a.length(), t.b.length(), t.c.length()});
            }
            r[static_cast<std::size_t>(i)] = most;
        }
        return r;
    }();
    return radii[static_cast<std::size_t>(mesh)];
}

MeshDrawer::MeshDrawer(std::string* why) {
    program_ = linkGlProgram(kVertexShader, kFragmentShader, why);
    // Without a program no other GL object is made, and ready() returns false.
    if (!program_) {
        return;
    }
    viewProjection_ = glGetUniformLocation(program_.id(), "uViewProjection");
    lightDirection_ = glGetUniformLocation(program_.id(), "uLightDirection");
    lightColor_ = glGetUniformLocation(program_.id(), "uLightColor");
    ambient_ = glGetUniformLocation(program_.id(), "uAmbient");
    instances_ = makeGlBuffer();
    // The loop index is cast to PrimitiveMesh, and draw indexes with the enum without a check, so
    // kShapes must cover every value of that enum.
    for (int i = 0; i < kShapes; ++i) {
        Shape& shape = shapes_[static_cast<std::size_t>(i)];
        std::vector<ShapeVertex> vertices;
        for (const MeshTriangle& t : primitiveTriangles(static_cast<PrimitiveMesh>(i))) {
            // Front faces wind clockwise on screen: the outward side as seen from outside.
            Vec3 b = t.b, c = t.c;
            // The cross product shows which way the corners turn relative to the stored normal.
            // When they disagree, swapping two corners reverses the winding without moving the
            // triangle.
            if (dot(cross(b - t.a, c - t.a), t.normal) < 0) {
                std::swap(b, c);
            }
            for (const Vec3& p : {t.a, b, c}) {
                // Corners are not shared between triangles: each one carries its triangle's
                // normal, which keeps faces flat-shaded and lets draw work without an index
                // buffer.
                vertices.push_back({{p.x, p.y, p.z}, {t.normal.x, t.normal.y, t.normal.z}});
            }
        }
        shape.count = static_cast<GLsizei>(vertices.size());
        shape.vao = makeGlVertexArray();
        shape.vertices = makeGlBuffer();
        glBindVertexArray(shape.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertices.id());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
        // Attributes 2 to 8 advance once per instance instead of once per vertex. Their pointers
        // are set in draw, as they depend on where the run starts.
        for (GLuint a = 2; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

void MeshDrawer::begin(const std::array<float, 16>& viewProjection, Vec3 lightDirection,
                       Vec3 lightColor, float ambient) {
    timing_.run([&] {
        glUseProgram(program_.id());
        glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
        glUniform3f(lightDirection_, lightDirection.x, lightDirection.y, lightDirection.z);
        glUniform3f(lightColor_, lightColor.x, lightColor.y, lightColor.z);
        glUniform1f(ambient_, ambient);
    });
}

// Replaces the whole buffer, so `first` and `count` in later draws refer to this list and must
// stay within it.
void MeshDrawer::upload(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    timing_.run([&] {
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                     instances.data(), GL_STREAM_DRAW);
    });
}

void MeshDrawer::draw(PrimitiveMesh mesh, std::size_t first, std::size_t count, bool mirrored) {
    if (count == 0) {
        return;
    }
    timing_.run([&] {
        const Shape& shape = shapes_[static_cast<std::size_t>(mesh)];
        glBindVertexArray(shape.vao.id());
        // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer
        // must be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
        // GL ES 3.0 has no base instance: the run starts where the attributes point.
        const std::size_t base = first * sizeof(MeshInstance);
        auto at = [base](std::size_t offset) {
            return reinterpret_cast<const void*>(base + offset);
        };
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
        for (GLuint row = 0; row < 3; ++row) {
            glVertexAttribPointer(2 + row, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(MeshInstance, model) + row * 4 * sizeof(float)));
            glVertexAttribPointer(5 + row, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(MeshInstance, normal) + row * 3 * sizeof(float)));
        }
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
        // An open shape can be seen from both sides, so culling has to be off for it.
        if (isClosedPrimitive(mesh)) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // A negative scale reverses the winding on screen; without the switch, culling would
        // remove the visible side and the shader would flip the wrong normals.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, shape.count, static_cast<GLsizei>(count));
    });
    ++drawCalls_;
}

}  // namespace altar
