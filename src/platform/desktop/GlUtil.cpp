/*
 * Turns shader source text into linked GL programs and turns GL's pending error flags into
 * readable text. A build runs in one direction: both stages are compiled, attached, given their
 * attribute locations and linked, and the resulting id is stored in the returned object only once
 * linking has succeeded. Each failing step frees what was made before it, writes the driver's log
 * into the caller's string and returns an empty program.
 */
#include "platform/desktop/GlUtil.h"

#include <vector>

namespace eq::desktop {

namespace {

// Compiles one stage; 0 and the log on failure.
GLuint CompileStage(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log. At least one
    // zeroed byte is kept, so data() is a valid C string either way.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test, self-assignment would delete the program and then keep its dead id.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

GlProgram GlProgram::Build(const char* vertexSource, const char* fragmentSource,
                           std::initializer_list<std::pair<GLuint, const char*>> attributes,
                           std::string& error) {
    GlProgram program;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return program;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return program;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Locations take effect at the next link, so binding them after glLinkProgram would leave this
    // program with the linker's own choice.
    for (const auto& [location, name] : attributes) glBindAttribLocation(id, location, name);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here and go away with the program, so neither
    // outcome of the link needs to free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(id);
        return program;
    }
    program.id_ = id;
    return program;
}

std::string TakeGlError() {
    std::string out;
    // GL can hold several error flags, and each call returns and clears one, so reading goes on
    // until none is left. Two pending flags give "GL_INVALID_ENUM, GL_OUT_OF_MEMORY".
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (!out.empty()) out += ", ";
        switch (e) {
            case GL_INVALID_ENUM:
                out += "GL_INVALID_ENUM";
                break;
            case GL_INVALID_VALUE:
                out += "GL_INVALID_VALUE";
                break;
            case GL_INVALID_OPERATION:
                out += "GL_INVALID_OPERATION";
                break;
            case GL_OUT_OF_MEMORY:
                out += "GL_OUT_OF_MEMORY";
                break;
            case GL_INVALID_FRAMEBUFFER_OPERATION:
                out += "GL_INVALID_FRAMEBUFFER_OPERATION";
                break;
            default:
                out += "GL error " + std::to_string(e);
        }
    }
    return out;
}

}  // namespace eq::desktop
