/*
 * Keeps two sound flags and shows them on the object's children. A press and a report from outside
 * both change the flags and end in refresh, which touches the children only when the combined
 * state differs from the one last drawn.
 */
#include "presentation/SoundButton.h"

#include "engine/components/Image.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"

#include <array>

namespace {

// By state: bit 0 the effects on, bit 1 the music on.
constexpr std::array<const char*, 4> kLabels = {"SOUND OFF", "MUSIC OFF", "EFFECTS OFF", "SOUND ON"};

} // namespace

void SoundButton::describe(engine::ClassBuilder<SoundButton>& b) {
    b.field("effectsOn", &SoundButton::effectsOn)
        .field("musicOn", &SoundButton::musicOn)
        .field("pressed", &SoundButton::pressed)
        .op("ButtonSound", &SoundButton::ButtonSound);
}

void SoundButton::start() { refresh(); }

void SoundButton::ButtonSound() {
    // The order gives the cycle: music off first, then the effects, then both on again. Music
    // alone also goes to both on.
    if (effectsOn && musicOn) musicOn = false;
    else if (effectsOn) effectsOn = false;
    else effectsOn = musicOn = true;
    pressed = true;
    refresh();
}

void SoundButton::show(bool effects, bool music) {
    // Without this the older state would overwrite a press that is still waiting to be applied.
    if (pressed) return;
    effectsOn = effects;
    musicOn = music;
    refresh();
}

void SoundButton::refresh() {
    // Effects on with music off gives 1, the index of "MUSIC OFF".
    const int state = (effectsOn ? 1 : 0) | (musicOn ? 2 : 0);
    // shown_ starts at -1, which no state equals, so the first call draws.
    if (state == shown_) return;
    shown_ = state;
    for (engine::GameObject* child : transform().children()) {
        if (child->name() == "icon")
            if (auto* image = child->getComponent<engine::Image>())
                image->sprite = effectsOn ? "ui/sound_on" : "ui/sound_off";
        if (child->name() == "label")
            if (auto* label = child->getComponent<engine::TextLabel>())
                label->text = world().translate(kLabels[static_cast<std::size_t>(state)]);
    }
}
