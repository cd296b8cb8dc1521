#pragma once

#include "platform/gl/ShaderSource.h"

#include "platform/gl/GlApi.h"

#include <string_view>

namespace platform {

/// A linked shader program made from a vertex and a fragment body (ShaderSource adds the version).
/// Throws std::runtime_error with the compiler's log when a stage does not compile or link.
class GlProgram {
public:
    GlProgram(std::string_view vertexBody, std::string_view fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace platform
