/*
 * Holds the reference helpers that need the complete GameObject type, so the codec templates reach
 * names, owners and component lists through plain function calls.
 */
#include "engine/reflect/Codec.h"

#include "engine/core/GameObject.h"

namespace engine::detail {

std::string objectName(const GameObject* object) { return object->name(); }

std::string ownerName(const Component* component) { return component->gameObject().name(); }

// Goes through the components in the object's own order and passes over those already marked for
// destruction, so a reference never resolves to one on its way out.
Component* firstComponent(GameObject* object, bool (*matches)(Component*)) {
    for (const auto& c : object->components())
        if (!c->destroyPending() && matches(c.get())) return c.get();
    return nullptr;
}

} // namespace engine::detail

namespace engine {

json Codec<Ref<GameObject>>::write(const Ref<GameObject>& r) {
    if (auto* o = r.get()) return o->name();
    return nullptr;
}

Ref<GameObject> Codec<Ref<GameObject>>::read(const json& j, const RefResolver& resolver) { return resolver.resolve(j); }

void Codec<Ref<GameObject>>::remap(Ref<GameObject>& r, const RefRemap& m) {
    if (auto* o = r.get()) r = static_cast<GameObject*>(m.map(o));
}

} // namespace engine
