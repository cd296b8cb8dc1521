#pragma once

#include "tests/support/FixedLanguage.h"
#include "tests/support/NativeCallRecorder.h"
#include "tests/support/ScriptedHttpClient.h"

#include "bridge/AdAndroidMessage.h"
#include "bridge/BridgeTypes.h"
#include "engine/components/EngineTypes.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// A world on a recording native side, a scripted HTTP client and a fixed language, with the log kept
/// quiet. The doubles stay reachable through the pointers.
class BridgeWorld {
public:
    explicit BridgeWorld(std::unique_ptr<engine::SceneSource> scenes = nullptr) {
        engine::registerEngineTypes();
        registerBridgeTypes();
        engine::Services services;
        services.scenes = std::move(scenes);
        auto n = std::make_unique<NativeCallRecorder>();
        native = n.get();
        services.native = std::move(n);
        auto h = std::make_unique<ScriptedHttpClient>();
        http = h.get();
        services.http = std::move(h);
        auto l = std::make_unique<FixedLanguage>();
        language = l.get();
        services.language = std::move(l);
        world = std::make_unique<engine::World>(std::move(services));
        world->log().setEcho(false);
    }

    /// The receiver object, named as the native side addresses its answers.
    AdAndroidMessage* addReceiver() {
        return world->createObject(engine::NativeActivity::kReceiverObject)->addComponent<AdAndroidMessage>();
    }
    std::vector<std::string> logSince(std::size_t from) const {
        const auto& lines = world->log().lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
    }
    std::size_t logSize() const { return world->log().lines().size(); }

    NativeCallRecorder* native = nullptr;
    ScriptedHttpClient* http = nullptr;
    FixedLanguage* language = nullptr;
    std::unique_ptr<engine::World> world;
};

} // namespace testing_support
