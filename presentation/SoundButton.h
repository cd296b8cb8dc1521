#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// The on-screen sound switch on "b_sound": each press steps from all sound on to the music off, to all
/// off, and back. The window applies a press and keeps it with its own settings; its keys change the
/// sound too, and the switch then shows what they set. Its child "icon" shows the speaker, on or off, and
/// its child "label" says the state.
class SoundButton : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "SoundButton";
    static void describe(engine::ClassBuilder<SoundButton>& b);

    bool effectsOn = true;
    bool musicOn = true;
    /// Set by a press until the window has applied it.
    bool pressed = false;

    void start() override;
    /// The button's press: the next state.
    void ButtonSound();
    /// The state set elsewhere (the window's keys); a press not yet applied wins.
    void show(bool effects, bool music);

private:
    void refresh();

    int shown_ = -1; ///< the state the look was last made for
};
