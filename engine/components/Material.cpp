/*
 * Converts shared materials to and from JSON. A null pointer and JSON null stand for each other,
 * and each non-null read makes a new instance, so sharing between renderers does not survive a
 * write and read.
 */
#include "engine/components/Material.h"

namespace engine {

json Codec<std::shared_ptr<Material>>::write(const std::shared_ptr<Material>& m) {
    if (!m) return nullptr;
    json j = {{"name", m->name}, {"color", Codec<Color>::write(m->color)}};
    // A plain material drops its pattern colour and size, which come back as the defaults.
    if (m->pattern != Pattern::Plain) {
        j["pattern"] = Codec<Pattern>::write(m->pattern);
        j["patternColor"] = Codec<Color>::write(m->patternColor);
        j["patternSize"] = m->patternSize;
    }
    return j;
}

std::shared_ptr<Material> Codec<std::shared_ptr<Material>>::read(const json& j, const RefResolver& resolver) {
    if (j.is_null()) return nullptr;
    auto m = std::make_shared<Material>();
    // The short form: a bare colour array leaves the name empty and the pattern plain.
    if (j.is_array()) {
        m->color = Codec<Color>::read(j, resolver);
        return m;
    }
    if (!j.is_object())
        throw FieldError("expected a material (a colour or {\"name\", \"color\", \"pattern\", ...}), got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "name") m->name = Codec<std::string>::read(*it, resolver);
        else if (it.key() == "color") m->color = Codec<Color>::read(*it, resolver);
        else if (it.key() == "pattern") m->pattern = Codec<Pattern>::read(*it, resolver);
        else if (it.key() == "patternColor") m->patternColor = Codec<Color>::read(*it, resolver);
        else if (it.key() == "patternSize") {
            m->patternSize = Codec<float>::read(*it, resolver);
            // The size is a repeat distance, so zero and negatives are refused; the negated test
            // also catches NaN.
            if (!(m->patternSize > 0.0f))
                throw FieldError("material \"patternSize\" must be above 0, got " + it->dump());
        } else throw FieldError("unknown key \"" + it.key() + "\" in material");
    }
    return m;
}

} // namespace engine
