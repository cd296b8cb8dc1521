#pragma once

#include "engine/core/Math.h"
#include "platform/gl/CanvasRenderer.h"

#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

namespace platform {

class CanvasElements;

/// What a frame would show, boiled down to one number, so that a window at rest draws only when the
/// picture changes: the drawable's size, every shown object's place and look in the world, every element
/// of the interface and what the person is doing with it, and whatever the window adds on top. Poses that
/// play by themselves (a running animation, a fading trail) change with time alone: `animates` says
/// there are some, for the window to redraw them at a pace of its own. Nothing is allocated.
class FrameDigest {
public:
    void begin(int width, int height);
    void world(const engine::World& world);
    void canvas(const CanvasElements& elements, const CanvasRenderer::Interaction& interaction);
    void add(std::string_view text);
    void add(double number);
    void add(const void* pointer);

    std::uint64_t value() const { return hash_; }
    bool animates() const { return animates_; }

private:
    void bytes(const void* data, std::size_t size);
    void add(engine::Vec3 v);
    void add(const engine::Quat& q);
    void add(const engine::Color& c);

    std::uint64_t hash_ = 0;
    bool animates_ = false;
};

} // namespace platform
