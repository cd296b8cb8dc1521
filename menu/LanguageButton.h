#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

#include <string_view>

/// The menu's language button: its label (the child "label") shows the game's language by its own name;
/// a click switches to the next language the game speaks and loads the scene again, so that every text
/// of it is made anew in that language. From "C" (every text as written) the next language is English.
class LanguageButton : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "LanguageButton";
    static void describe(engine::ClassBuilder<LanguageButton>& b);

    void awake() override;
    void ButtonNextLanguage();
};
