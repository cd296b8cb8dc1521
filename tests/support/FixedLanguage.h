#pragma once

#include "engine/services/SystemLanguage.h"

#include <string>

namespace testing_support {

/// A device language set by the test.
class FixedLanguage : public engine::SystemLanguage {
public:
    std::string language;
    std::string code() const override { return language; }
};

} // namespace testing_support
