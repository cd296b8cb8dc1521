#include "platform/gl/GlProgram.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {

GLuint compile(GLenum kind, ShaderSource::Stage stage, std::string_view body) {
    const std::string text = ShaderSource::compose(stage, body);
    const GLuint shader = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vs = compile(GL_VERTEX_SHADER, ShaderSource::Stage::Vertex, vertexBody);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, ShaderSource::Stage::Fragment, fragmentBody);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

} // namespace platform
