#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "fighter/HeroRecord.h"

#include <string_view>

namespace engine {
class GameObject;
}

/// The weapon time bar: shrinks as the weapon time runs out and hides when there is none.
class RefreshKiller : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "RefreshKiller";
    static void describe(engine::ClassBuilder<RefreshKiller>& b);

    /// Where a holder goes when its bar has nothing to show.
    static constexpr engine::Vec3 kOutOfSight{999.0f, 999.0f, 999.0f};

    engine::Ref<engine::GameObject> hero;
    engine::Ref<engine::GameObject> par;

    void awake() override;
    void update() override;

private:
    HeroRecord record_;
};
