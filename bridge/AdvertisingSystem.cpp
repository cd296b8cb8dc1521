/*
 * Turns requests into native method calls, writing a log line for each one first. The Control
 * overloads fill in defaults or derive a test name, then take either the flag path or the channel
 * path. These put the callback into the receiver belonging to the same world, from which
 * AdAndroidMessage later delivers the answer. A standard exception from the call ends here, so the
 * callers of Control are not told that a request failed.
 */
#include "bridge/AdvertisingSystem.h"

#include "bridge/AD.h"
#include "bridge/AdAndroidMessage.h"
#include "engine/core/World.h"

#include <exception>
#include <utility>

namespace {

std::string cellLine(std::string_view colour, std::string_view name, std::string_view parameter) {
    return "<color=" + std::string(colour) + "> ============== Cell: " + std::string(name) +
           " , parame: " + std::string(parameter) + " ============ </color>";
}

// The call's failure is dropped: the request has written its log line, and a stored callback stays pending.
void callDroppingFailure(engine::World& world, std::string_view name, std::string_view parameter) {
    // Only exceptions derived from std::exception stop here; anything else passes on to the
    // caller.
    try {
        AdvertisingSystem::AndroidCell(world, name, parameter);
    } catch (const std::exception&) {}
}

// Leaves the callback in the receiver's slot, replacing what was pending (an empty one clears it).
template <class Callback>
void storeCallback(engine::World& world, std::string_view name, Callback AdAndroidMessage::*slot, Callback callback) {
    // With no active receiver a real callback is logged as dropped and an empty one passes
    // silently. The native call follows in both cases.
    if (AdAndroidMessage* receiver = AdAndroidMessage::activeIn(world)) receiver->*slot = std::move(callback);
    else if (callback)
        world.log().write("No receiver of native answers: the callback of " + std::string(name) + " is dropped");
}

} // namespace

std::string AdvertisingSystem::nameFor(std::string_view name, bool test) {
    return test ? AD::testForm(name) : std::string(name);
}

// The empty callback matters for a video name: sent this way, the request clears a flag callback
// still pending.
void AdvertisingSystem::Control(engine::World& world, std::string_view name) { IS_NATIVE_ANDROID(world, name, "", {}); }

void AdvertisingSystem::Control(engine::World& world, std::string_view name, std::string_view parameter) {
    IS_NATIVE_ANDROID(world, name, parameter, {});
}

void AdvertisingSystem::Control(engine::World& world, std::string_view name, std::string_view parameter,
                                FlagCallback callback) {
    IS_NATIVE_ANDROID(world, name, parameter, std::move(callback));
}

void AdvertisingSystem::Control(engine::World& world, std::string_view name, std::string_view parameter, bool test,
                                FlagCallback callback) {
    // The string made by nameFor lives until this whole call has returned, so the view of it stays
    // valid throughout the request.
    IS_NATIVE_ANDROID(world, nameFor(name, test), parameter, std::move(callback));
}

void AdvertisingSystem::Control(engine::World& world, std::string_view name, ChannelCallback callback) {
    IS_NATIVE_ANDROID_CHANNEL(world, name, "", std::move(callback));
}

void AdvertisingSystem::Control(engine::World& world, std::string_view name, std::string_view parameter,
                                ChannelCallback callback) {
    IS_NATIVE_ANDROID_CHANNEL(world, name, parameter, std::move(callback));
}

void AdvertisingSystem::IS_NATIVE_ANDROID(engine::World& world, std::string_view name, std::string_view parameter,
                                          FlagCallback callback) {
    world.log().write(cellLine("#005aff", name, parameter));
    // Other names leave the Action slot alone: a callback given with ADInterstitial is discarded
    // without a log line, and a pending video callback stays in place.
    if (name == AD::Video || name == AD::TestVideo)
        storeCallback(world, name, &AdAndroidMessage::Action, std::move(callback));
    callDroppingFailure(world, name, parameter);
}

void AdvertisingSystem::IS_NATIVE_ANDROID_CHANNEL(engine::World& world, std::string_view name,
                                                  std::string_view parameter, ChannelCallback callback) {
    world.log().write(cellLine("#fbff00", name, parameter));
    // Stored before the call goes out, so an answer that arrives while the call is still running
    // already finds its callback.
    storeCallback(world, name, &AdAndroidMessage::ActionCh, std::move(callback));
    callDroppingFailure(world, name, parameter);
}

void AdvertisingSystem::AndroidCell(engine::World& world, std::string_view name, std::string_view parameter) {
    world.native().call(std::string(name), std::string(parameter));
}
