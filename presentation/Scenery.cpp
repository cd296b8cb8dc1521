/*
 * Scatters copies of templates around an object's footprint by rejection: points are drawn in an
 * outer rectangle and kept only if they miss the clear inner one and stand far enough from earlier
 * ones. Place, template, turn and size all draw on next, so an added or moved draw changes the
 * scenery after it.
 */
#include "presentation/Scenery.h"

#include "engine/core/World.h"

#include <cmath>

void Scenery::describe(engine::ClassBuilder<Scenery>& b) {
    b.field("pieces", &Scenery::pieces)
        .field("around", &Scenery::around)
        .field("margin", &Scenery::margin)
        .field("reach", &Scenery::reach)
        .field("count", &Scenery::count)
        .field("seed", &Scenery::seed);
}

float Scenery::next() {
    // xorshift32: small, and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result cannot round
    // up to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void Scenery::start() {
    const engine::GameObject* floor = world().find(around);
    if (!floor || pieces.empty() || count <= 0) return;
    // The multiplication spreads neighbouring seeds apart. The added 1 keeps seed 0 from giving a
    // zero state, which xorshift could never leave.
    state_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
    const engine::Vec3 centre = floor->transform().position();
    const engine::Vec3 size = floor->transform().lossyScale();
    // For a floor 20 wide, a margin of 1.5 keeps 11.5 clear on each side of the centre, and a
    // reach of 24 puts the outer edge at 35.5.
    const engine::Vec2 clear = glm::abs(engine::Vec2(size.x, size.z)) * 0.5f + margin;
    const engine::Vec2 outer = clear + reach;
    std::vector<engine::Vec2> placed;
    placed.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const engine::Vec2 at((next() * 2.0f - 1.0f) * outer.x, (next() * 2.0f - 1.0f) * outer.y);
            if (std::abs(at.x) < clear.x && std::abs(at.y) < clear.y) continue; // on the arena
            bool crowded = false;
            for (const engine::Vec2& other : placed) crowded = crowded || glm::distance(at, other) < kSpacing;
            if (crowded) continue;
            placed.push_back(at);
            const engine::GameObject* piece =
                pieces[static_cast<std::size_t>(next() * static_cast<float>(pieces.size())) % pieces.size()].get();
            // An empty template still uses up its place, and this piece is left out without
            // another try.
            if (!piece) break;
            const engine::Quat turn = glm::angleAxis(next() * 6.2831853f, engine::Vec3(0, 1, 0));
            engine::GameObject* copy =
                world().spawn(*piece, centre + engine::Vec3(at.x, 0.0f, at.y), turn, &gameObject());
            // Sizes vary from 0.75 up to 1.35 times the template's own scale.
            copy->transform().setLocalScale(piece->transform().localScale() * (0.75f + next() * 0.6f));
            break;
        }
    }
}
