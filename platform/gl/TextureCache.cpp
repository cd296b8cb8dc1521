/*
 * Maps picture names to OpenGL textures, making each one at its first request and keeping it until
 * the cache is destroyed. A computed shape is tried before a file, and a failure is remembered as
 * the shared white texture. An OpenGL context must be current from construction to destruction.
 */
#include "platform/gl/TextureCache.h"

namespace platform {

TextureCache::TextureCache(std::filesystem::path spriteFolder, engine::Log* log)
    : folder_(std::move(spriteFolder)), log_(log) {
    white_ = upload(SpritePixels{1, 1, {255, 255, 255, 255}});
}

TextureCache::~TextureCache() {
    // Failed names share white_, so it is skipped here and deleted once below.
    for (auto& [name, texture] : textures_)
        if (texture != white_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::upload(const SpritePixels& pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are handed over without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    // Mipmaps keep icons drawn well below their file's size (a 128-pixel coin in a 44-pixel slot) smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter reads the smaller levels, so the texture would be incomplete without the mipmaps
    // made above.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint TextureCache::get(const std::string& name) {
    if (name.empty()) return white_;
    if (auto found = textures_.find(name); found != textures_.end()) return found->second;
    GLuint texture = white_;
    if (auto builtIn = SpritePixels::builtIn(name)) {
        texture = upload(*builtIn);
    } else {
        const std::filesystem::path file = folder_ / (name + ".png");
        std::string problem;
        if (auto pixels = SpritePixels::load(file, problem)) {
            texture = upload(*pixels);
        } else if (log_) {
            log_->write(problem);
        }
    }
    // Stored on failure too, so a missing file is neither opened nor logged again.
    textures_.emplace(name, texture);
    return texture;
}

} // namespace platform
