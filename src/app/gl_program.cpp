/*
 * Turns a pair of shader bodies into a linked GL program, or throws with the driver's log. The
 * constructor puts the dialect's header in front of each body, compiles the two stages, links them
 * and lets go of the shader objects. A failed compile or link deletes the GL objects made so far,
 * because the destructor does not run for an object whose constructor threw.
 */
#include "app/gl_program.h"

#include <stdexcept>
#include <vector>

namespace dt {

namespace {

std::string infoLog(GLuint object, bool program)
{
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length and reports 0 when there is no log. At least
    // one zeroed byte keeps log.data() a valid, empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(std::string_view name, GLenum stage, const std::string& source)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

} // namespace

std::string shaderSource(std::string_view body, GlslDialect dialect)
{
    // The version directive has to come before everything else in the source, so a body must not
    // carry its own.
    std::string source = dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    source += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    source += body;
    return source;
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                     GlslDialect dialect)
{
    GLuint vertex = compile(name, GL_VERTEX_SHADER, shaderSource(vertexBody, dialect));
    GLuint fragment = 0;
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, shaderSource(fragmentBody, dialect));
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // The program still has both shaders attached, so GL only marks them here and frees them
    // together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(id_, true);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

} // namespace dt
