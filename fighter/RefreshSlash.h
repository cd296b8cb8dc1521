#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "fighter/HeroRecord.h"

#include <string_view>

namespace engine {
class GameObject;
}

/// The dash cooldown bar of the player's fighter: grows while the cooldown runs, hidden once a dash is
/// allowed again.
class RefreshSlash : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "RefreshSlash";
    static void describe(engine::ClassBuilder<RefreshSlash>& b);

    engine::Ref<engine::GameObject> hero;
    engine::Ref<engine::GameObject> par;

    void awake() override;
    void update() override;

private:
    HeroRecord record_;
};
