#pragma once

namespace platform {

/// The window's fade over a scene switch. The switch happens in its frame as always; the window keeps the
/// old scene's last picture and darkens it to black (the fade-out), then brightens the new scene from black
/// (the fade-in). Counted in the window's own time, so a paused game fades too.
class SceneFade {
public:
    static constexpr float kOutSeconds = 0.15f;
    static constexpr float kInSeconds = 0.25f;

    /// A scene switch happened. During a fade-out the kept picture stays and the fade goes on; during a
    /// fade-in the fade turns back from the darkness it has reached.
    void switched();
    /// Moves the fade on by the window's frame time.
    void advance(float seconds);
    /// True while the kept picture of the old scene is shown instead of the scene.
    bool showsKeptPicture() const { return phase_ == Phase::Out; }
    /// True when a switch now needs the old scene's picture kept (no fade-out is showing one).
    bool wantsPicture() const { return phase_ != Phase::Out; }
    bool active() const { return phase_ != Phase::None; }
    /// How much black covers what is shown, from 0 (none) to 1.
    float darkness() const;

private:
    enum class Phase { None, Out, In };
    Phase phase_ = Phase::None;
    float elapsed_ = 0.0f; ///< seconds into the phase
};

} // namespace platform
