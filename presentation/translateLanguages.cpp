/*
 * Picks the text for the game's language on awake, turns its line break marks into real breaks and
 * writes it to the object's label or 3D text. Without a translation the existing text stays.
 */
#include "presentation/translateLanguages.h"

#include "engine/components/Text3D.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"

namespace {

// The search resumes behind the inserted text, so a replacement is not itself searched again. from
// must not be empty, since an empty string is found at every position.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void translateLanguages::describe(engine::ClassBuilder<translateLanguages>& b) {
    b.field("rus", &translateLanguages::rus)
        .field("Oman", &translateLanguages::Oman)
        .field("France", &translateLanguages::France)
        .field("Vietnam", &translateLanguages::Vietnam)
        .field("Brazil", &translateLanguages::Brazil)
        .field("canvass", &translateLanguages::canvass);
}

const std::string& translateLanguages::translationFor(const std::string& code) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    if (code == "ru") return rus;
    if (code == "ar") return Oman;
    if (code == "fr") return France;
    if (code == "vi") return Vietnam;
    if (code == "pt") return Brazil;
    return none;
}

void translateLanguages::awake() {
    // A copy, so the stored translation keeps its marks.
    std::string text = translationFor(world().gameLanguage());
    if (text.empty()) return;
    // The first argument is two characters, a backslash and an n; the second is one real line
    // break.
    replaceAll(text, "\\n", "\n");
    replaceAll(text, "*", "\n");
    if (canvass) {
        if (auto* label = gameObject().getComponent<engine::TextLabel>()) label->text = text;
    } else if (auto* text3d = gameObject().getComponent<engine::Text3D>()) {
        text3d->text = text;
    }
}
