#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Shows a drag to make with its object's image, a fingertip, over and over on game time: it comes down
/// where it stands (growing in), slides by `reach`, lets go there (swelling and fading) and starts again.
class DragHint : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "DragHint";
    static void describe(engine::ClassBuilder<DragHint>& b);

    /// Canvas units from the press to the release.
    engine::Vec3 reach{160.0f, 0.0f, 0.0f};
    /// Seconds of one whole drag, the pause after it included.
    float period = 2.0f;
    /// Seconds into the current drag.
    float clock = 0.0f;

    void start() override;
    void update() override;

private:
    void show();

    engine::Vec3 origin_{0.0f};
    engine::Vec3 scale_{1.0f};
    float alpha_ = 1.0f; ///< the image's own opacity, faded from
};
