/*
 * Builds an engine world with test doubles in place of the platform services and gives tests short
 * ways to drive and inspect it. The constructor registers the component types, hands the services
 * to the world and adds the receiver object; loadMenu() then brings in the scene. The lookups
 * throw when an object is absent, so a wrong name ends the test with a message instead of a null
 * access.
 */
#include "MenuWorld.h"

#include "bridge/AdAndroidMessage.h"
#include "bridge/BridgeTypes.h"
#include "engine/components/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/services/MemorySettingsStore.h"
#include "match/MatchTypes.h"
#include "menu/MenuTypes.h"

#include <stdexcept>

namespace menu_tests {

MenuWorld::MenuWorld(std::uint64_t seed) {
    engine::registerEngineTypes();
    registerBridgeTypes();
    registerMatchTypes();
    registerMenuTypes();
    engine::Services services;
    services.scenes =
        std::make_unique<engine::ContentLibrary>(std::string(DASH_TEST_FIXTURES) + "/menu/fixtures/content");
    services.settings = std::make_unique<engine::MemorySettingsStore>();
    auto n = std::make_unique<platform::ScriptedNativeActivity>();
    // The raw pointer is taken before ownership moves into the services and on to the world, so it
    // is valid only as long as the world lives. The same holds for audio below.
    native = n.get();
    services.native = std::move(n);
    auto a = std::make_unique<platform::RecordingAudio>();
    audio = a.get();
    services.audio = std::move(a);
    world = std::make_unique<engine::World>(std::move(services), seed);
    world->log().setEcho(false);
    engine::GameObject* receiver = world->createObject(engine::NativeActivity::kReceiverObject);
    receiver->addComponent<AdAndroidMessage>();
    // Without this the receiver would be destroyed by the first scene load.
    world->dontDestroyOnLoad(receiver);
}

void MenuWorld::loadMenu() {
    if (!world->loadScene("Menu")) throw std::runtime_error("the fixture menu does not load");
    // The requested scene becomes active during a frame; a length of zero lets that happen without
    // advancing game time.
    world->frame(0.0f);
    // The load's own frame ran before the scene came: its first-frame steps wait for the next one.
    if (world->activeScene() != "Menu") throw std::runtime_error("the fixture menu did not load (see log)");
}

engine::GameObject& MenuWorld::object(const std::string& name) const {
    // With no slash, find() gives npos and substr(0, npos) is the whole name.
    // "rewardWindow2/b_nothx" splits at 13 into the object and the path below it.
    const std::size_t slash = name.find('/');
    engine::GameObject* o = world->findAny(name.substr(0, slash));
    if (o && slash != std::string::npos) o = o->transform().find(name.substr(slash + 1));
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

std::vector<engine::Ref<engine::GameObject>> MenuWorld::templates(const std::string& base, int count) {
    std::vector<engine::Ref<engine::GameObject>> list;
    for (int i = 0; i < count; ++i) list.emplace_back(world->createPrototype(base + std::to_string(i)));
    return list;
}

std::vector<std::string> MenuWorld::takeCalls() const {
    std::vector<std::string> calls;
    for (const auto& call : native->takeCalls()) calls.push_back(call.method + "(" + call.argument + ")");
    return calls;
}

std::vector<std::string> MenuWorld::takeSounds() const {
    std::vector<std::string> sounds;
    // Taking the events empties the whole record, so events other than "play" are dropped here and
    // cannot be read afterwards.
    for (const auto& event : audio->takeEvents())
        if (event.event == "play") sounds.push_back(event.object);
    return sounds;
}

bool MenuWorld::logged(const std::string& text) const {
    for (const std::string& line : world->log().lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace menu_tests
