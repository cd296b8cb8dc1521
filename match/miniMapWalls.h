#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

/// The arena's walls on the minimap: on its first frame, a mark under this object (a child of the panel
/// "map") for the ground footprint of every wall, at the minimap's scale; every frame the whole layer
/// moves by the player's fighter's offset from the arena's origin, so the walls stand where the markers'
/// world is. The panel clips what lies beyond its edges.
class miniMapWalls : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "miniMapWalls";
    static void describe(engine::ClassBuilder<miniMapWalls>& b);

    /// Mark template for a wall: an image one map unit square, scaled to the wall's footprint.
    engine::Ref<engine::GameObject> mark;
    /// The player's fighter, taken from the match manager on the first frame.
    engine::Ref<engine::GameObject> playerCharacter;

    void start() override;
    void update() override;

private:
    void markWall(const engine::GameObject& wall);
};
