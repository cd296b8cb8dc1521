#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

/// Takes a group of reward buttons out of view on its first frame; without an "ADS" object it also
/// removes itself.
class OnRewardButtons : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "OnRewardButtons";
    static void describe(engine::ClassBuilder<OnRewardButtons>& b);

    static constexpr float kOutOfView = 9999.0f;

    /// The scene object "ADS", looked up on the first frame; may be absent.
    engine::Ref<engine::GameObject> ADS;

    void start() override;
};
