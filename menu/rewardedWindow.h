#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

/// The rewarded-offer window "rewardWindow2": brought into view by Play, it shows its decline button
/// only after a short delay, so the offers come first.
class rewardedWindow : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "rewardedWindow";
    static void describe(engine::ClassBuilder<rewardedWindow>& b);

    static constexpr float kDeclineDelay = 1.5f;
    static constexpr float kTimerStart = 0.01f;

    /// The decline button; it calls Menu.ButtonNoThx.
    engine::Ref<engine::GameObject> b_nothx;
    /// Counts up from 0.01 while the decline button is hidden; 0 when idle.
    float timer = 0.0f;

    void update() override;
    void ShowRewardWindow();
};
