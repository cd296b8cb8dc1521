/*
 * Copies the current read framebuffer into a texture created on the first keep() and reused later.
 */
#include "platform/gl/KeptFrame.h"

namespace platform {

KeptFrame::~KeptFrame() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void KeptFrame::keep(int width, int height) {
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Respecifies the storage on every call, so the size may change between calls.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, width, height, 0);
    // The default minifying filter expects mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace platform
