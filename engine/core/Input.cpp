/*
 * Maps an axis name to its field in the input state and limits it, so 1.5 reads as 1.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return std::clamp(state_.horizontal, -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(state_.vertical, -1.0f, 1.0f);
    return 0.0f;
}

} // namespace engine
