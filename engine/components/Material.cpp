#include "engine/components/Material.h"

namespace engine {

json Codec<std::shared_ptr<Material>>::write(const std::shared_ptr<Material>& m) {
    if (!m) return nullptr;
    return {{"name", m->name}, {"color", Codec<Color>::write(m->color)}};
}

std::shared_ptr<Material> Codec<std::shared_ptr<Material>>::read(const json& j, const RefResolver& resolver) {
    if (j.is_null()) return nullptr;
    auto m = std::make_shared<Material>();
    if (j.is_array()) {
        m->color = Codec<Color>::read(j, resolver);
        return m;
    }
    if (!j.is_object()) throw FieldError("expected a material (a colour or {\"name\", \"color\"}), got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "name") m->name = Codec<std::string>::read(*it, resolver);
        else if (it.key() == "color") m->color = Codec<Color>::read(*it, resolver);
        else throw FieldError("unknown key \"" + it.key() + "\" in material");
    }
    return m;
}

} // namespace engine
