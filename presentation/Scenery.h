#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

/// Dresses the ground around an arena: on its first frame, `count` copies of the scenery templates
/// (trees, rocks, bushes) as children of its object, strewn over the band from `margin` beyond the
/// footprint of the object named `around` (the arena's floor) out to `reach` beyond that. The places come
/// from a generator of its own, seeded by `seed`, so the match's random numbers are untouched; the pieces
/// have no colliders, so they change nothing of play.
class Scenery : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "Scenery";
    static void describe(engine::ClassBuilder<Scenery>& b);

    /// Nearest two pieces stand apart, in world units.
    static constexpr float kSpacing = 2.5f;
    /// Tries for each piece to find a place that far from the others before it is left out.
    static constexpr int kTries = 12;

    /// The templates, chosen in turn at random.
    std::vector<engine::Ref<engine::GameObject>> pieces;
    /// The object whose ground footprint (its scale on x and z, about its position) stays clear.
    std::string around;
    /// Clear ground kept beyond that footprint.
    float margin = 1.5f;
    /// How far beyond the clear ground the pieces reach.
    float reach = 24.0f;
    int count = 0;
    int seed = 1;

    void start() override;

private:
    /// The next number of the scenery's own generator, in [0, 1).
    float next();

    std::uint32_t state_ = 1;
};
