// Compiling and linking shader programs.
#include "engine/render/gl/program.hpp"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/log.hpp"

namespace ka::gl {

namespace {

// Turns GLSL text into a linked program and owns the result. build() puts the version header and
// the defines before both sources, hands each to compile(), which logs a failure and returns 0,
// and links only when both stages succeeded. A Program can be moved but not copied, and id 0 marks
// one that owns nothing. Uniform setters find their target through location() and act on the
// program in use, so use() has to come before set().
GLuint compile(GLenum stage, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so message.data() is a valid empty string even when the driver
        // reports no log.
        std::vector<char> message(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log::error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<Program> Program::build(const std::string& name, const std::string& vertex,
                                      const std::string& fragment, bool gles, const std::string& defines) {
    // GLSL wants #version before everything but comments and blanks, so the defines can only
    // follow it.
    const std::string header = (gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                                     : "#version 330 core\n") +
                               defines;
    const GLuint vs = compile(GL_VERTEX_SHADER, header + vertex, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, header + fragment, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return std::nullopt;
    }
    Program p;
    p.id_ = glCreateProgram();
    glAttachShader(p.id_, vs);
    glAttachShader(p.id_, fs);
    glLinkProgram(p.id_);
    // An attached shader is only marked for deletion here and goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        glGetProgramInfoLog(p.id_, sizeof message, nullptr, message);
        log::error("shader " + name + " does not link: " + message);
        // The destructor of p deletes the program that failed to link.
        return std::nullopt;
    }
    return p;
}

// Zeroing the source keeps its destructor from deleting the program that now belongs here.
Program::Program(Program&& other) noexcept : id_(other.id_), locations_(std::move(other.locations_)) { other.id_ = 0; }

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = other.id_;
        locations_ = std::move(other.locations_);
        other.id_ = 0;
    }
    return *this;
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

GLint Program::location(const char* name) const {
    auto it = locations_.find(name);
    // A name the program does not use gives -1, which is cached too; glUniform calls silently
    // ignore that location.
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

void Program::set(const char* name, const glm::mat4& m) const {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace ka::gl
