#pragma once

#include "engine/core/SceneSource.h"
#include "engine/core/World.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace testing_support {

/// Scenes built in code: each name maps to a function that makes the scene's prototype roots once.
/// The translations are empty unless the test fills them.
class FakeSceneSource : public engine::SceneSource {
public:
    using Builder = std::function<std::vector<engine::GameObject*>(engine::World&)>;

    explicit FakeSceneSource(std::vector<std::pair<std::string, Builder>> scenes) {
        for (auto& [name, builder] : scenes) {
            list_.push_back(name);
            builders_[name] = std::move(builder);
        }
    }
    const std::vector<std::string>& buildList() const override { return list_; }
    bool hasScene(const std::string& name) const override { return builders_.count(name) > 0; }
    std::vector<engine::GameObject*> sceneRoots(engine::World& world, const std::string& name) override {
        auto cached = roots_.find(name);
        if (cached != roots_.end()) return cached->second;
        return roots_[name] = builders_.at(name)(world);
    }
    engine::GameObject* templateRoot(engine::World&, const std::string&) override { return nullptr; }
    const engine::Translations& translations() const override { return table; }

    /// The texts the scenes show, as a test sets them.
    engine::Translations table;

private:
    std::vector<std::string> list_;
    std::map<std::string, Builder> builders_;
    std::map<std::string, std::vector<engine::GameObject*>> roots_;
};

} // namespace testing_support
