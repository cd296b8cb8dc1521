// Channel reports from the native side: any text given to the receiver's "callChannel" must be read or
// rejected without harm, and only an empty text or a JSON object read within the bounds of all outside
// JSON may reach the channel callback.
#include "bridge/AD.h"
#include "bridge/AdAndroidMessage.h"
#include "bridge/AdvertisingSystem.h"
#include "bridge/BridgeTypes.h"
#include "engine/components/EngineTypes.h"
#include "engine/core/JsonInput.h"
#include "engine/core/World.h"
#include "fuzz/FuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool readsAsObject(const std::string& text) {
    try {
        return engine::JsonInput::parse(text).is_object();
    } catch (const engine::JsonInputError&) { return false; }
}

} // namespace

DASH_FUZZ_JSON_MUTATOR()

DASH_FUZZ_TARGET(CallChannelFuzz) {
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
    if (answered && !text.empty() && !readsAsObject(text)) __builtin_trap();
    world.frame(0.0f);
    return 0;
}
