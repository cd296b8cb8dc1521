// Channel reports from the native side: any text given to the receiver's "callChannel" must be read or
// rejected without harm, and only an empty text or a JSON object may reach the channel callback.
#include "bridge/AD.h"
#include "bridge/AdAndroidMessage.h"
#include "bridge/AdvertisingSystem.h"
#include "bridge/BridgeTypes.h"
#include "engine/components/EngineTypes.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        engine::registerEngineTypes();
        registerBridgeTypes();
        return true;
    }();
    (void)registered;

    engine::World world;
    world.log().setEcho(false);
    engine::GameObject* receiver = world.createObject(engine::NativeActivity::kReceiverObject);
    receiver->addComponent<AdAndroidMessage>();
    bool answered = false;
    AdvertisingSystem::Control(world, AD::ChannelInfo, [&](const ChannelObj&) { answered = true; });

    const std::string text(reinterpret_cast<const char*>(data), size);
    world.sendMessage(*receiver, "callChannel", text);
    if (answered && !text.empty() && !nlohmann::json::parse(text, nullptr, false).is_object()) __builtin_trap();
    world.frame(0.0f);
    return 0;
}
