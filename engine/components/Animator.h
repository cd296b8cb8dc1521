#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <map>
#include <string>

namespace engine {

/// An animation controller: named boolean flags that choose the clip, and a playback speed.
/// Disabled, the model holds its current pose.
class Animator : public Component {
public:
    static constexpr std::string_view kTypeName = "Animator";
    static void describe(ClassBuilder<Animator>& b);

    std::map<std::string, bool> flags;
    float speed = 1.0f;

    void setBool(const std::string& name, bool value) { flags[name] = value; }
    /// False for a flag never set.
    bool getBool(const std::string& name) const;
};

} // namespace engine
