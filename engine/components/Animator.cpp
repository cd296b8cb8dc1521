#include "engine/components/Animator.h"

namespace engine {

void Animator::describe(ClassBuilder<Animator>& b) {
    b.field("flags", &Animator::flags).field("speed", &Animator::speed);
}

bool Animator::getBool(const std::string& name) const {
    auto it = flags.find(name);
    return it != flags.end() && it->second;
}

} // namespace engine
