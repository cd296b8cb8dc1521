/*
 * Checks how the default data folder is worked out from a table of made-up environments, passed in
 * as a lookup function so the real environment plays no part.
 */
#include "app/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace app_tests {
namespace {

TEST(DataFolder, FollowsTheXdgRulesForTheDefaultFolder) {
    using Env = std::map<std::string, std::string>;
    // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME; a relative HOME
    // gives no folder at all.
    const std::vector<std::pair<Env, std::optional<std::filesystem::path>>> cases = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/dash-arena"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/dash-arena"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/dash-arena"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/dash-arena"},
        {{{"HOME", "not/absolute"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [env, expected] : cases) {
        // The init-capture gives env a name of its own, since C++17 lambdas cannot capture a
        // structured binding.
        const auto lookup = [&env = env](const std::string& name) -> std::optional<std::string> {
            auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(app::DataFolder::defaultPath(lookup), expected) << (expected ? expected->string() : "none");
    }
}

} // namespace
} // namespace app_tests
