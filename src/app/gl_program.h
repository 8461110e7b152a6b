#pragma once

#include "app/gl.h"

#include <string>
#include <string_view>

namespace dt {

enum class GlslDialect { Desktop330, Es300 };

// A shader body (written in what GLSL 3.30 core and GLSL ES 3.00 share) with
// the version line and default precisions of the dialect in front.
std::string shaderSource(std::string_view body, GlslDialect dialect);

// A linked program. Throws std::runtime_error with the compiler's log when a
// shader does not compile or link.
class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
              GlslDialect dialect = GlslDialect::Desktop330);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace dt
