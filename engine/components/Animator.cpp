/*
 * Reflects the flag map and speed, and sets or looks up single flags.
 */
#include "engine/components/Animator.h"

namespace engine {

void Animator::describe(ClassBuilder<Animator>& b) {
    b.field("flags", &Animator::flags).field("speed", &Animator::speed);
}

void Animator::setBool(std::string_view name, bool value) {
    // Only a flag's first setting builds a key string; later ones overwrite in place.
    if (auto it = flags.find(name); it != flags.end()) it->second = value;
    else flags.emplace(name, value);
}

bool Animator::getBool(std::string_view name) const {
    auto it = flags.find(name);
    return it != flags.end() && it->second;
}

} // namespace engine
