// GlUtil — the small pieces of OpenGL ES 2.0 every renderer part needs: compiling a program from
// GLSL ES 1.00 sources and looking up its uniforms.
//
// NOTE: everything here needs a current GL context on the calling thread.
#pragma once

#include <GLES2/gl2.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace eq::desktop {

// A linked program; destroys itself.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; attributes are bound to the given locations before linking. On
    // failure the program is empty and error holds the compiler's log.
    static GlProgram Build(const char* vertexSource, const char* fragmentSource,
                           std::initializer_list<std::pair<GLuint, const char*>> attributes,
                           std::string& error);

    GLuint id() const { return id_; }
    // The context that held it is gone: forget the name without deleting it.
    void Abandon() { id_ = 0; }
    explicit operator bool() const { return id_ != 0; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// The last GL error as text ("GL_INVALID_ENUM"), or empty when there was none.
std::string TakeGlError();

}  // namespace eq::desktop
