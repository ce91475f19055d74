// A linked GL shader program with its uniform locations looked up once.
#pragma once
#include <map>
#include <optional>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/core/math.hpp"
#include "engine/render/gl/gl.hpp"

namespace ka::gl {

class Program {
public:
    // Compiles one source for both GL 3.3 core and GLES 3.0: only the version header differs.
    // nullopt, with the compiler's message in the log, when it does not build.
    // defines are "#define ..." lines placed after the version header.
    static std::optional<Program> build(const std::string& name, const std::string& vertex,
                                        const std::string& fragment, bool gles, const std::string& defines = "");
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    void use() const { glUseProgram(id_); }
    GLint location(const char* name) const;
    void set(const char* name, float v) const { glUniform1f(location(name), v); }
    void set(const char* name, int v) const { glUniform1i(location(name), v); }
    void set(const char* name, vec2 v) const { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, vec3 v) const { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, vec4 v) const { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat4& m) const;

private:
    Program() = default;
    GLuint id_ = 0;
    mutable std::map<std::string, GLint> locations_;
};

}  // namespace ka::gl
