#pragma once

#include "engine/components/Binding.h"
#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <vector>

namespace engine {

/// A user-interface button. A click calls its bindings in order.
class Button : public Component {
public:
    static constexpr std::string_view kTypeName = "Button";
    static void describe(ClassBuilder<Button>& b);

    bool interactable = true;
    std::vector<Binding> onClick;

    /// Clicks as a person would: nothing when the object is inactive, the button disabled or not
    /// interactable. True when the bindings were called.
    bool click();
};

} // namespace engine
