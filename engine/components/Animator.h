#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// An animation controller: named boolean flags that choose the clip, and a playback speed.
/// Disabled, the model holds its current pose. Flags are found by the name as given (a literal or a view),
/// without making a string of it: fighters set and read them every physics step.
class Animator : public Component {
public:
    static constexpr std::string_view kTypeName = "Animator";
    static void describe(ClassBuilder<Animator>& b);

    std::map<std::string, bool, std::less<>> flags;
    float speed = 1.0f;

    void setBool(std::string_view name, bool value);
    /// False for a flag never set.
    bool getBool(std::string_view name) const;
};

} // namespace engine
