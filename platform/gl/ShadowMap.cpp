/*
 * Renders the scene's depth as the sun sees it into a square texture. The constructor builds that
 * texture and a framebuffer with only the depth attached. A caller runs begin, draws its instanced
 * shapes with the program begin leaves in use, then runs end, which needs the caller's own
 * framebuffer and size.
 */
#include "platform/gl/ShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace platform {

namespace {

// A mat4 attribute takes four consecutive locations, one per column, so aModel fills 2 to 5.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel; // MeshInstances' model matrix
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Depth only: no colour is written, so the software renderer need not run a shader per pixel.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

} // namespace

ShadowMap::ShadowMap() : depth_(kDepthVertex, kDepthFragment) {
    lightAt_ = depth_.uniform("uLightViewProj");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a sample yields the result of the test, not the stored depth: 1 where
    // the reference is at most the stored value. OpenGL ES 3.0 allows linear filtering of depth
    // textures only in this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are both switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("shadow map framebuffer incomplete");
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::begin(const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Pushed away from the sun so a lit surface does not shadow itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number scales with the triangle's slope, so steep surfaces are pushed further.
    glPolygonOffset(2.0f, 4.0f);
    depth_.use();
    glUniformMatrix4fv(lightAt_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
}

void ShadowMap::end(GLint framebuffer, int width, int height) const {
    // The offset would otherwise shift later draws too. The depth program stays current, so the
    // next pass must select its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, width, height);
}

} // namespace platform
