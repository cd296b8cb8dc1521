#pragma once

#include "engine/core/Log.h"
#include "platform/gl/SpritePixels.h"

#include "platform/gl/GlApi.h"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace platform {

/// The textures of the content's pictures by name: content/sprites/<name>.png, or a picture the window
/// draws itself (SpritePixels::builtIn). Empty names, and names with no picture (logged once), are a
/// plain white texture that the colour tints.
class TextureCache {
public:
    TextureCache(std::filesystem::path spriteFolder, engine::Log* log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint get(const std::string& name);
    GLuint white() const { return white_; }

    /// A texture made from pixels (the caller deletes it).
    static GLuint upload(const SpritePixels& pixels);

private:
    std::filesystem::path folder_;
    engine::Log* log_;
    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> textures_;
};

} // namespace platform
