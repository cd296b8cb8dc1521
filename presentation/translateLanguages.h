#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

/// Replaces its object's text by the translation for the device's language, when there is one.
/// In a translation "*" and a backslash followed by n break the line.
class translateLanguages : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "translateLanguages";
    static void describe(engine::ClassBuilder<translateLanguages>& b);

    std::string rus;
    std::string Oman;
    std::string France;
    std::string Vietnam;
    std::string Brazil;
    /// True: the text is a user-interface label; false: a 3D text.
    bool canvass = false;

    void awake() override;

private:
    /// The translation for the language code, or the empty text when there is none.
    const std::string& translationFor(const std::string& code) const;
};
