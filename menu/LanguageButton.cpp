/*
 * Writes the current language's own name on the button's label on awake and, on a click, steps to
 * the next entry of the language list. The click does not touch the label: it reloads the active
 * scene, and awake then writes the new name.
 */
#include "menu/LanguageButton.h"

#include "engine/components/TextLabel.h"
#include "engine/core/Translations.h"
#include "engine/core/World.h"

namespace {

constexpr char kLabel[] = "label";

} // namespace

void LanguageButton::describe(engine::ClassBuilder<LanguageButton>& b) {
    b.op("ButtonNextLanguage", &LanguageButton::ButtonNextLanguage);
}

void LanguageButton::awake() {
    for (engine::GameObject* child : transform().children()) {
        if (child->name() != kLabel) continue;
        if (auto* label = child->getComponent<engine::TextLabel>())
            label->text = std::string(engine::Translations::nameOf(world().gameLanguage()));
    }
}

void LanguageButton::ButtonNextLanguage() {
    engine::World& w = world();
    const auto& languages = engine::Translations::kLanguages;
    const int at = engine::Translations::indexOf(w.gameLanguage());
    // The remainder wraps the end of the list: with three languages, index 2 gives 3 % 3 = 0.
    const auto next = static_cast<std::size_t>(at + 1) % languages.size();
    w.setGameLanguage(std::string(languages[next]));
    w.loadScene(w.activeScene());
}
