#pragma once

#include "engine/components/Binding.h"
#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>
#include <vector>

namespace engine {

/// A one-line text input field. Ending the editing calls its end-of-editing bindings.
class InputField : public Component {
public:
    static constexpr std::string_view kTypeName = "InputField";
    static void describe(ClassBuilder<InputField>& b);

    std::string text;
    int characterLimit = 0; ///< 0: no limit
    std::vector<Binding> onEndEdit;

    /// Sets the text as typed (cut to the limit, in characters) and ends the editing.
    void submit(const std::string& typed);
};

} // namespace engine
