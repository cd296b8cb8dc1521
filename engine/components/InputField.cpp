/*
 * Stores submitted text, cut to a limit counted in characters, then runs the end-of-editing
 * bindings.
 */
#include "engine/components/InputField.h"

namespace engine {

void InputField::describe(ClassBuilder<InputField>& b) {
    b.field("text", &InputField::text)
        .field("characterLimit", &InputField::characterLimit)
        .field("onEndEdit", &InputField::onEndEdit);
}

namespace {
// Byte length of the first `limit` UTF-8 characters of s.
std::size_t utf8Prefix(const std::string& s, int limit) {
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < limit; ++n) {
        // Steps over a lead byte, then its continuation bytes (10xxxxxx), so no character is
        // split: "éa" with limit 1 gives 2.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
} // namespace

void InputField::submit(const std::string& typed) {
    text = characterLimit > 0 ? typed.substr(0, utf8Prefix(typed, characterLimit)) : typed;
    // Copied because a binding may change the list or destroy this field.
    const std::vector<Binding> bindings = onEndEdit;
    for (const Binding& binding : bindings) binding.invoke();
}

} // namespace engine
