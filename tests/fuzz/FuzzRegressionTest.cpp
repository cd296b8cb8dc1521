// Every input kept for a fuzz target, its seed corpus and the regression cases of faults once found, runs
// through the target's own entry in the plain tests: a fault that comes back fails here, not only when
// fuzzing.
#include "fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = fs::path(DASH_TEST_FIXTURES).parent_path() / "fuzz";

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST(FuzzRegressions, EveryKeptInputRunsCleanThroughItsTarget) {
    ASSERT_FALSE(fuzz::targets().empty());
    for (const auto& [name, entry] : fuzz::targets()) {
        SCOPED_TRACE(name);
        const auto regressions = filesIn(kFuzzFolder / "regressions" / name);
        const auto seeds = filesIn(kFuzzFolder / "corpus" / name);
        EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << name;
        for (const auto* files : {&regressions, &seeds}) {
            for (const fs::path& file : *files) {
                SCOPED_TRACE(file.string());
                std::ifstream in(file, std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                // A fault aborts the process: the test then fails with the file named in the output.
                EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            }
        }
    }
}

TEST(FuzzRegressions, EveryFolderOfKeptInputsBelongsToATarget) {
    for (const char* kind : {"corpus", "regressions"})
        for (const auto& entry : fs::directory_iterator(kFuzzFolder / kind))
            EXPECT_TRUE(fuzz::targets().contains(entry.path().filename().string())) << entry.path();
}

} // namespace
