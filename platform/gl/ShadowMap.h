#pragma once

#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"

#include <glm/mat4x4.hpp>

namespace platform {

/// The depth of the scene seen from the sun, for soft shadows: a depth texture compared in the lit
/// shader (OpenGL ES 3.0's shadow samplers, so the browser build has it too). Between `begin` and `end`
/// every `MeshInstances` draw adds its shapes' depth (its program reads their model matrices); `end` hands
/// the screen back.
class ShadowMap {
public:
    static constexpr int kSize = 1024;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void begin(const glm::mat4& lightViewProj);
    /// Rebinds `framebuffer` with a viewport of `width` x `height`.
    void end(GLint framebuffer, int width, int height) const;
    GLuint texture() const { return texture_; }

private:
    GlProgram depth_;
    GLint lightAt_;
    GLuint framebuffer_ = 0, texture_ = 0;
};

} // namespace platform
