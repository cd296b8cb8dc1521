#include "engine/components/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::describe(ClassBuilder<Button>& b) {
    b.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

bool Button::click() {
    if (!interactable || !enabled() || !gameObject().activeInHierarchy()) return false;
    // A binding may destroy or change this button; walk a copy.
    const std::vector<Binding> bindings = onClick;
    for (const Binding& binding : bindings) binding.invoke();
    return true;
}

} // namespace engine
