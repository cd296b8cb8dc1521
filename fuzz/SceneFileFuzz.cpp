// Scene files from outside: any text either loads or is refused with a ContentError, and a refused
// text leaves no prototype behind. Every class of the game is known, so fields of every kind are read.
#include "app/GameSession.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

DASH_FUZZ_JSON_MUTATOR()

DASH_FUZZ_TARGET(SceneFileFuzz) {
    app::GameSession::registerTypes();
    engine::World world;
    // No content folder: templates named by the text are missing ones.
    engine::ContentLibrary library(std::filesystem::temp_directory_path() / "dash-scene-fuzz-no-content", {});
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        library.parseScene(world, text, "fuzz.json");
    } catch (const engine::ContentError&) {
        if (!world.prototypes().empty()) std::abort();
    }
    return 0;
}
