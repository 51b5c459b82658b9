#pragma once

#include <string>
#include <utility>

#include "platform/render/gl/gl.h"

namespace altar {

// An owned GL object name, deleted once by its own call.
template <void (*Delete)(GLuint)>
class GlName {
  public:
    GlName() = default;
    explicit GlName(GLuint id) : id_(id) {}
    ~GlName() { reset(); }
    GlName(GlName&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlName& operator=(GlName&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset(GLuint id = 0) {
        if (id_ != 0) {
            Delete(id_);
        }
        id_ = id;
    }

  private:
    GLuint id_ = 0;
};

void deleteGlBuffer(GLuint id);
void deleteGlTexture(GLuint id);
void deleteGlFramebuffer(GLuint id);
void deleteGlRenderbuffer(GLuint id);
void deleteGlVertexArray(GLuint id);
void deleteGlProgram(GLuint id);

using GlBuffer = GlName<deleteGlBuffer>;
using GlTextureName = GlName<deleteGlTexture>;
using GlFramebuffer = GlName<deleteGlFramebuffer>;
using GlRenderbuffer = GlName<deleteGlRenderbuffer>;
using GlVertexArray = GlName<deleteGlVertexArray>;
using GlProgram = GlName<deleteGlProgram>;

GlBuffer makeGlBuffer();
GlVertexArray makeGlVertexArray();

// A linked program from GLSL ES 3.00 sources; empty with the compiler's log in `why`.
GlProgram linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string* why);

// An RGBA texture with linear filtering, clamped at the edges.
struct GlTexture {
    GlTextureName name;
    int width = 0;
    int height = 0;
};

// Uploads straight-alpha RGBA pixels (rows of `pitch` bytes, top row first) into a new
// texture, or into `into` again when it already has the same size.
void uploadRgba(GlTexture& into, const unsigned char* pixels, int width, int height, int pitch);

}  // namespace altar
