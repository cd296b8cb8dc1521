#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>
#include <vector>

namespace content_test {

/// A behaviour for content files: a few fields of the common kinds, an operation for button bindings,
/// and one shared journal of its creation and first-frame steps.
class ContentProbe : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "ContentProbe";
    static void describe(engine::ClassBuilder<ContentProbe>& b) {
        b.field("label", &ContentProbe::label)
            .field("count", &ContentProbe::count)
            .field("target", &ContentProbe::target)
            .field("targets", &ContentProbe::targets)
            .op("Play", &ContentProbe::play);
    }

    static std::vector<std::string>& journal() {
        static std::vector<std::string> entries;
        return entries;
    }

    std::string label;
    int count = 0;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> targets;

    void awake() override { journal().push_back(label + ":awake"); }
    void start() override { journal().push_back(label + ":start"); }
    void play() { journal().push_back(label + ":play"); }
};

} // namespace content_test
