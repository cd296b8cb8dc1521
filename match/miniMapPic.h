#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "fighter/HeroRecord.h"

/// A minimap marker: every frame placed by its target's offset from the player's fighter in the ground
/// plane, hidden far up the panel when out of range, and gone with its target (or, for a fighter, with
/// the fighter's life).
class miniMapPic : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "miniMapPic";
    static void describe(engine::ClassBuilder<miniMapPic>& b);

    /// Map units per world unit.
    static constexpr float kMapScale = 0.02f;
    /// Half the side of the visible square, in map units (30 world units).
    static constexpr float kVisibleHalf = 0.6f;
    /// Added to the panel's y of a marker out of range.
    static constexpr float kHiddenOffset = 999.0f;

    /// The tracked fighter or item.
    engine::Ref<engine::GameObject> target;
    /// The marker follows its target.
    bool activate = false;
    /// The target is a fighter: the marker goes when the fighter dies.
    bool Impostor = false;
    /// The player's fighter, taken from the match manager on the first frame.
    engine::Ref<engine::GameObject> playerCharacter;

    void start() override;
    void update() override;

private:
    void removeMarker();

    HeroRecord record_;
};
