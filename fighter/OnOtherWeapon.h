#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string_view>

namespace engine {
class GameObject;
}

/// Sits on a held gun copy: whoever enters the gun's trigger volume meets its holder's contact rule.
class OnOtherWeapon : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "OnOtherWeapon";
    static void describe(engine::ClassBuilder<OnOtherWeapon>& b);

    /// Levels from the gun copy up to its fighter: attachment point, two model levels, the root.
    static constexpr int kLevelsToHero = 4;

    engine::Ref<engine::GameObject> Hero;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
