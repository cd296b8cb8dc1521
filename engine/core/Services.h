#pragma once

#include "engine/core/SceneSource.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/services/AudioOutput.h"
#include "engine/services/HttpClient.h"
#include "engine/services/InputSource.h"
#include "engine/services/NativeActivity.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SystemLanguage.h"

#include <memory>

namespace engine {

/// The platform parts a world runs on. Any left empty is replaced by an inert stand-in: no input, no
/// sound, no native side, no network, no physics, settings in memory, no scenes.
struct Services {
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<InputSource> input;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<NativeActivity> native;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<SystemLanguage> language;
    std::unique_ptr<PhysicsBackend> physics;
    std::unique_ptr<SceneSource> scenes;
};

} // namespace engine
