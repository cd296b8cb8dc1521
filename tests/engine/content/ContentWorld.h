#pragma once

#include "ContentProbe.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace content_test {

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(DASH_TEST_FIXTURES) / "engine" / "content" / "fixtures" / name;
}

/// A world whose scenes come from a fixture content folder, as the game wires it.
class ContentWorld {
public:
    explicit ContentWorld(const std::string& folder = "game") {
        engine::TypeRegistry::global().ensure<ContentProbe>();
        ContentProbe::journal().clear();
        auto library = std::make_unique<engine::ContentLibrary>(fixture(folder));
        library_ = library.get();
        engine::Services services;
        services.scenes = std::move(library);
        world_ = std::make_unique<engine::World>(std::move(services));
        world_->log().setEcho(false);
    }

    engine::World& world() { return *world_; }
    engine::ContentLibrary& library() { return *library_; }

    /// Asks for the scene and runs the frame at whose end it is switched in.
    void load(const std::string& scene) {
        world_->loadScene(scene);
        world_->frame(0.0f);
    }

    /// The scene object at a path whose first segment names a root object.
    engine::GameObject* at(const std::string& path) const {
        const auto slash = path.find('/');
        engine::GameObject* root = world_->findAny(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->transform().find(path.substr(slash + 1));
    }

    ContentProbe* probe(const std::string& path) const {
        engine::GameObject* o = at(path);
        return o ? o->getComponent<ContentProbe>() : nullptr;
    }

private:
    std::unique_ptr<engine::World> world_;
    engine::ContentLibrary* library_ = nullptr;
};

} // namespace content_test
