#pragma once

#include "platform/gl/GlApi.h"

namespace platform {

/// A copy of the picture just drawn into the window's back buffer, as a texture: what a scene fade shows
/// of the scene left behind. Its rows run from the bottom, as the window's.
class KeptFrame {
public:
    KeptFrame() = default;
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    /// Copies the back buffer's `width` x `height` drawable pixels.
    void keep(int width, int height);
    GLuint texture() const { return texture_; }

private:
    GLuint texture_ = 0;
};

} // namespace platform
