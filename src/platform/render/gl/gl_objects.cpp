/*
 * Creates, fills and deletes OpenGL objects, handing them out as move-only owners whose destructor
 * runs the matching delete function. Shader programs are built in two stages: both sources are
 * compiled, then linked, and a failure at either stage gives an empty program and a reason.
 * Texture uploads reuse the existing GL name and, when the size is unchanged, its storage too.
 * These functions need a current GL context, and so do the owners' destructors.
 */
#include "platform/render/gl/gl_objects.h"

#include <vector>

namespace altar {

// GlName takes a plain void(GLuint) function as its template argument, while most GL delete calls
// want a count and a pointer, so these wrappers adapt them.
void deleteGlBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void deleteGlTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void deleteGlFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void deleteGlRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
void deleteGlVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void deleteGlProgram(GLuint id) {
    glDeleteProgram(id);
}

GlBuffer makeGlBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

GlVertexArray makeGlVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero. With no log it is 0, and the one-byte
    // buffer still gives a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns a shader the caller must delete, or 0 after storing the log in `why`, which is left
// untouched on success.
GLuint compile(GLenum kind, const char* source, std::string& why) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        why = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
              shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string* why) {
    std::string unused;
    std::string& reason = why != nullptr ? *why : unused;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, reason);
    if (vs == 0) {
        return {};
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, reason);
    if (fs == 0) {
        glDeleteShader(vs);
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.id(), vs);
    glAttachShader(program.id(), fs);
    glLinkProgram(program.id());
    // Attached shaders are only flagged here; GL frees them when the program goes, so no later
    // cleanup is needed.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.id(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program.id(), static_cast<GLsizei>(text.size()), nullptr, text.data());
        // The log is copied before the return, because leaving the function destroys `program` and
        // its log with it.
        reason = std::string("link: ") + text.data();
        return {};
    }
    return program;
}

void uploadRgba(GlTexture& into, const unsigned char* pixels, int width, int height, int pitch) {
    // Decided before a name is made, since a missing name is one of the reasons to allocate
    // storage.
    const bool fresh = !into.name || into.width != width || into.height != height;
    if (!into.name) {
        GLuint id = 0;
        glGenTextures(1, &id);
        into.name.reset(id);
    }
    glBindTexture(GL_TEXTURE_2D, into.name.id());
    // Padding at the end of each row is skipped through the row length in pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL wants the row length in pixels of 4 bytes: a pitch of 416 with a width of 100 gives 104,
    // so 4 pixels are skipped per row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // This setting is global to the context; left in place it would skew later tightly packed
    // uploads such as the glyph atlas's.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    into.width = width;
    into.height = height;
}

}  // namespace altar
