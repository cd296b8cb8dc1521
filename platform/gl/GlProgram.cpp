/*
 * Compiles two shader bodies, links them into one program and owns the program's id until
 * destruction. Both the compile and the link step end in check(), which turns a failed status into
 * an exception carrying the driver's log.
 */
#include "platform/gl/GlProgram.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {

/// Throws with the object's log when its status is not ok; `drop` deletes the failed object first.
void check(GLuint id, GLenum status, void (*getIv)(GLuint, GLenum, GLint*),
           void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), void (*drop)(GLuint), const char* what) {
    // Passing the GL entry points in lets one function serve shaders and programs. A log beyond
    // 2047 characters is cut.
    GLint ok = 0;
    getIv(id, status, &ok);
    if (ok) return;
    char log[2048] = {};
    getLog(id, sizeof log, nullptr, log);
    drop(id);
    throw std::runtime_error(std::string(what) + log);
}

GLuint compile(GLenum kind, ShaderSource::Stage stage, std::string_view body) {
    const std::string text = ShaderSource::compose(stage, body);
    const GLuint shader = glCreateShader(kind);
    // No lengths are passed below, so GL reads up to the terminating null; it copies the source,
    // and `text` may go afterwards.
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    check(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader does not compile: ");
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
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    check(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "shader program does not link: ");
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

} // namespace platform
